/*
 * Parses a stroke macro into a list of commands and carries them out on the display. The parser
 * reads the whole text first, so a grammar error is raised before anything is drawn or changed.
 * The drawing loop then works on the pen position, colour, scale, turn and carries kept in the
 * display's state, so each macro goes on from where the last one ended. Commands act in order, and
 * a blind or stay prefix lasts until the next move.
 */
#include "machine/stroke_macro.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "machine/display.h"
#include "machine/programming_error.h"
#include "machine/round_half_even.h"

namespace crossword {
namespace {

// Leading zeros count as digits too. The largest value is 9999, which keeps the later scaling, 255
// * 9999, well inside an int.
constexpr int kMaxDigits = 4;
constexpr std::uint8_t kIntegerVariableType = 2;

class Parser {
 public:
  // Keeps only a view of the macro and a reference to the list, so both must outlive the parser.
  // Commands are appended to what the list already holds.
  Parser(std::string_view macro, std::vector<StrokeCommand>& out) : text_(macro), out_(out) {}

  std::optional<StrokeMacroError> Run() {
    while (SkipBlanks()) {
      const char letter = Upper(text_[pos_++]);
      if (!Command(letter)) return error_;
    }
    return std::nullopt;
  }

 private:
  static char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

  // Skips blanks; true while bytes are left.
  bool SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    return pos_ < text_.size();
  }

  // Records the present position and returns false, so that a command can fail with `return
  // Error(...)` and Run then hands back error_.
  bool Error(std::string message) {
    error_ = StrokeMacroError{pos_, std::move(message)};
    return false;
  }

  // An optional sign and decimal digits; blanks may stand anywhere in between.
  bool Number(int& value, const char* what) {
    if (!SkipBlanks()) return Error(std::string("missing ") + what);
    int sign = 1;
    if (text_[pos_] == '+' || text_[pos_] == '-') {
      sign = text_[pos_] == '-' ? -1 : 1;
      ++pos_;
    }
    int digits = 0;
    value = 0;
    // Blanks are skipped between digits as well, so "1 2" reads as 12. The loop stops at the first
    // other byte and leaves it for the next command.
    while (SkipBlanks() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (++digits > kMaxDigits) return Error(std::string(what) + " has too many digits");
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    if (digits == 0) return Error(std::string("missing ") + what);
    value *= sign;
    return true;
  }

  bool Command(char letter) {
    switch (letter) {
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H': return Move(letter);
      case 'B': out_.push_back({StrokeOp::kBlind}); return true;
      case 'N': out_.push_back({StrokeOp::kStay}); return true;
      case 'C': return Colour();
      case 'S': return Scale();
      case 'T': return Turn();
      case 'P': return Fill();
      // Run has already stepped past the letter; stepping back makes the error position point at
      // it.
      default: --pos_; return Error(std::string("unknown command '") + letter + "'");
    }
  }

  bool Move(char direction) {
    // A negative count is accepted and reverses the move: U-5 gives dy = 5, the same as D5.
    int count = 1;
    // After a move letter, a letter (or the end) starts the next command and the count is 1.
    if (SkipBlanks() && !IsLetter(text_[pos_]) && !Number(count, "move count")) return false;
    out_.push_back({StrokeOp::kMove, direction, count});
    return true;
  }

  bool Colour() {
    if (SkipBlanks() && text_[pos_] == '=') {
      // "=" is followed by three raw bytes: the type and the handle, low byte first.
      if (text_.size() - pos_ < 4) return Error("incomplete variable reference");
      if (static_cast<std::uint8_t>(text_[pos_ + 1]) != kIntegerVariableType) {
        // Moves onto the type byte, so that the error names its position.
        ++pos_;
        return Error("variable reference is not an integer");
      }
      // The casts to unsigned bytes keep values from 128 up from turning negative. The bytes 44
      // and 1 give 44 + 256 = 300.
      const int handle = static_cast<std::uint8_t>(text_[pos_ + 2]) | (static_cast<std::uint8_t>(text_[pos_ + 3]) << 8);
      pos_ += 4;
      out_.push_back({StrokeOp::kColourVariable, 0, handle});
      return true;
    }
    int colour = 0;
    if (!Number(colour, "colour")) return false;
    if (colour < 0) return Error("negative colour");
    // Colours above 15 are not an error but are lowered to 15, so C20 draws in colour 15.
    out_.push_back({StrokeOp::kColour, 0, std::min(colour, 15)});
    return true;
  }

  bool Scale() {
    int scale = 0;
    if (!Number(scale, "scale")) return false;
    if (scale < 1 || scale > 255) return Error("scale outside 1-255");
    out_.push_back({StrokeOp::kScale, 0, scale});
    return true;
  }

  bool Turn() {
    if (!SkipBlanks() || Upper(text_[pos_]) != 'A') return Error("T is not followed by A");
    ++pos_;
    int degrees = 0;
    if (!Number(degrees, "turn angle")) return false;
    if (degrees < -360 || degrees > 360) return Error("turn outside -360 to 360");
    out_.push_back({StrokeOp::kTurn, 0, degrees});
    return true;
  }

  bool Fill() {
    int paint = 0;
    int border = 0;
    if (!Number(paint, "paint colour")) return false;
    if (!SkipBlanks() || text_[pos_] != ',') return Error("P without its comma");
    ++pos_;
    if (!Number(border, "border colour")) return false;
    if (paint < 0 || border < 0) return Error("negative colour");
    out_.push_back({StrokeOp::kFill, 0, std::min(paint, 15), std::min(border, 15)});
    return true;
  }

  std::string_view text_;
  std::vector<StrokeCommand>& out_;
  // The next byte to read.
  std::size_t pos_ = 0;
  StrokeMacroError error_;
};

// Splits a turned component (in 1/256 pixel) into whole pixels, carrying the fraction.
int TurnedPixels(float component, int& carry) {
  // Works in whole 1/256 pixels: a component of -1.5 becomes -384.
  const long value = static_cast<long>(RoundHalfEven(component * 256.0F));
  // Rounds down, also for negative values, so that the fraction is always 0 to 255: -384 gives -2
  // pixels and a fraction of 128.
  long pixels = value >= 0 ? value / 256 : -((-value + 255) / 256);
  const int fraction = static_cast<int>(value - pixels * 256);
  carry += fraction;
  // The carry was below 256 and so is the fraction, so at most one extra pixel comes out. With the
  // starting carry of 128, the -384 above brings it to 256: the result is -1 pixel and the carry
  // is 0.
  if (carry >= 256) {
    ++pixels;
    carry -= 256;
  }
  return static_cast<int>(pixels);
}

}  // namespace

std::optional<StrokeMacroError> ParseStrokeMacro(std::string_view macro, std::vector<StrokeCommand>& commands) {
  return Parser(macro, commands).Run();
}

// Writes the form that the parser's Colour reads back: handle 300 gives the bytes 2, 44 and 1.
// Only the low 16 bits of the handle are kept.
std::string VariableReference(int handle) {
  return std::string{static_cast<char>(kIntegerVariableType), static_cast<char>(handle & 0xFF),
                     static_cast<char>((handle >> 8) & 0xFF)};
}

void Display::DrawStrokeMacro(std::string_view macro, std::span<const std::int16_t> variables) {
  RequireGraphics("DrawStrokeMacro");
  // The list is a member that is cleared and filled again, so its storage is reused from macro to
  // macro.
  std::vector<StrokeCommand>& commands = strokeCommands_;
  commands.clear();
  if (const auto error = ParseStrokeMacro(macro, commands)) {
    Fail("DrawStrokeMacro",
         error->message + " at byte " + std::to_string(error->position) + " of \"" + std::string(macro) + "\"");
  }

  // These are references into the display's state, so changes last beyond this macro. The two
  // prefix flags below are locals: a prefix at the end of a macro has no effect on the next one.
  StrokeState& stroke = state_.stroke;
  PixelPoint& pen = state_.lastPoint;
  bool blind = false;
  bool stay = false;
  for (const StrokeCommand& c : commands) {
    switch (c.op) {
      case StrokeOp::kBlind: blind = true; break;
      case StrokeOp::kStay: stay = true; break;
      case StrokeOp::kColour: state_.penColour = c.value; break;
      case StrokeOp::kColourVariable: {
        // The handle is an index into `variables`. It was built from two unsigned bytes, so it
        // cannot be negative. Unlike a grammar error, this failure comes after the earlier
        // commands have already taken effect.
        if (c.value >= static_cast<int>(variables.size())) {
          Fail("DrawStrokeMacro", "no integer variable " + std::to_string(c.value));
        }
        const int value = variables[static_cast<std::size_t>(c.value)];
        if (value < 0) Fail("DrawStrokeMacro", "variable colour " + std::to_string(value) + " is negative");
        state_.penColour = std::min(value, 15);
        break;
      }
      case StrokeOp::kScale: stroke.scale = c.value; break;
      case StrokeOp::kTurn: {
        // Brings negative angles into 0 to 359, so -90 becomes 270, the same direction.
        const int degrees = c.value < 0 ? c.value + 360 : c.value;
        const float radians = static_cast<float>(degrees) * static_cast<float>(std::numbers::pi / 180.0);
        stroke.rotated = true;
        stroke.cosine = std::cos(radians);
        stroke.sine = std::sin(radians);
        break;
      }
      case StrokeOp::kFill:
        // The paint colour also becomes the pen colour for later moves, even when the pen is
        // outside the viewport and nothing is filled.
        state_.penColour = c.value;
        if (state_.viewport.Contains(pen.x, pen.y)) FloodFillPhysical(pen, c.value, c.value2);
        break;
      case StrokeOp::kMove: {
        int dx = 0;
        int dy = 0;
        const int n = c.value;
        switch (c.direction) {
          case 'U': dy = -n; break;
          case 'D': dy = n; break;
          case 'L': dx = -n; break;
          case 'R': dx = n; break;
          case 'E':
            dx = n;
            dy = -n;
            break;
          case 'F':
            dx = n;
            dy = n;
            break;
          case 'G':
            dx = -n;
            dy = n;
            break;
          default:
            dx = -n;
            dy = -n;
            break;  // 'H'
        }
        // The scale counts quarter pixels per unit: S4 is one to one, and S8 makes U5 a move of 10
        // pixels. The turn comes after this, so it works on whole scaled pixels.
        if (stroke.scale != 0) {
          // Each component separately, truncated toward zero, so diagonals stay at 45 degrees.
          dx = stroke.scale * dx / 4;
          dy = stroke.scale * dy / 4;
        }
        // Works on copies, so that a move with the stay prefix leaves the stored carries as they
        // were.
        int carryX = stroke.carryX;
        int carryY = stroke.carryY;
        if (stroke.rotated) {
          // y grows downward, so positive angles turn counterclockwise on the screen: at 90
          // degrees U10, with dy = -10, becomes x = -10, a move to the left.
          const float x = static_cast<float>(dx) * stroke.cosine + static_cast<float>(dy) * stroke.sine;
          const float y = static_cast<float>(dy) * stroke.cosine - static_cast<float>(dx) * stroke.sine;
          dx = TurnedPixels(x, carryX);
          dy = TurnedPixels(y, carryY);
        }
        // Keeps the pen within 2^24 of the origin, so that repeated moves off the screen cannot
        // overflow the coordinates.
        const PixelPoint target{std::clamp(pen.x + dx, -(1 << 24), 1 << 24),
                                std::clamp(pen.y + dy, -(1 << 24), 1 << 24)};
        // The prefixes are independent: blind alone moves without drawing, stay alone draws and
        // leaves the pen, and both together do neither.
        if (!blind) MarkChanged(RasterLine(pen, target, state_.penColour));
        if (!stay) {
          pen = target;
          stroke.carryX = carryX;
          stroke.carryY = carryY;
        }
        // Only a move uses up the prefixes; in "BC4U5" the colour command leaves B waiting for the
        // U.
        blind = false;
        stay = false;
        break;
      }
    }
  }
  Touch();
}

}  // namespace crossword
