// The enlarged grid: on the board, Zoom (or two taps on the grid) shows the grid so large that
// a cell is at least 32 CSS px each way, with the cursor's cell in view: the view moves to the
// cursor when it leaves it, and stays inside the grid as far as the grid is larger. Only the
// canvas's place on the page changes: the game's picture, and the cell that a tap reaches,
// stay as they are. Runs after page_touch.js, so that a tap on the grid
// reaches its cell before a second tap changes the enlargement.
(function () {
  'use strict';
  const page = Module.crosswordPage;
  const {stage, canvas, picture} = Module.crosswordPage;
  const control = document.getElementById('zoom');
  // The grid with its frame, and a cell, in the picture's pixels (the board maps 479 units of
  // height onto its 420 rows from row 59).
  const kRowsPerUnit = 420 / 479;
  const kGrid = {left: 10, right: 326, top: 59 + 14 * kRowsPerUnit, bottom: 59 + 330 * kRowsPerUnit};
  const kCellWidth = 24;
  const kCellHeight = 24 * kRowsPerUnit;
  const kSmallestCell = 32;
  // Two taps as one double tap: close in time and place.
  const kDoubleTapMilliseconds = 350;
  const kDoubleTapDistance = 30;

  let wanted = false;  // the player asked for the enlarged grid
  let boardUp = false;  // the board is the screen, and its grid can be enlarged
  let cursor = {row: 0, column: 0};
  let centre = null;  // the picture pixel in the middle of the view, while enlarged

  // One axis of the view, in picture pixels: the middle stays where it was while the cursor's
  // cell [first, last] is in view, moves to the cell when it is not, and keeps the view inside
  // the grid [low, high] where the grid is larger than the view's half `half` allows.
  function follow(middle, first, last, low, high, half) {
    if (middle === null || first < middle - half || last > middle + half) middle = (first + last) / 2;
    if (high - low <= 2 * half) return (low + high) / 2;
    return Math.min(Math.max(middle, low + half), high - half);
  }

  // The stage's size and the canvas's place and size in it, in CSS px, as the last layout left
  // them: read once a layout, not at each key, so that a key forces no layout of its own.
  let geometry = null;
  function measure() {
    geometry = {width: stage.clientWidth, height: stage.clientHeight, left: canvas.offsetLeft,
                top: canvas.offsetTop, unitX: parseFloat(canvas.style.width) / picture.width,
                unitY: parseFloat(canvas.style.height) / picture.height};
  }

  function apply() {
    const on = wanted && boardUp && picture.height === 480;
    control.setAttribute('aria-pressed', String(wanted));
    canvas.classList.toggle('zoomed', on);
    if (!on) {
      canvas.style.transform = '';
      centre = null;
      return;
    }
    if (geometry === null) measure();
    // (No destructuring of a local object here: the page's build drops such a declaration.)
    const width = geometry.width;
    const height = geometry.height;
    const unitX = geometry.unitX;  // CSS px a picture pixel
    const unitY = geometry.unitY;
    const scale = Math.max(1, kSmallestCell / (kCellWidth * unitX), kSmallestCell / (kCellHeight * unitY));
    const halfWidth = width / (2 * scale * unitX);  // picture pixels
    const halfHeight = height / (2 * scale * unitY);
    const cellLeft = 12 + kCellWidth * cursor.column;
    const cellTop = 59 + (16 + 24 * cursor.row) * kRowsPerUnit;
    centre = {
      x: follow(centre && centre.x, cellLeft, cellLeft + kCellWidth, kGrid.left, kGrid.right, halfWidth),
      y: follow(centre && centre.y, cellTop, cellTop + kCellHeight, kGrid.top, kGrid.bottom, halfHeight),
    };
    const left = width / 2 - geometry.left - scale * centre.x * unitX;
    const top = height / 2 - geometry.top - scale * centre.y * unitY;
    canvas.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  }
  page.onLayout(() => {
    geometry = null;
    apply();
  });

  // Where the cursor is and whether the board is up, after each key.
  page.followCursor = function (row, column, onBoard) {
    cursor = {row: row, column: column};
    boardUp = onBoard;
    apply();
  };

  function toggle() {
    wanted = !wanted;
    apply();
  }
  control.addEventListener('click', () => {
    toggle();
    canvas.focus();
  });

  let lastTap = null;
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' || !boardUp) return;
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) * picture.width / box.width;
    const y = (event.clientY - box.top) * picture.height / box.height;
    const onGrid = x >= kGrid.left && x < kGrid.right && y >= kGrid.top && y < kGrid.bottom;
    const tap = {time: event.timeStamp, x: event.clientX, y: event.clientY};
    const again = lastTap !== null && onGrid && tap.time - lastTap.time < kDoubleTapMilliseconds &&
                  Math.hypot(tap.x - lastTap.x, tap.y - lastTap.y) < kDoubleTapDistance;
    lastTap = again || !onGrid ? null : tap;
    if (again) toggle();
  });
})();
