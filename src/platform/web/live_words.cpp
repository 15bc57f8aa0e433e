#include "platform/web/live_words.h"

#include <emscripten/emscripten.h>

namespace crossword::web {
namespace {

EM_JS(void, SayOnPage, (const char* message, int assertive, const char* screen),
      { Module.crosswordSay(UTF8ToString(message), assertive != 0, UTF8ToString(screen)); });

}  // namespace

void LiveWords::Say(const std::string& message, Urgency urgency) {
  const std::optional<Screen> screen = narration_ != nullptr ? narration_->CurrentScreen() : std::nullopt;
  const std::string name(screen ? ScreenName(*screen) : "");
  SayOnPage(message.c_str(), urgency == Urgency::kAssertive ? 1 : 0, name.c_str());
}

}  // namespace crossword::web
