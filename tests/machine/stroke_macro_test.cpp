/*
 * Checks the stroke macro language by running macros on a Display and comparing the painted
 * pixels, the final pen position and the state that outlives a macro. Most tests put the pen at a
 * known point with PenAt, draw, and compare with pixels built by Stroke or with offsets in a case
 * table. Colour, scale, turn and the fractional carries live in the Display, so a later macro
 * starts from what an earlier one left. Malformed macros go through both the parser and
 * DrawStrokeMacro, which must report them as a ProgrammingError.
 */
#include "machine/stroke_macro.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "machine/display.h"
#include "machine/programming_error.h"
#include "support/display_fixture.h"

namespace crossword {
namespace {

using testing::PixelSet;
using testing::PixelsOfColour;

// A black screen with the pen at (x, y).
Display PenAt(int x, int y) {
  Display d;
  d.SetGraphicsMode();
  // Plotting is what places the pen. Black on a black screen leaves no visible mark, so the colour
  // sets compared later hold just the macro's own pixels.
  d.Plot(At(static_cast<float>(x), static_cast<float>(y)), kBlack);
  return d;
}

// Adds the pixels of a line, both ends included, to a copy of the set. The line must be
// horizontal, vertical or at exactly 45 degrees: x and y step together by -1, 0 or 1, and with
// other end points the loop would pass (x2, y2) and never stop. Equal end points add one pixel.
PixelSet Stroke(PixelSet set, int x1, int y1, int x2, int y2) {
  const int dx = (x2 > x1) - (x2 < x1);
  const int dy = (y2 > y1) - (y2 < y1);
  for (int x = x1, y = y1;; x += dx, y += dy) {
    set.insert({x, y});
    if (x == x2 && y == y2) break;
  }
  return set;
}

// From (62,81), bu5 moves blind to (62,76), e1 draws to (63,75) and d6 down to (63,81). Then nl1
// paints (62,81) and returns, r1 paints (64,81), and br2 moves blind to (66,81). The stem has 7
// pixels and the three single ones make 10.
TEST(StrokeMacroTest, DigitOneWorkedExample) {
  Display d = PenAt(62, 81);
  d.DrawStrokeMacro("c4bu5e1d6nl1r1br2");
  PixelSet expected{{62, 76}, {63, 75}, {62, 81}, {64, 81}};
  expected = Stroke(expected, 63, 75, 63, 81);
  EXPECT_EQ(PixelsOfColour(d, kRed), expected);
  EXPECT_EQ(expected.size(), 10U);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{66, 81}));
}

TEST(StrokeMacroTest, LetterAWorkedExample) {
  Display d = PenAt(70, 88);
  d.DrawStrokeMacro("c1br2u5nr8u3e4f4d8");
  PixelSet expected;
  // The first leg joins u5 and u3 into one line, since nr8 between them draws the crossbar and
  // returns to (72,83).
  expected = Stroke(expected, 72, 88, 72, 80);
  expected = Stroke(expected, 72, 83, 80, 83);
  expected = Stroke(expected, 72, 80, 76, 76);
  expected = Stroke(expected, 76, 76, 80, 80);
  expected = Stroke(expected, 80, 80, 80, 88);
  EXPECT_EQ(PixelsOfColour(d, kBlue), expected);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{80, 88}));
  EXPECT_EQ(d.Pixel(70, 88), kBlack);  // a macro that starts blind leaves its start pixel alone
}

// A macro and the pen offset in pixels that it should cause from its start. y grows downwards, so
// a move up has a negative dy.
struct MoveCase {
  const char* macro;
  int dx, dy;
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.macro; }

class ScaledMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ScaledMoveTest, MovesThePenByTheScaledCount) {
  Display d = PenAt(300, 300);
  d.DrawStrokeMacro(GetParam().macro);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{300 + GetParam().dx, 300 + GetParam().dy})) << GetParam().macro;
}

// The scale counts quarters of a pixel per unit, and the rest is cut towards zero: s6r3 is 3 * 6 /
// 4 = 4.5, which moves 4, and s6l9 is -13.5, which moves -13. A negative count reverses the
// direction, so s6u-3 goes down 4. A letter without a count moves one unit.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledMoveTest,
                         ::testing::Values(MoveCase{"s6u20", 0, -30}, MoveCase{"s6r3", 4, 0}, MoveCase{"s6e1", 1, -1},
                                           MoveCase{"s6r2", 3, 0}, MoveCase{"s6r4", 6, 0}, MoveCase{"s6l9", -13, 0},
                                           MoveCase{"s6g3", -4, 4}, MoveCase{"s8u3", 0, -6}, MoveCase{"s12r3", 9, 0},
                                           MoveCase{"s20d9", 0, 45}, MoveCase{"s4r7", 7, 0}, MoveCase{"s6u-3", 0, 4},
                                           MoveCase{"s6h1", -1, -1}, MoveCase{"bu", 0, -1}, MoveCase{"bfbf", 2, 2}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.macro)) {
                             // GoogleTest accepts just letters, digits and underscores in a case
                             // name, so s6u-3 becomes s6u_3. Names must stay unique after this.
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

class TurnedMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TurnedMoveTest, QuarterTurnClockwise) {
  Display d = PenAt(300, 300);
  // The trailing b joins the case's own letter, so u5 runs as the blind move bu5 after the turn.
  d.DrawStrokeMacro(std::string("ta-90 b") + GetParam().macro);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{300 + GetParam().dx, 300 + GetParam().dy})) << GetParam().macro;
}

// Under ta-90 up becomes right and right becomes down. Diagonals turn the same way: e2, normally
// up and right, ends 2 right and 2 down.
INSTANTIATE_TEST_SUITE_P(Directions, TurnedMoveTest,
                         ::testing::Values(MoveCase{"u5", 5, 0}, MoveCase{"r8", 0, 8}, MoveCase{"d3", -3, 0},
                                           MoveCase{"l4", 0, -4}, MoveCase{"e2", 2, 2}, MoveCase{"f2", -2, 2},
                                           MoveCase{"g2", -2, -2}, MoveCase{"h2", 2, -2}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.macro)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST(StrokeMacroTest, TurnedStrokesDrawWhereTheyGo) {
  Display d = PenAt(300, 300);
  d.DrawStrokeMacro("c4 ta-90 u5");
  EXPECT_EQ(PixelsOfColour(d, kRed), Stroke({}, 300, 300, 305, 300));
  d.DrawStrokeMacro("r8");  // the turn holds for the next macro
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{305, 308}));
  // ta0 sets the turn back to none, as angles are absolute and do not add up.
  d.DrawStrokeMacro("ta0 u2");
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{305, 306}));
}

TEST(StrokeMacroTest, OddTurnsCarryTheFractions) {
  Display d = PenAt(300, 300);
  // 10 units at 45 degrees is 7.07 pixels on each axis: the carries, starting at half a
  // pixel, round the first move to 7 and keep the rest for the next one.
  d.DrawStrokeMacro("ta45 bu10");
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{293, 293}));
  // Carries count 256ths of a pixel and start at 128. The move is about -1810 of them; -1810 + 128
  // = -1682, which is -7 whole pixels with 110 left over.
  EXPECT_EQ(d.State().stroke.carryX, 110);
  d.DrawStrokeMacro("bu10 bu10 bu10");
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{272, 272}));  // 28.28 in all
}

// The n prefix must put back the carry as well as the pen. If the remainder of the 45 degree
// stroke stayed behind, later moves could round differently.
TEST(StrokeMacroTest, StayPrefixKeepsPenAndCarries) {
  Display d = PenAt(300, 300);
  d.DrawStrokeMacro("ta45 nu10");
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{300, 300}));
  EXPECT_EQ(d.State().stroke.carryX, 128);
}

TEST(StrokeMacroTest, ColourFromAVariableIsReadWhenTheMacroRuns) {
  std::array<std::int16_t, 1> glyphColour{1};
  const std::string macro = "c=" + VariableReference(0) + "r3";
  Display d = PenAt(10, 10);
  d.DrawStrokeMacro(macro, glyphColour);
  EXPECT_EQ(PixelsOfColour(d, kBlue), Stroke({}, 10, 10, 13, 10));
  // The macro string is unchanged here; just the variable differs, so a colour fixed at an earlier
  // run would paint blue again.
  glyphColour[0] = 4;
  d.Plot(At(10, 20), kBlack);
  d.DrawStrokeMacro(macro, glyphColour);
  EXPECT_EQ(PixelsOfColour(d, kRed), Stroke({}, 10, 20, 13, 20));
}

// After the type byte 2, for an integer, come the index bytes 2 and 1: 2 + 1 * 256 = 258. Read the
// other way round they would give 513, beyond the 300 variables.
TEST(StrokeMacroTest, VariableHandleIsLowByteFirst) {
  std::array<std::int16_t, 300> variables{};
  variables[258] = 2;
  Display d = PenAt(10, 10);
  d.DrawStrokeMacro(std::string("c=\x02\x02\x01r1", 6), variables);
  EXPECT_EQ(d.Pixel(11, 10), kGreen);
}

TEST(StrokeMacroTest, FillInsideAClosedOutline) {
  Display d = PenAt(100, 100);
  d.DrawStrokeMacro("c4 r20 u20 l20 d20");
  // be4 moves the seed blind from the corner (100,100) to (104,96), inside the square. The fill
  // leaves the pen there, and the interior plus its outline makes 21 by 21 red pixels.
  d.DrawStrokeMacro("be4 p4,4");
  EXPECT_EQ(PixelsOfColour(d, kRed).size(), 21U * 21U);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{104, 96}));
}

TEST(StrokeMacroTest, FillWithThePenOnTheOutlinePaintsNothing) {
  Display d = PenAt(100, 100);
  d.DrawStrokeMacro("c4 r20 u20 l20 d20 p2,4");
  EXPECT_TRUE(PixelsOfColour(d, kGreen).empty());
  // The fill sets the pen colour even when it paints nothing.
  EXPECT_EQ(d.State().penColour, kGreen);
}

TEST(StrokeMacroTest, FillWithThePenOutsideTheViewportPaintsNothing) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(100, 100, 200, 200);
  // With the viewport origin at (100,100) this is screen (80,80), outside it.
  d.Plot(At(-20, -20));
  d.DrawStrokeMacro("p2,4");
  EXPECT_TRUE(PixelsOfColour(d, kGreen).empty());
}

TEST(StrokeMacroTest, PenMayEndOutsideTheViewport) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(100, 100, 200, 200);
  d.Plot(At(50, 50), kBlack);  // screen (150,150)
  d.DrawStrokeMacro("c4 r80");
  // The pen position is not clipped, just the pixels are: 150 + 80 gives 230, while painting stops
  // at the viewport edge, 200.
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{230, 150}));
  EXPECT_EQ(d.Pixel(200, 150), kRed);
  EXPECT_EQ(d.Pixel(201, 150), kBlack);
  // A relative plot of (0,0) starts from the unclipped pen, so the position must come back
  // unchanged.
  d.Plot(Relative(0, 0), kGreen);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{230, 150}));
}

TEST(StrokeMacroTest, ScaleHoldsAcrossMacrosUntilTheNextViewport) {
  Display d = PenAt(300, 300);
  d.DrawStrokeMacro("s8");
  d.DrawStrokeMacro("bu3");
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{300, 294}));
  // Setting a viewport also moves the pen to its centre, here (320,240), and restores the scale to
  // one pixel per unit. The same bu3 therefore ends at y 237, not 234.
  d.SetViewport(0, 0, 639, 479);
  d.DrawStrokeMacro("bu3");
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{320, 237}));
}

TEST(StrokeMacroTest, ColourPersistsIntoTheNextMacro) {
  Display d = PenAt(10, 10);
  d.DrawStrokeMacro("c2 r1");
  d.DrawStrokeMacro("r1");
  EXPECT_EQ(d.Pixel(12, 10), kGreen);
  d.DrawStrokeMacro("c99 r1");  // above 15 acts as 15
  EXPECT_EQ(d.Pixel(13, 10), kWhite);
}

TEST(StrokeMacroTest, BlanksAndCaseDoNotMatter) {
  Display a = PenAt(50, 50);
  Display b = PenAt(50, 50);
  a.DrawStrokeMacro("c4br2u5nr8u3e4f4d8s6ta-90u12p4,4");
  // Blanks may even split a number or a two-letter command: "T A - 9 0" is ta-90 and "U 1 2" is
  // u12.
  b.DrawStrokeMacro(" C 4 B R 2 u\t5 N r 8 U3 e 4 F4 d 8 S 6 T A - 9 0 U 1 2 P 4 , 4 ");
  EXPECT_EQ(a.Surface(), b.Surface());
  EXPECT_EQ(a.State().lastPoint, b.State().lastPoint);
}

// A macro that must be refused, with a name that serves as the GoogleTest case name, since the
// macros hold characters not allowed there.
struct BadMacro {
  const char* name;
  std::string macro;
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const BadMacro& c, std::ostream* os) { *os << c.name; }

class MalformedMacroTest : public ::testing::TestWithParam<BadMacro> {};

TEST_P(MalformedMacroTest, IsRejectedNamingTheMacro) {
  std::vector<StrokeCommand> commands;
  // A value returned by the parser means an error; an empty optional would mean that the macro was
  // accepted.
  EXPECT_TRUE(ParseStrokeMacro(GetParam().macro, commands).has_value());
  Display d = PenAt(10, 10);
  try {
    d.DrawStrokeMacro(GetParam().macro);
    // Reached when nothing was thrown. FAIL records the failure and returns, so the handler below
    // does not see it.
    FAIL() << "accepted";
  } catch (const ProgrammingError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("DrawStrokeMacro"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().macro), std::string::npos) << what;
  }
}

// A case breaks one rule of the grammar. Scales 0 and 256 and a turn of 361 are out of range, a
// count of five digits is too long, and a minus sign that is fine before a count is refused in a
// colour.
INSTANTIATE_TEST_SUITE_P(Grammar, MalformedMacroTest,
                         ::testing::Values(BadMacro{"UnknownLetter", "r2x3"}, BadMacro{"ColourWithoutNumber", "c r2"},
                                           BadMacro{"ScaleZero", "s0"}, BadMacro{"Scale256", "s256"},
                                           BadMacro{"ScaleMissing", "s"}, BadMacro{"TurnTooFar", "ta361"},
                                           BadMacro{"TWithoutA", "tb45"}, BadMacro{"TurnWithoutNumber", "ta"},
                                           BadMacro{"FillWithoutComma", "p4"}, BadMacro{"FillWithoutBorder", "p4,"},
                                           BadMacro{"CountTooLong", "u12345"}, BadMacro{"SignWithoutDigits", "u-"},
                                           BadMacro{"CountNotANumber", "u,"}, BadMacro{"ShortReference", "c=\x02"},
                                           BadMacro{"ReferenceNotInteger", "c=\x03\x01\x01"},
                                           BadMacro{"NegativeColour", "c-1"}),
                         [](const ::testing::TestParamInfo<BadMacro>& info) { return std::string(info.param.name); });

TEST(StrokeMacroTest, UnknownVariableIsAProgrammingError) {
  Display d = PenAt(10, 10);
  // The reference is well formed, but no variables are passed, so index 3 has nothing to refer to.
  EXPECT_THROW(d.DrawStrokeMacro("c=" + VariableReference(3) + "r1"), ProgrammingError);
}

}  // namespace
}  // namespace crossword
