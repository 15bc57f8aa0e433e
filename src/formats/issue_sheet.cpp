/*
 * Gathers the built-in puzzle tables into one sheet of names and clues, and answers questions
 * about single cells by row and column, counted from 0. The sheet and the printed numbers are each
 * worked out on first use and then kept. The writers, the importers' comparisons and the printed
 * page draw on these same answers.
 */
#include "formats/issue_sheet.h"

#include <string>

#include "data/lifecycle_texts.h"
#include "data/publisher_texts.h"
#include "data/puzzle.h"

namespace crossword::formats {
namespace {

// A fixed text as the screen pads it, without the padding.
std::string_view Trimmed(std::string_view text) {
  // A text of nothing but spaces gives an empty view; otherwise the result points into `text`.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The two arrays run in parallel: entry i of `numbers` belongs to clue i.
std::vector<NumberedClue> Numbered(const std::array<data::Clue, data::kClueCount>& clues,
                                   const std::array<int, data::kClueCount>& numbers) {
  std::vector<NumberedClue> out;
  for (std::size_t i = 0; i < clues.size(); ++i) out.push_back({numbers[i], clues[i].text, clues[i].answer});
  return out;
}

// Tests the bounds before IsBlock, which indexes the table unchecked. Cells off the grid thus
// count as not white, like black ones.
bool White(int row, int column) {
  return row >= 0 && column >= 0 && row < kGridSize && column < kGridSize && !IsBlock(row, column);
}

}  // namespace

const IssueSheet& Sheet() {
  static const IssueSheet sheet = [] {
    IssueSheet s;
    s.title = "The DAVENFOLD Crossword";
    s.volume = data::kTitleVolume.text;
    s.date = Trimmed(data::kTitleDate.text);
    s.author = Trimmed(data::NoticePublisherLines[0]);
    s.copyright = data::TitleOwnershipLine;
    s.notes = data::TitleReproductionNotice;
    s.year = 1995;
    s.month = 3;
    s.day = 27;
    s.across = Numbered(data::AcrossClues, data::AcrossNumbers);
    s.down = Numbered(data::DownClues, data::DownNumbers);
    return s;
  }();
  return sheet;
}

bool IsBlock(int row, int column) { return data::GridPattern[row][column] == '#'; }

// Letters sit at the odd positions of a row: column 0 at 1, column 12 at 25.
char SolutionAt(int row, int column) { return data::SolutionRows[row][static_cast<std::size_t>(2 * column + 1)]; }

int NumberAt(int row, int column) {
  // The usual rule: in reading order, a cell that starts an Across or a Down run of white cells
  // takes the next number.
  static const std::array<std::array<int, kGridSize>, kGridSize> numbers = [] {
    std::array<std::array<int, kGridSize>, kGridSize> n{};
    int next = 0;
    for (int r = 0; r < kGridSize; ++r) {
      for (int c = 0; c < kGridSize; ++c) {
        // A run starts where the cell before is not white and the cell after is, so a run needs at
        // least two cells.
        const bool across = !White(r, c - 1) && White(r, c + 1);
        const bool down = !White(r - 1, c) && White(r + 1, c);
        if (White(r, c) && (across || down)) n[r][c] = ++next;
      }
    }
    return n;
  }();
  return numbers[row][column];
}

char LetterAt(const std::array<char, kCellCount>& letters, int row, int column) {
  // CellAt counts cells from 1 and gives 0 where there is none, hence the shift by one.
  const int cell = CellAt(row, column);
  return cell == 0 ? kEmptyCell : letters[static_cast<std::size_t>(cell - 1)];
}

std::string CellName(int row, int column) {
  return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

}  // namespace crossword::formats
