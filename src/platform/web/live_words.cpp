#include "platform/web/live_words.h"

#include "platform/web/page_calls.h"

namespace crossword::web {

void LiveWords::Say(const std::string& message, Urgency urgency) {
  const std::optional<Screen> screen = narration_ != nullptr ? narration_->CurrentScreen() : std::nullopt;
  const std::string name(screen ? ScreenName(*screen) : "");
  page_say(message.c_str(), urgency == Urgency::kAssertive ? 1 : 0, name.c_str());
}

}  // namespace crossword::web
