#include "platform/web/page_questions.h"

#include "platform/web/page_calls.h"

namespace crossword::web {

SaveFailureAnswer PageQuestions::SaveFailed(const std::string& /*path*/, int /*failure*/) {
  return SaveFailureAnswer::kQuitWithoutSaving;
}

void PageQuestions::ProgressUnreadable(const std::string& /*path*/, int /*failure*/) {}

bool PageQuestions::ReplaceUnreadable(const std::string& /*path*/) { return false; }

UnsavedLettersAnswer PageQuestions::UnsavedLettersFound(const std::string& /*path*/) {
  switch (page_ask_restore_unsaved()) {
    case 1: return UnsavedLettersAnswer::kRestore;
    case 0: return UnsavedLettersAnswer::kDiscard;
    default: return UnsavedLettersAnswer::kLeave;
  }
}

void PageQuestions::UnsavedLettersDamaged(const std::string& /*path*/, const std::string& aside) {
  page_tell_unsaved_damaged(aside.c_str());
}

void PageQuestions::UnsavedLettersDamagedKept(const std::string& /*path*/, int /*failure*/) {
  page_tell_unsaved_damaged("");
}

}  // namespace crossword::web
