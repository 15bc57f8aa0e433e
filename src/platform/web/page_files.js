// Export's choice (the saved game, ipuz, .puz, Print) and Import of ipuz and .puz files beside
// the picture; the game's C++ turns the stored progress file into the other formats and back
// and draws the printed page. Runs after page_storage.js, whose stored game and download it uses.
(function () {
  'use strict';
  const {canvas, tell} = Module.crosswordPage;
  const exportButton = document.getElementById('export');
  const menu = document.getElementById('export-menu');
  const sheet = document.getElementById('print-sheet');

  function showMenu(shown) {
    menu.hidden = !shown;
    exportButton.setAttribute('aria-expanded', String(shown));
    if (shown) document.getElementById('export-sav').focus();
  }
  exportButton.addEventListener('click', () => showMenu(menu.hidden));
  menu.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    showMenu(false);
    exportButton.focus();
  });
  // A choice closes the menu (the saved game's own download is page_storage.js's).
  for (const button of menu.querySelectorAll('button')) button.addEventListener('click', () => showMenu(false));

  // Hands `bytes` to the game, calls `use(pointer, length)` and frees them again.
  function withBytes(bytes, use) {
    const pointer = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, pointer);
    try {
      return use(pointer, bytes.length);
    } finally {
      _free(pointer);
    }
  }
  // The bytes the game handed over at `pointer`, `size` of them; the game's copy is freed.
  function taken(pointer, size) {
    const bytes = HEAPU8.slice(pointer, pointer + size);
    _free(pointer);
    return bytes;
  }
  function stored() {
    try {
      return Module.crosswordPage.storedSave() || new Uint8Array(0);
    } catch (error) {
      tell('The stored game cannot be read (' + (error.name || error) + '); the issue is given without letters.', true);
      return new Uint8Array(0);
    }
  }
  function sizeCell(use) {
    const cell = _malloc(4);
    try {
      return use(cell);
    } finally {
      _free(cell);
    }
  }

  function exportAs(format, name, type) {
    const bytes = withBytes(stored(), (pointer, length) =>
      sizeCell((size) => taken(_crossword_export_file(format, pointer, length, size), HEAP32[size >> 2])));
    Module.crosswordPage.download(bytes, name, type);
  }
  document.getElementById('export-ipuz').addEventListener('click', () =>
    exportAs(1, 'ruzud7.ipuz', 'application/json'));
  document.getElementById('export-puz').addEventListener('click', () =>
    exportAs(2, 'ruzud7.puz', 'application/x-crossword'));

  // Print: the printed page as SVG in #print-sheet, which the print stylesheet shows alone.
  document.getElementById('export-print').addEventListener('click', () => {
    const withLetters = document.getElementById('print-letters').checked ? 1 : 0;
    const pointer = withBytes(stored(), (bytes, length) => _crossword_print_sheet(bytes, length, withLetters));
    // Our own SVG, its texts escaped by the game.
    sheet.innerHTML = new TextDecoder().decode(HEAPU8.subarray(pointer, HEAPU8.indexOf(0, pointer)));
    _free(pointer);
    canvas.focus();
    window.print();
  });

  // For Import (page_storage.js): a file whose name ends in .ipuz or .puz as the progress file
  // of its letters, or null when refused (and told); undefined for any other file.
  Module.crosswordPage.progressOfOtherFormat = async function (file) {
    if (!/\.(ipuz|puz)$/i.test(file.name)) return undefined;
    const limit = 1 << 20;
    if (file.size > limit) {
      tell(file.name + ' is too large to be a crossword; the stored game is kept.', true);
      return null;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const block = withBytes(bytes, (filePointer, fileLength) => withBytes(stored(), (pointer, length) =>
      sizeCell((size) => taken(_crossword_import_file(filePointer, fileLength, pointer, length, size),
                               HEAP32[size >> 2]))));
    const end = block.indexOf(0);
    const words = new TextDecoder().decode(block.subarray(1, end));
    if (block[0] !== 'T'.charCodeAt(0)) {
      tell(file.name + ' is not imported: ' + words + '; the stored game is kept.', true);
      return null;
    }
    if (words) console.warn(file.name + ': ' + words);
    return block.slice(end + 1);
  };
})();
