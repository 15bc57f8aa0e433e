// An in-memory file system that can be told to fail at any one step.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "machine/file_system.h"

namespace crossword::testing {

class FakeFileSystem : public FileSystem {
 public:
  enum class Step {
    kNone,
    kOpenForReading,
    kRead,
    kCreateTemporary,
    kWrite,
    kFlush,
    kClose,
    kRename,
    kRemove,
    kMoveAside
  };

  std::map<std::string, std::string> files;
  Step failAt = Step::kNone;
  FileKind kindAt = FileKind::kUnknown;  // what KindAt says of every name
  int failure = file_error::kDiskFull;
  int writesBeforeFailure = 0;  // for kWrite: how many writes succeed first
  int failuresLeft = -1;        // how many times failAt fails before it works; -1: always
  std::string systemReason;     // what SystemReason says of the failure given

  int OpenForReading(const std::string& name, Handle& handle) override {
    if (Fails(Step::kOpenForReading)) return failure;
    if (files.count(name) == 0) return file_error::kFileNotFound;
    handle = NewHandle(name);
    return file_error::kNone;
  }
  int Read(Handle handle, char* buffer, std::size_t size, std::size_t& got) override {
    if (Fails(Step::kRead)) return failure;
    Open& f = open_.at(handle);
    const std::string& data = files.at(f.name);
    got = std::min(size, data.size() - f.position);
    data.copy(buffer, got, f.position);
    f.position += got;
    return file_error::kNone;
  }
  int CreateTemporary(const std::string& target, Handle& handle, std::string& name) override {
    if (Fails(Step::kCreateTemporary)) return failure;
    name = target + ".tmp" + std::to_string(next_);
    files[name] = "";
    handle = NewHandle(name, true);
    return file_error::kNone;
  }
  int Write(Handle handle, std::string_view bytes) override {
    if (failAt == Step::kWrite && writesBeforeFailure-- <= 0 && Fails(Step::kWrite)) {
      // A short write: part of the bytes reach the file.
      files.at(open_.at(handle).name).append(bytes.substr(0, bytes.size() / 2));
      return failure;
    }
    files.at(open_.at(handle).name).append(bytes);
    return file_error::kNone;
  }
  int Flush(Handle /*handle*/) override { return Fails(Step::kFlush) ? failure : file_error::kNone; }
  int Close(Handle handle) override {
    const bool writing = open_.count(handle) != 0 && open_.at(handle).writing;
    open_.erase(handle);
    // Closing a file that was read does not fail: only the save's close is the step.
    return writing && Fails(Step::kClose) ? failure : file_error::kNone;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (Fails(Step::kRename)) return failure;
    files[to] = files.at(from);
    files.erase(from);
    return file_error::kNone;
  }
  // Moved aside under a name that says a fixed time.
  int MoveAside(const std::string& name, std::string_view why, std::string& aside) override {
    if (Fails(Step::kMoveAside)) return failure;
    if (files.count(name) == 0) return file_error::kFileNotFound;
    aside = name + "-" + std::string(why) + "-20270104-120000";
    files[aside] = files.at(name);
    files.erase(name);
    return file_error::kNone;
  }
  FileKind KindAt(const std::string& /*name*/) override { return kindAt; }
  std::string SystemReason(int given) override { return given == failure ? systemReason : std::string(); }
  int Remove(const std::string& name) override {
    if (Fails(Step::kRemove)) return failure;
    return files.erase(name) == 1 ? file_error::kNone : file_error::kFileNotFound;
  }

  std::size_t OpenHandles() const { return open_.size(); }

 private:
  bool Fails(Step step) {
    if (failAt != step || failuresLeft == 0) return false;
    if (failuresLeft > 0) --failuresLeft;
    return true;
  }
  struct Open {
    std::string name;
    std::size_t position = 0;
    bool writing = false;
  };
  Handle NewHandle(const std::string& name, bool writing = false) {
    open_[next_] = {name, 0, writing};
    return next_++;
  }
  std::map<Handle, Open> open_;
  Handle next_ = 3;
};

// Names the steps in parameterised test names.
inline std::string StepName(FakeFileSystem::Step step) {
  switch (step) {
    case FakeFileSystem::Step::kNone: return "None";
    case FakeFileSystem::Step::kOpenForReading: return "OpenForReading";
    case FakeFileSystem::Step::kRead: return "Read";
    case FakeFileSystem::Step::kCreateTemporary: return "CreateTemporary";
    case FakeFileSystem::Step::kWrite: return "Write";
    case FakeFileSystem::Step::kFlush: return "Flush";
    case FakeFileSystem::Step::kClose: return "Close";
    case FakeFileSystem::Step::kRename: return "Rename";
    case FakeFileSystem::Step::kRemove: return "Remove";
    case FakeFileSystem::Step::kMoveAside: return "MoveAside";
  }
  return "Unknown";
}

// GoogleTest shows a step by its name, not as the bytes of the enum.
inline void PrintTo(FakeFileSystem::Step step, std::ostream* os) { *os << StepName(step); }

}  // namespace crossword::testing
