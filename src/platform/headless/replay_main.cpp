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

constexpr int kBadArguments = 2;
constexpr int kTokensRanOut = 3;
constexpr int kOutputFailed = 1;
constexpr int kGameRunning = 1;

// The replay's game: the progress file in the current folder, failures on standard error, no
// one to ask and no recovery copy.
crossword::Surroundings ReplaySurroundings(crossword::ProgressWatch& watch) {
  crossword::Surroundings around;
  around.watch = &watch;
  return around;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace crossword;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  std::optional<replay::Options> options = replay::ParseArguments(arguments, error);
  if (!options) {
    std::fprintf(stderr, "crossword-replay: %s (see crossword-replay --help)\n", error.c_str());
    return kBadArguments;
  }
  if (options->help || options->version) {
    if (options->help) {
      std::fputs(replay::Usage().c_str(), stdout);
    } else {
      std::printf("crossword-replay %s\n", CROSSWORD_VERSION);
    }
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : kOutputFailed;
  }
  if (GameRunsOn(kSaveFileName)) {
    std::fprintf(stderr,
                 "crossword-replay: a game in a window is running on %s in this folder; no replay starts beside it\n",
                 kSaveFileName);
    return kGameRunning;
  }
  std::error_code ec;
  std::filesystem::create_directories(options->outDir, ec);
  if (ec) {
    std::fprintf(stderr, "crossword-replay: cannot create %s: %s\n", options->outDir.c_str(), ec.message().c_str());
    return kOutputFailed;
  }

  Display display;
  replay::ReplayHost host(display, std::move(options->tokens), options->outDir);
  std::uint8_t flags = 0;
  if (options->numLock) flags |= kNumLockBit;
  if (options->capsLock) flags |= kCapsLockBit;
  Keyboard keyboard(host, flags);
  PosixFileSystem fileSystem;
  fileSystem.SaveThroughLinks(kSaveFileName);
  FileService files(fileSystem);
  // With no one to ask, a save replaces what is there, and says so when that is not what this
  // run loaded.
  FileChangeWatch watch([](const ChangedFile& changed) { return replay::ReplaceChangedFile(changed, stderr); });
  GameRun run({display, keyboard, files, host}, ReplaySurroundings(watch));
  std::optional<replay::NarrationFile> narrationFile;
  std::optional<Narration> narration;
  if (!options->narrationFile.empty()) {
    narrationFile.emplace(options->narrationFile);
    if (!narrationFile->IsOpen()) {
      std::fprintf(stderr, "crossword-replay: cannot write %s\n", options->narrationFile.c_str());
      return kOutputFailed;
    }
    narration.emplace(run.Board(), *narrationFile);
    run.Observe(&*narration);
    host.TakeSpeechKeys(*narration);
  }

  replay::RunEnd end;
  RunResult result;
  try {
    result = run.Run();
    end.ended = true;
  } catch (const replay::TokensExhausted&) {
    result = run.Result(kTokensRanOut);
  }
  end.exitStatus = result.exitStatus;
  end.keyboardFlags = keyboard.ReadKeyboardFlags();
  end.lastError = result.lastError;
  end.keysLeft = host.KeysLeft();

  if (!replay::WriteFinalFiles(display, options->outDir, error)) {
    std::fprintf(stderr, "crossword-replay: %s\n", error.c_str());
    return kOutputFailed;
  }
  if (narrationFile && !narrationFile->Finish()) {
    std::fprintf(stderr, "crossword-replay: cannot write %s\n", options->narrationFile.c_str());
    return kOutputFailed;
  }
  if (!host.ShotError().empty()) {
    std::fprintf(stderr, "crossword-replay: %s\n", host.ShotError().c_str());
    return kOutputFailed;
  }
  const std::string report = replay::RunEndJson(end, display) + "\n";
  if (std::fputs(report.c_str(), stdout) == EOF || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "crossword-replay: cannot write the report to standard output\n");
    return kOutputFailed;
  }
  return end.exitStatus;
}
