// crossword-replay as its users see it: exit statuses, the JSON line and the files it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "machine/colours.h"
#include "platform/headless/replay_watch.h"
#include "platform/posix/progress_lock.h"
#include "support/png_reader.h"
#include "support/private_runtime_dir.h"
#include "support/replay_runner.h"
#include "support/temp_dir.h"
#include "version.h"

namespace crossword {
namespace {

using testing::PrivateRuntimeDir;
using testing::ReadPalettePng;
using testing::ReadWholeFile;
using testing::RunReplay;
using testing::TempDir;

// A closing newline adds no empty string at the end, so 25 rows that each end in a newline give 25
// entries. Blank lines in between are kept, and an empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ReplayToolTest, UnknownTokenStopsBeforeTheGameStarts) {
  TempDir dir;
  // The bad token comes second, after a valid key: status 2 with no report and no picture shows
  // that the tokens are checked before the first one is played.
  const auto result = RunReplay(dir.Path().string(), {"a", "Bogus"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "final.png"));
}

// Status 3 means the keys ran out while the game was still going. The report and final.png are
// written all the same, and the picture is the 480 line game screen, not the 400 line farewell
// text.
TEST(ReplayToolTest, RunningOutOfTokensEndsWithStatus3) {
  TempDir dir;
  const auto result = RunReplay(dir.Path().string(), {"a", "b"});
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_NE(result.output.find("\"ended\": false"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\"exitStatus\": 3"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\"keysLeft\": 0"), std::string::npos) << result.output;
  const auto png = ReadPalettePng((dir.Path() / "final.png").string());
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.frame.height, 480);
}

// With --narration the speech keys give words and never reach the game: the picture is the
// one the same keys leave without them.
TEST(ReplayToolTest, NarrationWritesTheWordsAndTheSpeechKeysLeaveThePicture) {
  TempDir dir;
  const std::string words = (dir.Path() / "words.txt").string();
  const auto spoken = RunReplay(dir.Path().string(), {"--narration=" + words, "x", "F3", "Right", "F2", "Esc"});
  EXPECT_EQ(spoken.exitStatus, 3);
  const std::vector<std::string> lines = Lines(ReadWholeFile(words));
  // Has to stop the test when it fails, as the checks below index up to lines[5].
  ASSERT_EQ(lines.size(), 6U);
  EXPECT_EQ(lines[2], "1 Across, 4 letters: Pause. 1 Down, 6 letters: Bleach.");
  EXPECT_EQ(lines[4], lines[3]) << "F2 repeats";
  EXPECT_EQ(lines[5], "! Want To Save? Press Y to save the game or N to leave without saving.");
  // Read into memory now, because the last run of this test uses the same folder again.
  const std::string spokenPicture = ReadWholeFile((dir.Path() / "final.png").string());

  TempDir plainDir;
  // The same keys as the spoken run with F3 and F2 taken out, in a fresh folder so that nothing
  // the first run left can play a part. The two pictures are compared byte for byte as files, so
  // the PNG writer has to give the same bytes for the same screen.
  const auto plain = RunReplay(plainDir.Path().string(), {"x", "Right", "Esc"});
  EXPECT_EQ(plain.exitStatus, 3);
  EXPECT_EQ(ReadWholeFile((plainDir.Path() / "final.png").string()), spokenPicture);

  // The folders on the way to the narration file do not exist and are not made for it. That ends
  // with status 1, while a mistake in the arguments gives 2.
  const auto unwritable = RunReplay(dir.Path().string(), {"--narration=" + dir.Path().string() + "/no/such/f", "x"});
  EXPECT_EQ(unwritable.exitStatus, 1);
}

TEST(ReplayToolTest, PicturesUseTheSixteenColourPalette) {
  TempDir dir;
  // Neither level of pictures/deep exists beforehand, so the tool has to make both. The name after
  // "shot:" becomes the file name, here first.png.
  const auto result = RunReplay(dir.Path().string(), {"--out", "pictures/deep", "shot:first"});
  EXPECT_EQ(result.exitStatus, 3);
  const auto png = ReadPalettePng((dir.Path() / "pictures/deep/first.png").string());
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.frame.width, 640);
  EXPECT_EQ(png.frame.height, 480);
  // The loop below reads sixteen entries, so a palette of another size must end the test here.
  ASSERT_EQ(png.paletteSize, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(png.palette[i].r, kPalette[i].r) << i;
    EXPECT_EQ(png.palette[i].g, kPalette[i].g) << i;
    EXPECT_EQ(png.palette[i].b, kPalette[i].b) << i;
  }
}

TEST(ReplayToolTest, AFinishedRunReportsItsEndAndTheFarewellScreen) {
  TempDir dir;
  // The first Esc stands where other runs press Space, the second asks to leave, and n leaves
  // without saving. The game is over before x is played, which is why the report counts one key
  // left; the option is not counted as a key.
  const auto result = RunReplay(dir.Path().string(), {"--numlock", "Esc", "Esc", "n", "x"});
  ASSERT_EQ(result.exitStatus, 0);
  // The whole line is compared, so field order, spacing and the final newline are all part of what
  // callers may rely on.
  EXPECT_EQ(result.output,
            "{\"ended\": true, \"exitStatus\": 0, \"keyboardFlags\": 32, \"lastError\": 53, "
            "\"textCursor\": [24, 1], \"keysLeft\": 1}\n");

  const auto png = ReadPalettePng((dir.Path() / "final.png").string());
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.frame.width, 640);
  EXPECT_EQ(png.frame.height, 400) << "the text screen is 80x25 cells of 8x16";

  const auto text = Lines(ReadWholeFile((dir.Path() / "final.txt").string()));
  ASSERT_EQ(text.size(), 25U);
  // The shade character takes three bytes in UTF-8, so a full row of 80 cells is 240 bytes long,
  // while the blank last row is 80. It is built in a loop because a single char cannot hold it.
  std::string shade;
  for (int i = 0; i < 80; ++i) shade += "\u2593";
  EXPECT_EQ(text[0], shade);
  EXPECT_EQ(text[23], shade);
  EXPECT_EQ(text[24], std::string(80, ' '));
  EXPECT_NE(text[3].find("The DAVENFOLD Crossword"), std::string::npos) << text[3];

  const auto attributes = Lines(ReadWholeFile((dir.Path() / "final.attr").string()));
  ASSERT_EQ(attributes.size(), 25U);
  // Each cell is two hex digits, background first and then foreground: 42 is green (2) on red (4).
  // Cells are parted by one space, so a row of 80 has 239 characters.
  std::string greenOnRed = "42";
  for (int i = 1; i < 80; ++i) greenOnRed += " 42";
  EXPECT_EQ(attributes[0], greenOnRed);
  std::string blank = "07";
  for (int i = 1; i < 80; ++i) blank += " 07";
  EXPECT_EQ(attributes[24], blank);
  // A cell and its space take three characters, so cell 24 starts at offset 72.
  EXPECT_EQ(attributes[3].substr(24 * 3, 2), "1c") << "title lines in light red on blue";
}

TEST(ReplayToolTest, SavesInTheCurrentFolderAndOffersItNextTime) {
  TempDir dir;
  // Right is needed between the letters, since typing one does not move on by itself in this run
  // of keys; Esc and Y then save and leave.
  ASSERT_EQ(RunReplay(dir.Path().string(), {"Space", "h", "Right", "i", "Esc", "Y"}).exitStatus, 0);
  const std::string saved = ReadWholeFile((dir.Path() / "ruzud7.sav").string());
  // The grid is 125 bytes: the two letters, stored as capitals, and 0xFF for the 123 others. With
  // the line ends and the short second line the file is 132 bytes long.
  EXPECT_EQ(saved, "HI" + std::string(123, '\xFF') + "\r\n 2 \r\n");
  // Runs in the same folder on purpose, so that it finds the file just saved. The finished run in
  // an empty folder reports 53 as its last error; here it has to be 0.
  const auto again = RunReplay(dir.Path().string(), {"--out", "pictures", "Space", "shot:prompt"});
  EXPECT_EQ(again.exitStatus, 3);
  EXPECT_NE(again.output.find("\"lastError\": 0"), std::string::npos) << again.output;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "pictures/prompt.png"));
}

TEST(ReplayToolTest, CommandLineByTheUsualConventions) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* inOutput;  // empty: nothing on standard output
  };
  // A missing value, an empty one after a space and an empty one after the equals sign are all
  // refused with status 2. The version text is one literal, joined from its three pieces by the
  // compiler.
  const Case cases[] = {
      {{"--help"}, 0, "Usage: crossword-replay"},
      {{"--version"}, 0, "crossword-replay " CROSSWORD_VERSION "\n"},
      {{"--out", ""}, 2, ""},
      {{"--out="}, 2, ""},
      {{"--bogus", "a"}, 2, ""},
      {{"--out"}, 2, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto result = RunReplay(dir.Path().string(), c.arguments);
    EXPECT_EQ(result.exitStatus, c.status) << c.arguments[0];
    // Needs a branch of its own: searching for an empty string succeeds in any output, so the
    // check below would prove nothing.
    if (*c.inOutput == '\0') {
      EXPECT_EQ(result.output, "") << c.arguments[0];
    } else {
      EXPECT_NE(result.output.find(c.inOutput), std::string::npos) << result.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << c.arguments[0] << " played no game";
  }
}

TEST(ReplayToolTest, HelpListsEveryToken) {
  TempDir dir;
  const std::string help = RunReplay(dir.Path().string(), {"--help"}).output;
  for (const char* token : {"Space", "Esc", "Enter", "Tab",     "Backspace", "Up",    "Down",     "Left", "Right",
                            "Home",  "End", "PgUp",  "PgDn",    "Ins",       "Del",   "F1",       "F10",  "KP2",
                            "KP4",   "KP6", "KP8",   "NumLock", "CapsLock",  "Close", "shot:NAME"}) {
    // The space before and the space or line end after make it a whole word: Up is not found
    // inside PgUp, nor F1 inside F10.
    const bool listed = help.find(std::string(" ") + token + " ") != std::string::npos ||
                        help.find(std::string(" ") + token + "\n") != std::string::npos;
    EXPECT_TRUE(listed) << token;
  }
  // Lines end at their last word.
  EXPECT_EQ(help.find(" \n"), std::string::npos) << help;
}

// A link planted where the tool writes is replaced by the tool's file; what it points to stays.
// A game in a window holds the progress file's lock: no replay runs beside it, however many
// replays run beside each other.
TEST(ReplayToolTest, RefusesToRunBesideAGameInAWindow) {
  // Declared first, so it is in place before the lock is taken and is destroyed after the lock
  // object.
  const PrivateRuntimeDir runtime;
  TempDir dir;
  ProgressLock game;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(game.Take((dir.Path() / "ruzud7.sav").string(), holder, error), ProgressLock::Result::kTaken) << error;
  // These keys would save the game and --out would make a folder. That neither turns up shows the
  // refusal comes before any file is made.
  const auto refused = RunReplay(dir.Path().string(), {"--out", "pictures", "Space", "x", "Esc", "Y"});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.output, "");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "ruzud7.sav"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "pictures"));
  game.Release();
  // The same keys now play and save, so it was the held lock that stopped the run before.
  EXPECT_EQ(RunReplay(dir.Path().string(), {"Space", "x", "Esc", "Y"}).exitStatus, 0);
  EXPECT_EQ(ReadWholeFile((dir.Path() / "ruzud7.sav").string()).substr(0, 1), "X");
}

TEST(ReplayToolTest, NeverWritesThroughASymbolicLink) {
  TempDir dir;
  TempDir elsewhere;
  // One name from a shot and the three that a finished run writes, each planted as a link to a
  // file in another folder.
  for (const char* name : {"title.png", "final.png", "final.txt", "final.attr"}) {
    testing::WriteWholeFile(elsewhere / name, "precious");
    std::filesystem::create_symlink(elsewhere / name, dir.Path() / name);
  }
  const auto result = RunReplay(dir.Path().string(), {"shot:title", "Space", "Esc", "n"});
  ASSERT_EQ(result.exitStatus, 0) << result.output;
  for (const char* name : {"title.png", "final.png", "final.txt", "final.attr"}) {
    EXPECT_EQ(ReadWholeFile(elsewhere / name), "precious") << name;
    EXPECT_FALSE(std::filesystem::is_symlink(dir.Path() / name)) << name;
    // The planted text is 8 bytes long, so a larger file must hold something the tool wrote.
    EXPECT_GT(std::filesystem::file_size(dir.Path() / name), 8U) << name;
  }
  const testing::PalettePng final = ReadPalettePng(dir / "final.png");
  EXPECT_TRUE(final.ok) << final.error;
  EXPECT_EQ(final.frame.width, 640);
  // Nothing but what the tool writes is left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 4);
}

TEST(ReplayToolTest, RemovesThePictureFilesThatKilledRunsLeft) {
  TempDir dir;
  // The leftovers are a dot, the picture or text file's name, three fields and .tmp. The one for
  // title.png must go too, although this run takes no such shot.
  const std::vector<std::string> dead = {".final.png.4242.1a2b.0.tmp", ".final.txt.4242.1a2b.1.tmp",
                                         ".final.attr.4242.1a2b.2.tmp", ".title.png.99.ff.7.tmp"};
  // Near misses that must stay: .final.png.bak lacks the fields and .tmp, and .game.sav.1.2.3.tmp
  // has the right shape but belongs to a file of another kind.
  const std::vector<std::string> others = {".notes.txt", ".final.png.bak", ".game.sav.1.2.3.tmp"};
  for (const std::string& name : dead) testing::WriteWholeFile(dir / name, "half a picture");
  for (const std::string& name : others) testing::WriteWholeFile(dir / name, "kept");
  const auto result = RunReplay(dir.Path().string(), {"Space", "Esc", "n"});
  ASSERT_EQ(result.exitStatus, 0) << result.output;
  for (const std::string& name : dead) EXPECT_FALSE(std::filesystem::exists(dir.Path() / name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(dir.Path() / name)) << name;
}

TEST(ReplayToolTest, AReportThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  const std::string command =
      "cd '" + dir.Path().string() + "' && '" CROSSWORD_REPLAY_PATH "' Space Esc n >/dev/full 2>/dev/null";
  const int status = std::system(command.c_str());
  // The value from system() is a wait status; its exit code means something only if the shell
  // ended normally.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace crossword

namespace crossword {
namespace {

// With no one to ask, the replay replaces a progress file another program changed, and says so
// on its standard error, naming the file and when it changed.
TEST(ReplayToolTest, AChangedFileIsReplacedWithALine) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  testing::WriteWholeFile(save, "as loaded");
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // The callback keeps only the pointer, so the stream has to stay open until the last
  // BeforeReplacing call.
  FileChangeWatch watch([out](const ChangedFile& changed) { return replay::ReplaceChangedFile(changed, out); });
  watch.Seen(save);
  // Nothing has changed since Seen, so the answer comes without a line; the check for a single
  // line further down depends on that.
  EXPECT_EQ(watch.BeforeReplacing(save), ChangedFileAnswer::kReplace);
  testing::WriteWholeFile(save, "changed by another program");
  EXPECT_EQ(watch.BeforeReplacing(save), ChangedFileAnswer::kReplace);
  // A stream that was written needs repositioning before it may be read.
  std::rewind(out);
  // Has to hold the whole line, path included: fgets would split a longer one, and the rest would
  // be taken for a second line.
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
  const std::string told = line;
  // With 0 as the position, rfind matches only at the very start of the line.
  EXPECT_EQ(told.rfind("crossword-replay: " + save + " was changed by another program on ", 0), 0U) << told;
  EXPECT_NE(told.find("; replaced all the same\n"), std::string::npos) << told;
  EXPECT_EQ(std::fgets(line, sizeof line, out), nullptr) << "one line, for the one change";
  std::fclose(out);
  EXPECT_EQ(testing::ReadWholeFile(save), "changed by another program") << "the watch itself writes nothing";
}

}  // namespace
}  // namespace crossword
