#include "platform/sdl/screen_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace crossword::sdl {
namespace {

// The bus's own word, where it has one, holds whoever listens; without it a screen reader is a
// listener for the focus (Orca's event, or a kind it belongs to), not any listener at all.
TEST(SdlScreenReaderTest, TellsAScreenReaderFromTheBusesAnswers) {
  struct Case {
    const char* what;
    std::optional<bool> screenReaderEnabled;
    std::vector<std::string> events;
    bool running;
  };
  const std::vector<std::string> orca = {"window:activate", "object:state-changed:focused", "object:text-changed:"};
  const Case cases[] = {
      {"the bus says one runs", true, {}, true},
      {"the bus says none runs, whoever listens", false, orca, false},
      {"no word, a listener for the focus", std::nullopt, orca, true},
      {"no word, a listener for every state change", std::nullopt, {"object:state-changed:"}, true},
      {"no word, a listener for every object event", std::nullopt, {"object:"}, true},
      {"no word, the old focus event", std::nullopt, {"focus:"}, true},
      {"no word, the focus as the registry lists it", std::nullopt, {"Object:StateChanged:Focused"}, true},
      {"no word, every state change as the registry lists it", std::nullopt, {"Object:StateChanged:"}, true},
      {"no word, listeners for other events only", std::nullopt, {"window:activate", "object:children-changed"}, false},
      {"no word, a listener for another state", std::nullopt, {"object:state-changed:showing"}, false},
      {"no word, another state as the registry lists it", std::nullopt, {"Object:StateChanged:Showing"}, false},
      {"no word, nobody listens", std::nullopt, {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenReaderFrom(c.screenReaderEnabled, c.events), c.running) << c.what;
  }
}

}  // namespace
}  // namespace crossword::sdl
