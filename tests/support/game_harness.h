// The whole game on the core, fed by a script of keys, with files in memory. When the script
// runs out while the game waits for a key, the run stops there and the screen can be examined.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/game_flow.h"
#include "flow/key_dispatch.h"
#include "lifecycle/progress_file.h"
#include "lifecycle/surroundings.h"
#include "lifecycle/unsaved_letters.h"
#include "machine/display.h"
#include "machine/file_service.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "model/game.h"
#include "support/fake_file_system.h"

namespace crossword::testing {

class OutOfKeys : public std::runtime_error {
 public:
  OutOfKeys() : std::runtime_error("out of keys") {}
};

// Hands the script's keys over one at a time when the game looks for a key. A snapshot in
// the script copies the screen as it stands when the game next looks for a key.
class ScriptedHost : public Host {
 public:
  explicit ScriptedHost(const Display& display) : display_(display) {}
  void Add(KeyEvent event) { script_.push_back({false, event}); }
  void AddSnapshot() { script_.push_back({true, {}}); }
  void AwaitInput(std::chrono::milliseconds timeout) override {
    timeouts.push_back(timeout);
    if (beforeEachKey) beforeEachKey();
    if (Queue().Size() != 0) return;
    while (!script_.empty() && script_.front().snapshot) {
      snapshots.push_back(display_.Surface());
      script_.pop_front();
    }
    if (script_.empty()) throw OutOfKeys();
    Queue().Push(script_.front().event);
    script_.pop_front();
  }
  std::size_t Left() const { return script_.size() + Queue().Size(); }
  // Time passes only when a test moves `now` on.
  TimePoint Now() override { return now; }

  TimePoint now{};

  std::vector<Pixels> snapshots;
  // How long the game offered to wait, each time it looked for a key.
  std::vector<std::chrono::milliseconds> timeouts;
  // Called every time the game looks for a key.
  std::function<void()> beforeEachKey;

 private:
  struct Entry {
    bool snapshot;
    KeyEvent event;
  };
  const Display& display_;
  std::deque<Entry> script_;
};

inline const KeyEvent kUpKey = ExtendedEvent(72), kDownKey = ExtendedEvent(80), kRightKey = ExtendedEvent(77),
                      kLeftKey = ExtendedEvent(75);
inline const KeyEvent kEscKey = CharacterEvent(27);

struct GameHarness {
  explicit GameHarness(std::uint8_t flags = 0) : keyboard(host, flags) {}

  GameHarness& Keys(std::initializer_list<KeyEvent> keys) {
    for (const KeyEvent k : keys) host.Add(k);
    return *this;
  }
  GameHarness& Text(const std::string& text) {
    for (const char c : text) host.Add(CharacterEvent(static_cast<std::uint8_t>(c)));
    return *this;
  }
  GameHarness& Snapshot() {
    host.AddSnapshot();
    return *this;
  }
  // Runs from the start until the script runs out (returns -1) or the game ends (its status).
  int Run() {
    try {
      return RunGame(game, progress);
    } catch (const OutOfKeys&) {
      return -1;
    }
  }
  // Presses the title key and runs until the board waits for the next key.
  void StartOnBoard() {
    Text(" ");
    Run();
  }
  // Continues a run that stopped for want of keys: the game waits inside its main loop.
  void Continue(std::initializer_list<KeyEvent> keys) {
    Keys(keys);
    try {
      RunMainLoopFromHere();
    } catch (const OutOfKeys&) {}
  }
  void ContinueText(const std::string& text) {
    for (const char c : text) host.Add(CharacterEvent(static_cast<std::uint8_t>(c)));
    try {
      RunMainLoopFromHere();
    } catch (const OutOfKeys&) {}
  }

  Display display;
  ScriptedHost host{display};
  KeyQueue& queue = host.Queue();
  Keyboard keyboard;
  FakeFileSystem fs;
  FileService files{fs};
  // What a host adds around the game: set before Run().
  Surroundings around;
  UnsavedLetters unsaved{around, host};
  ProgressFile progress{around, unsaved};
  Game game{display, keyboard, files};

 private:
  void RunMainLoopFromHere() { RunMainLoop(game, unsaved, around.observer); }
};

}  // namespace crossword::testing
