/*
 * Turns the issue and a board of letters into ipuz JSON text, and takes the letters back out of
 * such text. Writing builds the text by hand: small functions give the JSON for one cell, and the
 * grid writer lays them out. Reading goes through the JSON tree and narrows step by step:
 * well-formed JSON, an ipuz crossword, this issue's size, black cells and solution, then the saved
 * letters. The first step that fails ends the import with a reason, so letters are looked at only
 * once the puzzle is known to be this one.
 */
#include "formats/ipuz.h"

#include <cstdio>

#include "formats/issue_sheet.h"
#include "formats/json_reader.h"

namespace crossword::formats {
namespace {

using Kind = JsonValue::Kind;

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Six characters and the terminator fit in the eight bytes.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// One grid as 13 rows of 13 values, each row on a line of its own.
template <typename Cell>
std::string Grid(Cell cell) {
  // `cell` must return finished JSON, quotes included, since its text goes in unescaped.
  std::string out = "[\n";
  for (int row = 0; row < kGridSize; ++row) {
    out += "    [";
    for (int column = 0; column < kGridSize; ++column) {
      if (column > 0) out += ", ";
      out += cell(row, column);
    }
    out += row + 1 < kGridSize ? "],\n" : "]\n";
  }
  return out + "  ]";
}

// Each clue becomes a pair such as [12, "text"]. The last one gets no comma, because JSON allows
// none before a closing bracket.
std::string Clues(const std::vector<NumberedClue>& clues) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < clues.size(); ++i) {
    out += "      [" + std::to_string(clues[i].number) + ", " + Quoted(clues[i].text) + "]";
    out += i + 1 < clues.size() ? ",\n" : "\n";
  }
  return out + "    ]";
}

// Fills in the reason alone; a non-empty `refusal` is what makes Taken() false, so `why` must not
// be empty.
ImportedLetters Refused(std::string why) {
  ImportedLetters refused;
  refused.refusal = std::move(why);
  return refused;
}

// The text of a cell of `solution` or `saved`: a string, an object's "value", or none.
const JsonValue* CellValue(const JsonValue& cell) {
  // An object without a "value" gives nullptr, so callers must expect that as well as a JSON null.
  if (cell.Is(Kind::kObject)) return cell.Member("value");
  return &cell;
}

bool IsBlockValue(const JsonValue* value, std::string_view block) {
  return value != nullptr && value->Is(Kind::kString) && value->text == block;
}

// A 13-by-13 array of arrays, or nullptr.
const JsonValue* GridMember(const JsonValue& root, std::string_view name) {
  // Checks every row's length as well as the number of rows, so callers can index
  // items[row].items[column] without further tests.
  const JsonValue* grid = root.Member(name);
  if (grid == nullptr || !grid->Is(Kind::kArray) || grid->items.size() != kGridSize) return nullptr;
  for (const JsonValue& row : grid->items) {
    if (!row.Is(Kind::kArray) || row.items.size() != kGridSize) return nullptr;
  }
  return grid;
}

// Compares prefixes, so any version number after "/v" passes, and so does a crossword kind with or
// without a "#1" ending. One matching entry in the list of kinds is enough.
bool IsThisKind(const JsonValue& root) {
  const JsonValue* version = root.Member("version");
  if (version == nullptr || !version->Is(Kind::kString) || !version->text.starts_with("http://ipuz.org/v"))
    return false;
  const JsonValue* kinds = root.Member("kind");
  if (kinds == nullptr || !kinds->Is(Kind::kArray)) return false;
  for (const JsonValue& kind : kinds->items) {
    if (kind.Is(Kind::kString) && kind.text.starts_with("http://ipuz.org/crossword")) return true;
  }
  return false;
}

// Why the file's puzzle is not this issue's, or "" when its grid and solution are.
std::string OtherPuzzle(const JsonValue& root, std::string_view block) {
  // Member() gives nullptr for anything but an object, so "dimensions" given as, say, a number
  // ends in the refusal below.
  const JsonValue* size = root.Member("dimensions");
  const JsonValue* width = size != nullptr ? size->Member("width") : nullptr;
  const JsonValue* height = size != nullptr ? size->Member("height") : nullptr;
  if (width == nullptr || height == nullptr || !width->Is(Kind::kNumber) || !height->Is(Kind::kNumber) ||
      width->number != kGridSize || height->number != kGridSize) {
    return "it is another puzzle: its grid is not 13 by 13";
  }
  const JsonValue* puzzle = GridMember(root, "puzzle");
  const JsonValue* solution = GridMember(root, "solution");
  if (puzzle == nullptr) return "its puzzle grid is missing or not 13 by 13";
  if (solution == nullptr) return "it holds no 13-by-13 solution to compare with this issue's";
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      const JsonValue& cell = puzzle->items[row].items[column];
      // A styled puzzle cell keeps its content under "cell", where a solution or saved cell keeps
      // it under "value"; hence CellValue is not used here.
      const JsonValue* shape = cell.Is(Kind::kObject) ? cell.Member("cell") : &cell;
      if (IsBlockValue(shape, block) != IsBlock(row, column)) {
        return "it is another puzzle: its black cells differ at " + CellName(row, column);
      }
      const JsonValue* answer = CellValue(solution->items[row].items[column]);
      // A black cell's solution may be left out, null or the block mark. A white cell's must be a
      // single byte; clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41), so lower-case solutions
      // match too.
      const bool same = IsBlock(row, column)
                            ? answer == nullptr || answer->Is(Kind::kNull) || IsBlockValue(answer, block)
                            : answer != nullptr && answer->Is(Kind::kString) && answer->text.size() == 1 &&
                                  (answer->text[0] & ~0x20) == SolutionAt(row, column);
      if (!same) return "it is another puzzle: its solution differs at " + CellName(row, column);
    }
  }
  return {};
}

// The forms in which an unfilled cell may come: left out, null, the number 0, an empty string or
// one space. The 0 is what WriteIpuz puts there.
bool IsEmptyValue(const JsonValue* value) {
  if (value == nullptr || value->Is(Kind::kNull)) return true;
  if (value->Is(Kind::kNumber)) return value->number == 0;
  return value->Is(Kind::kString) && (value->text.empty() || value->text == " ");
}

// Expects a root that has passed OtherPuzzle, so that the cells line up with this issue's. Any bad
// cell discards the letters gathered so far, and the caller gets a refusal, never half a board.
ImportedLetters SavedLetters(const JsonValue& root, std::string_view block) {
  ImportedLetters taken;
  taken.letters.fill(kEmptyCell);
  const JsonValue* member = root.Member("saved");
  // GridMember answers nullptr both for a missing member and for a malformed one. Looking first
  // tells them apart: without "saved" the file gives an empty board, while a malformed "saved" is
  // refused.
  if (member == nullptr || member->Is(Kind::kNull)) return taken;
  const JsonValue* saved = GridMember(root, "saved");
  if (saved == nullptr) return Refused("its saved letters are not a 13-by-13 grid");
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      const JsonValue* value = CellValue(saved->items[row].items[column]);
      if (IsBlock(row, column)) {
        if (!IsEmptyValue(value) && !IsBlockValue(value, block)) {
          return Refused("it has a letter in the black cell at " + CellName(row, column));
        }
        continue;
      }
      // Must come before the letter test, which dereferences `value`; this is where nullptr is
      // caught.
      if (IsEmptyValue(value)) continue;
      // TakeLetter stores the letter as it checks it, and the tests before it keep it from running
      // on anything but a one-byte string. A cell holding several letters therefore refuses the
      // file.
      const bool letter =
          value->Is(Kind::kString) && value->text.size() == 1 && TakeLetter(value->text[0], taken, row, column);
      if (!letter) return Refused("the cell at " + CellName(row, column) + " holds something that is not a letter A-Z");
    }
  }
  return taken;
}

}  // namespace

// The member order is fixed and the braces and commas are written by hand, so a new member needs
// its own trailing comma, except after "clues", which is last.
std::string WriteIpuz(const std::array<char, kCellCount>& letters) {
  const IssueSheet& sheet = Sheet();
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", sheet.month, sheet.day, sheet.year);
  // A white cell without a printed number is written as 0, the same value that the file declares
  // as "empty" further down.
  const auto number = [](int row, int column) {
    return IsBlock(row, column) ? std::string("\"#\"") : std::to_string(NumberAt(row, column));
  };
  const auto answer = [](int row, int column) {
    return IsBlock(row, column) ? std::string("\"#\"") : "\"" + std::string(1, SolutionAt(row, column)) + "\"";
  };
  // Black cells get the block mark whatever `letters` holds, and unfilled ones an unquoted 0, so
  // SavedLetters reads the same board back.
  const auto saved = [&letters](int row, int column) {
    if (IsBlock(row, column)) return std::string("\"#\"");
    const char letter = LetterAt(letters, row, column);
    return letter == kEmptyCell ? std::string("0") : "\"" + std::string(1, letter) + "\"";
  };
  std::string out = "{\n";
  out += "  \"version\": \"http://ipuz.org/v2\",\n";
  out += "  \"kind\": [\"http://ipuz.org/crossword#1\"],\n";
  out += "  \"title\": " + Quoted(std::string(sheet.title) + " " + std::string(sheet.volume)) + ",\n";
  out += "  \"author\": " + Quoted(sheet.author) + ",\n";
  out += "  \"publisher\": " + Quoted(sheet.author) + ",\n";
  out += "  \"copyright\": " + Quoted(sheet.copyright) + ",\n";
  out += R"(  "date": ")" + std::string(date) + "\",\n";
  out += "  \"notes\": " + Quoted(sheet.notes) + ",\n";
  // These sizes are literals and must change together with kGridSize, or ReadIpuz would refuse the
  // file written here.
  out += "  \"dimensions\": {\"width\": 13, \"height\": 13},\n";
  out += "  \"block\": \"#\",\n  \"empty\": 0,\n";
  out += "  \"puzzle\": " + Grid(number) + ",\n";
  out += "  \"solution\": " + Grid(answer) + ",\n";
  out += "  \"saved\": " + Grid(saved) + ",\n";
  out += "  \"clues\": {\n    \"Across\": " + Clues(sheet.across) + ",\n    \"Down\": " + Clues(sheet.down) + "\n  }\n";
  return out + "}\n";
}

// Drops a UTF-8 byte order mark first, because the JSON reader does not count it as white space.
ImportedLetters ReadIpuz(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::string error;
  const std::optional<JsonValue> root = ReadJson(bytes, error);
  if (!root) return Refused("it is damaged: " + error);
  if (!root->Is(Kind::kObject) || !IsThisKind(*root)) return Refused("it is not an ipuz crossword");
  // The file may name its own mark for black cells. Both later steps compare against it, so it has
  // to be settled before they run; "#" stands in when "block" is missing or not a string.
  std::string block = "#";
  if (const JsonValue* given = root->Member("block"); given != nullptr && given->Is(Kind::kString)) {
    block = given->text;
  }
  if (std::string other = OtherPuzzle(*root, block); !other.empty()) return Refused(std::move(other));
  return SavedLetters(*root, block);
}

}  // namespace crossword::formats
