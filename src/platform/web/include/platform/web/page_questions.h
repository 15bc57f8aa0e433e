// The page's answers to the game's questions about its progress: the kept unsaved letters are
// offered beside the picture (Restore / Discard), and the game's flow waits for the answer as
// it waits for a key. A failed save and an unreadable stored game are told by the page's
// storage already: a failed save is given up (Export still has it), an unreadable stored game
// is kept.
#pragma once

#include <string>

#include "lifecycle/progress_questions.h"

namespace crossword::web {

class PageQuestions : public ProgressQuestions {
 public:
  SaveFailureAnswer SaveFailed(const std::string& path, int failure) override;
  void ProgressUnreadable(const std::string& path, int failure) override;
  bool ReplaceUnreadable(const std::string& path) override;
  UnsavedLettersAnswer UnsavedLettersFound(const std::string& path) override;
  void UnsavedLettersDamaged(const std::string& path, const std::string& aside) override;
  void UnsavedLettersDamagedKept(const std::string& path, int failure) override;
};

}  // namespace crossword::web
