#include "platform/headless/narration_file.h"

namespace crossword::replay {

// A question that must be answered is marked, as a live region marks it assertive.
void NarrationFile::Say(const std::string& message, Urgency urgency) {
  if (urgency == Urgency::kAssertive) out_ << "! ";
  out_ << message << '\n';
}

}  // namespace crossword::replay
