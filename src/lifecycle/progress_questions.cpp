#include "lifecycle/progress_questions.h"

#include "display/file_system.h"

namespace crossword {

std::string_view FailureReason(int failure) {
  switch (failure) {
    case file_error::kDiskFull: return "the disk is full";
    case file_error::kPermissionDenied: return "permission denied";
    case file_error::kDeviceIo: return "an input/output error of the disk";
    case file_error::kPathNotFound: return "the folder does not exist";
    case file_error::kTooManyFiles: return "too many open files";
    case file_error::kBadFileName: return "the file name cannot be used";
    case file_error::kFileNotFound: return "the file or its folder does not exist";
    // What the file systems report as a path/file access error is, in practice, something
    // other than a plain file at the file's name.
    case file_error::kPathFileAccess: return "a folder is in the way";
    default: return "the file cannot be used";
  }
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
