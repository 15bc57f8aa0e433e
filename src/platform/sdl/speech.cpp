#include "platform/sdl/speech.h"

#include <cstdlib>

namespace crossword::sdl {

Speech::~Speech() {
  if (connection_ != nullptr) spd_close(connection_);
}

bool Speech::Open(std::string& error) {
  char* reason = nullptr;
  connection_ = spd_open2("crossword", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &reason);
  if (connection_ != nullptr) return true;
  error = reason != nullptr ? reason : "speech-dispatcher cannot be reached";
  std::free(reason);  // NOLINT(cppcoreguidelines-no-malloc): the library allocates it with malloc
  // The library's messages run over several lines; one is enough here.
  if (const auto end = error.find('\n'); end != std::string::npos) error.resize(end);
  return false;
}

void Speech::Say(const std::string& message, Urgency urgency) {
  spd_cancel(connection_);
  // A question the player must answer goes before anything else queued.
  spd_say(connection_, urgency == Urgency::kAssertive ? SPD_MESSAGE : SPD_TEXT, message.c_str());
}

}  // namespace crossword::sdl
