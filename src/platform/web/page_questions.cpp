#include "platform/web/page_questions.h"

#include <emscripten/emscripten.h>

// The page's side, in page.js (C functions: outside any namespace).

// Shows the Restore / Discard question beside the picture and suspends the game until it is
// answered: 1 for Restore, 0 for Discard, -1 when the question was closed unanswered (another
// tab took the game over).
EM_ASYNC_JS(int, AskRestoreUnsaved, (), { return await Module.crosswordAskRestoreUnsaved(); });

EM_JS(void, TellUnsavedDamaged, (), { Module.crosswordTellUnsavedDamaged(); });

namespace crossword::web {

SaveFailureAnswer PageQuestions::SaveFailed(const std::string& /*path*/, int /*failure*/) {
  return SaveFailureAnswer::kQuitWithoutSaving;
}

void PageQuestions::ProgressUnreadable(const std::string& /*path*/, int /*failure*/) {}

bool PageQuestions::ReplaceUnreadable(const std::string& /*path*/) { return false; }

UnsavedLettersAnswer PageQuestions::UnsavedLettersFound(const std::string& /*path*/) {
  switch (AskRestoreUnsaved()) {
    case 1: return UnsavedLettersAnswer::kRestore;
    case 0: return UnsavedLettersAnswer::kDiscard;
    default: return UnsavedLettersAnswer::kLeave;
  }
}

void PageQuestions::UnsavedLettersDamaged(const std::string& /*path*/) { TellUnsavedDamaged(); }

}  // namespace crossword::web
