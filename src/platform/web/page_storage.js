// The progress value in localStorage, with Export and Import beside the picture. Runs after
// page.js, whose messages, questions and canvas it uses.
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
    try {
      window.localStorage.setItem(name, toBase64(copy));
    } catch (error) {
      if (name !== kSaveName) return false;
      refused = copy;
      tell('This browser did not store the game (' + (error.name || error) +
           '); the game stored before is kept. Export downloads the new one as a file.', true);
      return false;
    }
    if (name !== kSaveName) return true;
    refused = null;
    // Shown, not said: the game's own words say "Saved." already.
    tell('Game saved in this browser.', false, true);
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
      window.localStorage.removeItem(name);
    } catch (error) {
      return false;
    }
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
    if (file.size > _crossword_import_limit()) {
      tell(file.name + ' is too large to be a progress file; the stored game is kept.', true);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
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
      window.localStorage.setItem(kSaveName, toBase64(bytes));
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
