/*
 * A first-in, first-out queue of key events; taking from an empty queue returns nullopt at once
 * instead of waiting.
 */
#include "machine/key_queue.h"

namespace crossword {

void KeyQueue::Push(KeyEvent event) { events_.push_back(event); }

std::optional<KeyEvent> KeyQueue::TryTake() {
  if (events_.empty()) return std::nullopt;
  const KeyEvent event = events_.front();
  events_.pop_front();
  return event;
}

}  // namespace crossword
