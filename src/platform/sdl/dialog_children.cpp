#include "platform/sdl/dialog_children.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sdl/dialog_close.h"
#include "platform/sdl/dialog_guard.h"

namespace crossword::sdl {
namespace {

constexpr std::chrono::milliseconds kLookInterval{4};
// How often the open dialog's window is asked to close, each time over a new connection, and
// how long a dialog's processes are given to end that way before they are killed.
constexpr int kLooksBetweenCloses = 25;
constexpr int kLooksBeforeKilling = 125;

std::mutex guard;
bool open = false;
pid_t shower = 0;            // the thread showing the dialog
std::vector<pid_t> earlier;  // its children before the dialog
std::string title;           // the dialog's window title
std::atomic<bool> dismissed{false};

// The children that `thread` started, from the kernel's list; empty where it has none.
std::vector<pid_t> ChildrenOf(pid_t thread) {
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/children");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseChildren(text);
}

// The process that forked, noted just before the fork for its child to compare with.
pid_t forkingProcess = 0;
// The holds on forks, and the lock the forking thread keeps for the fork once there are none.
std::mutex forks;
std::condition_variable forksLetGo;
int forkHolds = 0;

void BeforeFork() {
  std::unique_lock<std::mutex> lock(forks);
  forksLetGo.wait(lock, [] { return forkHolds == 0; });
  lock.release();  // kept for the fork, given back after it
  forkingProcess = getpid();
}
void AfterForkInParent() { forks.unlock(); }
// The child's one thread is the one that took the lock.
void AfterForkInChild() {
  forks.unlock();
  DieWithParent(forkingProcess);
}

}  // namespace

void DieWithParent(pid_t parent) {
  // A kill -9 of the game leaves its dialog to nobody: SIGKILL, since a fork of the game
  // blocks the signals it watches. A parent that died before the line above took effect sent
  // nothing: the child is then no longer the game's, which getppid tells.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
}

void ChildrenDieWithProcess() {
  static std::once_flag registered;
  std::call_once(registered, [] { pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild); });
}

void HoldForks() {
  const std::lock_guard<std::mutex> lock(forks);
  ++forkHolds;
}

void LetForksGo() {
  {
    const std::lock_guard<std::mutex> lock(forks);
    --forkHolds;
  }
  forksLetGo.notify_all();
}

std::vector<pid_t> ParseChildren(std::string_view text) {
  std::vector<pid_t> pids;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    while (at < end && *at == ' ') ++at;
    pid_t pid = 0;
    const auto [next, error] = std::from_chars(at, end, pid);
    if (error != std::errc{} || pid <= 0) break;
    pids.push_back(pid);
    at = next;
  }
  return pids;
}

namespace {

// Ends the open dialog's processes when the game is killed outright.
DialogGuard& Guard() {
  static DialogGuard dialogGuard;
  return dialogGuard;
}

}  // namespace

bool DialogOpening(bool (*ending)(), const std::string& windowTitle) {
  std::vector<pid_t> before;
  {
    const std::lock_guard lock(guard);
    if (ending()) return false;
    shower = gettid();
    earlier = ChildrenOf(shower);
    title = windowTitle;
    open = true;
    before = earlier;
  }
  Guard().Start(gettid(), before);
  return true;
}

void DialogClosed() {
  {
    const std::lock_guard lock(guard);
    open = false;
  }
  Guard().Stop();
}

void EndOpenDialog() {
  for (int look = 0;; ++look) {
    std::string closing;
    {
      const std::lock_guard lock(guard);
      if (!open) return;
      // The dialog's window is asked to close first, as its close button would: a dialog
      // program then ends as if cancelled, and SDL 3, which shows its box through zenity,
      // returns at once, where a zenity killed makes it show a box of its own in this very
      // process instead, which ends only when its window is closed.
      if (look % kLooksBetweenCloses == 0) closing = title;
      if (look >= kLooksBeforeKilling) {
        for (const pid_t child : ChildrenOf(shower)) {
          // A fork of this program blocks SIGTERM, as this one does: only SIGKILL ends it.
          if (std::find(earlier.begin(), earlier.end(), child) == earlier.end()) kill(child, SIGKILL);
        }
      }
    }
    if (!closing.empty()) AskWindowToClose(closing);
    std::this_thread::sleep_for(kLookInterval);
  }
}

void DismissOpenDialog() {
  dismissed.store(true);
  EndOpenDialog();
}

bool DialogDismissed() { return dismissed.load(); }

}  // namespace crossword::sdl
