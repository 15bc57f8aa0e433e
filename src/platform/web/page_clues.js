// The clue of the word that letters are typed into, with its letters as the grid shows them,
// and the word crossing it, in text large enough to read on a phone, under the touch keys
// where page.js found room for them. The host writes them from the board after every key; the
// enlarged grid follows the cursor through them too.
(function () {
  'use strict';
  const page = Module.crosswordPage;
  const clues = document.getElementById('clues');
  const clueText = document.getElementById('clue-text');
  const clueWords = document.getElementById('clue-words');
  Module.crosswordShowBoardWords = function (clue, words, row, column, onBoard) {
    clueText.textContent = clue;
    clueWords.textContent = words;
    clues.classList.toggle('told', clue !== '' || words !== '');
    page.followCursor(row, column, onBoard);
  };
})();
