#include "platform/sdl/zenity_dialog.h"

#include <cctype>

namespace crossword::sdl {
namespace {

// zenity's exit status for a dialog closed by one of its extra buttons or without a button.
constexpr int kExtraButtonOrClosed = 1;

const char* IconName(SDL_MessageBoxFlags kind) {
  if ((kind & SDL_MESSAGEBOX_ERROR) != 0) return "dialog-error";
  if ((kind & SDL_MESSAGEBOX_WARNING) != 0) return "dialog-warning";
  return "dialog-information";
}

// The labels as zenity takes them: GTK makes the letter after an underscore the button's
// access key, Alt with that letter, and a doubled underscore stands for itself. zenity prints
// the label as it was given.
std::vector<std::string> ButtonLabels(const std::vector<std::string>& buttons) {
  const std::vector<std::size_t> keys = AccessKeys(buttons);
  std::vector<std::string> labels;
  labels.reserve(buttons.size());
  for (std::size_t b = 0; b < buttons.size(); ++b) {
    std::string label;
    for (std::size_t i = 0; i < buttons[b].size(); ++i) {
      if (i == keys[b]) label += '_';
      label += buttons[b][i];
      if (buttons[b][i] == '_') label += '_';
    }
    labels.push_back(label);
  }
  return labels;
}

}  // namespace

std::vector<std::size_t> AccessKeys(const std::vector<std::string>& buttons) {
  std::string taken;
  std::vector<std::size_t> keys;
  keys.reserve(buttons.size());
  for (const std::string& button : buttons) {
    std::size_t key = std::string::npos;
    for (std::size_t i = 0; i < button.size() && key == std::string::npos; ++i) {
      const auto letter = static_cast<char>(std::tolower(static_cast<unsigned char>(button[i])));
      if (std::isalpha(static_cast<unsigned char>(letter)) != 0 && taken.find(letter) == std::string::npos) {
        key = i;
        taken += letter;
      }
    }
    keys.push_back(key);
  }
  return keys;
}

std::vector<std::string> ZenityArguments(const DialogText& text, SDL_MessageBoxFlags kind, unsigned long attachTo) {
  std::vector<std::string> arguments{"--question",
                                     "--switch",
                                     "--title=" + text.title,
                                     "--text=" + text.message,
                                     "--no-markup",
                                     "--icon-name=" + std::string(IconName(kind)),
                                     "--modal"};
  if (attachTo != 0) arguments.push_back("--attach=" + std::to_string(attachTo));
  for (const std::string& label : ButtonLabels(text.buttons)) arguments.push_back("--extra-button=" + label);
  return arguments;
}

DialogResult ZenityAnswer(const DialogText& text, const ProgramOutcome& outcome) {
  if (!outcome.started || outcome.exitStatus != kExtraButtonOrClosed) return {};
  std::string label = outcome.output;
  if (!label.empty() && label.back() == '\n') label.pop_back();
  if (label.empty()) {
    // GTK that cannot reach the display ends zenity with the status of a closed dialog; only
    // its warning tells the two apart.
    if (outcome.errors.find("cannot open display") != std::string::npos) return {};
    return {true, std::nullopt};
  }
  const std::vector<std::string> labels = ButtonLabels(text.buttons);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (labels[i] == label) return {true, i};
  }
  // A label that is none of the buttons: no answer to read, as if not shown.
  return {};
}

DialogResult ZenityDialog::Present(const DialogText& text, SDL_MessageBoxFlags kind) {
  // GTK takes the keys through the XInput2 extension by default, and the X server then gives
  // them to no client asking for the core key events, such as the game for its repeat key.
  std::vector<std::string> settings{"GDK_CORE_DEVICE_EVENTS=1"};
  // Over a window on X11 (XWayland too) the dialog is on the same X server, where the game
  // can stand it over its window and hear the repeat key.
  if (attachTo_ != 0) settings.emplace_back("GDK_BACKEND=x11");
  return ZenityAnswer(text, RunDialogProgram(program_, ZenityArguments(text, kind, attachTo_), settings));
}

std::string ZenityDialog::KeyWords(const DialogText& text) const {
  if (text.buttons.empty()) return {};
  const std::string closed = "Escape closes it as " + text.buttons[ClosedAnswer(text)] + ".";
  if (text.buttons.size() == 1) return "Enter: " + text.buttons.front() + ". " + closed;
  std::string words;
  const std::vector<std::size_t> keys = AccessKeys(text.buttons);
  for (std::size_t b = 0; b < text.buttons.size(); ++b) {
    if (keys[b] == std::string::npos) continue;
    words += "Alt+";
    words += static_cast<char>(std::toupper(static_cast<unsigned char>(text.buttons[b][keys[b]])));
    words += ": " + text.buttons[b] + ". ";
  }
  return words + "Enter presses the button with the focus, at first " + text.buttons.front() +
         "; Tab moves the focus to the next button. " + closed;
}

}  // namespace crossword::sdl
