// Several games saving into one folder at the same moment, as processes of their own: no save
// may fail because of another, the file is always one of those written, and nothing is left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "machine/file_service.h"
#include "platform/posix/posix_file_system.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

constexpr int kWriters = 8;
constexpr int kRounds = 6;
constexpr int kSavesEach = 12;

std::string Contents(int writer, int save) {
  return std::string(125, static_cast<char>('A' + writer)) + "\r\n " + std::to_string(save + 1) + " \r\n";
}

// One writer: waits at the gate, then saves `kSavesEach` times. Its exit status is the first
// failure number, 0 when every save succeeded.
[[noreturn]] void Write(const std::string& path, int writer, int gate) {
  char go = 0;
  if (::read(gate, &go, 1) != 1) ::_exit(100);
  PosixFileSystem fs;
  FileService service(fs);
  for (int save = 0; save < kSavesEach; ++save) {
    OutputFile out;
    int error = service.OpenForWriting(path, out);
    if (error == 0) error = out.WriteText(Contents(writer, save));
    if (error == 0) error = out.Close();
    if (error != 0) ::_exit(error);
  }
  ::_exit(0);
}

TEST(ConcurrentSavesTest, NoSaveFailsAnotherAndNothingIsLeft) {
  testing::TempDir dir;
  const std::string path = dir / "ruzud7.sav";
  std::set<std::string> written;
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int save = 0; save < kSavesEach; ++save) written.insert(Contents(writer, save));
  }
  int failedSaves = 0;
  for (int round = 0; round < kRounds; ++round) {
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(gate[1]);
        Write(path, writer, gate[0]);
      }
      writers.push_back(pid);
    }
    ::close(gate[0]);
    // All of them start at once.
    const std::string go(kWriters, 'g');
    ASSERT_EQ(::write(gate[1], go.data(), go.size()), static_cast<ssize_t>(go.size()));
    ::close(gate[1]);
    for (const pid_t pid : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status)) << "writer ended by signal " << WTERMSIG(status);
      if (WEXITSTATUS(status) != 0) {
        ++failedSaves;
        ADD_FAILURE() << "round " << round << ": a save failed with error " << WEXITSTATUS(status);
      }
    }
    EXPECT_EQ(written.count(testing::ReadWholeFile(path)), 1U) << "round " << round;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      if (entry.path().filename() != "ruzud7.sav") left.push_back(entry.path().filename().string());
    }
    EXPECT_TRUE(left.empty()) << "round " << round << " left " << left.size() << " files, the first "
                              << (left.empty() ? "" : left.front());
  }
  EXPECT_EQ(failedSaves, 0);
}

}  // namespace
}  // namespace crossword
