/*
 * Runs tables of argument lists through ParseCommandLine and reads the text of Usage. An accepted
 * list must give Options with the expected fields; a refused one must give an empty optional and
 * an error text that the test searches for a fragment. The lists hold no program name, so an empty
 * list means a start without options.
 */
#include "platform/sdl/command_line.h"

#include <gtest/gtest.h>

namespace crossword::sdl {
namespace {

using Place = Options::Place;

// Every case compares all five fields, so an option that also changed a neighbouring one would
// fail here. dataDir stays empty unless the place is kDataDir.
TEST(SdlCommandLineTest, TakesTheOptionsInBothForms) {
  struct Case {
    std::vector<std::string> arguments;
    Place place;
    std::string dataDir;
    bool fullScreen, help, version;
  };
  const Case cases[] = {
      {{}, Place::kCurrentFolder, "", false, false, false},
      {{"--data-dir", "/saves"}, Place::kDataDir, "/saves", false, false, false},
      {{"--data-dir=rel/saves"}, Place::kDataDir, "rel/saves", false, false, false},
      {{"--user-data", "--fullscreen"}, Place::kUserData, "", true, false, false},
      {{"--help"}, Place::kCurrentFolder, "", false, true, false},
      {{"--version", "--"}, Place::kCurrentFolder, "", false, false, true},
      // An unambiguous beginning of a long option stands for it, as in every GNU program.
      {{"--full", "--data", "/s"}, Place::kDataDir, "/s", true, false, false},
      {{"--user", "--he"}, Place::kUserData, "", false, true, false},
      // The next argument is the value, even one that looks like an option.
      {{"--data-dir", "--help"}, Place::kDataDir, "--help", false, false, false},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Options> options = ParseCommandLine(c.arguments, error);
    // The assertion stops the test before an empty optional is dereferenced, so the cases after a
    // refused one are not tried.
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->place, c.place);
    EXPECT_EQ(options->dataDir, c.dataDir);
    EXPECT_EQ(options->fullScreen, c.fullScreen);
    EXPECT_EQ(options->help, c.help);
    EXPECT_EQ(options->version, c.version);
  }
}

TEST(SdlCommandLineTest, RefusesWhatItDoesNotKnowInOneLineNamingIt) {
  struct Case {
    std::vector<std::string> arguments;
    // Searched for as a substring of the error: for "--data-dir=" it is enough that the error
    // holds "--data-dir".
    const char* named;
  };
  // An empty value is refused in both forms, and after "--" even "-x" counts as a plain argument,
  // which is refused too. Where two places clash, the later option is named as typed: "--user"
  // then "--data=/a" must give "--data=/a".
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"somefile"}, "somefile"},
      {{"--", "somefile"}, "somefile"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir="}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--data-dir", "/a", "--user-data"}, "--user-data"},
      {{"--fullscreen=yes"}, "--fullscreen=yes"},
      {{"--ver"}, "--ver"},  // --verbose or --version
      {{"-"}, "-"},
      {{"-xy"}, "-xy"},
      {{"--", "-x"}, "-x"},
      {{"somefile", "--help"}, "somefile"},
      {{"--user", "--data=/a"}, "--data=/a"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.arguments, error).has_value()) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// "-" is accepted here because it is the value of --export; as an argument of its own it is
// refused. The second parse assigns to the same variable, and force being false again shows that
// nothing is carried over from the first.
TEST(SdlCommandLineTest, TakesTheExportAndImportOptions) {
  std::string error;
  std::optional<Options> options =
      ParseCommandLine({"--export", "-", "--format=pdf", "--paper", "letter", "--with-letters", "--force"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->exportTo, "-");
  EXPECT_EQ(options->format, "pdf");
  EXPECT_EQ(options->paper, "letter");
  EXPECT_TRUE(options->withLetters);
  EXPECT_TRUE(options->force);
  options = ParseCommandLine({"--import=a.puz", "--data-dir=/s"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->importFrom, "a.puz");
  EXPECT_FALSE(options->force);
}

TEST(SdlCommandLineTest, RefusesExportOptionsThatDoNotGoTogether) {
  struct Case {
    std::vector<std::string> arguments;
    // A fragment of the error that tells the reasons apart, since several of these lists name the
    // same options.
    const char* says;
  };
  const Case cases[] = {
      {{"--export=a.puz", "--import=b.puz"}, "one at a time"},
      {{"--format=pdf"}, "go with --export"},
      {{"--import=b.puz", "--with-letters"}, "go with --export"},
      {{"--force"}, "--force goes with"},
      {{"--export=a", "--format=xd"}, "'xd'"},
      {{"--export=a.pdf", "--paper=a5"}, "a4 or letter"},
      {{"--export="}, "--export"},
      {{"--import"}, "--import needs a value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.arguments, error).has_value()) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The save file's name is looked for along with the options, so the usage text has to mention it
// as well.
TEST(SdlCommandLineTest, UsageNamesEveryOption) {
  for (const char* option : {"--data-dir", "--user-data", "--fullscreen", "--help", "--version", "ruzud7.sav",
                             "--export", "--import", "--force", "--format", "--paper", "--with-letters"}) {
    EXPECT_NE(Usage().find(option), std::string::npos) << option;
  }
  // Lines end at their last word.
  EXPECT_EQ(Usage().find(" \n"), std::string::npos) << Usage();
}

}  // namespace
}  // namespace crossword::sdl
