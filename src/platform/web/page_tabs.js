// One tab plays. While the game runs in one tab or window of this page, another shows in place
// of the picture that the game is open elsewhere, with a button that brings it here. The tab
// that plays holds a Web Lock for as long as it plays; "Play here" asks it over a
// BroadcastChannel to stop. It ends its game as a termination does, which keeps the letters
// typed since the last save in the recovery copy, and only then lets the lock go, so that the
// usual Restore question of the tab that takes over offers them. Where the browser has no Web
// Locks or no BroadcastChannel, the same goes through localStorage and its storage event.
// Runs after page.js, whose stage, canvas and questions it uses.
(function () {
  'use strict';
  const page = Module.crosswordPage;
  const {stage, canvas, tell, closeQuestion} = Module.crosswordPage;
  const kLockName = 'crossword-ruzud7.sav';

  // --- The notice that replaces the picture. ---------------------------------------------
  const notice = document.createElement('div');
  notice.id = 'elsewhere';
  notice.hidden = true;
  const noticeText = document.createElement('p');
  noticeText.setAttribute('aria-live', 'polite');
  const playHere = document.createElement('button');
  playHere.type = 'button';
  playHere.textContent = 'Play here';
  notice.append(noticeText, playHere);
  stage.appendChild(notice);
  const kOpenElsewhere = 'The crossword is open in another tab or window.';
  // An Import here would store a game that the playing tab's next save replaces unseen.
  const importControl = document.getElementById('import');

  function showNotice(text) {
    noticeText.textContent = text;
    notice.hidden = false;
    stage.classList.add('elsewhere');
    importControl.disabled = true;
    page.keysAvailable('elsewhere', false);
    document.getElementById('loading').hidden = true;
    playHere.disabled = false;
    playHere.focus();
  }
  function hideNotice() {
    notice.hidden = true;
    stage.classList.remove('elsewhere');
    importControl.disabled = false;
    page.keysAvailable('elsewhere', true);
    canvas.focus();
  }
  function playHereClicked() {
    return new Promise((resolve) => {
      playHere.onclick = () => {
        playHere.onclick = null;
        resolve();
      };
    });
  }

  // --- The turn. --------------------------------------------------------------------------
  let held = false;  // this tab plays
  let handingOver = false;  // another tab asked for the game and this one's is ending
  let first = true;

  // Another tab asks for the game: the game here ends, and the turn goes when it has.
  function handOver() {
    if (!held || handingOver) return;
    handingOver = true;
    closeQuestion();
    _crossword_hand_over();
  }

  // The turn through a Web Lock held for as long as this tab plays, and a BroadcastChannel
  // that asks the tab holding it to stop.
  function lockTurn() {
    const kLeaveWait = 500;
    const channel = new BroadcastChannel(kLockName);
    channel.onmessage = (event) => {
      if (event.data === 'stop') handOver();
    };
    let release = null;
    // The lock is held until give() lets it go.
    const granted = (resolve) => () => {
      resolve(true);
      return new Promise((done) => { release = done; });
    };
    return {
      // A tab just reloaded may find its own lock not yet let go by the page it replaces: a
      // lock that comes within kLeaveWait was not held by a tab that plays.
      tryTake: () => new Promise((resolve, reject) => {
        const leaving = new AbortController();
        const timer = setTimeout(() => leaving.abort(), kLeaveWait);
        const take = granted(resolve);
        navigator.locks.request(kLockName, {signal: leaving.signal}, () => {
          clearTimeout(timer);
          return take();
        }).catch((error) => {
          clearTimeout(timer);
          if (error.name === 'AbortError') resolve(false);
          else reject(error);
        });
      }),
      take: () => new Promise((resolve) => {
        navigator.locks.request(kLockName, granted(resolve));
        channel.postMessage('stop');
      }),
      give: () => {
        if (release) release();
        release = null;
      },
    };
  }

  // The same through localStorage: the tab that plays names itself under kPlaying; another
  // asks it under kAsking ("ping" to learn whether it is still there, "stop"), and it answers
  // a ping under kAnswer. A tab that went without removing its name (a crash) answers nothing,
  // and its name is then taken over.
  function storageTurn() {
    const kPlaying = 'crossword.playing';
    const kAsking = 'crossword.asking';
    const kAnswer = 'crossword.answer';
    const kPingWait = 1000;
    const kStopWait = 3000;
    const id = Date.now().toString(36) + Math.random().toString(36).slice(2);
    let answered = null;
    let gone = null;
    // A store that refuses (full) leaves the question unasked, as if nobody answered.
    const write = (name, value) => {
      try {
        localStorage.setItem(name, value);
      } catch (error) {
        // nothing to do: the other tab hears nothing
      }
    };
    const post = (name, value) => write(name, JSON.stringify(Object.assign({at: Date.now(), from: id}, value)));
    window.addEventListener('storage', (event) => {
      let value = null;
      try {
        value = event.newValue === null ? null : JSON.parse(event.newValue);
      } catch (error) {
        return;
      }
      if (event.key === kAsking && value && held) {
        if (value.what === 'ping') post(kAnswer, {to: value.from});
        if (value.what === 'stop') handOver();
      } else if (event.key === kAnswer && value && value.to === id && answered) {
        answered();
      } else if (event.key === kPlaying || event.key === null) {
        // Another tab took the name over (it found this one slow to answer): this one stops.
        if (held && localStorage.getItem(kPlaying) !== id) handOver();
        if (localStorage.getItem(kPlaying) === null && gone) gone();
      }
    });
    const claim = () => {
      write(kPlaying, id);
      return true;
    };
    const waitFor = (setter, milliseconds) => new Promise((resolve) => {
      const timer = setTimeout(resolve, milliseconds);
      setter(() => {
        clearTimeout(timer);
        resolve();
      });
    });
    // A page that leaves removes its name; one that comes back from the browser's cache takes
    // it again if it is still free, and stops if another tab plays now.
    window.addEventListener('pagehide', () => {
      if (held && localStorage.getItem(kPlaying) === id) localStorage.removeItem(kPlaying);
    });
    window.addEventListener('pageshow', (event) => {
      if (!event.persisted || !held) return;
      if (localStorage.getItem(kPlaying) === null) claim();
      else if (localStorage.getItem(kPlaying) !== id) handOver();
    });
    return {
      tryTake: async () => {
        if (localStorage.getItem(kPlaying) === null) return claim();
        let present = false;
        post(kAsking, {what: 'ping'});
        await waitFor((done) => { answered = () => { present = true; done(); }; }, kPingWait);
        answered = null;
        return present ? false : claim();
      },
      take: async () => {
        if (localStorage.getItem(kPlaying) !== null) {
          post(kAsking, {what: 'stop'});
          await waitFor((done) => { gone = done; }, kStopWait);
          gone = null;
        }
        return claim();
      },
      give: () => {
        if (localStorage.getItem(kPlaying) === id) localStorage.removeItem(kPlaying);
      },
    };
  }

  // Without any storage there is nothing to share with another tab either: this tab plays.
  const noTurn = {tryTake: async () => true, take: async () => true, give: () => {}};

  function storageWorks() {
    try {
      return window.localStorage !== null;
    } catch (error) {
      return false;
    }
  }
  let turn = navigator.locks && typeof BroadcastChannel === 'function' ? lockTurn()
      : storageWorks() ? storageTurn() : noTurn;

  async function tryTake() {
    try {
      return await turn.tryTake();
    } catch (error) {
      // Web Locks refused here (an opaque origin in some browsers): localStorage instead.
      turn = storageWorks() ? storageTurn() : noTurn;
      return await turn.tryTake();
    }
  }

  // Called before each game: returns at once while this tab keeps the turn; otherwise shows the
  // notice and returns once "Play here" has brought the turn here.
  Module.crosswordAwaitTurn = async function () {
    if (held && !handingOver) return;
    if (held) {
      // The game here has ended, its letters kept: the other tab may start.
      turn.give();
      held = handingOver = false;
      Module.crosswordSetUnsaved(false);
      tell('');
    } else if (first) {
      first = false;
      held = await tryTake();
      if (held) return;
    }
    showNotice(kOpenElsewhere);
    await playHereClicked();
    playHere.disabled = true;
    noticeText.textContent = 'Waiting for the other tab to keep its letters and stop\u2026';
    held = await turn.take();
    hideNotice();
  };
})();
