// The display's modes, clearing and the current colour.
#include "machine/display.h"

#include <string>

#include "machine/colour_check.h"
#include "machine/programming_error.h"

namespace crossword {

// --- modes -------------------------------------------------------------------------------

void Display::SetGraphicsMode() {
  mode_ = DisplayMode::kGraphics;
  pixels_.fill(kBlack);
  state_ = GraphicsState{};
  AfterViewport();
  changed_.AddAll();
  Touch();
}

void Display::SetTextMode() {
  mode_ = DisplayMode::kText;
  text_.fill(TextCell{});
  state_.textAttribute = 7;
  state_.textRow = 1;
  state_.textColumn = 1;
  changed_.AddAll();
  Touch();
}

void Display::RequireGraphics(const char* operation) const {
  if (mode_ != DisplayMode::kGraphics) Fail(operation, "needs graphics mode");
}

void Display::RequireMode(const char* operation) const {
  if (mode_ == DisplayMode::kNone) Fail(operation, "no display mode set");
}

// --- clearing -----------------------------------------------------------------------------

void Display::ClearScreen(int mode) {
  RequireGraphics("ClearScreen");
  if (mode != kNoColour && mode != 1) Fail("ClearScreen", "mode " + std::to_string(mode) + " is not none or 1");
  if (state_.viewportSet) {
    const Rect& v = state_.viewport;
    for (int y = v.y1; y <= v.y2; ++y) std::fill_n(&pixels_[Index(v.x1, y)], v.x2 - v.x1 + 1, kBlack);
    MarkChanged(v.x1, v.y1, v.x2, v.y2);
  } else {
    pixels_.fill(kBlack);
    changed_.AddAll();
    if (mode == kNoColour) {
      state_.textRow = 1;
      state_.textColumn = 1;
    }
  }
  state_.penColour = state_.currentColour;
  AfterViewport();
  Touch();
}

// --- colours ------------------------------------------------------------------------------

void Display::SetColour(int colour) {
  RequireGraphics("SetColour");
  RequireColour(colour, "SetColour");
  state_.currentColour = colour;
}
}  // namespace crossword
