#include "platform/sdl/progress_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "lifecycle/unsaved_letters.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sdl/dialog_children.h"
#include "platform/sdl/dialog_words.h"
#include "platform/sdl/exit_signals.h"
#include "platform/sdl/screen_reader.h"

namespace crossword::sdl {
namespace {

// The path as the player can find it: absolute, from the folder the game was started in.
std::string FullPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

bool SameWords(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The reason in plain words, and the system's own words for it when this thread's last file
// failure was that one and they say more; no numbers.
std::string ReasonWords(int failure, FileKind inTheWay) {
  std::string words(FailureReason(failure, inTheWay));
  const std::string system = PosixFileSystem::SystemWordsOf(failure);
  if (!system.empty() && !SameWords(system, words)) words += " (" + system + ")";
  return words;
}

// Whether the dialog is not to be shown, or ended unanswered: the run is ending, or what it
// asks about is gone.
bool Ending() { return TerminateSignalArrived() || DialogDismissed(); }

}  // namespace

DialogText SaveFailedDialog(const std::string& path, int failure, FileKind inTheWay, const std::string& keptIn,
                            bool again) {
  // What Quit without saving does to the letters, as it will be.
  const std::string quitting = keptIn.empty()
                                   ? "Try again once that is mended, or quit and lose this game's letters."
                                   : "Try again once that is mended. Quit without saving leaves this game's letters "
                                     "in\n" +
                                         FullPath(keptIn) + "\nand the next start offers them.";
  return {"Crossword: the game was not saved",
          std::string(again ? "Tried again: still not saved.\n" : "") + "The game could not be saved to\n" +
              FullPath(path) + "\nThe reason: " + ReasonWords(failure, inTheWay) + ".\n\n" + quitting,
          {"Try again", "Quit without saving"}};
}

DialogText UnreadableDialog(const std::string& path, int failure, FileKind inTheWay) {
  return {"Crossword: the saved game cannot be read",
          "A saved game is there but cannot be read:\n" + FullPath(path) +
              "\nThe reason: " + ReasonWords(failure, inTheWay) +
              ".\n\nThe board starts empty. The file is kept as it is:\nyou will be asked before a save replaces it.",
          {"OK"}};
}

DialogText ReplaceUnreadableDialog(const std::string& path) {
  return {"Crossword: replace the saved game?",
          "The saved game in\n" + FullPath(path) +
              "\ncould not be read at the start. Saving now replaces it with this game.",
          {"Replace it", "Keep the old file"}};
}

DialogText NotKeptOutDialog(const std::string& path, const std::string& reason) {
  return {"Crossword: a second game is not kept out",
          "No lock can be taken on the saved game in\n" + FullPath(path) + "\nThe reason: " + reason +
              ".\n\nThe game plays; a second start on this file would play beside it.",
          {"OK"}};
}

ProgressDialogs::ProgressDialogs(SDL_Window* parent, std::function<void()> showPicture, ShowBox showBox)
    : showPicture_(std::move(showPicture)), box_(parent, std::move(showBox)) {
  SetTerminateAction(EndOpenDialog);
}

DialogText UnsavedLettersFoundDialog(const std::string& path, const std::string& damagedAside) {
  const std::string where = damagedAside.empty() ? "They are in\n" + FullPath(path)
                                                 : "That file is damaged; it is kept as\n" + FullPath(damagedAside) +
                                                       "\nand its letters are restored as far as they can be read";
  return {"Crossword: restore the letters not saved?",
          "Letters typed after the last save were not saved when the game last ended; a copy kept them as "
          "they were typed.\n" +
              where + "\n\nRestored, they are on the board as they were; the next Y saves them.",
          {"Restore them", "Discard them"},
          // Neither answer may be a slip of the Esc key: one of them throws letters away.
          false,
          // A dialog closed without an answer throws nothing away.
          0};
}

DialogText UnsavedLettersDamagedDialog(const std::string& path, const std::string& aside) {
  return {"Crossword: the letters kept are damaged",
          "Letters typed after the last save were kept in\n" + FullPath(path) +
              "\nbut that file is damaged, with no letters to read. It is kept as\n" + FullPath(aside) +
              "\n\nThe saved game is as it was.",
          {"OK"}};
}

DialogText UnsavedLettersDamagedKeptDialog(const std::string& path, int failure, FileKind inTheWay) {
  return {"Crossword: the letters kept are damaged",
          "Letters typed after the last save were kept in\n" + FullPath(path) +
              "\nbut that file is damaged, and it could not be moved aside.\nThe reason: " +
              ReasonWords(failure, inTheWay) + ".\n\nThe saved game is as it was.",
          {"OK"}};
}

DialogText UnsavedLettersNotKeptDialog(const std::string& path, int failure, FileKind inTheWay) {
  return {"Crossword: the letters typed are not kept",
          "Letters typed since the last save are not kept against an unasked end: " + ReasonWords(failure, inTheWay) +
              ".\nThey would be kept in\n" + FullPath(path) +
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
              ",\nafter this game loaded or last saved it.\n\nKeep both: " + changed.what + " is kept as\n" +
              FullPath(changed.aside) +
              "\nand this game is saved in its place.\nReplace it: this game is saved over the other, whose letters "
              "are lost.",
          {"Keep both", "Replace it"},
          // Esc must not be the answer that throws the other game's letters away, and a dialog
          // closed without an answer keeps both.
          false,
          0};
}

void ProgressDialogs::Speak(const DialogText& text, const DialogPresenter& presenter, bool readByScreenReader) {
  repeatKey_.Stop();
  if (speech_ == nullptr) return;
  const std::string key = DialogRepeatKey::KeyName();
  // A dialog is a question the player must answer. Its files are named without their folders;
  // the repeat key says them whole. A dialog the screen reader reads is not read over it by a
  // second voice: only the repeat key says it.
  if (!readByScreenReader) speech_->Say(DialogWords(text, presenter.KeyWords(text), key), Urgency::kAssertive);
  if (key.empty()) return;
  const std::string whole = DialogWords(text, presenter.KeyWords(text), key, Paths::kWhole);
  repeatKey_.Start(text.title, [this, whole] { speech_->Say(whole, Urgency::kAssertive); });
}

std::optional<std::size_t> ProgressDialogs::Show(const DialogText& text, SDL_MessageBoxFlags kind) {
  if (Ending()) return std::nullopt;
  if (showPicture_) showPicture_();
  if (!DialogOpening(Ending, text.title)) return std::nullopt;
  DialogResult result;
  if (program_) {
    // A program's dialog is one a screen reader reads; SDL's box is not.
    Speak(text, *program_, ScreenReaderRunning());
    result = program_->Present(text, kind);
    if (!result.shown && !Ending()) {
      std::fprintf(stderr, "crossword: %s cannot show the dialog; SDL's message box shows it and the next ones\n",
                   program_->Name());
      program_.reset();
    }
  }
  if (!result.shown && !Ending()) {
    Speak(text, box_, false);
    result = box_.Present(text, kind);
  }
  repeatKey_.Stop();
  DialogClosed();
  if (Ending()) return std::nullopt;
  if (!result.shown) std::fprintf(stderr, "crossword: cannot show a dialog: %s\n", SDL_GetError());
  // The keys go back to the game's window, which the dialog took them from.
  if (box_.Parent() != nullptr) SDL_RaiseWindow(box_.Parent());
  return result.pressed;
}

// Without a button pressed the answer is the last button's, which writes nothing.
SaveFailureAnswer ProgressDialogs::SaveFailed(const std::string& path, int failure) {
  // The recovery copy, brought up to date as the Save question came, holds the letters then.
  const std::string copy = path + kRecoverySuffix;
  std::error_code ec;
  const bool kept = std::filesystem::is_regular_file(copy, ec);
  const bool again = failedSaves_++ > 0;
  return Show(SaveFailedDialog(path, failure, PosixFileSystem::KindOf(path), kept ? copy : "", again),
              SDL_MESSAGEBOX_ERROR) == 0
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
  return Answer(Show(UnsavedLettersFoundDialog(path), SDL_MESSAGEBOX_INFORMATION));
}

UnsavedLettersAnswer ProgressDialogs::Answer(std::optional<std::size_t> pressed) {
  if (pressed) return *pressed == 0 ? UnsavedLettersAnswer::kRestore : UnsavedLettersAnswer::kDiscard;
  // A run that is ending leaves the copy for the next start. A box closed without an answer, or
  // one that cannot be shown, throws nothing away: the letters are restored, unsaved.
  return TerminateSignalArrived() ? UnsavedLettersAnswer::kLeave : UnsavedLettersAnswer::kRestore;
}

UnsavedLettersAnswer ProgressDialogs::DamagedUnsavedLettersFound(const std::string& path, const std::string& aside) {
  return Answer(Show(UnsavedLettersFoundDialog(path, aside), SDL_MESSAGEBOX_INFORMATION));
}

void ProgressDialogs::UnsavedLettersDamaged(const std::string& path, const std::string& aside) {
  Show(UnsavedLettersDamagedDialog(path, aside), SDL_MESSAGEBOX_WARNING);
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

void ProgressDialogs::NotKeptOut(const std::string& path, const std::string& reason) {
  Show(NotKeptOutDialog(path, reason), SDL_MESSAGEBOX_WARNING);
}

}  // namespace crossword::sdl
