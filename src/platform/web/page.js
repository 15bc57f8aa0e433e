// The page around the game: the canvas, its scale and the place of the touch keys, full screen,
// messages beside the picture, the leave warning, the kept unsaved letters when the page is
// hidden, the service worker of the served site, and the waits through which the game gives
// the browser its turn. The questions are page_dialog.js's, the touch keys' presses and the
// taps page_touch.js's, the progress value in localStorage with Export and Import
// page_storage.js's. Everything with game logic is in the C++ host.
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
  // `shownOnly`: a screen reader does not say it (the game's own words say as much).
  function tell(text, problem, shownOnly) {
    message.setAttribute('aria-live', shownOnly ? 'off' : 'polite');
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
  const moveOnControl = document.getElementById('move-on');
  const coarse = window.matchMedia('(pointer: coarse)');
  // The keys' smallest and largest size: 10 columns and 4 rows, each at least 34 by 48 CSS px.
  const kPadMinWidth = 10 * 34 + 9 * 3 + 6;
  const kPadMinHeight = 4 * 48 + 3 * 3 + 6;
  const kPadMaxWidth = 10 * 64;
  const kPadMaxHeight = 4 * 72;
  let padShown = coarse.matches;
  let scaleX = 1;
  let scaleY = 1;

  // The same inside the safe area, whose top left corner is (inset.left, inset.top).
  function offsetPlace(element, inset, left, top, width, height) {
    place(element, inset.left + left, inset.top + top, width, height);
  }
  function place(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    element.style.right = 'auto';
    element.style.bottom = 'auto';
  }

  // The readable clue and words under the keys, where the keys leave room: at least 3 lines
  // of text, at best 6; for them the keys give up height down to 46 CSS px a row.
  const clues = document.getElementById('clues');
  const kCluesMinHeight = 68;
  const kCluesWantedHeight = 128;
  const kPadRoomyHeight = 4 * 46 + 3 * 3 + 6;

  // The keys' height in `room` CSS px, and what is left under them for the clue.
  function splitRoom(room) {
    if (room - kPadRoomyHeight < kCluesMinHeight) return [Math.min(room, kPadMaxHeight), 0];
    const padHeight = Math.max(kPadRoomyHeight, Math.min(kPadMaxHeight, room - kCluesWantedHeight));
    return [padHeight, room - padHeight];
  }

  // The safe area's insets (a notch, a home bar, round corners) as the browser gives them, read
  // from an element padded by them; the bar pads itself by them in the page's style.
  const safeArea = document.getElementById('safe-area');
  function insets() {
    const style = getComputedStyle(safeArea);
    return {top: parseFloat(style.paddingTop) || 0, right: parseFloat(style.paddingRight) || 0,
            left: parseFloat(style.paddingLeft) || 0};
  }
  // The answer buttons of the game's questions (page_touch.js), in a row above the bar.
  const answers = document.getElementById('answers');
  const kAnswersHeight = 56;

  // The area of the picture, of the keys and of the clue, inside the safe area: the keys below
  // the picture or beside it, whichever leaves the picture larger, and the clue under the keys.
  function arrange() {
    const inset = insets();
    const width = document.documentElement.clientWidth - inset.left - inset.right;
    const answersShown = padShown && answers.dataset.question !== undefined && answers.dataset.question !== '0';
    answers.hidden = !answersShown;
    const height = document.documentElement.clientHeight - inset.top - bar.offsetHeight -
                   (answersShown ? kAnswersHeight : 0);
    if (answersShown) offsetPlace(answers, inset, 0, height, width, kAnswersHeight);
    pad.hidden = !padShown;
    moveOnControl.hidden = !padShown;
    keysControl.setAttribute('aria-pressed', String(padShown));
    clues.classList.remove('room');
    if (!padShown || document.fullscreenElement === stage) {
      offsetPlace(stage, inset, 0, 0, width, height);
      return;
    }
    const below = Math.min(width / kWidth, (height - kPadMinHeight) / kHeight);
    const beside = Math.min((width - kPadMinWidth) / kWidth, height / kHeight);
    let cluesBox;
    if (below >= beside) {
      const pictureHeight = Math.floor(kHeight * Math.max(below, 0));
      const [padHeight, cluesHeight] = splitRoom(height - pictureHeight);
      const padWidth = Math.min(width, kPadMaxWidth);
      const padLeft = Math.floor((width - padWidth) / 2);
      offsetPlace(stage, inset, 0, 0, width, pictureHeight);
      offsetPlace(pad, inset, padLeft, pictureHeight, padWidth, padHeight);
      cluesBox = [padLeft, pictureHeight + padHeight, padWidth, cluesHeight];
    } else {
      const pictureWidth = Math.floor(kWidth * Math.max(beside, 0));
      const padWidth = Math.min(width - pictureWidth, kPadMaxWidth);
      const [padHeight, cluesHeight] = splitRoom(height);
      const padTop = cluesHeight > 0 ? 0 : Math.floor((height - padHeight) / 2);
      offsetPlace(stage, inset, 0, 0, pictureWidth, height);
      offsetPlace(pad, inset, pictureWidth, padTop, padWidth, padHeight);
      cluesBox = [pictureWidth, padTop + padHeight, padWidth, cluesHeight];
    }
    if (cluesBox[3] > 0) {
      offsetPlace(clues, inset, ...cluesBox);
      clues.classList.add('room');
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
    for (const watcher of layoutWatchers) watcher();
  }
  // Who is told after each layout (the enlarged grid follows the picture's new size).
  const layoutWatchers = [];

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

  // --- Full screen: the picture alone; with the touch keys, the whole page, its keys and the
  // bar, whose button then leads back. The browser's F11 works as well. Where the browser puts
  // no element in full screen (a phone's Safari), the button is not offered.
  const fullScreenControl = document.getElementById('full-screen');
  fullScreenControl.hidden = !document.fullscreenEnabled;
  Module.crosswordToggleFullScreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.fullscreenEnabled) {
      (padShown ? document.documentElement : stage).requestFullscreen()
          .catch((error) => tell('Full screen refused: ' + error.message, true));
    }
  };
  document.addEventListener('fullscreenchange', () => {
    fullScreenControl.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  });
  fullScreenControl.addEventListener('click', () => {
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
  // One turn of the event loop, through a message rather than a timer: the start gives the
  // browser its turn between its pieces of work.
  Module.crosswordYield = function () {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        channel.port1.close();
        resolve();
      };
      channel.port2.postMessage(null);
    });
  };

  // --- Served as a site: kept for offline play (its storage kept from eviction: page_storage.js).
  const served = !!document.querySelector('link[rel="manifest"]') && /^https?:$/.test(location.protocol);
  if (served) {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((error) => {
        tell('This page could not be kept for offline play (' + (error.name || error) + ').', true);
      });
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

  Module.crosswordTellUnsavedDamaged = function (aside) {
    tell('The letters kept from the last visit were damaged; ' +
         (aside ? 'they are kept aside in this browser as ' + aside + '.' : 'they are kept as they are.'), true);
  };

  // A failure the program cannot recover from; the page says so instead of stopping quietly.
  function fail(what) {
    tell('The game stopped because of an internal error: ' + what + ' Reload the page to start again.', true);
  }
  Module.onAbort = (what) => fail(String(what));
  window.addEventListener('error', (event) => fail(event.message));
  window.addEventListener('unhandledrejection', (event) => fail(String(event.reason)));

  // What the page's other scripts take from this one; page_dialog.js adds `ask` and
  // `closeQuestion`.
  Module.crosswordPage = {kSaveName, served, stage, canvas, picture, pad, tell, layout, hasUnsaved: () => unsaved,
                          hideLoading: () => { loading.hidden = true; },
                          onLayout: (watcher) => layoutWatchers.push(watcher)};

  // The first layout (with the fonts of the keys) and the focus in a turn of their own, after
  // the scripts' start: each is a task of its own for the browser, and neither a long one.
  Module.crosswordYield().then(() => {
    layout();
    canvas.focus();
  });
})();
