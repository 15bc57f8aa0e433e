// The served page's version: the build that its page, script and wasm come from (each file
// carries the build's id, and a page whose files disagree does not start), and the note "A new
// version is ready" with a Reload button when the service worker keeps a newer version than
// this page's, shown only at the title page or the farewell screen, never in a game. Runs
// after page.js and page_words.js, which names the screen on the canvas.
(function () {
  'use strict';
  const kBuild = '@BUILD@';
  const {canvas, tell} = Module.crosswordPage;
  const meta = document.querySelector('meta[name="crossword-build"]');
  // Which build each file came from; the tests read it.
  const build = {page: meta ? meta.content : null, script: kBuild, wasm: null};
  window.crosswordBuild = build;
  if (!document.querySelector('link[rel="manifest"]') || !/^https?:$/.test(location.protocol)) return;

  // --- The wasm, compiled while it downloads, checked against the page before it runs. ---
  function instantiate(imports) {
    const load = () => fetch('index.wasm', {credentials: 'same-origin'});
    const whole = () => load().then((response) => response.arrayBuffer())
        .then((bytes) => WebAssembly.instantiate(bytes, imports));
    if (!WebAssembly.instantiateStreaming) return whole();
    // A server that sends the wasm without its type gets it compiled once it is all here.
    return WebAssembly.instantiateStreaming(load(), imports).catch(whole);
  }
  Module.instantiateWasm = function (imports, receive) {
    instantiate(imports).then((result) => {
      const section = WebAssembly.Module.customSections(result.module, 'crossword-build')[0];
      build.wasm = section ? new TextDecoder().decode(section) : null;
      if (build.page !== kBuild || build.wasm !== kBuild) {
        tell('This page\'s files come from different versions (page ' + build.page + ', script ' + kBuild +
             ', wasm ' + build.wasm + '); reload the page.', true);
        return;
      }
      // The module's start is a task of its own, after the compiled wasm's.
      Module.crosswordYield().then(() => receive(result.instance, result.module));
    }, (error) => tell('The game could not start: ' + (error.message || error), true));
    return {};
  };

  // --- A new version: told at the title page or the farewell screen. ---------------------
  const note = document.getElementById('update');
  let ready = false;
  function showNote() {
    const screen = canvas.getAttribute('aria-label') || '';
    note.hidden = !(ready && /: (title page|farewell screen)$/.test(screen));
  }
  new MutationObserver(showNote).observe(canvas, {attributes: true, attributeFilter: ['aria-label']});
  document.getElementById('update-reload').addEventListener('click', () => location.reload());

  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.addEventListener('message', (event) => {
    if (event.data && event.data.type === 'new-version') {
      ready = true;
      showNote();
    }
  });
  // The worker is asked when the page starts and whenever the page is shown again (a phone's app
  // may stay open for days), when the files are fetched anew.
  function check(refresh) {
    const worker = navigator.serviceWorker.controller;
    if (worker) worker.postMessage({type: 'check', refresh: refresh});
  }
  navigator.serviceWorker.ready.then(() => check(false), () => {});
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') check(true);
  });
})();
