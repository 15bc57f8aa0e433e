// The words said beside the picture that the picture does not hold as text: the title
// lettering, how each screen is answered, and the keys. The screens' own texts come from their
// tables.
#pragma once

#include <string_view>

namespace crossword::data {

inline constexpr std::string_view kTitleLettering = "XWORD";
inline constexpr std::string_view kCopyrightSign = "Copyright";  // the framed C of the signature
// "VOL I - 7" as a voice should read it; the picture keeps its lettering.
inline constexpr std::string_view kVolumeSpoken = "Volume 1, number 7";
inline constexpr std::string_view kTitleAnswer = "Press a letter key or Enter to begin.";
inline constexpr std::string_view kContinueOrRenewAnswer = "Press C to continue the saved game or R to renew it.";
inline constexpr std::string_view kSaveAnswer = "Press Y to save the game or N to leave without saving.";
inline constexpr std::string_view kSaveKeys = "Press Y to save or N to leave without saving.";
inline constexpr std::string_view kSolutionShown = "The solution is shown.";
inline constexpr std::string_view kSolutionAnswer = "Press a letter key or Enter to go back.";
inline constexpr std::string_view kSolutionKeys =
    "F4 spells the solution's words under the cursor, F1 the solution row of the cursor.";
inline constexpr std::string_view kBoardAnswer =
    "Press an arrow key to move, a letter to fill the cell, plus or minus for another clue. F9 for help.";
inline constexpr std::string_view kBackToBoard = "Back to the board.";
inline constexpr std::string_view kBoardArrival = "The board: 13 by 13 cells.";
inline constexpr std::string_view kHelpHint = "F1 tells where you are, F9 gives the keys.";
inline constexpr std::string_view kWindowFarewellClosing = "Press a key to close.";
inline constexpr std::string_view kPageFarewellClosing = "Press a key to play again.";
inline constexpr std::string_view kEmpty = "empty";
inline constexpr std::string_view kEmptyAtStart = "Empty";
inline constexpr std::string_view kBlank = "blank";
inline constexpr std::string_view kBlanks = "blanks";  // after a count: "two blanks"
inline constexpr std::string_view kBlack = "black";
inline constexpr std::string_view kErased = "Erased.";
inline constexpr std::string_view kAlreadyEmpty = "Already empty.";
inline constexpr std::string_view kReplaces = "replaces";
inline constexpr std::string_view kAllFilled = "All 125 letter cells are filled.";
inline constexpr std::string_view kActive = "active";
inline constexpr std::string_view kClueShown = "Clue shown:";
inline constexpr std::string_view kStarts = "starts";
inline constexpr std::string_view kBesideTheGrid = "Beside the grid:";
inline constexpr std::string_view kSaved = "Saved.";
inline constexpr std::string_view kContinued = "Saved game continued,";
inline constexpr std::string_view kRestored = "Letters restored,";
inline constexpr std::string_view kRenewed = "Board cleared.";
inline constexpr std::string_view kNotSaved = "Not saved.";
inline constexpr std::string_view kKeptOldFile = "The old file is kept as it was.";
inline constexpr std::string_view kLettersKept = "Not saved; the letters are kept for the next start.";
inline constexpr std::string_view kLettersLost = "Not saved; the letters are lost.";
inline constexpr std::string_view kDiscarded = "Letters discarded.";
inline constexpr std::string_view kMovesOnBoard = "F5, F6 and F8 go to a word on the board only.";
inline constexpr std::string_view kClueNumberAsked = "Go to a clue: its number, then A or D.";
inline constexpr std::string_view kNoEmptyWord = "Every letter cell is filled.";

inline constexpr std::string_view kGameKeys =
    "Keys: arrows move, letters fill, Space erases, plus or minus pages clues, a bracket turns Across or "
    "Down, slash shows the solution, Esc quits.";
inline constexpr std::string_view kSpeechKeys =
    "Speech keys: F1 where you are, F2 again, F3 clues, F4 letters, F5 a clue by number, F6 next empty "
    "word, F7 beside the grid, F8 the clue shown, F9 keys.";
inline constexpr std::string_view kBesideTheGridOnBoard = "F7 reads the texts beside the grid on the board only.";

}  // namespace crossword::data
