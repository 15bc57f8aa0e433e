#include "machine/key_queue.h"

namespace crossword {

void KeyQueue::Push(KeyEvent event) {
  {
    const std::lock_guard lock(mutex_);
    events_.push_back(event);
  }
  ready_.notify_one();
}

std::optional<KeyEvent> KeyQueue::TryTake() {
  const std::lock_guard lock(mutex_);
  if (events_.empty()) return std::nullopt;
  const KeyEvent event = events_.front();
  events_.pop_front();
  return event;
}

bool KeyQueue::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return ready_.wait_for(lock, timeout, [this] { return !events_.empty(); });
}

std::size_t KeyQueue::Size() const {
  const std::lock_guard lock(mutex_);
  return events_.size();
}

}  // namespace crossword
