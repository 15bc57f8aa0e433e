// Moments the speed script and the tests read, put into each page before its own script runs:
// the latest key, touch key or tap on the picture, and each picture put on the canvas.
// `lastKeyDown` is the event's own time, `lastHandled` when the page's handlers began. A touch
// key's keydown is the page's own (not trusted), so the pointerdown on the key stands for it.
// `keyDowns` and `resizes` count those and the window's resize events: a test that reads a
// count grown knows that the page's own handlers of the event have run.
(function () {
  'use strict';
  const timing = {lastKeyDown: null, lastHandled: null, keyDowns: 0, resizes: 0, shown: []};
  window.crosswordTiming = timing;
  function note(event) {
    timing.lastKeyDown = event.timeStamp;
    timing.lastHandled = performance.now();
    timing.keyDowns++;
  }
  window.addEventListener('resize', () => { timing.resizes++; });
  window.addEventListener('keydown', (event) => { if (event.isTrusted) note(event); }, true);
  window.addEventListener('pointerdown', (event) => {
    if (event.target instanceof Element && event.target.closest('#pad button, #screen')) note(event);
  }, true);
  // The page puts each picture into its own canvas, then scales it onto the one shown.
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...values) {
    const result = put.apply(this, values);
    timing.shown.push({keyDown: timing.lastKeyDown, handled: timing.lastHandled, at: performance.now()});
    if (timing.shown.length > 1000) timing.shown.shift();
    return result;
  };
})();
