// The window's own dialogs about the progress file: a save that failed, a saved game that is
// there but cannot be read, letters kept from a run that ended without asking. They are SDL message boxes over the
// game's window, or a desktop dialog program's where one is used; nothing of them is drawn into
// the game's picture. With speech each is said as it opens.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lifecycle/progress_questions.h"
#include "lifecycle/progress_watch.h"
#include "narration/narration.h"
#include "platform/posix/file_change_watch.h"
#include "platform/sdl/dialog_presenter.h"
#include "platform/sdl/dialog_repeat_key.h"
#include "platform/sdl/dialog_text.h"
#include "platform/sdl/sdl_message_box.h"

namespace crossword::sdl {

// `inTheWay` is what stands at the path in place of a plain file, as far as it is known.
// `keptIn` is the recovery copy that holds the letters when the player quits, empty when none
// does; `again` says that the dialog comes after a Try again that failed too.
DialogText SaveFailedDialog(const std::string& path, int failure, FileKind inTheWay = FileKind::kUnknown,
                            const std::string& keptIn = "", bool again = false);
DialogText UnreadableDialog(const std::string& path, int failure, FileKind inTheWay = FileKind::kUnknown);
DialogText ReplaceUnreadableDialog(const std::string& path);
// No lock can be had on the progress file, for `reason`: a second start is not kept out.
DialogText NotKeptOutDialog(const std::string& path, const std::string& reason);
DialogText UnsavedLettersFoundDialog(const std::string& path, const std::string& damagedAside = {});
DialogText UnsavedLettersDamagedDialog(const std::string& path, const std::string& aside);
DialogText UnsavedLettersDamagedKeptDialog(const std::string& path, int failure,
                                           FileKind inTheWay = FileKind::kUnknown);
DialogText UnsavedLettersNotKeptDialog(const std::string& path, int failure, FileKind inTheWay = FileKind::kUnknown);
DialogText AlreadyOpenDialog(const std::string& path);
DialogText ChangedUnderneathDialog(const ChangedFile& changed);

class ProgressDialogs : public ProgressQuestions {
 public:
  using ShowBox = SdlMessageBox::ShowBox;

  // `showPicture` brings the window up to date first, so that the dialog stands over what the
  // game has drawn so far. A SIGTERM or SIGHUP closes an open dialog, answered as its last
  // button. `showBox` is SDL's message box but in the tests.
  ProgressDialogs(SDL_Window* parent, std::function<void()> showPicture, ShowBox showBox = SDL_ShowMessageBox);

  // From now on the dialogs are `program`'s; SDL's box still shows one that it cannot put up.
  void UseProgram(std::unique_ptr<DialogPresenter> program) { program_ = std::move(program); }
  // From now on each dialog is said through `speech` as it opens, and again on the repeat key
  // while it is open, where there is one.
  void SpeakThrough(MessageSink* speech) { speech_ = speech; }

  SaveFailureAnswer SaveFailed(const std::string& path, int failure) override;
  void ProgressUnreadable(const std::string& path, int failure) override;
  bool ReplaceUnreadable(const std::string& path) override;
  UnsavedLettersAnswer UnsavedLettersFound(const std::string& path) override;
  UnsavedLettersAnswer DamagedUnsavedLettersFound(const std::string& path, const std::string& aside) override;
  void UnsavedLettersDamaged(const std::string& path, const std::string& aside) override;
  void UnsavedLettersDamagedKept(const std::string& path, int failure) override;
  void UnsavedLettersNotKept(const std::string& path, int failure) override;
  // A second start on `path`, whose game's window cannot be brought to the front.
  void AlreadyOpen(const std::string& path);
  // At the start, when no lock can be had on `path`, for `reason`.
  void NotKeptOut(const std::string& path, const std::string& reason);
  // At Y, when another program changed the progress file since this game loaded or saved it.
  // Keep both is the answer unless the player presses Replace it; a run that is ending saves
  // nothing.
  ChangedFileAnswer ChangedUnderneath(const ChangedFile& changed);

 private:
  // The index of the button pressed; none when the box cannot be shown, is closed without a
  // button, or the run is ending.
  std::optional<std::size_t> Show(const DialogText& text, SDL_MessageBoxFlags kind);
  // Restore or Discard, from the button pressed.
  static UnsavedLettersAnswer Answer(std::optional<std::size_t> pressed);

  // Says the dialog as `presenter` shows it, unless a screen reader reads it, and watches for
  // the repeat key while it is up.
  void Speak(const DialogText& text, const DialogPresenter& presenter, bool readByScreenReader);

  std::function<void()> showPicture_;
  SdlMessageBox box_;
  std::unique_ptr<DialogPresenter> program_;
  MessageSink* speech_ = nullptr;
  DialogRepeatKey repeatKey_;
  // Failed saves this run: each after the first follows a Try again.
  int failedSaves_ = 0;
};

}  // namespace crossword::sdl
