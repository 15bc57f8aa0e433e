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

  // --- Files of two builds: an upload half done, or a cache that kept an old file. ---------
  // The page loads itself again, its own file fetched past every cache first: at once the first
  // time, then after a wait that grows, while the upload goes on. The player is told it is
  // under way, never asked to do what would not help.
  const kMixedLoads = 'crossword.mixed-loads';
  function loadAgain() {
    const tries = Number(sessionStorage.getItem(kMixedLoads) || 0);
    sessionStorage.setItem(kMixedLoads, String(tries + 1));
    const seconds = tries === 0 ? 0 : Math.min(30, 5 * tries);
    if (seconds > 0) tell('This site is being updated (page ' + build.page + ', wasm ' + build.wasm + ', script ' +
                          kBuild + '); the page tries again in ' + seconds + ' s.', false);
    setTimeout(() => {
      fetch(location.href, {cache: 'reload', credentials: 'same-origin'}).catch(() => {})
          .then(() => location.reload());
    }, seconds * 1000);
  }

  // --- The wasm, compiled while it downloads, checked against the page before it runs. ---
  function instantiate(imports) {
    // Under its build's name, which no cache holds for another build.
    const load = () => fetch('index.' + kBuild + '.wasm', {credentials: 'same-origin'}).then((response) => {
      if (!response.ok) throw Object.assign(new Error('index.' + kBuild + '.wasm: ' + response.status), {missing: true});
      return response;
    });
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
        loadAgain();
        return;
      }
      sessionStorage.removeItem(kMixedLoads);
      // The module's start is a task of its own, after the compiled wasm's.
      Module.crosswordYield().then(() => receive(result.instance, result.module));
    }, (error) => {
      // The page's wasm not there yet: an upload under way.
      if (error.missing) return loadAgain();
      tell('The game could not start: ' + (error.message || error), true);
    });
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
  // A new build comes with a worker of its own: the browser is asked to look for one as well.
  function check(refresh) {
    const worker = navigator.serviceWorker.controller;
    if (worker) worker.postMessage({type: 'check', refresh: refresh});
    if (refresh) navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {});
  }
  navigator.serviceWorker.ready.then(() => check(false), () => {});
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') check(true);
  });
})();
