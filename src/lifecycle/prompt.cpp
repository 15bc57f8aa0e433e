#include "lifecycle/prompt.h"

#include <string>

#include "board/notice_panel.h"
#include "data/lifecycle_texts.h"
#include "model/screen_observer.h"

namespace crossword {

void ShowPrompt(Game& game, std::span<const std::string_view> lines) {
  Display& d = game.display;
  d.FloodFill(kNoticeInsideSeed, kGreen, kRed);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    d.SetTextPosition(data::kPromptFirstRow + static_cast<int>(i), data::kPromptColumn);
    d.WriteText(lines[i], true);
    // The first line goes out in the colour in force; the rest in yellow.
    if (i == 0) d.SetColour(kYellow);
  }
}

char WaitForAnswer(Game& game, char first, char second, PromptClose close, ScreenObserver* observer) {
  Keyboard& k = game.keyboard;
  for (;;) {
    const std::string key = k.WaitKey(KeyIgnoredTeller(observer));
    if (key.empty()) {
      if (k.TerminateRequested() || (k.TakeCloseRequest() && close == PromptClose::kEnds)) {
        game.endRequested = 1;
        game.closedByHost = 1;
        return 0;
      }
      continue;
    }
    char c = key[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == first || c == second) return c;
    TellHappened(observer, GameEvent::kKeyIgnored);
  }
}

}  // namespace crossword
