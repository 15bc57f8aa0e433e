// The page around the game: the canvas and its scale, full screen, the progress value in
// localStorage with Export and Import, messages beside the picture, the leave warning, and
// the waits through which the game gives the browser its turn. Everything with game logic is
// in the C++ host.
(function () {
  'use strict';
  const kSaveName = 'ruzud7.sav';
  const kWidth = 640;
  const kHeight = 480;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const message = document.getElementById('message');

  // Moments for the speed script: the latest keydown, and each picture put on the canvas.
  const timing = {lastKeyDown: null, shown: []};
  window.crosswordTiming = timing;
  window.addEventListener('keydown', (event) => { timing.lastKeyDown = event.timeStamp; }, true);

  function tell(text, problem) {
    message.textContent = text;
    message.classList.toggle('problem', !!problem);
  }

  // --- The picture: the canvas's pixels are the game's; CSS scales them. -----------------
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth * ratio;
    const height = stage.clientHeight * ratio;
    // The largest whole multiple of 640x480 in device pixels; below that, as large as fits.
    const scale = Math.floor(Math.min(width / kWidth, height / kHeight));
    const fit = scale >= 1 ? scale : Math.min(width / kWidth, height / kHeight);
    // The 640x400 text screen fills the same 4:3 area as the picture.
    canvas.style.width = (Math.floor(kWidth * fit) / ratio) + 'px';
    canvas.style.height = (Math.floor(kHeight * fit) / ratio) + 'px';
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  layout();

  let picture = null;
  Module.crosswordShow = function (pointer, width, height, firstRow, rows) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      picture = null;
    }
    if (picture === null || picture.data.buffer !== HEAPU8.buffer || picture.pointer !== pointer) {
      picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4), width, height);
      picture.pointer = pointer;
    }
    context.putImageData(picture, 0, 0, 0, firstRow, width, rows || height);
    timing.shown.push({keyDown: timing.lastKeyDown, at: performance.now()});
    if (timing.shown.length > 1000) timing.shown.shift();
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

  // --- Progress in localStorage. --------------------------------------------------------
  // A game the browser refused to store, kept for Export.
  let refused = null;

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
    return btoa(text);
  }
  function fromBase64(value) {
    const text = atob(value);  // throws on a value that is not base64
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  function storedValue(name) {
    return window.localStorage.getItem(name);  // throws when storage is switched off
  }

  // Status 0: found, 1: missing, 2: damaged, 3: storage unavailable (as the C++ host reads it).
  Module.crosswordStorageGet = function (name, statusPointer, lengthPointer) {
    let value;
    try {
      value = storedValue(name);
    } catch (error) {
      HEAP32[statusPointer >> 2] = 3;
      return 0;
    }
    if (value === null) {
      HEAP32[statusPointer >> 2] = 1;
      return 0;
    }
    let bytes;
    try {
      bytes = fromBase64(value);
    } catch (error) {
      HEAP32[statusPointer >> 2] = 2;
      tell('The stored game is damaged and was not read; it is kept until the next save.', true);
      return 0;
    }
    const pointer = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, pointer);
    HEAP32[statusPointer >> 2] = 0;
    HEAP32[lengthPointer >> 2] = bytes.length;
    return pointer;
  };

  Module.crosswordStoragePut = function (name, bytes) {
    const copy = new Uint8Array(bytes);
    try {
      window.localStorage.setItem(name, toBase64(copy));
    } catch (error) {
      refused = copy;
      tell('This browser did not store the game (' + (error.name || error) +
           '); the game stored before is kept. Export downloads the new one as a file.', true);
      return false;
    }
    refused = null;
    tell('Game saved in this browser.');
    return true;
  };

  document.getElementById('export').addEventListener('click', () => {
    let bytes = refused;
    try {
      if (bytes === null) {
        const value = storedValue(kSaveName);
        if (value === null) {
          tell('No game is stored in this browser yet.', true);
          return;
        }
        bytes = fromBase64(value);
      }
    } catch (error) {
      tell('The stored game cannot be exported: ' + (error.name || error), true);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = kSaveName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    canvas.focus();
  });

  const importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', () => importFile.click());
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    importFile.value = '';
    canvas.focus();
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const pointer = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, pointer);
    const valid = _crossword_is_progress_file(pointer, bytes.length) !== 0;
    _free(pointer);
    if (!valid) {
      tell(file.name + ' is not a progress file; the stored game is kept.', true);
      return;
    }
    try {
      window.localStorage.setItem(kSaveName, toBase64(bytes));
    } catch (error) {
      tell('This browser did not store ' + file.name + ' (' + (error.name || error) + ').', true);
      return;
    }
    refused = null;
    tell('Imported ' + file.name + ': the game offers it when it next starts.');
  });

  // --- Leaving and ending. --------------------------------------------------------------
  let unsaved = false;
  Module.crosswordSetUnsaved = function (value) { unsaved = value; };
  window.addEventListener('beforeunload', (event) => {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });

  const hint = document.getElementById('hint');
  Module.crosswordSetFarewell = function (shown) {
    hint.textContent = shown ? 'Press a key for a new game.' : '';
  };

  // A failure the program cannot recover from; the page says so instead of stopping quietly.
  function fail(what) {
    tell('The game stopped because of an internal error: ' + what + ' Reload the page to start again.', true);
  }
  Module.onAbort = (what) => fail(String(what));
  window.addEventListener('error', (event) => fail(event.message));
  window.addEventListener('unhandledrejection', (event) => fail(String(event.reason)));

  canvas.focus();
})();
