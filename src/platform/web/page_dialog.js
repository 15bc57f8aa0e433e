// The page's questions: a dialog of its own over the dimmed picture, with the text and two
// answers. While it is open the picture, the touch keys and the buttons below are out of
// reach (the touch keys shown disabled), and keys answer it: each answer's first letter,
// Enter for the answer that has the focus, Escape for the second. The focus goes into it and
// back to where it was. Runs after page.js; its `ask` is for every script of the page.
(function () {
  'use strict';
  const page = Module.crosswordPage;
  const {canvas, pad} = Module.crosswordPage;
  const question = document.getElementById('question');
  const place = document.getElementById('question-place');
  const questionText = document.getElementById('question-text');
  const yes = document.getElementById('question-yes');
  const no = document.getElementById('question-no');
  // What the dialog keeps out of reach while it is open.
  const behind = [document.getElementById('stage'), pad, document.getElementById('bar'),
                  document.getElementById('answers')];
  const waiting = [];
  let answer = null;

  // The box stands over the picture, wherever the layout put it.
  function placeOverPicture() {
    if (question.hidden) return;
    const box = page.stage.getBoundingClientRect();
    place.style.left = box.left + 'px';
    place.style.top = box.top + 'px';
    place.style.width = box.width + 'px';
    place.style.height = box.height + 'px';
  }
  page.onLayout(placeOverPicture);

  function setBehind(open) {
    for (const element of behind) element.inert = open;
    page.keysAvailable('question', !open);
  }

  function show(next) {
    questionText.textContent = next.text;
    yes.textContent = next.yes;
    no.textContent = next.no;
    const focused = document.activeElement;
    next.returnTo = focused && focused !== document.body ? focused : canvas;
    answer = (value) => {
      answer = null;
      question.hidden = true;
      setBehind(false);
      (next.returnTo.isConnected ? next.returnTo : canvas).focus();
      next.resolve(value);
      // A question asked while this one was open comes next.
      if (waiting.length > 0) show(waiting.shift());
    };
    setBehind(true);
    question.hidden = false;
    placeOverPicture();
    page.hideLoading();
    yes.focus();
  }

  // Shows a question with two answers; resolves to true for the first, false for the second
  // and null when it is closed unanswered.
  page.ask = function (text, yesLabel, noLabel) {
    return new Promise((resolve) => {
      const next = {text: text, yes: yesLabel, no: noLabel, resolve: resolve};
      if (answer === null) {
        show(next);
      } else {
        waiting.push(next);
      }
    });
  };
  // Closes the open question, and any waiting, unanswered (another tab takes the game over).
  page.closeQuestion = function () {
    for (const next of waiting.splice(0)) next.resolve(null);
    if (answer) answer(null);
  };

  yes.addEventListener('click', () => { if (answer) answer(true); });
  no.addEventListener('click', () => { if (answer) answer(false); });
  // While the dialog is open, keys are its own and never reach the game.
  window.addEventListener('keydown', (event) => {
    if (answer === null) return;
    event.stopImmediatePropagation();
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
    if (key === 'Escape' || key === no.textContent.charAt(0).toUpperCase()) {
      event.preventDefault();
      answer(false);
    } else if (key === yes.textContent.charAt(0).toUpperCase()) {
      event.preventDefault();
      answer(true);
    } else if (key === 'Tab') {
      // The focus stays in the dialog: Tab goes from one answer to the other.
      event.preventDefault();
      (document.activeElement === yes ? no : yes).focus();
    }
    // Enter and Space work the answer that has the focus, as for any button.
  }, true);

  // 1 for Restore, 0 for Discard, -1 when the question was closed unanswered.
  Module.crosswordAskRestoreUnsaved = async function () {
    const chosen = await page.ask(
        'Letters typed after the last save were not saved when the game last ended; a copy kept them as they were ' +
        'typed.', 'Restore', 'Discard');
    return chosen === null ? -1 : chosen ? 1 : 0;
  };
})();
