// The touch keys' presses and the taps on the picture. Runs after page.js, which places the
// keys and the picture.
(function () {
  'use strict';
  const {stage, canvas, picture, pad} = Module.crosswordPage;

  // --- Touch keys and taps: each goes through the game's one key table. ------------------
  // A touch key is dispatched as the keydown of the key it shows, so that the game takes it
  // exactly as a physical key. Arrows and Erase repeat while held, as a keyboard's keys do.
  const kRepeatDelay = 500;
  const kRepeatInterval = 33;
  let held = null;

  function pressKey(button, repeat) {
    // Where the game waits for any key, an arrow (which that wait passes over) stands for it,
    // as a tap on the picture does.
    if (button.dataset.key.startsWith('Arrow') && !repeat && _crossword_any_key()) return;
    window.dispatchEvent(new KeyboardEvent('keydown', {
      key: button.dataset.key, code: button.dataset.code, shiftKey: button.dataset.shift !== undefined,
      repeat: repeat, bubbles: true, cancelable: true}));
  }
  function release() {
    if (held === null) return;
    clearTimeout(held.timer);
    clearInterval(held.timer);
    held.button.classList.remove('pressed');
    held = null;
  }
  pad.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    release();
    button.classList.add('pressed');
    held = {button: button, timer: null};
    if (button.dataset.repeat !== undefined) {
      held.timer = setTimeout(() => {
        if (held !== null) held.timer = setInterval(() => pressKey(button, true), kRepeatInterval);
      }, kRepeatDelay);
    }
    pressKey(button, false);
  });
  for (const type of ['pointerup', 'pointercancel', 'pointerleave']) pad.addEventListener(type, release);
  pad.addEventListener('contextmenu', (event) => event.preventDefault());
  // A button worked from the keyboard or by assistive technology: one press.
  pad.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button && event.detail === 0) pressKey(button, false);
  });

  // A tap or a click on the picture: where any key is asked, that key; on the board the game
  // moves the cursor to the cell there.
  canvas.addEventListener('pointerdown', (event) => {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * picture.width / box.width);
    const y = Math.floor((event.clientY - box.top) * picture.height / box.height);
    _crossword_tap(x, y);
  });
  stage.addEventListener('contextmenu', (event) => event.preventDefault());
})();
