// The touch keys' presses and the taps on the picture. Runs after page.js, which places the
// keys and the picture.
(function () {
  'use strict';
  const page = Module.crosswordPage;
  const {stage, canvas, picture, pad} = Module.crosswordPage;

  // --- Whether the keys can act: not before the game has started, while a question of the
  // page is open or while another tab plays. Each reason is kept apart, so that one ending does not enable the keys for another.
  const keysOff = new Set();
  page.keysAvailable = function (reason, available) {
    if (available) {
      keysOff.delete(reason);
    } else {
      keysOff.add(reason);
    }
    const off = keysOff.size > 0;
    pad.classList.toggle('disabled', off);
    for (const button of document.querySelectorAll('#pad button, #answers button')) button.disabled = off;
  };
  // Until the game's code has started, nothing can take a key or a tap.
  page.keysAvailable('loading', false);
  Module.onRuntimeInitialized = () => page.keysAvailable('loading', true);
  const started = () => !keysOff.has('loading');

  // --- A letter a tap: after a letter, the cursor moves on through its word, as the letter and
  // an arrow key would (the bar's "Move on after a letter", kept in the page's settings).
  const kMoveOnSetting = 'crossword.move-on';
  const moveOnControl = document.getElementById('move-on');
  let moveOn = true;
  try {
    moveOn = localStorage.getItem(kMoveOnSetting) !== 'off';
  } catch (error) {
    // Storage switched off: the setting is the default, for this visit.
  }
  moveOnControl.setAttribute('aria-pressed', String(moveOn));
  moveOnControl.addEventListener('click', () => {
    moveOn = !moveOn;
    moveOnControl.setAttribute('aria-pressed', String(moveOn));
    try {
      localStorage.setItem(kMoveOnSetting, moveOn ? 'on' : 'off');
    } catch (error) {
      // Kept for this visit only.
    }
  });

  // --- The game's questions as buttons: each gives the game its answer letter. -------------
  const answers = document.getElementById('answers');
  const yes = document.getElementById('answer-yes');
  const no = document.getElementById('answer-no');
  const kAnswers = {1: [['Save', 'y'], ['Don\'t save', 'n']], 2: [['Continue', 'c'], ['Renew', 'r']]};
  Module.crosswordShowAnswers = function (question) {
    answers.dataset.question = String(question);
    // (No destructuring in a loop's head: the page's build drops such a declaration.)
    const given = kAnswers[question];
    if (given) {
      yes.textContent = given[0][0];
      yes.dataset.letter = given[0][1];
      no.textContent = given[1][0];
      no.dataset.letter = given[1][1];
    }
    page.layout();
  };
  for (const button of [yes, no]) {
    button.addEventListener('click', () => {
      if (answers.dataset.question !== '0') _crossword_touch_letter(button.dataset.letter.charCodeAt(0), 0);
    });
  }

  // --- Touch keys and taps: each goes through the game's one key table. ------------------
  // A touch key is dispatched as the keydown of the key it shows, so that the game takes it
  // exactly as a physical key; a letter and the back key go to the game's host, which adds
  // the arrow that moves on or back. Arrows and the back key repeat while held.
  const kRepeatDelay = 500;
  const kRepeatInterval = 33;
  let held = null;

  function pressKey(button, repeat) {
    const key = button.dataset.key;
    if (/^[a-z]$/.test(key)) {
      _crossword_touch_letter(key.charCodeAt(0), moveOn ? 1 : 0);
      return;
    }
    if (key === 'Backspace') {
      _crossword_touch_back();
      return;
    }
    // Where the game waits for any key, an arrow (which that wait passes over) stands for it,
    // as a tap on the picture does.
    if (key.startsWith('Arrow') && !repeat && _crossword_any_key()) return;
    window.dispatchEvent(new KeyboardEvent('keydown', {
      key: key, code: button.dataset.code, shiftKey: button.dataset.shift !== undefined,
      repeat: repeat, bubbles: true, cancelable: true}));
  }
  page.pressKey = pressKey;
  function release() {
    if (held === null) return;
    clearTimeout(held.timer);
    clearInterval(held.timer);
    held.button.classList.remove('pressed');
    held = null;
  }
  pad.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button || button.disabled) return;
    event.preventDefault();
    release();
    if (page.forgetTap) page.forgetTap();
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

  // --- The picture: a click acts at once; a touch acts where it ends, so that a finger moved
  // on the enlarged grid pans it instead (page_zoom.js). ----------------------------------
  const kPanDistance = 10;  // CSS px a finger moves before its touch is a swipe
  const kTurnWait = 350;  // a second tap on the cursor's cell waits so long for a double tap
  let touch = null;
  let turn = null;  // the timer of a second tap on the cursor's cell

  function picturePixel(event) {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * picture.width / box.width),
            Math.floor((event.clientY - box.top) * picture.height / box.height)];
  }
  function cancelTurn() {
    if (turn !== null) clearTimeout(turn);
    turn = null;
  }

  // A tap where it ended: two quick ones on the grid change the enlargement; one on the cursor's
  // own cell turns the typing direction, unless a second tap follows; elsewhere the game's tap.
  function tapped(event) {
    if (page.doubleTap && page.doubleTap(event)) {
      cancelTurn();
      return;
    }
    const [x, y] = picturePixel(event);
    cancelTurn();
    if (_crossword_tap_on_cursor(x, y)) {
      turn = setTimeout(() => {
        turn = null;
        _crossword_turn_direction();
      }, kTurnWait);
      return;
    }
    _crossword_tap(x, y);
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (!started()) return;
    if (event.pointerType !== 'touch') {
      const [x, y] = picturePixel(event);
      _crossword_tap(x, y);
      return;
    }
    touch = {id: event.pointerId, x: event.clientX, y: event.clientY, panning: false};
  });
  canvas.addEventListener('pointermove', (event) => {
    if (touch === null || touch.id !== event.pointerId) return;
    if (!touch.panning && Math.hypot(event.clientX - touch.x, event.clientY - touch.y) < kPanDistance) return;
    if (!touch.panning && !(page.zoomed && page.zoomed())) return;
    touch.panning = true;
    page.panBy(event.clientX - touch.x, event.clientY - touch.y);
    touch.x = event.clientX;
    touch.y = event.clientY;
  });
  canvas.addEventListener('pointerup', (event) => {
    if (touch === null || touch.id !== event.pointerId) return;
    const ended = touch;
    touch = null;
    if (!ended.panning) tapped(event);
  });
  canvas.addEventListener('pointercancel', () => { touch = null; });
  stage.addEventListener('contextmenu', (event) => event.preventDefault());
})();
