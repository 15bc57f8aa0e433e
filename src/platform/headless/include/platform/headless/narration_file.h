// The words said beside the picture, written to a file one message a line, so that the words
// of a run can be compared with what a host said for the same keys. The file is written like
// the other outputs: a new file beside it, renamed into place at the end, so that a link or a
// named pipe planted at the name is replaced, never written through.
#pragma once

#include <string>

#include "narration/narration.h"
#include "platform/posix/temporary_file.h"

namespace crossword::replay {

class NarrationFile : public MessageSink {
 public:
  explicit NarrationFile(std::string path);
  ~NarrationFile() override;
  NarrationFile(const NarrationFile&) = delete;
  NarrationFile& operator=(const NarrationFile&) = delete;

  // Whether the new file could be made beside the named one.
  bool IsOpen() const { return file_.fd >= 0; }
  // Writes every message so far and puts the file in its place; whether all of that was done.
  bool Finish();

  void Say(const std::string& message, Urgency urgency) override;

 private:
  std::string path_;
  TemporaryFile file_;
  std::string words_;
};

}  // namespace crossword::replay
