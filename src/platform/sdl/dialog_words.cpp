#include "platform/sdl/dialog_words.h"

#include <cctype>

namespace crossword::sdl {
namespace {

bool EndsSentence(const std::string& words) {
  return !words.empty() && (words.back() == '.' || words.back() == '?' || words.back() == '!' || words.back() == ':');
}

// The dialog's lines as running speech. A line break before a capital letter, or a blank line,
// ends a sentence: the path on a line of its own is followed by a pause, not run into the
// next words.
std::string Spoken(const std::string& message) {
  std::string words;
  bool broken = false;
  bool blankLine = false;
  for (const char c : message) {
    if (c == '\n') {
      blankLine = broken;
      broken = true;
      continue;
    }
    if (broken && !words.empty()) {
      if ((blankLine || std::isupper(static_cast<unsigned char>(c)) != 0) && !EndsSentence(words)) words += '.';
      words += ' ';
    }
    broken = blankLine = false;
    words += c;
  }
  if (!EndsSentence(words)) words += '.';
  return words;
}

}  // namespace

std::string DialogWords(const DialogText& text, const std::string& keyWords, const std::string& repeatKey) {
  std::string words = "Dialog: " + text.title;
  if (!EndsSentence(words)) words += '.';
  words += " " + Spoken(text.message);
  words += text.buttons.size() == 1 ? " Button: " : " Buttons: ";
  for (std::size_t i = 0; i < text.buttons.size(); ++i) words += (i == 0 ? "" : ", ") + text.buttons[i];
  words += ". " + keyWords;
  if (!repeatKey.empty()) words += " " + repeatKey + " says this again.";
  return words;
}

}  // namespace crossword::sdl
