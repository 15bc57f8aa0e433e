// crossword-replay: the game without a window, driven by key tokens, writing pictures.
//
//   crossword-replay [--numlock] [--capslock] [--out DIR] [--narration FILE] [--help] [--version]
//                    TOKEN...
//
// Exit status: the game's when it ends; 3 when the tokens ran out while the game waited for a
// key; 2 for a bad command line; 1 when an output (a picture, a final file, the JSON line on
// standard output) could not be written, or when a game in a window runs on the progress file
// (ruzud7.sav in the current folder), beside which no replay starts.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "flow/game_run.h"
#include "machine/display.h"
#include "machine/file_service.h"
#include "machine/keyboard.h"
#include "narration/narration.h"
#include "platform/headless/narration_file.h"
#include "platform/headless/replay_host.h"
#include "platform/headless/replay_tokens.h"
#include "platform/headless/replay_watch.h"
#include "platform/headless/run_report.h"
#include "platform/posix/file_change_watch.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/progress_lock.h"
#include "version.h"

namespace {

using namespace crossword;

constexpr int kBadArguments = 2;
constexpr int kTokensRanOut = 3;
constexpr int kOutputFailed = 1;
constexpr int kGameRunning = 1;

bool Flushed(std::FILE* stream) { return std::fflush(stream) == 0 && std::ferror(stream) == 0; }

// The options of a run that plays; none, with the status it ends with, for a bad command line,
// --help or --version.
std::optional<replay::Options> ParseOptions(int argc, char** argv, int& status) {
  std::string error;
  std::optional<replay::Options> options =
      replay::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "crossword-replay: %s (see crossword-replay --help)\n", error.c_str());
    status = kBadArguments;
    return std::nullopt;
  }
  if (options->help) {
    std::fputs(replay::Usage().c_str(), stdout);
  } else if (options->version) {
    std::printf("crossword-replay %s\n", CROSSWORD_VERSION);
  } else {
    return options;
  }
  status = Flushed(stdout) ? 0 : kOutputFailed;
  return std::nullopt;
}

// No replay beside a game in a window on this folder's progress file; the output folder made.
// The status when the run cannot start.
std::optional<int> RefusedStart(const replay::Options& options) {
  if (GameRunsOn(kSaveFileName)) {
    std::fprintf(stderr,
                 "crossword-replay: a game in a window is running on %s in this folder; no replay starts beside it\n",
                 kSaveFileName);
    return kGameRunning;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.outDir, ec);
  if (ec) {
    std::fprintf(stderr, "crossword-replay: cannot create %s: %s\n", options.outDir.c_str(), ec.message().c_str());
    return kOutputFailed;
  }
  return std::nullopt;
}

// The replay's game: failures on standard error, no one to ask and no recovery copy.
Surroundings ReplaySurroundings(ProgressWatch& watch) {
  Surroundings around;
  around.watch = &watch;
  return around;
}

std::uint8_t LockFlags(const replay::Options& options) {
  return static_cast<std::uint8_t>((options.numLock ? kNumLockBit : 0) | (options.capsLock ? kCapsLockBit : 0));
}

// The game without a window on the progress file in the current folder; the words, when asked
// for, into a file.
class ReplayGame {
 public:
  explicit ReplayGame(replay::Options& options)
      : host_(display_, std::move(options.tokens), options.outDir),
        keyboard_(host_, LockFlags(options)),
        files_(fileSystem_),
        // With no one to ask, a save replaces what is there, and says so when that is not what
        // this run loaded.
        watch_([](const ChangedFile& changed) { return replay::ReplaceChangedFile(changed, stderr); }),
        run_({display_, keyboard_, files_, host_}, ReplaySurroundings(watch_)) {
    fileSystem_.SaveThroughLinks(kSaveFileName);
  }

  // False when the words' file cannot be opened.
  bool WriteWordsInto(const std::string& path) {
    narrationFile_.emplace(path);
    if (!narrationFile_->IsOpen()) return false;
    narration_.emplace(run_.Board(), *narrationFile_);
    run_.Observe(&*narration_);
    host_.TakeSpeechKeys(*narration_);
    return true;
  }

  // Plays the tokens until the game ends or they run out while it waits for a key.
  replay::RunEnd Play() {
    replay::RunEnd end;
    RunResult result;
    try {
      result = run_.Run();
      end.ended = true;
    } catch (const replay::TokensExhausted&) {
      result = run_.Result(kTokensRanOut);
    }
    end.exitStatus = result.exitStatus;
    end.keyboardFlags = keyboard_.ReadKeyboardFlags();
    end.lastError = result.lastError;
    end.keysLeft = host_.KeysLeft();
    return end;
  }

  const Display& Screen() const { return display_; }
  // The words' file put in place whole; false when it could not be written.
  bool WordsWritten() { return !narrationFile_ || narrationFile_->Finish(); }
  const std::string& ShotError() const { return host_.ShotError(); }

 private:
  Display display_;
  replay::ReplayHost host_;
  Keyboard keyboard_;
  PosixFileSystem fileSystem_;
  FileService files_;
  FileChangeWatch watch_;
  GameRun run_;
  std::optional<replay::NarrationFile> narrationFile_;
  std::optional<Narration> narration_;
};

// final.* and the JSON line written, the words and every picture checked: the game's status,
// or kOutputFailed.
int Report(ReplayGame& game, const replay::RunEnd& end, const replay::Options& options) {
  std::string error;
  if (!replay::WriteFinalFiles(game.Screen(), options.outDir, error)) {
    std::fprintf(stderr, "crossword-replay: %s\n", error.c_str());
    return kOutputFailed;
  }
  if (!game.WordsWritten()) {
    std::fprintf(stderr, "crossword-replay: cannot write %s\n", options.narrationFile.c_str());
    return kOutputFailed;
  }
  if (!game.ShotError().empty()) {
    std::fprintf(stderr, "crossword-replay: %s\n", game.ShotError().c_str());
    return kOutputFailed;
  }
  const std::string report = replay::RunEndJson(end, game.Screen()) + "\n";
  if (std::fputs(report.c_str(), stdout) == EOF || !Flushed(stdout)) {
    std::fprintf(stderr, "crossword-replay: cannot write the report to standard output\n");
    return kOutputFailed;
  }
  return end.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::optional<replay::Options> options = ParseOptions(argc, argv, status);
  if (!options) return status;
  if (const std::optional<int> refused = RefusedStart(*options)) return *refused;
  ReplayGame game(*options);
  if (!options->narrationFile.empty() && !game.WriteWordsInto(options->narrationFile)) {
    std::fprintf(stderr, "crossword-replay: cannot write %s\n", options->narrationFile.c_str());
    return kOutputFailed;
  }
  const replay::RunEnd end = game.Play();
  return Report(game, end, *options);
}
