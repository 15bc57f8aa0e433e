// The enlarged grid: on the board, Zoom (or two taps on the grid) shows the grid so large that
// a cell is at least 32 CSS px each way, with the cursor's cell in view: the view moves to the
// cursor when it leaves it, and stays inside the grid as far as the grid is larger. Only the
// canvas's place on the page changes: the game's picture, and the cell that a tap reaches,
// stay as they are. A swipe on it pans the view (page_touch.js tells it); a tap, where it
// ends, reaches its cell, and the second of two quick taps changes the enlargement.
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
  // Two taps as one double tap: close in time and place, on one cell.
  const kDoubleTapMilliseconds = 350;
  const kDoubleTapDistance = 30;

  let wanted = false;  // the player asked for the enlarged grid
  let boardUp = false;  // the board is the screen, and its grid can be enlarged
  let cursor = {row: 0, column: 0};
  let centre = null;  // the picture pixel in the middle of the view, while enlarged
  let panned = false;  // the view was swiped: it keeps its place even with the cursor out of it

  // One axis of the view, in picture pixels: the middle stays where it was while the cursor's
  // cell [first, last] is in view (or the view was swiped: `keep`), moves to the cell when it
  // is not, and keeps the view inside the grid [low, high] where the grid is larger than the
  // view's half `half` allows.
  function follow(middle, first, last, low, high, half, keep) {
    if (!keep && (middle === null || first < middle - half || last > middle + half)) middle = (first + last) / 2;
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
      panned = false;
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
    // A swiped view keeps its place inside the grid; the next move of the cursor brings it back.
    centre = {
      x: follow(centre && centre.x, cellLeft, cellLeft + kCellWidth, kGrid.left, kGrid.right, halfWidth, panned),
      y: follow(centre && centre.y, cellTop, cellTop + kCellHeight, kGrid.top, kGrid.bottom, halfHeight, panned),
    };
    canvas.dataset.scale = String(scale);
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
    if (row !== cursor.row || column !== cursor.column) panned = false;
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

  // Whether the enlarged grid shows, and a swipe of (dx, dy) CSS px over it: the grid follows
  // the finger, staying inside its bounds; the cursor stays where it is.
  page.zoomed = () => canvas.classList.contains('zoomed');
  page.panBy = function (dx, dy) {
    if (!page.zoomed() || centre === null || geometry === null) return;
    const scale = parseFloat(canvas.dataset.scale);
    centre = {x: centre.x - dx / (scale * geometry.unitX), y: centre.y - dy / (scale * geometry.unitY)};
    panned = true;
    apply();
  };

  // Whether a tap on the picture, where it ended, is the second of two quick ones on the grid:
  // then it changes the enlargement (page_touch.js takes it for nothing else).
  // A key pressed between two taps makes them no double tap.
  let lastTap = null;
  page.forgetTap = () => { lastTap = null; };
  page.doubleTap = function (event) {
    if (event.pointerType !== 'touch' || !boardUp) return false;
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) * picture.width / box.width;
    const y = (event.clientY - box.top) * picture.height / box.height;
    const onGrid = x >= kGrid.left && x < kGrid.right && y >= kGrid.top && y < kGrid.bottom;
    // The cell under the tap: quick taps on two cells next to each other are no double tap.
    const cell = Math.floor((x - 12) / kCellWidth) + ',' + Math.floor((y - (59 + 16 * kRowsPerUnit)) / kCellHeight);
    const tap = {time: event.timeStamp, x: event.clientX, y: event.clientY, cell: cell};
    const again = lastTap !== null && onGrid && tap.time - lastTap.time < kDoubleTapMilliseconds &&
                  tap.cell === lastTap.cell && Math.hypot(tap.x - lastTap.x, tap.y - lastTap.y) < kDoubleTapDistance;
    lastTap = again || !onGrid ? null : tap;
    if (again) toggle();
    return again;
  };
})();
