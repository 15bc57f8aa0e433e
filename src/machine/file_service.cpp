#include "machine/file_service.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace crossword {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// --- reading --------------------------------------------------------------------------------

int FileService::OpenForReading(const std::string& name, InputFile& file) {
  if (name.empty()) return file_error::kBadFileName;
  FileSystem::Handle handle = -1;
  if (const int error = files_.OpenForReading(name, handle)) return error;
  file = InputFile{};
  std::array<char, 1024> buffer{};
  int error = file_error::kNone;
  while (file.bytes_.size() < InputFile::kReadLimit) {
    std::size_t got = 0;
    const std::size_t want = std::min(buffer.size(), InputFile::kReadLimit - file.bytes_.size());
    error = files_.Read(handle, buffer.data(), want, got);
    if (error != file_error::kNone || got == 0) break;
    file.bytes_.append(buffer.data(), got);
  }
  files_.Close(handle);
  return error;
}

int InputFile::ReadLine(std::string& line) {
  if (position_ >= bytes_.size()) return file_error::kInputPastEnd;
  std::size_t end = position_;
  while (end < bytes_.size() && !IsLineEnd(bytes_[end])) ++end;
  line.assign(bytes_, position_, end - position_);
  position_ = end;
  if (position_ < bytes_.size() && bytes_[position_] == '\r') ++position_;
  if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  return file_error::kNone;
}

int InputFile::ReadInteger(int& value) {
  std::size_t p = position_;
  while (p < bytes_.size() && (bytes_[p] == ' ' || IsLineEnd(bytes_[p]))) ++p;
  if (p >= bytes_.size()) return file_error::kInputPastEnd;
  bool negative = false;
  if (bytes_[p] == '+' || bytes_[p] == '-') negative = bytes_[p++] == '-';
  long number = 0;
  int digits = 0;
  bool overflow = false;
  while (p < bytes_.size() && bytes_[p] >= '0' && bytes_[p] <= '9') {
    // Stop growing once past the 16-bit range; the digits still belong to the number.
    if (number <= std::numeric_limits<std::int16_t>::max()) {
      number = number * 10 + (bytes_[p] - '0');
    } else {
      overflow = true;
    }
    ++p;
    ++digits;
  }
  const bool ends = p >= bytes_.size() || bytes_[p] == ' ' || bytes_[p] == ',' || IsLineEnd(bytes_[p]);
  position_ = p;
  if (digits == 0 || !ends) return file_error::kTypeMismatch;
  if (negative) number = -number;
  if (overflow || number > std::numeric_limits<std::int16_t>::max() ||
      number < std::numeric_limits<std::int16_t>::min()) {
    return file_error::kOverflow;
  }
  value = static_cast<int>(number);
  return file_error::kNone;
}

// --- writing --------------------------------------------------------------------------------

int FileService::OpenForWriting(const std::string& name, OutputFile& file) {
  if (name.empty()) return file_error::kBadFileName;
  file.Discard();
  file.files_ = &files_;
  file.target_ = name;
  file.failure_ = file_error::kNone;
  if (const int error = files_.CreateTemporary(name, file.handle_, file.temporary_)) {
    file.failure_ = error;
    return error;
  }
  file.open_ = true;
  return file_error::kNone;
}

int FileService::Remove(const std::string& name) {
  if (name.empty()) return file_error::kBadFileName;
  return files_.Remove(name);
}

OutputFile::~OutputFile() { Discard(); }

// Closes and removes the temporary file; the target is not touched.
void OutputFile::Discard() {
  if (!open_) return;
  files_->Close(handle_);
  files_->Remove(temporary_);
  open_ = false;
}

int OutputFile::Fail(int error) {
  failure_ = error;
  Discard();
  return error;
}

int OutputFile::WriteText(std::string_view text) {
  if (!open_) return failure_ != file_error::kNone ? failure_ : file_error::kBadFileNameOrNumber;
  if (const int error = files_->Write(handle_, text)) return Fail(error);
  return file_error::kNone;
}

int OutputFile::WriteInteger(int value) {
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(value < 0 ? -static_cast<long>(value) : value);
  text += ' ';
  return WriteText(text);
}

int OutputFile::WriteLineEnd() { return WriteText(kLineEnd); }

int OutputFile::Close() {
  if (!open_) return failure_ != file_error::kNone ? failure_ : file_error::kBadFileNameOrNumber;
  if (const int error = files_->Flush(handle_)) return Fail(error);
  open_ = false;
  if (const int error = files_->Close(handle_)) {
    files_->Remove(temporary_);
    failure_ = error;
    return error;
  }
  if (const int error = files_->Rename(temporary_, target_)) {
    files_->Remove(temporary_);
    failure_ = error;
    return error;
  }
  return file_error::kNone;
}

}  // namespace crossword
