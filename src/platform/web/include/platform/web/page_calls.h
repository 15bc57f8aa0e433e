// What the game calls in its page: the functions of page_library.js, where each says in full
// what the page does. Those that suspend the game (page_wait, page_yield, page_await_turn,
// page_ask_restore_unsaved) give the browser its turn and return when the page's promise
// settles. Strings are UTF-8; what a pointer points at is read before the call returns.
#pragma once

#include <cstdint>

extern "C" {

// --- Waits: the browser's turn.

// Suspends the game until page_wake, or until `milliseconds` have passed (negative: no timer).
void page_wait(int milliseconds);
// Ends the page_wait under way, if any.
void page_wake();
// Suspends the game for one turn of the browser's event loop.
void page_yield();
// Suspends the game until this tab has the turn to play; returns at once while it keeps it.
void page_await_turn();

// --- The picture and what is beside it.

// Shows `rows` rows from `firstRow` of the `width` by `height` RGBA picture at `rgba`.
void page_show_picture(const std::uint8_t* rgba, int width, int height, int firstRow, int rows);
void page_toggle_full_screen();
// The board's clue and the cursor's words in text (all empty without a board); the cursor's
// `row` and `column` from 0, and whether (1) the grid may be enlarged.
void page_show_board_words(const char* clue, const char* words, int row, int column, int zoomable);
// The answer buttons of the game's question now up: 0 none, 1 the Save question (Y/N), 2
// Continue or Renew (C/R).
void page_show_answers(int question);
// One message for the live region, assertive (1) or polite (0); a non-empty `screen` names the
// picture.
void page_say(const char* message, int assertive, const char* screen);
// Shows (1) or takes away (0) the hint that a key or a tap starts a new game.
void page_set_farewell_shown(int shown);
// Takes away the message beside the picture.
void page_clear_message();

// --- Leaving and the letters not yet saved.

// Whether (1) the board holds letters not yet saved, for the page's leave warning.
void page_set_unsaved(int unsaved);
// Asks Restore or Discard and suspends the game until answered: 1 Restore, 0 Discard, -1 closed
// unanswered.
int page_ask_restore_unsaved();
void page_tell_unsaved_damaged(const char* aside);

// --- The stored files, in localStorage.

// The bytes stored under `name` in a buffer from malloc that the caller frees, or null; their
// count in `length`, and in `status` 0 found, 1 missing, 2 damaged, 3 storage unavailable.
char* page_storage_get(const char* name, int* status, int* length);
// 1 when the browser stored the bytes, 0 when it refused.
int page_storage_put(const char* name, const char* bytes, int length);
// 1 when nothing is stored under `name` any more, 0 when storage is unavailable.
int page_storage_remove(const char* name);
}
