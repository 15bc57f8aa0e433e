// The page around the game: the canvas, its scale and the place of the touch keys, full screen,
// messages and questions beside the picture, the leave warning, the kept unsaved letters when
// the page is hidden, the service worker of the served site, and the waits through which the
// game gives the browser its turn. The touch keys' presses and the taps are page_touch.js's,
// the progress value in localStorage with Export and Import page_storage.js's. Everything with
// game logic is in the C++ host.
(function () {
  'use strict';
  const kSaveName = 'ruzud7.sav';
  const kWidth = 640;
  const kHeight = 480;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const message = document.getElementById('message');
  const loading = document.getElementById('loading');

  Module.crosswordClearMessage = function () { tell(''); };
  function tell(text, problem) {
    message.textContent = text;
    message.classList.toggle('problem', !!problem);
  }

  // --- The picture and the keys: where they go, and how large. ---------------------------
  // The game's own pixels are kept in `picture`, at its size. The canvas on the page shows
  // them at a whole multiple in each direction, nearest pixel first; where the place on the
  // screen is not that multiple, the browser scales the rest smoothly, so that no stroke of a
  // letter is lost and the text screen's rows stay even.
  const picture = document.createElement('canvas');
  picture.width = kWidth;
  picture.height = kHeight;
  const pictureContext = picture.getContext('2d', {alpha: false});
  window.crosswordPicture = picture;  // the tests read the game's pixels from it
  const pad = document.getElementById('pad');
  const bar = document.getElementById('bar');
  const keysControl = document.getElementById('keys');
  const coarse = window.matchMedia('(pointer: coarse)');
  // The keys' smallest and largest size: 10 columns and 4 rows, each at least 34 by 48 CSS px.
  const kPadMinWidth = 10 * 34 + 9 * 3 + 6;
  const kPadMinHeight = 4 * 48 + 3 * 3 + 6;
  const kPadMaxWidth = 10 * 64;
  const kPadMaxHeight = 4 * 72;
  let padShown = coarse.matches;
  let scaleX = 1;
  let scaleY = 1;

  function place(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    element.style.right = 'auto';
    element.style.bottom = 'auto';
  }

  // The area of the picture and of the keys: the keys below the picture or beside it,
  // whichever leaves the picture larger.
  function arrange() {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight - bar.offsetHeight;
    pad.hidden = !padShown;
    keysControl.setAttribute('aria-pressed', String(padShown));
    if (!padShown || document.fullscreenElement) {
      place(stage, 0, 0, width, height);
      return;
    }
    const below = Math.min(width / kWidth, (height - kPadMinHeight) / kHeight);
    const beside = Math.min((width - kPadMinWidth) / kWidth, height / kHeight);
    if (below >= beside) {
      const pictureHeight = Math.floor(kHeight * Math.max(below, 0));
      const padHeight = Math.min(height - pictureHeight, kPadMaxHeight);
      const padWidth = Math.min(width, kPadMaxWidth);
      place(stage, 0, 0, width, pictureHeight);
      place(pad, Math.floor((width - padWidth) / 2), pictureHeight, padWidth, padHeight);
    } else {
      const pictureWidth = Math.floor(kWidth * Math.max(beside, 0));
      const padWidth = Math.min(width - pictureWidth, kPadMaxWidth);
      const padHeight = Math.min(height, kPadMaxHeight);
      place(stage, 0, 0, pictureWidth, height);
      place(pad, pictureWidth, Math.floor((height - padHeight) / 2), padWidth, padHeight);
    }
  }

  function layout() {
    arrange();
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min(stage.clientWidth * ratio / kWidth, stage.clientHeight * ratio / kHeight);
    // On a touch screen the picture fills its place. Elsewhere it is the largest whole multiple
    // of 640x480 device pixels that fits, yet never smaller than 640x480 CSS pixels where that
    // fits (so that the browser's zoom enlarges it); below that, as large as fits.
    const scale = padShown && coarse.matches ? fit : Math.max(Math.floor(fit), Math.min(ratio, fit));
    // The text screen (640x400) fills the same 4:3 area as the picture.
    const width = Math.floor(kWidth * scale);
    const height = Math.floor(kHeight * scale);
    canvas.style.width = (width / ratio) + 'px';
    canvas.style.height = (height / ratio) + 'px';
    scaleX = Math.max(1, Math.floor(width / picture.width));
    scaleY = Math.max(1, Math.floor(height / picture.height));
    canvas.classList.toggle('sharp', width === picture.width * scaleX && height === picture.height * scaleY);
    if (canvas.width !== picture.width * scaleX || canvas.height !== picture.height * scaleY) {
      canvas.width = picture.width * scaleX;
      canvas.height = picture.height * scaleY;
      copyRows(0, picture.height);
    }
  }

  function copyRows(firstRow, rows) {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, firstRow, picture.width, rows, 0, firstRow * scaleY, canvas.width, rows * scaleY);
  }

  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  coarse.addEventListener('change', () => {
    padShown = coarse.matches;
    layout();
  });
  new ResizeObserver(layout).observe(bar);
  keysControl.addEventListener('click', () => {
    padShown = !padShown;
    layout();
    canvas.focus();
  });
  layout();

  let frame = null;
  Module.crosswordShow = function (pointer, width, height, firstRow, rows) {
    if (picture.width !== width || picture.height !== height) {
      picture.width = width;
      picture.height = height;
      frame = null;
      layout();
    }
    if (frame === null || frame.data.buffer !== HEAPU8.buffer || frame.pointer !== pointer) {
      frame = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4), width, height);
      frame.pointer = pointer;
    }
    pictureContext.putImageData(frame, 0, 0, 0, firstRow, width, rows || height);
    copyRows(firstRow, rows || height);
    loading.hidden = true;
  };

  // --- Full screen: the picture alone; the browser's F11 works as well. ------------------
  Module.crosswordToggleFullScreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch((error) => tell('Full screen refused: ' + error.message, true));
    }
  };
  document.getElementById('full-screen').addEventListener('click', () => {
    Module.crosswordToggleFullScreen();
    canvas.focus();
  });

  // --- Waiting for keys. ----------------------------------------------------------------
  let wake = null;
  // A negative wait has no timer: only a key or a tap ends it, so that a page at rest sleeps.
  Module.crosswordWait = function (milliseconds) {
    return new Promise((resolve) => {
      const timer = milliseconds >= 0 ? setTimeout(() => { wake = null; resolve(); }, milliseconds) : null;
      wake = () => {
        if (timer !== null) clearTimeout(timer);
        wake = null;
        resolve();
      };
    });
  };
  Module.crosswordWake = function () {
    if (wake) wake();
  };

  // --- Served as a site: kept for offline play, and its storage kept from eviction. -----
  if (document.querySelector('link[rel="manifest"]') && /^https?:$/.test(location.protocol)) {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((error) => {
        tell('This page could not be kept for offline play (' + (error.name || error) + ').', true);
      });
    }
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persisted().then((persisted) => persisted || navigator.storage.persist()).then((granted) => {
        if (!granted) {
          tell('This browser may clear the stored game when it runs short of space; ' +
               'Export keeps a copy as a file.', true);
        }
      }).catch(() => {});
    }
  }

  // --- Leaving and ending. --------------------------------------------------------------
  let unsaved = false;
  Module.crosswordSetUnsaved = function (value) { unsaved = value; };
  window.addEventListener('beforeunload', (event) => {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // A phone may discard a hidden page without beforeunload: the letters typed since the last
  // save are kept beside the stored game now, and offered when the page next starts.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') _crossword_page_hidden();
  });
  window.addEventListener('pagehide', () => _crossword_page_hidden());

  const hint = document.getElementById('hint');
  Module.crosswordSetFarewell = function (shown) {
    hint.textContent = shown ? 'Press a key or tap the picture for a new game.' : '';
  };

  // --- Questions beside the picture. ----------------------------------------------------
  const question = document.getElementById('question');
  const questionText = document.getElementById('question-text');
  const questionYes = document.getElementById('question-yes');
  const questionNo = document.getElementById('question-no');
  // While a question is open, keys work its buttons and do not reach the game.
  window.addEventListener('keydown', (event) => {
    if (!question.hidden) event.stopImmediatePropagation();
  }, true);
  // Closes the open question unanswered, if one is open.
  let closeQuestion = () => {};
  // Shows a question with two answers; resolves to true for the first, false for the second
  // and null when it is closed unanswered.
  function ask(text, yes, no) {
    questionText.textContent = text;
    questionYes.textContent = yes;
    questionNo.textContent = no;
    question.hidden = false;
    loading.hidden = true;
    questionYes.focus();
    return new Promise((resolve) => {
      const answer = (value) => {
        questionYes.onclick = questionNo.onclick = null;
        closeQuestion = () => {};
        question.hidden = true;
        canvas.focus();
        resolve(value);
      };
      questionYes.onclick = () => answer(true);
      questionNo.onclick = () => answer(false);
      closeQuestion = () => answer(null);
    });
  }
  Module.crosswordAskRestoreUnsaved = async function () {
    const answer = await ask('Letters typed after the last save were kept when the game last ended without asking.',
                             'Restore', 'Discard');
    return answer === null ? -1 : answer ? 1 : 0;
  };
  Module.crosswordTellUnsavedDamaged = function () {
    tell('The letters kept from the last visit were damaged and have been dropped.', true);
  };

  // A failure the program cannot recover from; the page says so instead of stopping quietly.
  function fail(what) {
    tell('The game stopped because of an internal error: ' + what + ' Reload the page to start again.', true);
  }
  Module.onAbort = (what) => fail(String(what));
  window.addEventListener('error', (event) => fail(event.message));
  window.addEventListener('unhandledrejection', (event) => fail(String(event.reason)));

  // What the page's other scripts take from this one.
  Module.crosswordPage = {kSaveName, stage, canvas, picture, pad, tell, ask, closeQuestion: () => closeQuestion(),
                          hasUnsaved: () => unsaved};

  canvas.focus();
})();
