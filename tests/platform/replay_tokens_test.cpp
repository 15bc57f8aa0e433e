/*
 * Checks how the words of a replay command line become options and key presses. ParseToken turns
 * one word into a key event or a named picture, or into nothing if it is neither. ParseArguments
 * reads options up to the first token, hands back both together, and on the first bad argument
 * returns nothing and leaves one message in its error string.
 */
#include "platform/headless/replay_tokens.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "machine/keyboard.h"

namespace crossword::replay {
namespace {

using Kind = KeyEvent::Kind;

struct TokenCase {
  std::string text;
  KeyEvent event;
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class KeyTokenTest : public ::testing::TestWithParam<TokenCase> {};

// Runs once for each TokenCase in the list below; kind and code of the event must both match.
TEST_P(KeyTokenTest, StandsForItsKey) {
  const std::optional<Token> token = ParseToken(GetParam().text);
  ASSERT_TRUE(token.has_value()) << GetParam().text;
  EXPECT_EQ(token->kind, Token::Kind::kKey);
  EXPECT_EQ(token->event, GetParam().event) << GetParam().text;
}

// A one-character token carries its character code, so "a" is 97 and "A" is 65. Keys with a name
// may be characters too, as Space is 32, while the arrows are extended keys and KP8 is a keypad
// key that carries the digit '8'.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTokenTest,
    ::testing::Values(TokenCase{"a", {Kind::kCharacter, 97}}, TokenCase{"A", {Kind::kCharacter, 65}},
                      TokenCase{"!", {Kind::kCharacter, 33}}, TokenCase{"~", {Kind::kCharacter, 126}},
                      TokenCase{"\\", {Kind::kCharacter, 92}}, TokenCase{"Space", {Kind::kCharacter, 32}},
                      TokenCase{"Esc", {Kind::kCharacter, 27}}, TokenCase{"Enter", {Kind::kCharacter, 13}},
                      TokenCase{"Tab", {Kind::kCharacter, 9}}, TokenCase{"Backspace", {Kind::kCharacter, 8}},
                      TokenCase{"Up", {Kind::kExtended, 72}}, TokenCase{"Down", {Kind::kExtended, 80}},
                      TokenCase{"Left", {Kind::kExtended, 75}}, TokenCase{"Right", {Kind::kExtended, 77}},
                      TokenCase{"Home", {Kind::kExtended, 71}}, TokenCase{"End", {Kind::kExtended, 79}},
                      TokenCase{"PgUp", {Kind::kExtended, 73}}, TokenCase{"PgDn", {Kind::kExtended, 81}},
                      TokenCase{"Ins", {Kind::kExtended, 82}}, TokenCase{"Del", {Kind::kExtended, 83}},
                      TokenCase{"F1", {Kind::kExtended, 59}}, TokenCase{"F10", {Kind::kExtended, 68}},
                      TokenCase{"KP8", {Kind::kKeypad, '8'}}, TokenCase{"KP2", {Kind::kKeypad, '2'}},
                      TokenCase{"NumLock", {Kind::kToggleNumLock, 0}},
                      TokenCase{"CapsLock", {Kind::kToggleCapsLock, 0}}, TokenCase{"Close", {Kind::kClose, 0}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) {
      // GoogleTest wants letters and digits in a test name, so another character becomes x and its
      // code: "!" gives x33 and "~" gives x126. The cast is needed because isalnum is undefined
      // for a negative char.
      std::string name;
      for (const char c : info.param.text) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : "x" + std::to_string(int{c});
      }
      return name;
    });

TEST(ReplayTokenTest, ShotNamesAPicture) {
  const std::optional<Token> token = ParseToken("shot:board-1_a.b");
  ASSERT_TRUE(token.has_value());
  EXPECT_EQ(token->kind, Token::Kind::kShot);
  EXPECT_EQ(token->name, "board-1_a.b");
}

// Names are matched with their case, so "up" and "Shot:x" fail, and a space has to be written as
// Space. A picture name may have dots and dashes inside, but a slash or a leading dot is refused,
// which keeps the picture in the output folder.
TEST(ReplayTokenTest, RejectsWhatIsNoToken) {
  for (const std::string text : {"", " ", "ab", "up", "F11", "KP5", "\x7f", "shot:", "shot:../x", "shot:a/b",
                                 "shot:.hidden", "shot:a b", "Shot:x"}) {
    EXPECT_FALSE(ParseToken(text).has_value()) << '"' << text << '"';
  }
}

TEST(ReplayArgumentsTest, OptionsComeBeforeTheTokens) {
  std::string error;
  // "pics" is used up as the value of --out, which leaves two tokens.
  const auto options = ParseArguments({"--numlock", "--capslock", "--out", "pics", "a", "Esc"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_TRUE(options->numLock);
  EXPECT_TRUE(options->capsLock);
  EXPECT_EQ(options->outDir, "pics");
  ASSERT_EQ(options->tokens.size(), 2U);
  EXPECT_EQ(options->tokens[1].event, (KeyEvent{Kind::kCharacter, 27}));
}

TEST(ReplayArgumentsTest, NarrationFileInEitherForm) {
  std::string error;
  const auto spaced = ParseArguments({"--narration", "words.txt", "a"}, error);
  ASSERT_TRUE(spaced.has_value()) << error;
  EXPECT_EQ(spaced->narrationFile, "words.txt");
  EXPECT_EQ(spaced->tokens.size(), 1U);
  const auto joined = ParseArguments({"--narration=w.txt"}, error);
  ASSERT_TRUE(joined.has_value()) << error;
  EXPECT_EQ(joined->narrationFile, "w.txt");
  EXPECT_TRUE(ParseArguments({}, error)->narrationFile.empty());
  // No value and an empty value after the equals sign are refused alike.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--narration"}, {"--narration="}}) {
    EXPECT_FALSE(ParseArguments(bad, error).has_value());
    EXPECT_NE(error.find("--narration needs a file"), std::string::npos) << error;
  }
}

TEST(ReplayArgumentsTest, DefaultsAreLocksOffAndTheCurrentFolder) {
  std::string error;
  const auto options = ParseArguments({}, error);
  ASSERT_TRUE(options.has_value());
  EXPECT_FALSE(options->numLock);
  EXPECT_FALSE(options->capsLock);
  EXPECT_EQ(options->outDir, ".");
  EXPECT_TRUE(options->tokens.empty());
}

TEST(ReplayArgumentsTest, ABadTokenIsNamed) {
  std::string error;
  // The message has to name the word at fault, not its good neighbours.
  EXPECT_FALSE(ParseArguments({"a", "Bogus", "b"}, error).has_value());
  EXPECT_NE(error.find("Bogus"), std::string::npos);
  EXPECT_FALSE(ParseArguments({"--out"}, error).has_value());
  EXPECT_NE(error.find("--out"), std::string::npos);
  // An option after the first token is a token, and no token.
  EXPECT_FALSE(ParseArguments({"a", "--numlock"}, error).has_value());
}

// A beginning is enough if just one option starts with it, and it takes its value in either form:
// "--o p" sets the folder and "--narr=w" the narration file.
TEST(ReplayArgumentsTest, TakesAnUnambiguousBeginningOfAnOption) {
  std::string error;
  const auto options = ParseArguments({"--num", "--caps", "--o", "p", "--narr=w", "a"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_TRUE(options->numLock);
  EXPECT_TRUE(options->capsLock);
  EXPECT_EQ(options->outDir, "p");
  EXPECT_EQ(options->narrationFile, "w");
  EXPECT_EQ(options->tokens.size(), 1U);
}

TEST(ReplayArgumentsTest, RefusesInOneMessageNamingTheArgument) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // A switch such as --numlock takes no value. A word with one dash is read as a token, and "--"
  // ends the options, so the --numlock after it is looked up as a token and refused as one.
  const Case cases[] = {
      {{"--n"}, "unknown option '--n'"},  // --numlock or --narration
      {{"--bogus", "a"}, "unknown option '--bogus'"},
      {{"--numlock=1"}, "unknown option '--numlock=1'"},
      {{"-x"}, "unknown token \"-x\""},
      {{"--numlock", "-n"}, "unknown token \"-n\""},
      {{"--", "--numlock"}, "unknown token \"--numlock\""},
      {{"--out="}, "option --out needs a folder, not an empty name"},
      {{"--narration"}, "option --narration needs a file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseArguments(c.arguments, error).has_value()) << c.message;
    // The whole text is compared, so a second message or an added line end would fail here.
    EXPECT_EQ(error, c.message);
  }
}

TEST(ReplayArgumentsTest, ASingleDashIsTheMinusKey) {
  std::string error;
  // The "-" is already the first token, so the "--" behind it no longer ends the options and is
  // refused as a token.
  const auto options = ParseArguments({"--capslock", "-", "--"}, error);
  EXPECT_FALSE(options.has_value()) << "-- after a token is a token";
  // The first dash is the value of --out and the second is the key.
  const auto minus = ParseArguments({"--out", "-", "-"}, error);
  ASSERT_TRUE(minus.has_value()) << error;
  EXPECT_EQ(minus->outDir, "-");
  ASSERT_EQ(minus->tokens.size(), 1U);
  EXPECT_EQ(minus->tokens[0].event, (KeyEvent{Kind::kCharacter, '-'}));
}

}  // namespace
}  // namespace crossword::replay
