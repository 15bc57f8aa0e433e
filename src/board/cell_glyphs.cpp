#include "board/cell_glyphs.h"

#include <string_view>

#include "data/board_geometry.h"
#include "data/clue_number_overlays.h"
#include "data/signature.h"
#include "machine/stroke_macro.h"
#include "model/cursor.h"

namespace crossword {
namespace {

constexpr data::BoardPoint kSignatureStart{326, 68};
constexpr std::string_view kSignatureTurn = "ta-90";
constexpr std::string_view kNoTurn = "ta0";

// A letter's pen start: 1 unit right of the cursor mark's left end, 2 units above its upper line.
Point LetterStart(const Game& game) {
  return At(static_cast<float>(game.board.cursorX + 1), static_cast<float>(game.board.cursorY - 2));
}

void AppendNumber(const Game& game, std::string& macro, int number) {
  const std::string digits = std::to_string(number);
  for (const char digit : digits) macro += game.digitGlyphs[digit - '0'];
}

}  // namespace

void DrawCellLetter(Game& game) {
  Display& d = game.display;
  d.Plot(LetterStart(game), kLightGrey);
  if (game.glyphLetter.empty()) return;
  const int index = game.glyphLetter[0] - 'A' + 1;
  if (index < 1 || index > 26) return;  // only A-Z have glyphs
  const std::string macro = "c=" + VariableReference(kGlyphColourHandle) + game.letterGlyphs[index - 1];
  d.DrawStrokeMacro(macro, game.StrokeVariables());
}

void EraseCellLetter(Game& game) {
  Display& d = game.display;
  d.Plot(LetterStart(game), kLightGrey);
  // The seed lies on every glyph's bottom row and each glyph row holds a stroke, so the fill
  // climbs through the whole letter; grid lines and the clue number are its black border.
  d.FloodFill(LetterStart(game), kLightGrey, kBlack);
  ShowCursorMark(game);
}

std::string BuildClueNumberOverlay(const Game& game, int row) {
  const data::ClueNumberRow& r = data::ClueNumberOverlays[row];
  std::string macro = "c0";
  for (int i = 0; i < r.count; ++i) {
    if (i > 0) macro += "br" + std::to_string(r.gaps[i - 1]);
    AppendNumber(game, macro, r.numbers[i]);
  }
  return macro;
}

void DrawClueNumbers(Game& game) {
  Display& d = game.display;
  // Grey start points on grey cells only place the pen; "c0" in the macro changes the pen
  // colour, not the current colour.
  d.SetColour(kLightGrey);
  for (int row = 0; row < static_cast<int>(data::ClueNumberOverlays.size()); ++row) {
    const data::ClueNumberRow& r = data::ClueNumberOverlays[row];
    d.Plot(At(static_cast<float>(r.x), static_cast<float>(r.y)));
    const std::string overlay = BuildClueNumberOverlay(game, row);
    d.DrawStrokeMacro(overlay);
  }
}

std::string BuildSignature() {
  std::string macro(kSignatureTurn);
  macro += data::SignatureFrame;
  macro += data::SignatureCapitalC;
  for (const data::SignatureGlyph& glyph : data::SignatureText) macro += glyph.macro;
  macro += kNoTurn;
  return macro;
}

void DrawSignature(Game& game) {
  Display& d = game.display;
  d.Plot(At(kSignatureStart.x, kSignatureStart.y), kLightGrey);
  const std::string signature = BuildSignature();
  d.DrawStrokeMacro(signature);
}

}  // namespace crossword
