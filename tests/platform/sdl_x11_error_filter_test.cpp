#include "platform/sdl/x11_error_filter.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdlib>
#include <vector>

namespace crossword::sdl {
namespace {

std::vector<unsigned char> passedOn;

int EarlierHandler(::Display* /*display*/, XErrorEvent* error) {
  passedOn.push_back(error->error_code);
  return 0;
}

// Installs the filter over EarlierHandler and hands it errors: 0 when exactly those it lets
// pass were kept from the earlier handler.
int CheckFilter() {
  XSetErrorHandler(EarlierHandler);
  IgnoreMessagesToGoneWindows();
  IgnoreMessagesToGoneWindows();  // a second call changes nothing
  NoteOwnXWindow(0x400001);
  // The handler in force, put back at once.
  const XErrorHandler filter = XSetErrorHandler(EarlierHandler);
  XSetErrorHandler(filter);
  struct Case {
    unsigned char code, request;
    unsigned long window;
    bool passed;
  };
  const Case cases[] = {
      {BadWindow, X_SendEvent, 0x400001, false},  // the late wake-up to the game's window
      {BadWindow, X_SendEvent, 0x600005, true},   // another program's window
      {BadWindow, X_GetProperty, 0x400001, true}, {BadAlloc, X_SendEvent, 0x400001, true},
      {BadMatch, X_CreateWindow, 0, true},
  };
  int wrong = filter == EarlierHandler ? 1 : 0;
  for (const Case& c : cases) {
    passedOn.clear();
    XErrorEvent error{};
    error.error_code = c.code;
    error.request_code = c.request;
    error.resourceid = c.window;
    filter(nullptr, &error);
    if (passedOn != (c.passed ? std::vector<unsigned char>{c.code} : std::vector<unsigned char>{})) ++wrong;
  }
  return wrong;
}

// The filter is installed once per process over the handler it finds: the case runs in a child
// of its own.
TEST(SdlX11ErrorFilterTest, LetsPassOnlyMessagesToTheGamesOwnGoneWindows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(CheckFilter()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace crossword::sdl
