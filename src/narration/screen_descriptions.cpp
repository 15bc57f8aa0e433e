// The words of the screens that do not change, and the help: the title page, the two
// questions, the farewell, the keys, and the texts beside the grid.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "data/board_texts.h"
#include "data/lifecycle_texts.h"
#include "data/narration_texts.h"
#include "data/publisher_texts.h"
#include "data/signature.h"
#include "narration/descriptions.h"
#include "narration/word_phrases.h"

namespace crossword {

using namespace phrases;

namespace {

// The notice panel's rows 16 and 17 are the publisher's, lines 9 and 10 of its table.
constexpr std::size_t kNoticePublisherFirstLine = 9;

// Lines read one after the other, blank ones left out.
template <typename Lines>
void AppendLines(std::string& out, std::string_view separator, const Lines& lines) {
  for (const std::string_view line : lines) {
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    if (!out.empty()) out += separator;
    AppendCollapsed(out, line);
  }
}

std::string TitleText() {
  std::string out(data::kTitleLettering);
  out += '.';
  // How it is left comes early: the rest of the page is for who wants to hear it.
  for (const std::string_view line : {data::kTitleVolume.text, data::kTitleDate.text}) {
    out += ' ';
    AppendSpoken(out, line);
    out += '.';
  }
  AppendSentence(out, data::kTitleAnswer);
  AppendSentence(out, data::kHelpHint);
  for (const std::string_view line : {data::kTitlePublication.text, data::TitleOwnershipLine}) {
    out += ' ';
    AppendSpoken(out, line);
    out += '.';
  }
  for (const data::TitleLine& line : data::TitleFreewareLines) AppendSentence(out, line.text);
  AppendSentence(out, data::TitleReproductionNotice);
  return out;
}

// The prompt's lines as one question, then how it is answered.
template <std::size_t N>
std::string PromptText(const std::array<std::string_view, N>& lines, std::string_view answer) {
  std::string out;
  // The last line with text is the answer keys ("C/R"), said in words instead.
  const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                 [](std::string_view line) { return line.find_first_not_of(' ') != line.npos; });
  AppendLines(out, " ", std::span(lines.begin(), last.base() - 1));
  if (out.back() != '?') out += '?';
  AppendSentence(out, answer);
  return out;
}

// "The DAVENFOLD Crossword. Published Every Monday by Brindlemoor Press, 14 Thimblewood
// Lane, ... Your Comments Are Welcome."
std::string FarewellText() {
  std::string out;
  AppendCollapsed(out, data::FarewellTitleLines[0]);
  out += ". ";
  std::string publisher;
  AppendLines(publisher, " ", std::span(data::FarewellTitleLines).subspan(1));
  AppendLines(publisher, " ", std::span(data::FarewellPublisherLines).first(1));
  AppendLines(publisher, ", ", std::span(data::FarewellPublisherLines).subspan(1));
  out += publisher;
  out += ". ";
  AppendCollapsed(out, data::kFarewellComments.text);
  out += '.';
  return out;
}

// The notice panel's lines in their order, the publisher's two among them.
std::string NoticeText() {
  std::string out;
  for (std::size_t i = 0; i < data::NoticeLines.size(); ++i) {
    const std::size_t publisherLine = i - kNoticePublisherFirstLine;  // wraps round below the first
    const bool ofPublisher = publisherLine < data::NoticePublisherLines.size();
    const std::string_view line = ofPublisher ? data::NoticePublisherLines[publisherLine] : data::NoticeLines[i];
    AppendLines(out, " ", std::array{line});
  }
  out += '.';
  return out;
}

// The signature drawn up the side of the grid: a framed C, then its text.
std::string SignatureText() {
  std::string out(data::kCopyrightSign);
  out += ' ';
  for (const data::SignatureGlyph& glyph : data::SignatureText) out += glyph.character;
  return out;
}

}  // namespace

std::string DescribeBoardHelp(const BoardState& board) {
  std::string out;
  AppendNumber(out, FilledCells(board));
  out += " of ";
  AppendNumber(out, kCellCount);
  out += " cells filled.";
  AppendSentence(out, DescribeKeys(Screen::kBoard));
  return out;
}

std::string DescribeBesideTheGrid() {
  std::string out(data::kBesideTheGrid);
  AppendSentence(out, data::kTitleLettering);
  out += '.';
  for (const data::TextAt& line : data::HeaderTitleLines) {
    out += ' ';
    AppendSpoken(out, line.text);
    out += '.';
  }
  AppendSentence(out, SignatureText());
  AppendSentence(out, NoticeText());
  return out;
}

std::string DescribeFixedScreen(Screen screen) {
  switch (screen) {
    case Screen::kTitle: return TitleText();
    case Screen::kContinueOrRenew: return PromptText(data::ContinueOrRenewPrompt, data::kContinueOrRenewAnswer);
    case Screen::kSave: return PromptText(data::SavePrompt, data::kSaveAnswer);
    case Screen::kSolution:
      return std::string(data::kSolutionShown) + " " + std::string(data::kSolutionAnswer) + " " +
             std::string(data::kSolutionKeys);
    case Screen::kFarewell: return FarewellText();
    case Screen::kBoard: break;
  }
  return {};
}

std::string_view ScreenAnswer(Screen screen) {
  switch (screen) {
    case Screen::kTitle: return data::kTitleAnswer;
    case Screen::kBoard: return data::kBoardAnswer;
    case Screen::kContinueOrRenew: return data::kContinueOrRenewAnswer;
    case Screen::kSave: return data::kSaveKeys;
    case Screen::kSolution: return data::kSolutionAnswer;
    case Screen::kFarewell: return data::kWindowFarewellClosing;
  }
  return {};
}

std::string DescribeKeys(Screen screen) {
  std::string out;
  if (screen == Screen::kBoard) out = data::kGameKeys;
  AppendSentence(out, data::kSpeechKeys);
  return out;
}

}  // namespace crossword
