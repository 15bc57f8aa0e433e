// Whether a screen reader runs on the desktop, as the accessibility bus tells it. Where the bus
// has org.a11y.Status.ScreenReaderEnabled, which Orca sets while it runs, that says it. Newer
// buses (at-spi2-core 2.62 on) no longer have it: there a screen reader is a program that
// listens on the accessibility bus for the focus to change, as its registry lists them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crossword::sdl {

// Asks the buses now; false where there is no session bus or no accessibility bus (it is never
// started for the question) or it does not answer within half a second.
bool ScreenReaderRunning();

// The answer from what the buses said: ScreenReaderEnabled's value, none where the bus does not
// have it, and the events that programs listen for on the accessibility bus.
bool ScreenReaderFrom(std::optional<bool> screenReaderEnabled, const std::vector<std::string>& listenedEvents);

}  // namespace crossword::sdl
