// How a wait of the game becomes the page's wait: a finite timeout a timer of that many
// milliseconds, a wait with no end of its own no timer at all (only a key or a tap ends it),
// so that a page at rest wakes nobody.
#pragma once

#include <chrono>

namespace crossword::web {

// The page's "no timer" value.
inline constexpr int kNoTimer = -1;

// The milliseconds of the page's timer for a wait of `timeout`: kNoTimer for kWaitForever,
// otherwise the timeout, at most the longest timer a browser keeps (2^31 - 1 ms).
int TimerMilliseconds(std::chrono::milliseconds timeout);

}  // namespace crossword::web
