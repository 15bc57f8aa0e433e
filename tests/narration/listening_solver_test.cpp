// A player who cannot see the picture fills the whole grid by ear: crossword-replay plays the
// keys so far and writes its words, the solver reads the last message back after each key and
// chooses the next one from what it heard. Its only knowledge of the puzzle is each clue's
// answer by number and direction ("5 Across" is PINE); where a word starts, where the cursor
// is and which letters are in come from the words alone. The keys it needs are set against a
// sighted player's least possible: one arrow for each cell after the first, and 125 letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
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

// A word's letters as the words spell them: "P, blank, N" or "W, two blanks, T" (capital at the
// start of a sentence: "Four blanks").
const std::string kSpelling = R"(((?:[A-Z]|[Bb]lank|[A-Za-z][a-z]+ blanks)(?:, (?:[A-Z]|blank|[a-z]+ blanks))*))";

std::string LettersOf(const std::string& spelled) {
  static const std::map<std::string, int> kCounts = {{"two", 2},  {"three", 3},   {"four", 4},    {"five", 5},
                                                     {"six", 6},  {"seven", 7},   {"eight", 8},   {"nine", 9},
                                                     {"ten", 10}, {"eleven", 11}, {"twelve", 12}, {"thirteen", 13}};
  std::string letters;
  static const std::regex kLetter("([A-Z]|[Bb]lank|([A-Za-z][a-z]+) blanks)(, |$)");
  for (auto it = std::sregex_iterator(spelled.begin(), spelled.end(), kLetter); it != std::sregex_iterator(); ++it) {
    if ((*it)[2].matched) {
      std::string count = (*it)[2];
      count[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(count[0])));
      letters.append(static_cast<std::size_t>(kCounts.at(count)), ' ');
    } else {
      letters += (*it)[1].str().size() > 1 ? ' ' : (*it)[1].str()[0];
    }
  }
  return letters;
}

// The clue a paging key says: "5 Across, 4 letters: Cone-bearing tree. P, three blanks." (the
// board's arrival says no letters after it).
std::optional<HeardWord> ClueHeard(const std::string& words) {
  static const std::regex kClue(R"(^(\d+ (?:Across|Down)), \d+ letters: .*?\.(?: )" + kSpelling + R"(\.)?)");
  std::smatch match;
  if (!std::regex_search(words, match, kClue)) return std::nullopt;
  return HeardWord{match[1], LettersOf(match[2])};
}

// What the words tell of the cursor in the word `name`: its place and the word's letters after
// the go-to-clue key or a move into the word ("5 Across, letter 1 of 4: P, three blanks.", or
// "Letter 1 of 4: ..." after its clue); its letters after a letter typed ("5 Across: P, I,
// two blanks."); its place and the cell after a move along the word ("Empty, 2 of 4.").
struct Place {
  int letter = 0;       // 1-based; 0 when the words do not say
  std::string letters;  // empty when the words do not say
  std::optional<char> cell;
};
std::optional<Place> PlaceHeard(const std::string& words, const std::string& name) {
  std::smatch match;
  const std::regex named(R"((?:^|\. ))" + name + R"(, letter (\d+) of \d+: )" + kSpelling + R"(\.)");
  const std::regex afterClue("^" + name + R"(, \d+ letters: .*?\. Letter (\d+) of \d+: )" + kSpelling + R"(\.)");
  if (std::regex_search(words, match, named) || std::regex_search(words, match, afterClue)) {
    return Place{std::stoi(match[1]), LettersOf(match[2]), std::nullopt};
  }
  const std::regex typed(R"((?:^|\. ))" + name + ": " + kSpelling + R"(\.)");
  if (std::regex_search(words, match, typed)) return Place{0, LettersOf(match[1]), std::nullopt};
  static const std::regex along(R"(^(?:([A-Z])|Empty), (\d+) of \d+\.)");
  if (std::regex_search(words, match, along)) {
    return Place{std::stoi(match[2]), "", match[1].matched ? match[1].str()[0] : ' '};
  }
  return std::nullopt;
}

class ListeningSolver {
 public:
  ListeningSolver() {
    for (int i = 0; i < data::kClueCount; ++i) {
      answers_[std::to_string(data::AcrossNumbers[i]) + " Across"] = std::string(data::AcrossClues[i].answer);
      answers_[std::to_string(data::DownNumbers[i]) + " Down"] = std::string(data::DownClues[i].answer);
    }
  }

  // Plays `key` after the keys so far; returns the last message said, and counts the words of
  // every message the key brought.
  std::string Press(const std::string& key) {
    tokens_.push_back(key);
    std::vector<std::string> arguments = {"--out=" + dir_ / "out", "--narration=" + dir_ / "words.txt"};
    arguments.insert(arguments.end(), tokens_.begin(), tokens_.end());
    const testing::ReplayResult result = testing::RunReplay(dir_.Path().string(), arguments);
    if (result.exitStatus != 3 && result.exitStatus != 0) throw std::runtime_error("crossword-replay failed");
    std::istringstream all(testing::ReadWholeFile(dir_ / "words.txt"));
    std::vector<std::string> messages;
    for (std::string line; std::getline(all, line);) {
      if (!line.empty()) messages.push_back(line);
    }
    if (messages.empty()) throw std::runtime_error("nothing said after " + key);
    int words = 0;
    for (std::size_t i = std::min(messagesSaid_, messages.size()); i < messages.size(); ++i) {
      words += WordCount(messages[i]);
    }
    messagesSaid_ = messages.size();
    wordsHeard_.push_back(words);
    return messages.back();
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
  // The words heard after each key, in the order of Keys().
  const std::vector<int>& WordsHeard() const { return wordsHeard_; }
  const testing::TempDir& Folder() const { return dir_; }

 private:
  // From the go-to-clue key on: types each letter that differs from the answer, and moves
  // along the word while any letter ahead still does. What the word holds is only what was
  // heard: the letters at the go-to-clue key and after each letter, the cell after each move.
  void FillWord(const std::string& name, const std::string& answer) {
    const std::string along = name.ends_with("Across") ? "Right" : "Down";
    std::string heard = Press("F8");
    std::optional<Place> place = PlaceHeard(heard, name);
    if (!place || place->letter == 0 || place->letters.size() != answer.size()) {
      throw std::runtime_error("the place in " + name + " was not heard in: " + heard);
    }
    std::string letters = place->letters;
    int letter = place->letter;
    while (letters != answer) {
      if (letter < 1 || letter > static_cast<int>(answer.size())) throw std::runtime_error("lost in: " + heard);
      const bool typing = letters[letter - 1] != answer[letter - 1];
      heard = Press(typing ? std::string(1, answer[letter - 1]) : along);
      place = PlaceHeard(heard, name);
      if (!place) throw std::runtime_error(std::string("the words of ").append(name).append(" not heard in: ") + heard);
      if (place->letter != 0) letter = place->letter;
      if (!place->letters.empty()) letters = place->letters;
      if (place->cell) letters[letter - 1] = *place->cell;
    }
  }

  // Words as a voice says them, between spaces; a question's mark "! " is none.
  static int WordCount(const std::string& message) {
    std::istringstream in(message.starts_with("! ") ? message.substr(2) : message);
    int count = 0;
    for (std::string word; in >> word;) ++count;
    return count;
  }

  std::map<std::string, std::string> answers_;
  std::vector<std::string> tokens_;
  std::vector<int> wordsHeard_;
  std::size_t messagesSaid_ = 0;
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
  // The words heard over the solve's keys, the title key left out as it is from the keys.
  int words = 0;
  for (std::size_t i = 1; i < solver.WordsHeard().size(); ++i) words += solver.WordsHeard()[i];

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
  const double wordsAKey = static_cast<double>(words) / static_cast<double>(keys.size());
  std::printf(
      "listening solver: %zu keys (%d paging, %d go-to-clue, %d arrows, %d letters); sighted least %d "
      "(%d arrows, %d letters); %.2f times; %d words heard, %.1f a key\n",
      keys.size(), paging, goTo, arrows, letters, sighted, kCellCount - 1, kCellCount, ratio, words, wordsAKey);
  EXPECT_LE(ratio, 1.3);
  EXPECT_LE(wordsAKey, 10.0);
}

}  // namespace
}  // namespace crossword
