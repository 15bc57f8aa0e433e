#include "platform/sdl/progress_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "display/file_system.h"

namespace crossword::sdl {
namespace {

TEST(SdlProgressDialogsTest, SayTheReasonInWordsAndTheFullPath) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    DialogText text;
    std::string path, reason;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {SaveFailedDialog("ruzud7.sav", file_error::kDiskFull),
       cwd + "/ruzud7.sav",
       "the disk is full",
       {"Try again", "Quit without saving"}},
      {SaveFailedDialog("/data/./x/ruzud7.sav", file_error::kPermissionDenied),
       "/data/x/ruzud7.sav",
       "permission denied",
       {"Try again", "Quit without saving"}},
      {SaveFailedDialog("/d/ruzud7.sav", file_error::kPathFileAccess, FileKind::kFolder),
       "/d/ruzud7.sav",
       "The reason: a folder is in the way.",
       {"Try again", "Quit without saving"}},
      {SaveFailedDialog("/d/ruzud7.sav", file_error::kPathFileAccess),
       "/d/ruzud7.sav",
       "The reason: something other than a plain file is in the way.",
       {"Try again", "Quit without saving"}},
      {UnreadableDialog("/d/ruzud7.sav", file_error::kPermissionDenied), "/d/ruzud7.sav", "permission denied", {"OK"}},
      {UnreadableDialog("/d/ruzud7.sav", file_error::kPathFileAccess, FileKind::kNamedPipe),
       "/d/ruzud7.sav",
       "The reason: a named pipe (FIFO) is in the way.",
       {"OK"}},
      {UnreadableDialog("/d/ruzud7.sav", file_error::kPathFileAccess, FileKind::kLinkToNothing),
       "/d/ruzud7.sav",
       "The reason: it is a symbolic link to a file that does not exist.",
       {"OK"}},
      {ReplaceUnreadableDialog("/d/ruzud7.sav"),
       "/d/ruzud7.sav",
       "could not be read at the start",
       {"Replace it", "Keep the old file"}},
  };
  for (const Case& c : cases) {
    EXPECT_NE(c.text.message.find(c.path + "\n"), std::string::npos) << c.text.message;
    EXPECT_NE(c.text.message.find(c.reason), std::string::npos) << c.text.message;
    EXPECT_EQ(c.text.buttons, c.buttons) << c.text.title;
    EXPECT_FALSE(c.text.title.empty());
    // Failure numbers are for the standard error, not for the player.
    EXPECT_EQ(c.text.message.find("(error "), std::string::npos) << c.text.message;
  }
}

}  // namespace
}  // namespace crossword::sdl
