#include "narration/descriptions.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "data/board_texts.h"
#include "data/lifecycle_texts.h"
#include "data/narration_texts.h"
#include "data/publisher_texts.h"
#include "data/puzzle.h"
#include "data/signature.h"
#include "model/grid.h"
#include "narration/cell_words.h"

namespace crossword {
namespace {

// Room for the longest sentence, a move onto a cell in two long words, without regrowing.
constexpr std::size_t kSentenceRoom = 256;
// The notice panel's rows 16 and 17 are the publisher's, lines 9 and 10 of its table.
constexpr std::size_t kNoticePublisherFirstLine = 9;

void AppendNumber(std::string& out, int number) {
  if (number >= 100) out += static_cast<char>('0' + number / 100);
  if (number >= 10) out += static_cast<char>('0' + number / 10 % 10);
  out += static_cast<char>('0' + number % 10);
}

// A text as the eye reads it: runs of spaces become one, none at the ends.
void AppendCollapsed(std::string& out, std::string_view text) {
  bool space = false;
  for (const char c : text) {
    if (c == ' ') {
      space = true;
      continue;
    }
    if (space && !out.empty() && out.back() != ' ') out += ' ';
    space = false;
    out += c;
  }
}

// A text as a voice should read it: collapsed, with the volume line in words.
void AppendSpoken(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  AppendCollapsed(out, text);
  const std::string_view volume = data::kTitleVolume.text;
  if (const std::size_t at = out.find(volume, start); at != std::string::npos) {
    out.replace(at, volume.size(), data::kVolumeSpoken);
  }
}

void AppendSentence(std::string& out, std::string_view sentence) {
  if (!out.empty()) out += ' ';
  out += sentence;
}

void AppendLetter(std::string& out, char letter) {
  if (letter == kEmptyCell) {
    out += data::kBlank;
  } else {
    out += letter;
  }
}

std::string_view DirectionName(Direction direction) { return direction == Direction::kAcross ? "Across" : "Down"; }

void AppendWordName(std::string& out, const Word& word) {
  AppendNumber(out, word.number);
  out += ' ';
  out += DirectionName(word.direction);
}

// "G, blank, I" from the letters `letterOf` gives for each cell of the word.
template <typename LetterOf>
void AppendSpelling(std::string& out, const Word& word, LetterOf letterOf) {
  for (int i = 0; i < word.length; ++i) {
    if (i > 0) out += ", ";
    AppendLetter(out, letterOf(i, word.cells[i]));
  }
  out += '.';
}

void AppendEntered(std::string& out, const BoardState& board, const Word& word) {
  AppendSpelling(out, word, [&board](int /*place*/, int cell) { return board.Letter(cell); });
}

// The words of the cursor's cell, each as "12 Across: " or "12 Across, letter 2 of 6: "
// followed by what `spell` appends.
template <typename Spell>
void AppendCursorWords(std::string& out, const BoardState& board, bool withPlace, Spell spell) {
  const CellWords& words = WordsOfCell(board.cursorCell);
  const auto append = [&](Direction direction, int clue, int place) {
    if (clue == 0) return;
    const Word& word = WordOfClue(direction, clue);
    if (!out.empty()) out += ' ';
    AppendWordName(out, word);
    if (withPlace) {
      out += ", letter ";
      AppendNumber(out, place);
      out += " of ";
      AppendNumber(out, word.length);
    }
    out += ": ";
    spell(word);
  };
  append(Direction::kAcross, words.acrossClue, words.acrossPosition);
  append(Direction::kDown, words.downClue, words.downPosition);
}

const data::Clue& ClueOf(const Word& word) {
  return (word.direction == Direction::kAcross ? data::AcrossClues : data::DownClues)[word.clueIndex - 1];
}

// "1 Down, 6 letters: Bleach."
void AppendClue(std::string& out, const Word& word) {
  if (!out.empty()) out += ' ';
  AppendWordName(out, word);
  out += ", ";
  AppendNumber(out, word.length);
  out += " letters: ";
  out += ClueOf(word).text;
  out += '.';
}

const Word& ActiveWord(const BoardState& board) {
  return board.acrossActive == 1 ? WordOfClue(Direction::kAcross, board.acrossIndex)
                                 : WordOfClue(Direction::kDown, board.downIndex);
}

// Lines read one after the other, blank ones left out.
template <typename Lines>
void AppendLines(std::string& out, std::string_view separator, const Lines& lines) {
  for (const std::string_view line : lines) {
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    if (!out.empty()) out += separator;
    AppendCollapsed(out, line);
  }
}

std::string TitleText() {
  std::string out(data::kTitleLettering);
  out += '.';
  for (const std::string_view line :
       {data::kTitleVolume.text, data::kTitleDate.text, data::kTitlePublication.text, data::TitleOwnershipLine}) {
    out += ' ';
    AppendSpoken(out, line);
    out += '.';
  }
  for (const data::TitleLine& line : data::TitleFreewareLines) AppendSentence(out, line.text);
  AppendSentence(out, data::TitleReproductionNotice);
  AppendSentence(out, data::kTitleAnswer);
  AppendSentence(out, data::kHelpHint);
  return out;
}

// The prompt's lines as one question, then how it is answered.
template <std::size_t N>
std::string PromptText(const std::array<std::string_view, N>& lines, std::string_view answer) {
  std::string out;
  // The last line with text is the answer keys ("C/R"), said in words instead.
  const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                 [](std::string_view line) { return line.find_first_not_of(' ') != line.npos; });
  AppendLines(out, " ", std::span(lines.begin(), last.base() - 1));
  if (out.back() != '?') out += '?';
  AppendSentence(out, answer);
  return out;
}

// "The DAVENFOLD Crossword. Published Every Monday by Brindlemoor Press, 14 Thimblewood
// Lane, ... Your Comments Are Welcome."
std::string FarewellText() {
  std::string out;
  AppendCollapsed(out, data::FarewellTitleLines[0]);
  out += ". ";
  std::string publisher;
  AppendLines(publisher, " ", std::span(data::FarewellTitleLines).subspan(1));
  AppendLines(publisher, " ", std::span(data::FarewellPublisherLines).first(1));
  AppendLines(publisher, ", ", std::span(data::FarewellPublisherLines).subspan(1));
  out += publisher;
  out += ". ";
  AppendCollapsed(out, data::kFarewellComments.text);
  out += '.';
  return out;
}

// The notice panel's lines in their order, the publisher's two among them.
std::string NoticeText() {
  std::string out;
  for (std::size_t i = 0; i < data::NoticeLines.size(); ++i) {
    const std::size_t publisherLine = i - kNoticePublisherFirstLine;  // wraps round below the first
    const bool ofPublisher = publisherLine < data::NoticePublisherLines.size();
    const std::string_view line = ofPublisher ? data::NoticePublisherLines[publisherLine] : data::NoticeLines[i];
    AppendLines(out, " ", std::array{line});
  }
  out += '.';
  return out;
}

// The signature drawn up the side of the grid: a framed C, then its text.
std::string SignatureText() {
  std::string out(data::kCopyrightSign);
  out += ' ';
  for (const data::SignatureGlyph& glyph : data::SignatureText) out += glyph.character;
  return out;
}

// "row 1, column 8" of letter cell `cell`, with `row` spelled as given.
void AppendPlace(std::string& out, std::string_view row, int cell) {
  const GridCell at = CellPosition(cell);
  out += row;
  AppendNumber(out, at.row + 1);
  out += ", column ";
  AppendNumber(out, at.column + 1);
}

// "Starts row 1, column 8: P, blank, blank, blank."
void AppendWordStart(std::string& out, const BoardState& board, const Word& word) {
  out += ' ';
  AppendPlace(out, "Starts row ", word.cells[0]);
  out += ": ";
  AppendEntered(out, board, word);
}

int FilledCells(const BoardState& board) {
  return static_cast<int>(
      std::count_if(board.letters.begin(), board.letters.end(), [](char c) { return c != kEmptyCell; }));
}

// "1 Across, 4 letters: Pause, active."
void AppendShownClue(std::string& out, const Word& word, bool active) {
  AppendClue(out, word);
  if (!active) return;
  out.pop_back();
  out += ", ";
  out += data::kActive;
  out += '.';
}

}  // namespace

std::string DescribeCursorCell(const BoardState& board) {
  std::string out;
  out.reserve(kSentenceRoom);
  AppendPlace(out, "Row ", board.cursorCell);
  out += ": ";
  const char letter = board.Letter(board.cursorCell);
  if (letter == kEmptyCell) {
    out += data::kEmpty;
  } else {
    out += letter;
  }
  out += '.';
  AppendCursorWords(out, board, true, [&](const Word& word) { AppendEntered(out, board, word); });
  return out;
}

std::string DescribeMove(const BoardState& board, std::optional<Direction> enteredWord) {
  std::string out = DescribeCursorCell(board);
  if (!enteredWord) return out;
  const CellWords& words = WordsOfCell(board.cursorCell);
  const int clue = *enteredWord == Direction::kAcross ? words.acrossClue : words.downClue;
  if (clue != 0) AppendClue(out, WordOfClue(*enteredWord, clue));
  return out;
}

std::string DescribeEntry(const BoardState& board, char before) {
  std::string out;
  out.reserve(kSentenceRoom);
  const char letter = board.Letter(board.cursorCell);
  if (letter == kEmptyCell) {
    out += before == kEmptyCell ? data::kAlreadyEmpty : data::kErased;
  } else {
    out += letter;
    if (before != kEmptyCell) {
      out += ' ';
      out += data::kReplaces;
      out += ' ';
      out += before;
    }
    out += '.';
  }
  AppendCursorWords(out, board, false, [&](const Word& word) { AppendEntered(out, board, word); });
  if (letter != kEmptyCell && before == kEmptyCell && FilledCells(board) == kCellCount) {
    AppendSentence(out, data::kAllFilled);
  }
  return out;
}

std::string DescribeActiveClue(const BoardState& board) {
  std::string out;
  out.reserve(kSentenceRoom);
  const Word& word = ActiveWord(board);
  AppendClue(out, word);
  AppendWordStart(out, board, word);
  return out;
}

int ActiveClueFirstCell(const BoardState& board) { return ActiveWord(board).cells[0]; }

std::string DescribeCursorClues(const BoardState& board) {
  std::string out;
  const CellWords& words = WordsOfCell(board.cursorCell);
  if (words.acrossClue != 0) AppendClue(out, WordOfClue(Direction::kAcross, words.acrossClue));
  if (words.downClue != 0) AppendClue(out, WordOfClue(Direction::kDown, words.downClue));
  return out;
}

std::string DescribeCursorWords(const BoardState& board) {
  std::string out;
  AppendCursorWords(out, board, false, [&](const Word& word) { AppendEntered(out, board, word); });
  return out;
}

std::string DescribeBoardArrival(const BoardState& board) {
  std::string out(data::kBoardArrival);
  AppendSentence(out, "Clue:");
  AppendClue(out, ActiveWord(board));
  AppendSentence(out, DescribeCursorCell(board));
  AppendSentence(out, data::kHelpHint);
  return out;
}

std::string DescribeBoardPlace(const BoardState& board) {
  std::string out = "Board. ";
  out += DescribeCursorCell(board);
  AppendSentence(out, data::kClueShown);
  AppendClue(out, ActiveWord(board));
  return out;
}

std::string DescribeBoardHelp(const BoardState& board) {
  std::string out(data::kBoardArrival);
  out += ' ';
  AppendNumber(out, FilledCells(board));
  out += " of ";
  AppendNumber(out, kCellCount);
  out += " letter cells filled. Clues shown:";
  const Word& across = WordOfClue(Direction::kAcross, board.acrossIndex);
  const Word& down = WordOfClue(Direction::kDown, board.downIndex);
  AppendShownClue(out, across, board.acrossActive == 1);
  AppendShownClue(out, down, board.acrossActive != 1);
  AppendSentence(out, DescribeKeys(Screen::kBoard));
  AppendSentence(out, data::kBesideTheGrid);
  AppendSentence(out, data::kTitleLettering);
  out += '.';
  for (const data::TextAt& line : data::HeaderTitleLines) {
    out += ' ';
    AppendSpoken(out, line.text);
    out += '.';
  }
  AppendSentence(out, SignatureText());
  AppendSentence(out, NoticeText());
  return out;
}

std::string DescribeSolutionWords(const BoardState& board) {
  std::string out = "Solution:";
  AppendCursorWords(out, board, false, [&](const Word& word) {
    AppendSpelling(out, word, [&word](int place, int /*cell*/) { return ClueOf(word).answer[place]; });
  });
  return out;
}

std::string DescribeSolutionRow(const BoardState& board) {
  const int row = CellPosition(board.cursorCell).row;
  std::string out = "Solution row ";
  AppendNumber(out, row + 1);
  out += ": ";
  // Cell c of a solution row stands at character 1 + 2c; "0" is a black cell.
  const std::string_view line = data::SolutionRows[row];
  for (int column = 0; column < kGridSize; ++column) {
    if (column > 0) out += ", ";
    const char c = line[1 + 2 * column];
    if (c == '0') {
      out += data::kBlack;
    } else {
      out += c;
    }
  }
  out += '.';
  return out;
}

std::string DescribeFixedScreen(Screen screen) {
  switch (screen) {
    case Screen::kTitle: return TitleText();
    case Screen::kContinueOrRenew: return PromptText(data::ContinueOrRenewPrompt, data::kContinueOrRenewAnswer);
    case Screen::kSave: return PromptText(data::SavePrompt, data::kSaveAnswer);
    case Screen::kSolution:
      return std::string(data::kSolutionShown) + " " + std::string(data::kSolutionAnswer) + " " +
             std::string(data::kSolutionKeys);
    case Screen::kFarewell: return FarewellText();
    case Screen::kBoard: break;
  }
  return {};
}

std::string_view ScreenAnswer(Screen screen) {
  switch (screen) {
    case Screen::kTitle: return data::kTitleAnswer;
    case Screen::kBoard: return data::kBoardAnswer;
    case Screen::kContinueOrRenew: return data::kContinueOrRenewAnswer;
    case Screen::kSave: return data::kSaveKeys;
    case Screen::kSolution: return data::kSolutionAnswer;
    case Screen::kFarewell: return data::kWindowFarewellClosing;
  }
  return {};
}

std::string DescribeKeys(Screen screen) {
  std::string out;
  if (screen == Screen::kBoard) out = data::kGameKeys;
  AppendSentence(out, data::kSpeechKeys);
  return out;
}

}  // namespace crossword
