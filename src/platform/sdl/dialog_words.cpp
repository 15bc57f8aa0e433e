#include "platform/sdl/dialog_words.h"

#include <cctype>
#include <string_view>

namespace crossword::sdl {
namespace {

bool EndsSentence(const std::string& words) {
  return !words.empty() && (words.back() == '.' || words.back() == '?' || words.back() == '!' || words.back() == ':');
}

// A path on a line of its own as its file name alone: "/home/ann/ruzud7.sav" is "ruzud7.sav".
std::string FileNames(const std::string& message) {
  std::string out;
  std::size_t start = 0;
  while (start <= message.size()) {
    std::size_t end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    const std::string_view line(message.data() + start, end - start);
    const std::size_t slash = line.rfind('/');
    out += line.starts_with('/') && slash + 1 < line.size() ? line.substr(slash + 1) : line;
    if (end < message.size()) out += '\n';
    start = end + 1;
  }
  return out;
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

std::string DialogWords(const DialogText& text, const std::string& keyWords, const std::string& repeatKey,
                        Paths paths) {
  std::string words = "Dialog: " + text.title;
  if (!EndsSentence(words)) words += '.';
  words += " " + Spoken(paths == Paths::kWhole ? text.message : FileNames(text.message));
  words += text.buttons.size() == 1 ? " Button: " : " Buttons: ";
  for (std::size_t i = 0; i < text.buttons.size(); ++i) words += (i == 0 ? "" : ", ") + text.buttons[i];
  words += ". " + keyWords;
  if (!repeatKey.empty()) {
    words += " " + repeatKey + (paths == Paths::kWhole ? " says this again." : " says this again with the folders.");
  }
  return words;
}

}  // namespace crossword::sdl
