// The progress value in localStorage, kept on the disk in IndexedDB too, with Export and Import
// beside the picture. Runs after page.js, whose messages, questions and canvas it uses.
(function () {
  'use strict';
  const {kSaveName, served, canvas, tell, ask, hasUnsaved} = Module.crosswordPage;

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

  // --- The durable copy in IndexedDB. ---------------------------------------------------
  // The game reads and writes localStorage at once, as it needs to; but a browser may hold
  // localStorage's writes in memory for seconds, and a crash of the browser loses them. So each
  // write goes to IndexedDB as well, in a transaction of strict durability, which is on the disk
  // once it completes: only then does the page say that the game is saved. Each value carries
  // the time of its write, in both places; at the start, before the game reads anything, a
  // value that IndexedDB holds newer than localStorage is put back into localStorage.
  const kDatabase = 'crossword';
  const kFiles = 'files';
  const kStampPrefix = 'crossword.written.';
  const kOpenWait = 3000;  // a database that does not open by then is done without
  let lastStamp = 0;
  function nextStamp() {
    lastStamp = Math.max(lastStamp + 1, Date.now());
    return lastStamp;
  }
  function localStamp(name) {
    return Number(window.localStorage.getItem(kStampPrefix + name) || 0);
  }

  // Resolves to the open database, or null where there is none.
  function openDatabase() {
    return new Promise((resolve) => {
      const timer = setTimeout(() => resolve(null), kOpenWait);
      const done = (db) => {
        clearTimeout(timer);
        resolve(db);
      };
      try {
        const request = window.indexedDB.open(kDatabase, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(kFiles);
        request.onsuccess = () => done(request.result);
        request.onerror = () => done(null);
      } catch (error) {
        done(null);
      }
    });
  }
  const database = window.indexedDB ? openDatabase() : Promise.resolve(null);

  // Resolves to true once `value` (null: removed) is on the disk under `name`, false when it
  // cannot be, and null where there is no database.
  function keepOnDisk(name, value, stamp) {
    return database.then((db) => new Promise((resolve) => {
      if (db === null) return resolve(null);
      try {
        const transaction = db.transaction(kFiles, 'readwrite', {durability: 'strict'});
        transaction.objectStore(kFiles).put({value: value, stamp: stamp}, name);
        transaction.oncomplete = () => resolve(true);
        transaction.onerror = transaction.onabort = () => resolve(false);
      } catch (error) {
        resolve(false);
      }
    }));
  }

  // What a crash took from localStorage and IndexedDB kept is put back.
  function putBackNewer(db) {
    if (db === null) return Promise.resolve();
    return new Promise((resolve) => {
      try {
        const request = db.transaction(kFiles, 'readonly').objectStore(kFiles).openCursor();
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return resolve();
          const name = String(cursor.key);
          const {value, stamp} = cursor.value;
          lastStamp = Math.max(lastStamp, stamp);
          if (stamp > localStamp(name)) {
            if (value === null) {
              window.localStorage.removeItem(name);
            } else {
              window.localStorage.setItem(name, value);
            }
            window.localStorage.setItem(kStampPrefix + name, String(stamp));
          }
          cursor.continue();
        };
        request.onerror = () => resolve();
      } catch (error) {
        resolve();
      }
    });
  }
  // The game starts once that is done.
  Module.preRun = (Module.preRun || []).concat([() => {
    addRunDependency('crossword-storage');
    database.then(putBackNewer).catch(() => {}).then(() => removeRunDependency('crossword-storage'));
  }]);

  // Writes `value` (null: removes it) to localStorage at once and to the disk; throws as
  // localStorage does. Resolves as keepOnDisk does.
  function store(name, value) {
    const stamp = nextStamp();
    if (value === null) {
      window.localStorage.removeItem(name);
    } else {
      window.localStorage.setItem(name, value);
    }
    window.localStorage.setItem(kStampPrefix + name, String(stamp));
    return keepOnDisk(name, value, stamp);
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
      tell('The stored game is damaged and was not read; it is kept as it is, and a save here does not ' +
           'replace it (Import does).', true);
      return 0;
    }
    const pointer = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, pointer);
    HEAP32[statusPointer >> 2] = 0;
    HEAP32[lengthPointer >> 2] = bytes.length;
    return pointer;
  };

  // The progress file is the player's save, told beside the picture; the kept unsaved letters
  // beside it are the game's own business (a failure to keep them is in the console).
  Module.crosswordStoragePut = function (name, bytes) {
    const copy = new Uint8Array(bytes);
    let onDisk;
    try {
      onDisk = store(name, toBase64(copy));
    } catch (error) {
      if (name !== kSaveName) return false;
      refused = copy;
      tell('This browser did not store the game (' + (error.name || error) +
           '); the game stored before is kept. Export downloads the new one as a file.', true);
      return false;
    }
    if (name !== kSaveName) return true;
    refused = null;
    tell('');
    // Told once the game is on the disk, where a crash of the browser does not reach it; shown,
    // not said, when it is: the game's own words say "Saved." already.
    onDisk.then((kept) => {
      tell(kept === false ? 'Game saved in this browser, but it could not yet be made safe from a crash of the ' +
                            'browser.' : 'Game saved in this browser.', kept === false, kept !== false);
    });
    if (served) keepFromEviction();
    return true;
  };

  // --- The stored game kept from eviction. ----------------------------------------------
  // Asked for at a save, when there is a game to keep, where the browser decides by itself.
  // Firefox asks the player instead, with a prompt over the page: there the page never asks in
  // the middle of a game, and the note offers Keep, a control the player chooses. Where the
  // browser refuses, the note says so once, as information: dismissible, never again once
  // shown.
  const kNoteShown = 'crossword.storage-note-shown';
  const note = document.getElementById('note');
  const noteText = document.getElementById('note-text');
  const keep = document.getElementById('note-keep');
  const promptsThePlayer = /\bFirefox\//.test(navigator.userAgent);
  let persistAsked = false;
  function showNote(text, offerKeep) {
    if (window.localStorage.getItem(kNoteShown) !== null) return;
    window.localStorage.setItem(kNoteShown, '1');
    noteText.textContent = text;
    keep.hidden = !offerKeep;
    note.hidden = false;
  }
  const kMayClear = 'This browser may clear stored games when space runs short; Export keeps a copy.';
  // Whether the browser keeps the storage without asking anybody now.
  function grantedAlready() {
    if (!navigator.permissions || !navigator.permissions.query) return Promise.resolve(false);
    return navigator.permissions.query({name: 'persistent-storage'}).then((s) => s.state === 'granted', () => false);
  }
  function keepFromEviction() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persisted().then(async (persisted) => {
      if (persisted) return;
      if (promptsThePlayer && !await grantedAlready()) {
        showNote(kMayClear + ' Keep asks the browser to keep them.', true);
        return;
      }
      if (!await navigator.storage.persist()) showNote(kMayClear, false);
    }).catch(() => {});
  }
  keep.addEventListener('click', () => {
    navigator.storage.persist().then((granted) => {
      keep.hidden = true;
      if (granted) {
        note.hidden = true;
      } else {
        noteText.textContent = kMayClear;
      }
    }).catch(() => {});
  });
  document.getElementById('note-close').addEventListener('click', () => {
    note.hidden = true;
    canvas.focus();
  });

  Module.crosswordStorageRemove = function (name) {
    try {
      store(name, null);
    } catch (error) {
      return false;
    }
    return true;
  };

  // The stored game's bytes (the one the browser refused to store, where it did), or null when
  // none is stored; throws when the storage cannot be read.
  function storedSave() {
    if (refused !== null) return refused;
    const value = storedValue(kSaveName);
    return value === null ? null : fromBase64(value);
  }
  function download(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    canvas.focus();
  }
  // For Export's other formats and Print (page_files.js).
  Object.assign(Module.crosswordPage, {storedSave, download});

  document.getElementById('export-sav').addEventListener('click', () => {
    let bytes;
    try {
      bytes = storedSave();
    } catch (error) {
      tell('The stored game cannot be exported: ' + (error.name || error), true);
      return;
    }
    if (bytes === null) {
      tell('No game is stored in this browser yet.', true);
      return;
    }
    download(bytes, kSaveName, 'application/octet-stream');
  });

  const importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', () => importFile.click());
  importFile.addEventListener('change', async () => {
    const file = importFile.files[0];
    importFile.value = '';
    canvas.focus();
    if (!file) return;
    // An ipuz or .puz file comes in as the progress file of its letters (page_files.js); null
    // when it is refused, and told.
    let bytes = await Module.crosswordPage.progressOfOtherFormat(file);
    if (bytes === null) return;
    if (bytes === undefined && file.size > _crossword_import_limit()) {
      tell(file.name + ' is too large to be a progress file; the stored game is kept.', true);
      return;
    }
    if (bytes === undefined) bytes = new Uint8Array(await file.arrayBuffer());
    const pointer = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, pointer);
    const valid = _crossword_is_progress_file(pointer, bytes.length) !== 0;
    _free(pointer);
    if (!valid) {
      tell(file.name + ' is not a progress file; the stored game is kept.', true);
      return;
    }
    if (hasUnsaved() && !await ask('Importing ' + file.name + ' drops the letters typed since the last save.',
                              'Import', 'Keep playing')) {
      return;
    }
    try {
      store(kSaveName, toBase64(bytes));
    } catch (error) {
      tell('This browser did not store ' + file.name + ' (' + (error.name || error) + ').', true);
      return;
    }
    refused = null;
    // The imported game starts at once, so that no later save overwrites it unseen.
    tell('Imported ' + file.name + '.');
    _crossword_restart();
  });
})();
