// Every function the game's C++ calls in its page, and only those: an emscripten library
// (--js-library), declared for the C++ in include/platform/web/page_calls.h. Each says its C
// signature and what it does, and hands the call to the page script that does it (page.js,
// page_dialog.js, page_touch.js, page_storage.js, page_words.js, page_tabs.js, page_clues.js),
// through the one Module.crossword function named here; the scripts define those functions and
// use no other Module.crossword name but their own shared Module.crosswordPage.
//
// The other way round, the page's scripts call the game only through the functions declared in
// include/platform/web/page_exports.h (with malloc and free for the bytes they hand it); the
// build exports just those.
//
// A call that suspends the game until the page's promise settles (ASYNCIFY unwinds the game's
// stack and rewinds it then) goes through Asyncify.handleAsync and is named in the build's
// page_suspending_calls, which become -sASYNCIFY_IMPORTS (src/platform/web/CMakeLists.txt).
// docs/web.md, "The game and its page", has the whole picture.
mergeInto(LibraryManager.library, {
  // --- Waits: the browser's turn. ----------------------------------------------------------

  // void page_wait(int milliseconds);
  // Suspends the game until page_wake (a key or a tap) wakes it or `milliseconds` have passed;
  // with a negative count only a wake ends it, and the page sets no timer.
  page_wait: function (milliseconds) {
    return Asyncify.handleAsync(() => Module.crosswordWait(milliseconds));
  },

  // void page_wake(void);
  // Ends the page_wait under way, if any: a key or a tap came.
  page_wake: function () {
    Module.crosswordWake();
  },

  // void page_yield(void);
  // Suspends the game for one turn of the browser's event loop, keys and taps included.
  page_yield: function () {
    return Asyncify.handleAsync(() => Module.crosswordYield());
  },

  // void page_await_turn(void);
  // Returns at once while this tab has the game's turn; otherwise suspends the game, showing in
  // place of the picture that it is open in another tab, until "Play here" has brought it here.
  page_await_turn: function () {
    return Asyncify.handleAsync(() => Module.crosswordAwaitTurn());
  },

  // --- The picture and what is beside it. -------------------------------------------------

  // void page_show_picture(const uint8_t* rgba, int width, int height, int firstRow, int rows);
  // Shows `rows` rows from `firstRow` of the game's picture, `width` by `height` RGBA pixels
  // at `rgba`, on the canvas (a new size lays the page out anew).
  page_show_picture: function (rgba, width, height, firstRow, rows) {
    Module.crosswordShow(rgba, width, height, firstRow, rows);
  },

  // void page_toggle_full_screen(void);
  // Shows the picture alone on the screen, or leaves full screen.
  page_toggle_full_screen: function () {
    Module.crosswordToggleFullScreen();
  },

  // void page_show_board_words(const char* clue, const char* words, int row, int column,
  //                            int zoomable);
  // The board's clue and the cursor's words in text beside the picture (all empty when no
  // board is up); `row` and `column` are the cursor's, from 0, for the enlarged grid, and
  // `zoomable` (0 or 1) whether the grid is the board's to enlarge.
  page_show_board_words: function (clue, words, row, column, zoomable) {
    Module.crosswordShowBoardWords(UTF8ToString(clue), UTF8ToString(words), row, column, zoomable != 0);
  },

  // void page_show_answers(int question);
  // Shows beside the picture the answer buttons of the game's question now up: 1 the Save
  // question ("Save" / "Don't save", which give Y and N), 2 Continue or Renew ("Continue" /
  // "Renew", C and R); 0 takes them away.
  page_show_answers: function (question) {
    Module.crosswordShowAnswers(question);
  },

  // void page_say(const char* message, int assertive, const char* screen);
  // One message into the page's live region, assertive (1) for a question the player must
  // answer, else polite (0); a non-empty `screen` names the canvas and the page's title.
  page_say: function (message, assertive, screen) {
    Module.crosswordSay(UTF8ToString(message), assertive != 0, UTF8ToString(screen));
  },

  // void page_set_farewell_shown(int shown);
  // Shows (1) or takes away (0) the hint that a key or a tap starts a new game.
  page_set_farewell_shown: function (shown) {
    Module.crosswordSetFarewell(shown != 0);
  },

  // void page_clear_message(void);
  // Takes away the message beside the picture.
  page_clear_message: function () {
    Module.crosswordClearMessage();
  },

  // --- Leaving and the letters not yet saved. ---------------------------------------------

  // void page_set_unsaved(int unsaved);
  // Whether (1) or not (0) the board holds letters not yet saved: closing or reloading the
  // page asks first while it does.
  page_set_unsaved: function (unsaved) {
    Module.crosswordSetUnsaved(unsaved != 0);
  },

  // int page_ask_restore_unsaved(void);
  // Shows the Restore / Discard question in the page's dialog and suspends the game until it
  // is answered: 1 for Restore, 0 for Discard, -1 when it was closed unanswered (another tab
  // took the game over).
  page_ask_restore_unsaved: function () {
    return Asyncify.handleAsync(() => Module.crosswordAskRestoreUnsaved());
  },

  // void page_tell_unsaved_damaged(const char* aside);
  // Says beside the picture that the kept letters were damaged, and the name they are kept
  // under now ("" when they stay where they are).
  page_tell_unsaved_damaged: function (aside) {
    Module.crosswordTellUnsavedDamaged(UTF8ToString(aside));
  },

  // --- The stored files, in localStorage. -------------------------------------------------

  // char* page_storage_get(const char* name, int* status, int* length);
  // The bytes stored under `name`, in a buffer from malloc that the caller frees, and their
  // count at `length`; `status` says 0 found, 1 missing, 2 damaged (not base64), 3 storage
  // unavailable. Returns 0 (no buffer) unless found.
  page_storage_get: function (name, status, length) {
    return Module.crosswordStorageGet(UTF8ToString(name), status, length);
  },

  // int page_storage_put(const char* name, const char* bytes, int length);
  // Stores `length` bytes from `bytes` under `name`; 1 when the browser stored them, 0 when
  // it refused (the page says so for the progress file).
  page_storage_put: function (name, bytes, length) {
    return Module.crosswordStoragePut(UTF8ToString(name), HEAPU8.subarray(bytes, bytes + length)) ? 1 : 0;
  },

  // int page_storage_remove(const char* name);
  // Removes what is stored under `name`; 1 when done (or nothing was there), 0 when storage is
  // unavailable.
  page_storage_remove: function (name) {
    return Module.crosswordStorageRemove(UTF8ToString(name)) ? 1 : 0;
  },
});
