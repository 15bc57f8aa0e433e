// The words beside the picture on the page: each message into the page's live region, the
// screen's name into the canvas's name and the page's title.
#pragma once

#include <string>

#include "narration/narration.h"

namespace crossword::web {

class LiveWords : public MessageSink {
 public:
  // The narration whose screen names the picture; it is made after its sink.
  void Watch(const Narration& narration) { narration_ = &narration; }
  void Say(const std::string& message, Urgency urgency) override;

 private:
  const Narration* narration_ = nullptr;
};

}  // namespace crossword::web
