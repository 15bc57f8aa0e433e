// The words beside the picture: the live region that takes one message per key (assertive for
// a question the player must answer), the canvas's name and the page's title, which say the
// screen that is up, and the keys at the buttons that Tab reaches. The messages come from the
// game's own description of its state.
(function () {
  'use strict';
  const words = document.getElementById('words');
  const canvas = document.getElementById('screen');
  const kPageTitle = document.title;
  Module.crosswordSay = function (text, assertive, screen) {
    words.setAttribute('aria-live', assertive ? 'assertive' : 'polite');
    // The same words again (a repeat) are changed by a trailing no-break space, so that they
    // are read again.
    words.textContent = words.textContent === text ? text + '\u00a0' : text;
    if (screen) {
      canvas.setAttribute('aria-label', 'Crossword picture: ' + screen);
      document.title = kPageTitle + ' \u2013 ' + screen;
    }
  };

  // A dialog of the browser (the leave-page warning) gives the focus back to the page, not
  // always to an element of it: then the picture takes it.
  window.addEventListener('focus', () => {
    if (!document.activeElement || document.activeElement === document.body) canvas.focus();
  });

  // Keys pressed while a button beside the picture has the focus (Tab took it there) are the
  // button's, never the game's; Escape gives the focus back to the picture.
  window.addEventListener('keydown', (event) => {
    const focused = document.activeElement;
    // A touch key's own press is the game's wherever the focus is (a screen reader's click
    // leaves it on the key).
    if (!event.isTrusted) return;
    if (!focused || focused === canvas || focused === document.body) return;
    if (event.key === 'Escape') {
      canvas.focus();
      event.preventDefault();
    }
    event.stopImmediatePropagation();
  }, true);
})();
