#include "board/notice_panel.h"

#include <string>

#include "data/board_texts.h"
#include "data/publisher_texts.h"

namespace crossword {
namespace {

constexpr Point kOuterFrom = At(352, 15), kOuterTo = At(630, 328);
constexpr Point kInnerFrom = At(353, 16), kInnerTo = At(629, 327);
constexpr Point kFieldSeed = At(360, 20);
constexpr Point kFinalPoint = At(500, 10);

constexpr int kShadeFirstRow = 6, kShadeLastRow = 21, kShadeColumn = 46, kShadeWidth = 32;
constexpr char kDenseShade = '\xB2';

constexpr int kPublisherNameRow = 16;

}  // namespace

void DrawNoticePanel(Game& game) {
  Display& d = game.display;
  d.DrawBox(kOuterFrom, kOuterTo, kRed);
  d.DrawBox(kInnerFrom, kInnerTo, kRed);
  // Whatever a prompt left inside lies under the shade block and the notice lines, whose
  // opaque cells cover it below.
  d.FloodFill(kFieldSeed, kGreen, kRed);

  d.SetColour(kGreen);
  const std::string shade(kShadeWidth, kDenseShade);
  for (int row = kShadeFirstRow; row <= kShadeLastRow; ++row) {
    d.SetTextPosition(row, kShadeColumn);
    d.WriteText(shade, false);
  }

  d.SetColour(kYellow);
  for (int i = 0; i < static_cast<int>(data::NoticeLines.size()); ++i) {
    const int row = data::kNoticeFirstRow + i;
    std::string_view line = data::NoticeLines[i];
    if (row == kPublisherNameRow || row == kPublisherNameRow + 1) {
      line = data::NoticePublisherLines[row - kPublisherNameRow];
    }
    d.SetTextPosition(row, data::kNoticeColumn);
    d.WriteText(line, false);
  }
  d.Plot(kFinalPoint);
}

}  // namespace crossword
