// The words beside the picture, spoken through speech-dispatcher, the service desktop screen
// readers speak through. A new message cuts off the one still being spoken, as a screen reader
// does on a new key.
#pragma once

#include <libspeechd.h>

#include <string>

#include "narration/narration.h"

namespace crossword::sdl {

class Speech : public MessageSink {
 public:
  Speech() = default;
  ~Speech() override;
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  // Connects to speech-dispatcher (at $SPEECHD_ADDRESS when set, starting it where the desktop
  // allows); false with a one-line reason when it cannot be reached.
  bool Open(std::string& error);
  void Say(const std::string& message, Urgency urgency) override;

 private:
  SPDConnection* connection_ = nullptr;
};

}  // namespace crossword::sdl
