// The served page's service worker: keeps the page, its script, its wasm and its icons for
// offline play, and brings a new version without ever mixing two.
//
// The kept files are kept in a cache of their own for each version, named after a hash over
// all the served files as the server sent them, so that any change (a new build, or a hand
// edit of the deployed folder) is a new version. A page is given its files from the cache of
// its own page load only, so that one page never gets one version's script and another's wasm;
// a version's cache goes once no open page uses it and a newer one is kept.
//
// The script and the wasm are served under names of their build, and a version is kept only
// when the page, the script and the wasm fetched all carry the build the page names: files of
// an upload half done never replace the last whole version, online or offline.
//
// At each load of the page the served files are fetched anew (the server may answer that they
// are unchanged) and the newest version is the one loaded, unless the network takes longer
// than kNavigationWait: then the kept version starts and the page is told once the new one is
// kept. A page may also ask whether a newer version than its own is kept ('check').
'use strict';
const kPrefix = 'crossword-@VERSION@-';
// The build this worker comes with, whose names kFiles holds: a later build's script and wasm
// are fetched under that build's names, which its page gives.
const kBuild = '@BUILD@';
const kFiles = [@FILES@];
// The worker itself, which the browser fetches on its own: part of the hash, never kept.
const kWorker = 'sw.js';
const kState = 'crossword-state';
const kNavigationWait = 2500;

// --- What is kept: the newest version's cache and each open page's. -------------------------
// The state, {newest: cache name or null, pages: {client id: {name, at, seen}}}, lives in a
// cache of its own, read anew each time: a newer worker may have changed it.
async function readState() {
  const kept = await caches.match('state', {cacheName: kState});
  return Object.assign({newest: null, pages: {}}, kept ? await kept.json() : {});
}

// Changes the state, one change at a time.
let changing = Promise.resolve();
function changeState(change) {
  const done = changing.then(async () => {
    const state = await readState();
    change(state);
    await (await caches.open(kState)).put('state', new Response(JSON.stringify(state)));
    return state;
  });
  changing = done.catch(() => {});
  return done;
}

// A page being loaded is no client yet: an entry never seen open is kept this long.
const kLoadingFor = 30000;

// The versions that no open page uses and that are not the newest go.
async function dropUnused() {
  const open = new Set((await self.clients.matchAll({type: 'window', includeUncontrolled: true})).map((c) => c.id));
  const state = await changeState((state) => {
    for (const [id, page] of Object.entries(state.pages)) {
      if (open.has(id)) {
        page.seen = true;
      } else if (page.seen || Date.now() - page.at > kLoadingFor) {
        delete state.pages[id];
      }
    }
  });
  const used = new Set(Object.values(state.pages).map((page) => page.name).concat([...filling]));
  if (state.newest) used.add(state.newest);
  for (const name of await caches.keys()) {
    if (name !== kState && !used.has(name)) await caches.delete(name);
  }
}

// --- Fetching the served files anew. --------------------------------------------------------
// The versions being kept now, which are no one's yet and must not go.
const filling = new Set();

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Whether a served file carries the build `build`: the page in its meta line, the script in
// its text, the wasm in the custom section at its end. Other files carry none.
function ofBuild(build, file, body) {
  if (file === './' || file === 'index.html') {
    return new TextDecoder().decode(body).includes('<meta name="crossword-build" content="' + build + '">');
  }
  if (file.endsWith('.js') && file !== kWorker) return new TextDecoder().decode(body).includes(build);
  if (file.endsWith('.wasm')) {
    const tail = new TextDecoder().decode(new Uint8Array(body).slice(-(15 + build.length)));
    return tail === 'crossword-build' + build;
  }
  return true;
}

async function fetchServed(file) {
  const response = await fetch(file, {cache: 'no-cache'});
  if (!response.ok) throw new Error(file + ': ' + response.status);
  return response;
}

// Fetches every served file, hashes them all, and keeps them as a version of their own when
// that version is new. Resolves to the newest version's cache name.
async function refresh(number) {
  // The build the served page names, whose script and wasm are fetched under its names.
  const page = await fetchServed('./');
  const named = /<meta name="crossword-build" content="([0-9a-f]+)">/.exec(await page.clone().text());
  if (!named) throw new Error('the served page names no build');
  const build = named[1];
  const files = kFiles.map((file) => file.replace('.' + kBuild + '.', '.' + build + '.'));
  const served = files.concat([kWorker]);
  const responses = [page].concat(await Promise.all(served.slice(1).map(fetchServed)));
  const bodies = await Promise.all(responses.map((response) => response.clone().arrayBuffer()));
  // Files of another build (an upload half done) are no version: the last whole one stays.
  const mixed = served.filter((file, i) => !ofBuild(build, file, bodies[i]));
  if (mixed.length > 0) throw new Error('not of build ' + build + ': ' + mixed.join(', '));
  const parts = [];
  bodies.forEach((body, i) => {
    parts.push(new TextEncoder().encode(served[i] + '\n' + body.byteLength + '\n'), new Uint8Array(body));
  });
  const name = kPrefix + hex(await crypto.subtle.digest('SHA-256', await new Blob(parts).arrayBuffer())).slice(0, 16);
  // A refresh begun before the one that decided already is too old to decide.
  if (number < decided) return (await readState()).newest;
  decided = number;
  const state = await readState();
  if (state.newest === name && await caches.has(name)) return name;
  // A cache of this name that no page uses may be one left half filled: filled anew.
  if (!Object.values(state.pages).some((page) => page.name === name)) {
    filling.add(name);
    try {
      await caches.delete(name);
      const cache = await caches.open(name);
      await Promise.all(files.map((file, i) => cache.put(file, responses[i])));
      await changeState((state) => {
        state.newest = name;
      });
    } finally {
      filling.delete(name);
    }
  } else {
    await changeState((state) => {
      state.newest = name;
    });
  }
  return name;
}

// Each load and each check of a page shown again fetches anew; of refreshes that overlap, the
// one begun last decides the newest version. When one ends, the open pages of older versions
// hear of the new one.
let refreshing = null;  // the refresh begun last, until it ends
let begun = 0;
let decided = 0;  // the number of the refresh that chose the newest version
function refreshNow() {
  const number = ++begun;
  const done = refresh(number);
  refreshing = done;
  done.finally(() => {
    if (refreshing === done) refreshing = null;
  }).catch(() => {});
  done.then(tellOpenPages, () => {}).then(dropUnused).catch(() => {});
  return done;
}

// Each open page whose version is not the newest hears that a new one is ready.
async function tellOpenPages(newest) {
  const state = await readState();
  for (const client of await self.clients.matchAll({type: 'window'})) {
    const own = state.pages[client.id];
    if (own && own.name !== newest) client.postMessage({type: 'new-version'});
  }
}

// --- The worker's life. ---------------------------------------------------------------------
self.addEventListener('install', (event) => {
  event.waitUntil(refreshNow().then(() => self.skipWaiting()));
});

// The pages open before this worker (the first visit's, loaded from the network) are given
// the version kept now, which is theirs as far as anyone can tell.
async function adoptOpenPages() {
  const open = await self.clients.matchAll({type: 'window'});
  await changeState((state) => {
    for (const client of open) {
      if (!state.pages[client.id] && state.newest) {
        state.pages[client.id] = {name: state.newest, at: Date.now(), seen: true};
      }
    }
  });
}

// A worker of a new build takes over the open pages: those of older builds hear of it.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim().then(adoptOpenPages).then(async () => {
    const newest = (await readState()).newest;
    if (newest) await tellOpenPages(newest);
  }).then(dropUnused));
});

// A page asks whether a newer version than its own is kept: at its start (after the refresh of
// its own load), and with `refresh` when it is shown again, after fetching the files anew.
self.addEventListener('message', (event) => {
  if (!event.data || event.data.type !== 'check' || !event.source) return;
  const source = event.source;
  event.waitUntil((async () => {
    try {
      if (refreshing !== null) {
        await refreshing;
      } else if (event.data.refresh) {
        await refreshNow();
      }
    } catch (error) {
      // Offline: what is kept is the newest known.
    }
    const state = await readState();
    const own = state.pages[source.id];
    source.postMessage({type: own && state.newest && own.name !== state.newest ? 'new-version' : 'current'});
    await dropUnused();
  })());
});

// The version a page load is given: the newest after a refresh, or what is kept when the
// network is away or slow.
async function versionForLoad(event) {
  const kept = (await readState()).newest;
  const fresh = refreshNow();
  let name = kept;
  if (kept === null) {
    name = await fresh;
  } else {
    name = await Promise.race([fresh.catch(() => kept),
                               new Promise((resolve) => setTimeout(() => resolve(kept), kNavigationWait))]);
  }
  const id = event.resultingClientId;
  if (id) {
    await changeState((state) => {
      state.pages[id] = {name: name, at: Date.now()};
    });
  }
  return name;
}

// The name a version keeps a file under: any file of the site's folder but the worker, so that
// a page of an older build, taken over by this worker, still gets its own build's files.
function isKept(url) {
  const path = new URL(url).pathname;
  const scope = new URL(self.registration.scope).pathname;
  if (!path.startsWith(scope)) return null;
  const file = path.slice(scope.length);
  if (file === '') return './';
  if (file === kWorker || file.includes('/')) return null;
  return file;
}

// A kept file from its page's version; anything else, and anything not kept, from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const file = isKept(event.request.url);
  if (file === null) return;
  event.respondWith((async () => {
    let name;
    if (event.request.mode === 'navigate') {
      try {
        name = await versionForLoad(event);
      } catch (error) {
        return fetch(event.request);
      }
    } else {
      const state = await readState();
      const own = state.pages[event.clientId];
      name = own ? own.name : state.newest;
      // A page not yet known keeps the version of its first file from now on.
      if (!own && event.clientId && name) {
        await changeState((state) => {
          state.pages[event.clientId] = state.pages[event.clientId] || {name: name, at: Date.now(), seen: true};
        });
      }
    }
    const kept = name && await caches.match(file, {cacheName: name});
    return kept || fetch(event.request);
  })());
});
