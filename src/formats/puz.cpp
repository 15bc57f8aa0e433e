/*
 * Builds a .puz file byte by byte, and reads the player's letters from one after checking that it
 * holds this issue. Both directions share the header offsets and the checksum code, which works
 * from a finished file's bytes. Writing therefore puts the checksums in last, and reading compares
 * them last. A file that fails a check of its structure or puzzle is refused, while wrong
 * checksums alone only add a warning. Header, grids and texts follow one another without gaps, so
 * the grid size in the header decides where the texts begin.
 */
#include "formats/puz.h"

#include <optional>
#include <vector>

#include "formats/issue_sheet.h"
#include "machine/utf8.h"

namespace crossword::formats {
namespace {

// Byte offsets into the header, except kCibSize, which is a length. The CIB's eight bytes end at
// 0x34, exactly where the grids start.
constexpr std::size_t kFileSum = 0x00, kMagic = 0x02, kCibSum = 0x0E, kMasked = 0x10, kVersion = 0x18;
constexpr std::size_t kCib = 0x2C, kCibSize = 8, kClueCountAt = 0x2E, kScrambledAt = 0x32, kGrids = 0x34;
constexpr std::size_t kCells = static_cast<std::size_t>(kGridSize) * kGridSize;
// The length is given because the zero byte at the end belongs to the mark; a plain literal would
// stop before it.
constexpr std::string_view kMagicText{"ACROSS&DOWN\0", 12};
constexpr std::string_view kMask = "ICHEATED";

// Turns the sum right by one bit, the lowest bit coming back at the top, then adds the byte modulo
// 65536. From 1, the byte 0x41 gives 0x8000 + 0x41 = 0x8041. The order of the bytes matters, and
// passing an earlier result as `sum` carries on from it.
std::uint16_t Sum(std::string_view bytes, std::uint16_t sum) {
  for (const char c : bytes) {
    sum = static_cast<std::uint16_t>((sum & 1) != 0 ? (sum >> 1) + 0x8000 : sum >> 1);
    sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(c));
  }
  return sum;
}

// The low byte comes first, so 34 12 reads as 0x1234. The casts keep bytes from 0x80 up from being
// extended as negative numbers. Callers make sure that both bytes exist.
std::uint16_t Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

void PutWord(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// A UTF-8 text in ISO-8859-1; a character that it lacks becomes "?".
std::string Latin1(std::string_view utf8) {
  std::string out;
  for (const char32_t c : DecodeUtf8(utf8)) out += c < 0x100 ? static_cast<char>(c) : '?';
  return out;
}

// The texts of a file: title, author, copyright, the clues, the notes.
struct Texts {
  // Views into the file's bytes, which must outlive them.
  std::string_view title, author, copyright;
  std::vector<std::string_view> clues;
  std::string_view notes;
};

// Needs a whole header, as it takes width and height from there. For 13 by 13 the texts start at
// 52 + 2 * 169 = 390. Each text runs to its zero byte, and one without it makes the result
// nullopt, as does a clue count larger than the texts present.
std::optional<Texts> ReadTexts(std::string_view bytes, std::size_t clueCount) {
  std::size_t at = kGrids + 2 * static_cast<std::size_t>(static_cast<unsigned char>(bytes[kCib])) *
                                static_cast<unsigned char>(bytes[kCib + 1]);
  auto next = [&](std::string_view& text) {
    const std::size_t end = bytes.find('\0', at);
    if (at > bytes.size() || end == std::string_view::npos) return false;
    text = bytes.substr(at, end - at);
    at = end + 1;
    return true;
  };
  Texts texts;
  if (!next(texts.title) || !next(texts.author) || !next(texts.copyright)) return std::nullopt;
  texts.clues.resize(clueCount);
  for (std::string_view& clue : texts.clues) {
    if (!next(clue)) return std::nullopt;
  }
  if (!next(texts.notes)) return std::nullopt;
  return texts;
}

std::uint16_t TextSum(const Texts& texts, std::uint16_t sum, bool withNotes) {
  auto ended = [&sum](std::string_view text) {
    if (!text.empty()) sum = Sum(std::string(text) + '\0', sum);
  };
  ended(texts.title);
  ended(texts.author);
  ended(texts.copyright);
  for (const std::string_view clue : texts.clues) sum = Sum(clue, sum);
  if (withNotes) ended(texts.notes);
  return sum;
}

ImportedLetters Refused(std::string why) {
  ImportedLetters refused;
  refused.refusal = std::move(why);
  return refused;
}

// `solution` must hold all 169 cells, row by row. The black cells are compared before the letter,
// so a '.' never reaches the letter test, which ignores case by clearing bit 0x20.
std::string OtherPuzzle(std::string_view solution) {
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      const char c = solution[static_cast<std::size_t>(row * kGridSize + column)];
      if ((c == '.') != IsBlock(row, column))
        return "it is another puzzle: its black cells differ at " + CellName(row, column);
      if (!IsBlock(row, column) && (c & ~0x20) != SolutionAt(row, column)) {
        return "it is another puzzle: its solution differs at " + CellName(row, column);
      }
    }
  }
  return {};
}

// In the player's grid '.' is a black cell and '-' an unfilled one. Anything else in a white cell
// must be a letter, or the whole board is refused.
ImportedLetters PlayerLetters(std::string_view state) {
  ImportedLetters taken;
  taken.letters.fill(kEmptyCell);
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      const char c = state[static_cast<std::size_t>(row * kGridSize + column)];
      if (IsBlock(row, column)) {
        if (c != '.') return Refused("it has a letter in the black cell at " + CellName(row, column));
      } else if (c != '-' && !TakeLetter(c, taken, row, column)) {
        return Refused("the cell at " + CellName(row, column) + " holds something that is not a letter A-Z");
      }
    }
  }
  return taken;
}

// A file whose sums cannot be computed counts as a mismatch.
bool SumsMatch(std::string_view bytes) {
  PuzChecksums sums;
  if (!ComputePuzChecksums(bytes, sums)) return false;
  if (Word(bytes, kFileSum) != sums.file || Word(bytes, kCibSum) != sums.cib) return false;
  for (std::size_t i = 0; i < sums.masked.size(); ++i) {
    if (static_cast<unsigned char>(bytes[kMasked + i]) != sums.masked[i]) return false;
  }
  return true;
}

}  // namespace

bool ComputePuzChecksums(std::string_view bytes, PuzChecksums& sums) {
  if (bytes.size() < kGrids) return false;
  const std::size_t cells =
      static_cast<std::size_t>(static_cast<unsigned char>(bytes[kCib])) * static_cast<unsigned char>(bytes[kCib + 1]);
  // Both grids must be there in full before the views below are cut, since substr would quietly
  // give shorter ones.
  if (bytes.size() < kGrids + 2 * cells) return false;
  const std::optional<Texts> texts = ReadTexts(bytes, Word(bytes, kClueCountAt));
  if (!texts) return false;
  // Compares as text, which orders versions of the form "1.2" and "1.3" correctly; from 1.3 on the
  // notes are part of the sums.
  const bool withNotes = bytes.substr(kVersion, 3) >= "1.3";
  const std::string_view solution = bytes.substr(kGrids, cells);
  const std::string_view state = bytes.substr(kGrids + cells, cells);
  sums.cib = Sum(bytes.substr(kCib, kCibSize), 0);
  // One chain runs from the CIB's sum through solution, player's grid and texts. The parts below
  // start again from 0, each on its own.
  sums.file = TextSum(*texts, Sum(state, Sum(solution, sums.cib)), withNotes);
  const std::array<std::uint16_t, 4> parts = {sums.cib, Sum(solution, 0), Sum(state, 0), TextSum(*texts, 0, withNotes)};
  // The low bytes of the four parts fill the first four places and the high bytes the last four,
  // each XORed with its mask letter. The CIB's sum thus lands in bytes 0 and 4.
  for (std::size_t i = 0; i < 4; ++i) {
    sums.masked[i] = static_cast<std::uint8_t>(kMask[i] ^ (parts[i] & 0xFF));
    sums.masked[i + 4] = static_cast<std::uint8_t>(kMask[i + 4] ^ (parts[i] >> 8));
  }
  return true;
}

std::string WritePuz(const std::array<char, kCellCount>& letters) {
  const IssueSheet& sheet = Sheet();
  // Starts with a header of zeros, so the fields not set below, the checksums among them, stay
  // zero until the end.
  std::string bytes(kGrids, '\0');
  bytes.replace(kMagic, kMagicText.size(), kMagicText);
  bytes.replace(kVersion, 4, std::string_view("1.3\0", 4));
  bytes[kCib] = static_cast<char>(kGridSize);
  bytes[kCib + 1] = static_cast<char>(kGridSize);
  PutWord(bytes, kClueCountAt, static_cast<std::uint16_t>(sheet.across.size() + sheet.down.size()));
  PutWord(bytes, kClueCountAt + 2, 1);  // the bit every writer sets
  PutWord(bytes, kScrambledAt, 0);
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) bytes += IsBlock(row, column) ? '.' : SolutionAt(row, column);
  }
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      const char letter = LetterAt(letters, row, column);
      bytes += IsBlock(row, column) ? '.' : letter == kEmptyCell ? '-' : letter;
    }
  }
  // The zero byte is added even to an empty text, because readers find the texts by counting those
  // bytes.
  auto text = [&bytes](std::string_view utf8) {
    bytes += Latin1(utf8);
    bytes += '\0';
  };
  text(std::string(sheet.title) + " " + std::string(sheet.volume) + ", " + std::string(sheet.date));
  text(sheet.author);
  text(sheet.copyright);
  // The clues in the order of their numbers, Across before Down at the same number.
  std::size_t down = 0;
  // Merges two lists that are each in number order. With Across 1, 5 and Down 1, 2, 3 the result
  // is 1 Across, 1 Down, 2 Down, 3 Down, 5 Across. The extra round past the last Across clue uses
  // a number above all others, which flushes the remaining Down clues.
  for (std::size_t across = 0; across <= sheet.across.size(); ++across) {
    const int number = across < sheet.across.size() ? sheet.across[across].number : 1 << 30;
    for (; down < sheet.down.size() && sheet.down[down].number < number; ++down) text(sheet.down[down].text);
    if (across < sheet.across.size()) text(sheet.across[across].text);
  }
  text(sheet.notes);
  // Comes after everything else is in place, since the sums cover the CIB, both grids and the
  // texts. The fields that receive them lie outside those ranges, so storing them does not change
  // the result.
  PuzChecksums sums;
  ComputePuzChecksums(bytes, sums);
  PutWord(bytes, kFileSum, sums.file);
  PutWord(bytes, kCibSum, sums.cib);
  for (std::size_t i = 0; i < sums.masked.size(); ++i) bytes[kMasked + i] = static_cast<char>(sums.masked[i]);
  return bytes;
}

ImportedLetters ReadPuz(std::string_view bytes) {
  // The length test must come first: the checks that follow index the header directly.
  if (bytes.size() < kGrids || bytes.substr(kMagic, kMagicText.size()) != kMagicText) {
    return Refused("it is not a .puz file (its header is missing)");
  }
  if (bytes[kCib] != kGridSize || bytes[kCib + 1] != kGridSize)
    return Refused("it is another puzzle: its grid is not 13 by 13");
  // Width and height are known to be 13 here, so kCells is the right size for both grids.
  if (bytes.size() < kGrids + 2 * kCells) return Refused("it is damaged: its grids end early");
  if (Word(bytes, kScrambledAt) != 0)
    return Refused("its solution is scrambled, so it cannot be told to be this issue");
  const std::size_t clues = Word(bytes, kClueCountAt);
  if (clues != Sheet().across.size() + Sheet().down.size())
    return Refused("it is another puzzle: it has " + std::to_string(clues) + " clues, not 58");
  // Only whether the texts all end is of interest; their wording is not compared with the issue's.
  if (!ReadTexts(bytes, clues)) return Refused("it is damaged: its texts end early");
  if (std::string other = OtherPuzzle(bytes.substr(kGrids, kCells)); !other.empty()) return Refused(std::move(other));
  ImportedLetters taken = PlayerLetters(bytes.substr(kGrids + kCells, kCells));
  // Sums matter only for letters that were taken, as a refusal already says why nothing is.
  if (taken.Taken() && !SumsMatch(bytes)) {
    taken.warning =
        "its checksums are wrong (damaged, or written by a program that leaves them out); its grid and "
        "solution are this issue's, so its letters are taken";
  }
  return taken;
}

}  // namespace crossword::formats
