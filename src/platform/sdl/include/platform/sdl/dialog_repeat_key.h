// The key that says an open dialog of the window again. The dialog's own process takes the
// keys; on X11 the game asks the server over a connection of its own for the key presses on
// the dialog's window as well (X gives them to every client that asks), so that F2 there is
// heard by the game too. Nothing of the dialog changes. Elsewhere there is no such key.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace crossword::sdl {

class DialogRepeatKey {
 public:
  DialogRepeatKey() = default;
  ~DialogRepeatKey() { Stop(); }
  DialogRepeatKey(const DialogRepeatKey&) = delete;
  DialogRepeatKey& operator=(const DialogRepeatKey&) = delete;

  // Whether the key can be watched where the game's window is: its name ("F2"), or empty.
  static std::string KeyName();
  // Looks for the window titled `title` and from then on calls `repeat`, on a thread of its
  // own, for each press of the key there, until Stop.
  void Start(const std::string& title, std::function<void()> repeat);
  void Stop();

 private:
  std::thread watcher_;
  std::atomic<bool> stop_{false};
};

}  // namespace crossword::sdl
