// The window's own dialogs about the progress file: a save that failed, a saved game that is
// there but cannot be read, letters kept from a run that ended without asking. They are SDL message boxes over the
// game's window; nothing of them is drawn into the game's picture.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lifecycle/progress_questions.h"

namespace crossword::sdl {

// What a dialog shows; the first button is the one Enter presses, the last the one Esc does
// unless `escapePressesLast` is false.
struct DialogText {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  bool escapePressesLast = true;
};

// `inTheWay` is what stands at the path in place of a plain file, as far as it is known.
DialogText SaveFailedDialog(const std::string& path, int failure, FileKind inTheWay = FileKind::kUnknown);
DialogText UnreadableDialog(const std::string& path, int failure, FileKind inTheWay = FileKind::kUnknown);
DialogText ReplaceUnreadableDialog(const std::string& path);
DialogText UnsavedLettersFoundDialog(const std::string& path);
DialogText UnsavedLettersDamagedDialog(const std::string& path);

class ProgressDialogs : public ProgressQuestions {
 public:
  // Shows a message box and waits for its answer, as SDL_ShowMessageBox does.
  using ShowBox = std::function<int(const SDL_MessageBoxData*, int*)>;

  // `showPicture` brings the window up to date first, so that the dialog stands over what the
  // game has drawn so far. A SIGTERM or SIGHUP closes an open dialog, answered as its last
  // button. `showBox` is SDL's message box but in the tests.
  ProgressDialogs(SDL_Window* parent, std::function<void()> showPicture, ShowBox showBox = SDL_ShowMessageBox);

  SaveFailureAnswer SaveFailed(const std::string& path, int failure) override;
  void ProgressUnreadable(const std::string& path, int failure) override;
  bool ReplaceUnreadable(const std::string& path) override;
  UnsavedLettersAnswer UnsavedLettersFound(const std::string& path) override;
  void UnsavedLettersDamaged(const std::string& path) override;

 private:
  // The index of the button pressed; none when the box cannot be shown, is closed without a
  // button, or the run is ending.
  std::optional<std::size_t> Show(const DialogText& text, SDL_MessageBoxFlags kind);

  SDL_Window* parent_;
  std::function<void()> showPicture_;
  ShowBox showBox_;
};

}  // namespace crossword::sdl
