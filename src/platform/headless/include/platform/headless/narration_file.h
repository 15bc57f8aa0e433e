// The words said beside the picture, written to a file one message a line, so that the words
// of a run can be compared with what a host said for the same keys.
#pragma once

#include <fstream>
#include <string>

#include "narration/narration.h"

namespace crossword::replay {

class NarrationFile : public MessageSink {
 public:
  explicit NarrationFile(const std::string& path) : out_(path, std::ios::trunc) {}
  bool IsOpen() const { return out_.is_open(); }
  // Whether every message so far was written.
  bool Good() { return out_.flush().good(); }

  void Say(const std::string& message, Urgency urgency) override;

 private:
  std::ofstream out_;
};

}  // namespace crossword::replay
