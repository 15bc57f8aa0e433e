// A player who cannot see the picture fills the whole grid by ear: crossword-replay plays the
// keys so far and writes its words, the solver reads the last message back after each key and
// chooses the next one from what it heard. Its only knowledge of the puzzle is each clue's
// answer by number and direction ("5 Across" is PINE); where a word starts, where the cursor
// is and which letters are in come from the words alone. The keys it needs are set against a
// sighted player's least possible: one arrow for each cell after the first, and 125 letters.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "data/puzzle.h"
#include "model/board_state.h"
#include "model/game.h"
#include "model/grid.h"
#include "support/replay_runner.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

// A word as the words spell it: its clue's name and its letters, ' ' for a blank.
struct HeardWord {
  std::string name;  // "5 Across"
  std::string letters;
};

std::string LettersOf(const std::string& spelled) {
  std::string letters;
  static const std::regex kLetter("(blank|[A-Z])(, |$)");
  for (auto it = std::sregex_iterator(spelled.begin(), spelled.end(), kLetter); it != std::sregex_iterator(); ++it) {
    letters += (*it)[1] == "blank" ? ' ' : (*it)[1].str()[0];
  }
  return letters;
}

// The clue a paging key says: "5 Across, 4 letters: Cone-bearing tree. Starts row 1, column
// 8: P, blank, blank, blank." (the board's arrival says no letters).
std::optional<HeardWord> ClueHeard(const std::string& words) {
  static const std::regex kClue(R"(^(\d+ (?:Across|Down)), \d+ letters: .*?\.(?: Starts row \d+, column \d+: )"
                                R"(((?:blank|[A-Z])(?:, (?:blank|[A-Z]))*)\.)?)");
  std::smatch match;
  if (!std::regex_search(words, match, kClue)) return std::nullopt;
  return HeardWord{match[1], LettersOf(match[2])};
}

// The cursor's place in the word `name`, as a move says it ("5 Across, letter 2 of 4: P,
// blank, blank, blank."), or its letters as a typed letter says them ("5 Across: P, I, blank,
// blank.").
struct Place {
  int letter = 0;  // 1-based; 0 when the words do not say
  std::string letters;
};
std::optional<Place> PlaceHeard(const std::string& words, const std::string& name) {
  const std::regex place(R"((?:^|\. ))" + name +
                         R"((?:, letter (\d+) of \d+)?: ((?:blank|[A-Z])(?:, (?:blank|[A-Z]))*)\.)");
  std::smatch match;
  if (!std::regex_search(words, match, place)) return std::nullopt;
  return Place{match[1].matched ? std::stoi(match[1]) : 0, LettersOf(match[2])};
}

class ListeningSolver {
 public:
  ListeningSolver() {
    for (int i = 0; i < data::kClueCount; ++i) {
      answers_[std::to_string(data::AcrossNumbers[i]) + " Across"] = std::string(data::AcrossClues[i].answer);
      answers_[std::to_string(data::DownNumbers[i]) + " Down"] = std::string(data::DownClues[i].answer);
    }
  }

  // Plays `key` after the keys so far; returns the last message said.
  std::string Press(const std::string& key) {
    tokens_.push_back(key);
    std::vector<std::string> arguments = {"--out=" + dir_ / "out", "--narration=" + dir_ / "words.txt"};
    arguments.insert(arguments.end(), tokens_.begin(), tokens_.end());
    const testing::ReplayResult result = testing::RunReplay(dir_.Path().string(), arguments);
    if (result.exitStatus != 3 && result.exitStatus != 0) throw std::runtime_error("crossword-replay failed");
    const std::string all = testing::ReadWholeFile(dir_ / "words.txt");
    const std::size_t end = all.find_last_not_of('\n');
    const std::size_t start = all.rfind('\n', end);
    return all.substr(start == std::string::npos ? 0 : start + 1,
                      end - (start == std::string::npos ? 0 : start + 1) + 1);
  }

  // Fills every word of the direction the panel shows, clue after clue, until the paging comes
  // back to the first clue heard; `heard` is what was said of the first clue.
  void FillEveryWord(std::string heard) {
    std::optional<HeardWord> clue = ClueHeard(heard);
    if (!clue) throw std::runtime_error("no clue in: " + heard);
    const std::string first = clue->name;
    do {
      const std::string& answer = answers_.at(clue->name);
      if (clue->letters != answer) FillWord(clue->name, answer);
      heard = Press("+");
      clue = ClueHeard(heard);
      if (!clue) throw std::runtime_error("no clue in: " + heard);
    } while (clue->name != first);
  }

  const std::vector<std::string>& Keys() const { return tokens_; }
  const testing::TempDir& Folder() const { return dir_; }

 private:
  // From the go-to-clue key on: types each letter that differs from the answer, and moves
  // along the word while any letter ahead still does.
  void FillWord(const std::string& name, const std::string& answer) {
    const std::string along = name.ends_with("Across") ? "Right" : "Down";
    std::string heard = Press("F8");
    std::optional<Place> place = PlaceHeard(heard, name);
    int letter = place ? place->letter : 0;
    while (place && place->letters != answer) {
      if (letter < 1 || letter > static_cast<int>(answer.size())) throw std::runtime_error("lost in: " + heard);
      if (place->letters[letter - 1] != answer[letter - 1]) {
        heard = Press(std::string(1, answer[letter - 1]));
        place = PlaceHeard(heard, name);
        continue;
      }
      heard = Press(along);
      place = PlaceHeard(heard, name);
      if (place) letter = place->letter;
    }
    if (!place) throw std::runtime_error("the words of " + name + " were not heard in: " + heard);
  }

  std::map<std::string, std::string> answers_;
  std::vector<std::string> tokens_;
  testing::TempDir dir_;
};

TEST(ListeningSolverTest, FillsTheGridByEarWithinAThirdMoreKeysThanSight) {
  ListeningSolver solver;
  // The title key, then the board says its first clue.
  const std::string arrival = solver.Press("x");
  const std::string board = arrival.substr(arrival.find("Clue: ") + 6);
  solver.FillEveryWord(board);
  // The Down words then hold only the cells in no Across word.
  solver.FillEveryWord(solver.Press("]"));
  const std::vector<std::string> keys(solver.Keys().begin() + 1, solver.Keys().end());

  // The solver's grid, read from the saved game, is the solution.
  solver.Press("Esc");
  solver.Press("Y");
  const std::string saved = testing::ReadWholeFile(solver.Folder() / kSaveFileName);
  std::string solution;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const GridCell at = CellPosition(cell);
    solution += data::SolutionRows[at.row][1 + 2 * at.column];
  }
  ASSERT_EQ(saved.substr(0, kCellCount), solution);

  int paging = 0, goTo = 0, arrows = 0, letters = 0;
  for (const std::string& key : keys) {
    if (key == "+" || key == "]") {
      ++paging;
    } else if (key == "F8") {
      ++goTo;
    } else if (key.size() == 1) {
      ++letters;
    } else {
      ++arrows;
    }
  }
  const int sighted = (kCellCount - 1) + kCellCount;
  const double ratio = static_cast<double>(keys.size()) / sighted;
  std::printf(
      "listening solver: %zu keys (%d paging, %d go-to-clue, %d arrows, %d letters); sighted least %d "
      "(%d arrows, %d letters); %.2f times\n",
      keys.size(), paging, goTo, arrows, letters, sighted, kCellCount - 1, kCellCount, ratio);
  EXPECT_LE(ratio, 1.3);
}

}  // namespace
}  // namespace crossword
