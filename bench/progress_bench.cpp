// The progress file through the real POSIX file system, in a fresh temporary folder: one save
// of a filled board, and one load of it with its Continue answer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "lifecycle/progress_file.h"
#include "platform/posix/posix_file_system.h"
#include "support/temp_dir.h"

namespace crossword::bench {
namespace {

// The game works in the current folder; this one is a temporary folder while it lasts.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() {
    std::error_code ec;
    std::filesystem::current_path(saved_, ec);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

// The game of GameHarness, but with its files on the disk.
struct GameOnDisk {
  Display display;
  testing::ScriptedHost host{display};
  KeyQueue& queue = host.Queue();
  Keyboard keyboard{host};
  PosixFileSystem fileSystem;
  FileService files{fileSystem};
  Surroundings around;
  UnsavedLetters unsaved{around, host};
  ProgressFile progress{around, unsaved};
  Game game{display, keyboard, files};

  // Through the title page and the set-up onto the board, and the solution typed in.
  void StartWithFilledBoard() {
    host.Add(CharacterEvent(' '));
    try {
      RunGame(game, progress);
    } catch (const testing::OutOfKeys&) {}
    FillBoard(game);
    // The start-up looked for a progress file and found none.
    game.lastError = 0;
  }
};

void BM_Save(benchmark::State& state) {
  const testing::TempDir folder;
  const InFolder in(folder.Path());
  const auto g = std::make_unique<GameOnDisk>();
  g->StartWithFilledBoard();
  for (auto _ : state) SaveProgress(g->game, g->progress);
  if (g->game.lastError != 0 || !std::filesystem::exists(folder / kSaveFileName)) {
    Failed(state, "the progress file was not saved");
  }
}
BENCHMARK(BM_Save);

// Reading the file, drawing its letters into the board, the Continue/Renew prompt answered C
// (the key already waiting) and the notice panel drawn again.
void BM_Load(benchmark::State& state) {
  const testing::TempDir folder;
  const InFolder in(folder.Path());
  const auto g = std::make_unique<GameOnDisk>();
  g->StartWithFilledBoard();
  SaveProgress(g->game, g->progress);
  const std::array<char, kCellCount> saved = g->game.board.letters;
  for (auto _ : state) {
    g->queue.Push(CharacterEvent('C'));
    LoadProgress(g->game, g->progress);
  }
  if (g->game.lastError != 0 || g->game.board.resumed != 1 || g->game.board.letters != saved) {
    Failed(state, "the saved game was not loaded and continued");
  }
}
BENCHMARK(BM_Load);

}  // namespace
}  // namespace crossword::bench
