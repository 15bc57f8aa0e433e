#include "lifecycle/progress_questions.h"

#include "machine/file_system.h"

namespace crossword {

namespace {

std::string_view InTheWay(FileKind kind) {
  switch (kind) {
    case FileKind::kFolder: return "a folder is in the way";
    case FileKind::kNamedPipe: return "a named pipe (FIFO) is in the way";
    case FileKind::kDevice: return "a device is in the way";
    case FileKind::kSocket: return "a socket is in the way";
    case FileKind::kLinkToNothing: return "it is a symbolic link to a file that does not exist";
    case FileKind::kLinkLoop: return "it is a symbolic link that leads round in a loop";
    case FileKind::kUnknown:
    case FileKind::kOnReadOnlyFileSystem: break;
  }
  return "something other than a plain file is in the way";
}

}  // namespace

std::string_view FailureReason(int failure, FileKind inTheWay) {
  switch (failure) {
    case file_error::kDiskFull: return "the disk is full";
    case file_error::kPermissionDenied:
      return inTheWay == FileKind::kOnReadOnlyFileSystem ? "a read-only file system" : "permission denied";
    case file_error::kDeviceIo: return "an input/output error of the disk";
    case file_error::kPathNotFound: return "the folder does not exist";
    case file_error::kTooManyFiles: return "too many open files";
    case file_error::kBadFileName: return "the file name cannot be used";
    case file_error::kFileNotFound: return "the file or its folder does not exist";
    // What the file systems report as a path/file access error is, in practice, something
    // other than a plain file at the file's name.
    case file_error::kPathFileAccess: return InTheWay(inTheWay);
    default: return "the file cannot be used";
  }
}

std::string FailureInWords(int failure, FileKind inTheWay, const std::string& systemReason) {
  std::string words(FailureReason(failure, inTheWay));
  if (!systemReason.empty()) words += " (" + systemReason + ")";
  return words;
}

bool MeansUnreadable(int failure) {
  switch (failure) {
    case file_error::kNone:
    case file_error::kFileNotFound:
    case file_error::kPathNotFound:
    case file_error::kBadFileName:
    case file_error::kBadFileNameOrNumber: return false;
    default: return true;
  }
}

}  // namespace crossword
