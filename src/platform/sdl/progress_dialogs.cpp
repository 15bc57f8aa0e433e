#include "platform/sdl/progress_dialogs.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/posix/posix_file_system.h"
#include "platform/sdl/dialog_children.h"
#include "platform/sdl/dialog_words.h"
#include "platform/sdl/exit_signals.h"

namespace crossword::sdl {
namespace {

// The path as the player can find it: absolute, from the folder the game was started in.
std::string FullPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

}  // namespace

DialogText SaveFailedDialog(const std::string& path, int failure, FileKind inTheWay) {
  return {"Crossword: the game was not saved",
          "The game could not be saved to\n" + FullPath(path) +
              "\nThe reason: " + std::string(FailureReason(failure, inTheWay)) +
              ".\n\nTry again once that is mended, or quit and lose this game's letters.",
          {"Try again", "Quit without saving"}};
}

DialogText UnreadableDialog(const std::string& path, int failure, FileKind inTheWay) {
  return {"Crossword: the saved game cannot be read",
          "A saved game is there but cannot be read:\n" + FullPath(path) +
              "\nThe reason: " + std::string(FailureReason(failure, inTheWay)) +
              ".\n\nThe board starts empty. The file is kept as it is:\nyou will be asked before a save replaces it.",
          {"OK"}};
}

DialogText ReplaceUnreadableDialog(const std::string& path) {
  return {"Crossword: replace the saved game?",
          "The saved game in\n" + FullPath(path) +
              "\ncould not be read at the start. Saving now replaces it with this game.",
          {"Replace it", "Keep the old file"}};
}

ProgressDialogs::ProgressDialogs(SDL_Window* parent, std::function<void()> showPicture, ShowBox showBox)
    : showPicture_(std::move(showPicture)), box_(parent, std::move(showBox)) {
  SetTerminateAction(EndOpenDialog);
}

DialogText UnsavedLettersFoundDialog(const std::string& path) {
  return {"Crossword: restore the letters not saved?",
          "Letters typed after the last save were kept when the game ended without asking.\nThey are in\n" +
              FullPath(path) + "\n\nRestored, they are on the board as they were; the next Y saves them.",
          {"Restore them", "Discard them"},
          // Neither answer may be a slip of the Esc key: one of them throws letters away.
          false,
          // A dialog closed without an answer throws nothing away.
          0};
}

DialogText UnsavedLettersDamagedDialog(const std::string& path) {
  return {"Crossword: the letters kept are damaged",
          "Letters typed after the last save were kept in\n" + FullPath(path) +
              "\nbut that file is damaged and has been removed.\n\nThe saved game is as it was.",
          {"OK"}};
}

DialogText UnsavedLettersDamagedKeptDialog(const std::string& path, int failure, FileKind inTheWay) {
  return {"Crossword: the letters kept are damaged",
          "Letters typed after the last save were kept in\n" + FullPath(path) +
              "\nbut that file is damaged, and it could not be removed.\nThe reason: " +
              std::string(FailureReason(failure, inTheWay)) + ".\n\nThe saved game is as it was.",
          {"OK"}};
}

DialogText UnsavedLettersNotKeptDialog(const std::string& path, int failure, FileKind inTheWay) {
  return {"Crossword: the letters typed are not kept",
          "Letters typed since the last save are not kept against an unasked end: " +
              std::string(FailureReason(failure, inTheWay)) + ".\nThey would be kept in\n" + FullPath(path) +
              "\n\nThe game plays on; Y at the end saves them as always.",
          {"OK"}};
}

DialogText AlreadyOpenDialog(const std::string& path) {
  return {"Crossword: the game is already open",
          "The game is already open in another window, on the saved game in\n" + FullPath(path) +
              "\n\nNo second game is started: switch to that window to play on.",
          {"OK"}};
}

DialogText ChangedUnderneathDialog(const ChangedFile& changed) {
  return {"Crossword: the saved game was changed",
          "The saved game in\n" + FullPath(changed.path) + "\nwas changed by another program on " + changed.changedAt +
              ",\nafter this game loaded or last saved it.\n\nKeep both: the other game is kept as\n" +
              FullPath(changed.aside) +
              "\nand this game is saved in its place.\nReplace it: this game is saved over the other, whose letters "
              "are lost.",
          {"Keep both", "Replace it"},
          // Esc must not be the answer that throws the other game's letters away, and a dialog
          // closed without an answer keeps both.
          false,
          0};
}

void ProgressDialogs::Speak(const DialogText& text, const DialogPresenter& presenter) {
  repeatKey_.Stop();
  if (speech_ == nullptr) return;
  const std::string key = DialogRepeatKey::KeyName();
  const std::string words = DialogWords(text, presenter.KeyWords(text), key);
  // A dialog is a question the player must answer.
  speech_->Say(words, Urgency::kAssertive);
  if (!key.empty()) repeatKey_.Start(text.title, [this, words] { speech_->Say(words, Urgency::kAssertive); });
}

std::optional<std::size_t> ProgressDialogs::Show(const DialogText& text, SDL_MessageBoxFlags kind) {
  if (TerminateSignalArrived()) return std::nullopt;
  if (showPicture_) showPicture_();
  if (!DialogOpening(TerminateSignalArrived, text.title)) return std::nullopt;
  DialogResult result;
  if (program_) {
    Speak(text, *program_);
    result = program_->Present(text, kind);
    if (!result.shown && !TerminateSignalArrived()) {
      std::fprintf(stderr, "crossword: %s cannot show the dialog; SDL's message box shows it and the next ones\n",
                   program_->Name());
      program_.reset();
    }
  }
  if (!result.shown && !TerminateSignalArrived()) {
    Speak(text, box_);
    result = box_.Present(text, kind);
  }
  repeatKey_.Stop();
  DialogClosed();
  if (TerminateSignalArrived()) return std::nullopt;
  if (!result.shown) std::fprintf(stderr, "crossword: cannot show a dialog: %s\n", SDL_GetError());
  // The keys go back to the game's window, which the dialog took them from.
  if (box_.Parent() != nullptr) SDL_RaiseWindow(box_.Parent());
  return result.pressed;
}

// Without a button pressed the answer is the last button's, which writes nothing.
SaveFailureAnswer ProgressDialogs::SaveFailed(const std::string& path, int failure) {
  return Show(SaveFailedDialog(path, failure, PosixFileSystem::KindOf(path)), SDL_MESSAGEBOX_ERROR) == 0
             ? SaveFailureAnswer::kTryAgain
             : SaveFailureAnswer::kQuitWithoutSaving;
}

void ProgressDialogs::ProgressUnreadable(const std::string& path, int failure) {
  Show(UnreadableDialog(path, failure, PosixFileSystem::KindOf(path)), SDL_MESSAGEBOX_WARNING);
}

bool ProgressDialogs::ReplaceUnreadable(const std::string& path) {
  return Show(ReplaceUnreadableDialog(path), SDL_MESSAGEBOX_WARNING) == 0;
}

UnsavedLettersAnswer ProgressDialogs::UnsavedLettersFound(const std::string& path) {
  const std::optional<std::size_t> pressed = Show(UnsavedLettersFoundDialog(path), SDL_MESSAGEBOX_INFORMATION);
  if (pressed) return *pressed == 0 ? UnsavedLettersAnswer::kRestore : UnsavedLettersAnswer::kDiscard;
  // A run that is ending leaves the copy for the next start. A box closed without an answer, or
  // one that cannot be shown, throws nothing away: the letters are restored, unsaved.
  return TerminateSignalArrived() ? UnsavedLettersAnswer::kLeave : UnsavedLettersAnswer::kRestore;
}

void ProgressDialogs::UnsavedLettersDamaged(const std::string& path) {
  Show(UnsavedLettersDamagedDialog(path), SDL_MESSAGEBOX_WARNING);
}

void ProgressDialogs::UnsavedLettersDamagedKept(const std::string& path, int failure) {
  Show(UnsavedLettersDamagedKeptDialog(path, failure, PosixFileSystem::KindOf(path)), SDL_MESSAGEBOX_WARNING);
}

void ProgressDialogs::UnsavedLettersNotKept(const std::string& path, int failure) {
  Show(UnsavedLettersNotKeptDialog(path, failure, PosixFileSystem::KindOf(path)), SDL_MESSAGEBOX_WARNING);
}

ChangedFileAnswer ProgressDialogs::ChangedUnderneath(const ChangedFile& changed) {
  const std::optional<std::size_t> pressed = Show(ChangedUnderneathDialog(changed), SDL_MESSAGEBOX_WARNING);
  if (pressed == 1) return ChangedFileAnswer::kReplace;
  return TerminateSignalArrived() ? ChangedFileAnswer::kLeave : ChangedFileAnswer::kKeepBoth;
}

void ProgressDialogs::AlreadyOpen(const std::string& path) {
  Show(AlreadyOpenDialog(path), SDL_MESSAGEBOX_INFORMATION);
}

}  // namespace crossword::sdl
