// What the page's scripts call in the game, and all of it (with malloc and free for the bytes
// they hand over): the build exports these functions, read from this file one declaration a
// line, and the page contract test refuses a script that calls any other. web_main.cpp
// defines them, and page_file_exports.cpp those of Export, Import and Print in other formats. The calls the other way
// are page_library.js's.
#pragma once

extern "C" {

// Whether the `length` bytes at `bytes` of a file chosen for import are a progress file (1) or
// not (0); page_storage.js asks before it stores them.
int crossword_is_progress_file(const char* bytes, int length);
// The largest file that Import takes; the page checks a file's size before it copies it.
int crossword_import_limit();
// An Import replaced the stored game: the game now running ends, and the next one offers it.
void crossword_restart();
// Another tab takes the game over: the game now running ends as a termination does, which keeps
// its unsaved letters in the recovery copy before this tab gives up the turn.
void crossword_hand_over();
// A tap or a click on the picture, at picture pixel (x, y).
void crossword_tap(int x, int y);
// A letter of the touch keys (character code of a to z); with `move_on` 1, on the board, the
// arrow to the next cell of the word follows it.
void crossword_touch_letter(int letter, int move_on);
// The touch keys' back key: back one cell of the word and erase it (Space elsewhere).
void crossword_touch_back();
// Whether (1) picture pixel (x, y) is on the cursor's cell while the board waits for a key.
int crossword_tap_on_cursor(int x, int y);
// Turns the typing direction on the cursor's cell, by the game's "]" and clue keys.
void crossword_turn_direction();
// A touch arrow, where the game waits for any key, stands for that key (1) rather than for an
// arrow, which that wait passes over; 0 elsewhere, and the page sends the arrow.
int crossword_any_key();
// The page is being hidden (a phone may discard it without a word): the letters typed since the
// last save are kept beside the progress file now.
void crossword_page_hidden();
// The stored progress file's `length` bytes at `stored` as another program's file (`format` 1
// ipuz, 2 .puz): malloc'd bytes, *size of them, for the page to free.
char* crossword_export_file(int format, const char* stored, int length, int* size);
// An ipuz or .puz file chosen for Import, and the stored progress file: malloc'd bytes, *size of
// them: "T" (taken) or "R" (refused), the warning or refusal and a zero byte, then the progress
// file to store when taken.
char* crossword_import_file(const char* file, int fileLength, const char* stored, int length, int* size);
// The printed page, with the stored letters when `withLetters` is 1, as zero-ended SVG text.
char* crossword_print_sheet(const char* stored, int length, int withLetters);
}
