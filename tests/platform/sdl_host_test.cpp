// The window host on SDL's offscreen video driver: what the window shows, and how the window's
// events and the signals reach the game's key queue.
#include "platform/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "machine/colours.h"
#include "machine/display.h"
#include "machine/frame.h"
#include "machine/keyboard.h"
#include "platform/sdl/window_layout.h"

namespace crossword::sdl {
namespace {

using Kind = KeyEvent::Kind;
// How far, in steps of a colour channel, the smooth stage of the text screen may stray from
// exact linear filtering: SDL's scalers weigh with a few bits.
constexpr int kSmoothingTolerance = 3;
using std::chrono::milliseconds;

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The software renderer reads back exactly what it presented.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    if (const char* path = RenderPathForTest()) {
      setenv("CROSSWORD_RENDER_PATH", path, 1);
    } else {
      unsetenv("CROSSWORD_RENDER_PATH");
    }
    std::string error;
    ASSERT_TRUE(host.Open(error, "offscreen")) << error;
  }
  void TearDown() override { unsetenv("CROSSWORD_RENDER_PATH"); }
  // The render path the host is made to take, or null for its own choice.
  virtual const char* RenderPathForTest() const { return nullptr; }

  std::vector<KeyEvent> Taken() {
    std::vector<KeyEvent> keys;
    while (const auto key = queue.TryTake()) keys.push_back(*key);
    return keys;
  }

  // Takes the window's events and presents until no picture waits for its present.
  static void Settle(SdlHost& h) {
    const auto start = std::chrono::steady_clock::now();
    do {
      h.AwaitInput(milliseconds{5});
    } while (h.PicturePending() && std::chrono::steady_clock::now() - start < std::chrono::seconds{30});
    ASSERT_FALSE(h.PicturePending());
  }
  void Settle() { Settle(host); }

  // What the window shows, as 0xRRGGBB per pixel: read from the renderer, or on the window
  // surface path from the window's surface.
  std::vector<std::uint32_t> Shown(int& width, int& height) { return ShownBy(host, width, height); }
  static std::vector<std::uint32_t> ShownBy(SdlHost& h, int& width, int& height) {
    std::vector<std::uint32_t> pixels;
    if (h.Renderer() != nullptr) {
      SDL_GetRendererOutputSize(h.Renderer(), &width, &height);
      pixels.resize(static_cast<std::size_t>(width) * height);
      EXPECT_EQ(SDL_RenderReadPixels(h.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0)
          << SDL_GetError();
    } else {
      SDL_Surface* surface = SDL_GetWindowSurface(h.Window());
      EXPECT_NE(surface, nullptr) << SDL_GetError();
      if (surface == nullptr) return pixels;
      width = surface->w;
      height = surface->h;
      pixels.resize(static_cast<std::size_t>(width) * height);
      EXPECT_EQ(SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                  SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4),
                0)
          << SDL_GetError();
    }
    for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }

  // The pixels of the window that differ from the picture `frame` placed in it, black around;
  // the first few are reported.
  int WrongPixels(const Frame& frame, const char* what) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> shown = Shown(width, height);
    const PictureArea area = PlacePicture(width, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint32_t expected = 0;
        if (x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height) {
          // Nearest neighbour as SDL scales: 16.16 fixed point, sampled at the pixel centres.
          const std::uint32_t stepX = (static_cast<std::uint32_t>(frame.width) << 16) / area.width;
          const std::uint32_t stepY = (static_cast<std::uint32_t>(frame.height) << 16) / area.height;
          const auto column = static_cast<int>((stepX / 2 + stepX * (x - area.x)) >> 16);
          const auto row = static_cast<int>((stepY / 2 + stepY * (y - area.y)) >> 16);
          expected = Rgb(frame.pixels[static_cast<std::size_t>(row) * frame.width + column]);
        }
        if (shown[static_cast<std::size_t>(y) * width + x] != expected && ++wrong <= 5) {
          ADD_FAILURE() << what << " " << width << "x" << height << ": pixel " << x << "," << y << " is " << std::hex
                        << shown[static_cast<std::size_t>(y) * width + x] << ", expected " << expected;
        }
      }
    }
    return wrong;
  }

  // The text screen as the window shows it: enlarged by the largest whole number that fits its
  // place, then scaled smoothly (linear, sampled at the pixel centres) to fill it.
  static std::vector<std::uint32_t> TwoStageTextScreen(const Frame& frame, int width, int height) {
    const PictureArea area = PlacePicture(width, height);
    const int scale = std::max(1, std::min(area.width / frame.width, area.height / frame.height));
    const int stageWidth = frame.width * scale, stageHeight = frame.height * scale;
    const auto staged = [&](int u, int v) { return Rgb(frame.pixels[(v / scale) * frame.width + u / scale]); };
    const auto along = [](int d, int stage, int place, int& first, double& weight) {
      const double t = std::clamp((d + 0.5) * stage / place - 0.5, 0.0, stage - 1.0);
      first = std::min(static_cast<int>(t), stage - 2);
      weight = t - first;
    };
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < area.height; ++y) {
      int v = 0;
      double fy = 0;
      along(y, stageHeight, area.height, v, fy);
      for (int x = 0; x < area.width; ++x) {
        int u = 0;
        double fx = 0;
        along(x, stageWidth, area.width, u, fx);
        std::uint32_t pixel = 0;
        for (const int shift : {16, 8, 0}) {
          const auto channel = [&](int cu, int cv) { return static_cast<double>((staged(cu, cv) >> shift) & 0xFF); };
          const double top = channel(u, v) * (1 - fx) + channel(u + 1, v) * fx;
          const double bottom = channel(u, v + 1) * (1 - fx) + channel(u + 1, v + 1) * fx;
          pixel |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
        }
        pixels[static_cast<std::size_t>(area.y + y) * width + area.x + x] = pixel;
      }
    }
    return pixels;
  }

  // The pixels of the window that differ from the text screen `frame` shown in two stages by
  // more than `tolerance` in a colour channel; the first few are reported.
  int WrongTextScreenPixels(const Frame& frame, const char* what, int tolerance) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> shown = Shown(width, height);
    const std::vector<std::uint32_t> expected = TwoStageTextScreen(frame, width, height);
    int wrong = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      int off = 0;
      for (const int shift : {16, 8, 0}) {
        off = std::max(off, std::abs(static_cast<int>((shown[i] >> shift) & 0xFF) -
                                     static_cast<int>((expected[i] >> shift) & 0xFF)));
      }
      if (off > tolerance && ++wrong <= 5) {
        ADD_FAILURE() << what << " " << width << "x" << height << ": pixel " << i % width << "," << i / width << " is "
                      << std::hex << shown[i] << ", expected " << expected[i];
      }
    }
    return wrong;
  }

  // A signal to the process, as kill(1) sends it: the signal thread takes it, not this one.
  static void Signal(int signal) { ASSERT_EQ(kill(getpid(), signal), 0); }
  // Lets the host take events until `count` keys are queued; the time limit only keeps a signal
  // that never arrives from hanging the test.
  void AwaitQueued(std::size_t count) {
    const auto start = std::chrono::steady_clock::now();
    while (queue.Size() < count && std::chrono::steady_clock::now() - start < std::chrono::seconds{30}) {
      host.AwaitInput(milliseconds{100});
    }
  }

  static std::uint32_t Rgb(int colour) {
    const auto& c = kPalette[colour];
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = symbol;
    event.key.keysym.mod = mod;
    return event;
  }
  static SDL_Event OfType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
  }

  // A picture with something in every corner, so that a shifted or cut picture shows.
  static void DrawTestPicture(Display& d) {
    d.SetGraphicsMode();
    d.FillBox(At(0, 0), At(9, 9), kYellow);
    d.FillBox(At(630, 0), At(639, 4), kLightRed);
    d.FillBox(At(0, 470), At(3, 479), kGreen);
    d.FillBox(At(600, 440), At(639, 479), kLightCyan);
    d.DrawLine(At(100, 100), At(400, 300), kBlue);
    d.Plot(At(321, 241), kWhite);
  }

  Display display;
  SdlHost host{display};
  KeyQueue& queue = host.Queue();
};

TEST_F(SdlHostTest, NewWindowIsTitledAndAsLargeAsTheDesktopAllows) {
  EXPECT_STREQ(SDL_GetWindowTitle(host.Window()), "DAVENFOLD Crossword");
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  const int scale = InitialScale(usable.w, usable.h);
  int width = 0, height = 0;
  SDL_GetWindowSize(host.Window(), &width, &height);
  EXPECT_EQ(width, kPictureWidth * scale);
  EXPECT_EQ(height, kPictureHeight * scale);
  EXPECT_NE(SDL_GetWindowFlags(host.Window()) & SDL_WINDOW_RESIZABLE, 0U);
}

TEST_F(SdlHostTest, PictureIsShownPixelForPixelAtEveryWholeScale) {
  DrawTestPicture(display);
  Frame frame;
  RenderFrame(display, frame);
  struct Case {
    int windowWidth, windowHeight;
  };
  for (const Case c : {Case{640, 480}, Case{1400, 1000}, Case{700, 1000}}) {
    SDL_SetWindowSize(host.Window(), c.windowWidth, c.windowHeight);
    Settle();
    int width = 0, height = 0;
    const std::vector<std::uint32_t> shown = Shown(width, height);
    ASSERT_EQ(width, c.windowWidth);
    ASSERT_EQ(height, c.windowHeight);
    const PictureArea area = PlacePicture(width, height);
    const int scale = area.width / kPictureWidth;
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint32_t expected = 0;  // black around the picture
        if (x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height) {
          expected = Rgb(frame.pixels[((y - area.y) / scale) * kPictureWidth + (x - area.x) / scale]);
        }
        if (shown[y * width + x] != expected && ++wrong <= 5) {
          ADD_FAILURE() << c.windowWidth << "x" << c.windowHeight << ": pixel " << x << "," << y << " is " << std::hex
                        << shown[y * width + x] << ", expected " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.windowWidth << "x" << c.windowHeight;
  }
}

TEST_F(SdlHostTest, TextScreenFillsTheSameFourByThreeFrame) {
  display.SetTextMode();
  // Each row its own background, never black, so that the frame's extent shows.
  for (int row = 1; row <= kTextModeRows; ++row) {
    display.SetTextColours(kWhite, row % 7 + 1);
    display.SetTextPosition(row, 1);
    display.WriteText(std::string(80, ' '), false);
  }
  Settle();
  int width = 0, height = 0;
  const std::vector<std::uint32_t> shown = Shown(width, height);
  ASSERT_EQ(width, kPictureWidth);
  ASSERT_EQ(height, kPictureHeight);
  for (int y = 0; y < height; ++y) {
    // Output row y shows frame row y * 400 / 480, to within a line.
    const int rowAbove = std::max(y - 1, 0) * kTextScreenHeight / kPictureHeight / kCellHeight + 1;
    const int rowBelow = std::min((y + 1) * kTextScreenHeight / kPictureHeight / kCellHeight + 1, kTextModeRows);
    // A line where two rows meet shows a blend of them.
    const std::uint32_t got = shown[y * width + 320];
    bool between = true;
    for (const int shift : {16, 8, 0}) {
      const auto channel = [shift](std::uint32_t pixel) { return (pixel >> shift) & 0xFF; };
      const std::uint32_t a = channel(Rgb(rowAbove % 7 + 1)), b = channel(Rgb(rowBelow % 7 + 1));
      between = between && channel(got) >= std::min(a, b) && channel(got) <= std::max(a, b);
    }
    EXPECT_TRUE(between) << "output row " << y << " shows " << std::hex << got;
  }
}

TEST_F(SdlHostTest, WithoutAGpuThePictureGoesThroughTheWindowsSurface) {
  // The offscreen driver has no GPU behind it, as a machine without one.
  EXPECT_EQ(host.Path(), RenderPath::kWindowSurface);
  EXPECT_EQ(host.Renderer(), nullptr);
}

TEST_F(SdlHostTest, OnlyTheChangedPartGoesToTheWindowUntilAResize) {
  DrawTestPicture(display);
  SDL_SetWindowSize(host.Window(), 1400, 1000);
  Settle();
  SDL_Surface* surface = SDL_GetWindowSurface(host.Window());
  ASSERT_NE(surface, nullptr);
  // A mark the host did not draw, in the picture far from the change and in the border.
  const auto mark = [&](int x, int y) -> std::uint32_t& {
    return *reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4);
  };
  const PictureArea area = PlacePicture(1400, 1000);
  const std::uint32_t marker = SDL_MapRGB(surface->format, 1, 2, 3);
  mark(area.x + 5, area.y + 5) = marker;
  mark(area.x - 1, area.y - 1) = marker;
  // One text cell in the middle of the picture changes.
  display.SetColour(kLightMagenta);
  display.SetTextPosition(15, 40);
  display.WriteText("Q", false);
  Settle();
  Frame frame;
  RenderFrame(display, frame);
  int width = 0, height = 0;
  const std::vector<std::uint32_t> shown = Shown(width, height);
  const int scale = area.width / kPictureWidth;
  int wrong = 0;
  for (int y = 14 * kCellHeight; y < 15 * kCellHeight; ++y) {
    for (int x = 39 * kCellWidth; x < 40 * kCellWidth; ++x) {
      for (int i = 0; i < scale * scale; ++i) {
        const int wx = area.x + x * scale + i % scale, wy = area.y + y * scale + i / scale;
        if (shown[static_cast<std::size_t>(wy) * width + wx] != Rgb(frame.pixels[y * kPictureWidth + x])) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels of the changed cell not shown";
  EXPECT_EQ(mark(area.x + 5, area.y + 5), marker) << "an unchanged part of the picture was drawn again";
  EXPECT_EQ(mark(area.x - 1, area.y - 1), marker) << "the border was cleared without a resize";
  // A new size draws everything again, borders too.
  SDL_SetWindowSize(host.Window(), 1300, 1000);
  Settle();
  EXPECT_EQ(WrongPixels(frame, "after the resize"), 0);
}

// The same pictures on both render paths: the window surface, scaled by the host, and a
// renderer with its texture (SDL's software renderer here, as no GPU is at hand).
class SdlHostPathTest : public SdlHostTest, public ::testing::WithParamInterface<const char*> {
 protected:
  const char* RenderPathForTest() const override { return GetParam(); }
};

TEST_P(SdlHostPathTest, ChangesShowExactlyAtEveryScaleAndAfterAnExpose) {
  EXPECT_EQ(host.Path(), std::string(GetParam()) == "surface" ? RenderPath::kWindowSurface : RenderPath::kRenderer);
  struct Case {
    int windowWidth, windowHeight;
  };
  Frame frame;
  int step = 0;
  for (const Case c : {Case{640, 480}, Case{1280, 960}, Case{1920, 1080}, Case{700, 1000}, Case{500, 300}}) {
    SDL_SetWindowSize(host.Window(), c.windowWidth, c.windowHeight);
    DrawTestPicture(display);
    Settle();
    RenderFrame(display, frame);
    EXPECT_EQ(WrongPixels(frame, "whole picture"), 0);
    // A box, a line and a cell change between presents; the rest stays as it was.
    display.FillBox(At(200 + step, 50), At(260 + step, 70), kLightGreen);
    display.DrawLine(At(10, 400), At(90 + step, 320), kRed);
    display.SetTextPosition(28, 70);
    display.SetColour(kYellow);
    display.WriteText("AB", false);
    Settle();
    RenderFrame(display, frame);
    EXPECT_EQ(WrongPixels(frame, "after changes"), 0);
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    expose.window.windowID = SDL_GetWindowID(host.Window());
    Push(expose);
    Settle();
    EXPECT_EQ(WrongPixels(frame, "after an expose"), 0);
    step += 7;
  }
  // The text screen, in its own 640x400, in the same frame: at a whole-number scale first,
  // smoothly from there, at every size.
  display.SetTextMode();
  display.SetTextColours(kLightCyan, kBlue);
  display.WriteText("The end", true);
  for (const Case c : {Case{640, 480}, Case{1280, 960}, Case{1920, 1080}, Case{700, 1000}, Case{500, 300}}) {
    SDL_SetWindowSize(host.Window(), c.windowWidth, c.windowHeight);
    Settle();
    RenderFrame(display, frame);
    EXPECT_EQ(WrongTextScreenPixels(frame, "text screen", kSmoothingTolerance), 0);
  }
  // A change on it is shown the same way.
  display.SetTextPosition(10, 30);
  display.WriteText("again", false);
  Settle();
  RenderFrame(display, frame);
  EXPECT_EQ(WrongTextScreenPixels(frame, "changed text screen", kSmoothingTolerance), 0);
}

// The farewell screen's pixel rows each take the same share of the window's lines, sharp where
// a row covers a whole line: a single lit row in each text row (the glyph \xC4, white on black)
// gives the same light, summed over the lines that show it, whatever its place. Scaled straight
// to the window the rows would take 2 or 3 lines at 1280x960.
TEST_P(SdlHostPathTest, FarewellRowsTakeEvenSharesOfTheWindowsLines) {
  display.SetTextMode();
  display.SetTextColours(kWhite, kBlack);
  for (int row = 1; row <= kTextModeRows; ++row) {
    display.SetTextPosition(row, 1);
    display.WriteText("\xC4", false);
  }
  const std::uint32_t white = Rgb(kWhite) & 0xFF;
  for (const int scale : {1, 2, 3}) {
    SDL_SetWindowSize(host.Window(), kPictureWidth * scale, kPictureHeight * scale);
    Settle();
    int width = 0, height = 0;
    const std::vector<std::uint32_t> shown = Shown(width, height);
    ASSERT_EQ(height, kPictureHeight * scale);
    const double share = static_cast<double>(height) / kTextScreenHeight;
    for (int row = 0; row < kTextModeRows; ++row) {
      double light = 0;
      std::uint32_t brightest = 0;
      for (int y = row * kCellHeight * height / kTextScreenHeight;
           y < (row + 1) * kCellHeight * height / kTextScreenHeight; ++y) {
        const std::uint32_t blue = shown[static_cast<std::size_t>(y) * width + 4 * scale] & 0xFF;
        light += static_cast<double>(blue) / white;
        brightest = std::max(brightest, blue);
      }
      EXPECT_NEAR(light, share, 0.15) << "text row " << row + 1 << " at " << width << "x" << height;
      // At a whole scale of two or more the lit row covers a whole line of the window.
      if (scale > 1) {
        EXPECT_EQ(brightest, white) << "text row " << row + 1 << " is blurred at " << width << "x" << height;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RenderPaths, SdlHostPathTest, ::testing::Values("surface", "renderer"),
                         [](const auto& info) { return std::string(info.param); });

// Only key events are pushed: SDL promises nothing for a pushed text event, and SDL 3 behind
// sdl2-compat turns its text into a null pointer. A key and its text giving one key is the
// translator's, tested on its own (sdl_keys_test.cpp).
TEST_F(SdlHostTest, KeysArriveInOrderThroughTheWindowsEvents) {
  Push(KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8));
  Push(KeyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL));
  Push(KeyDown(SDL_SCANCODE_UP, SDLK_UP));
  Push(KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
  host.AwaitInput(milliseconds{0});
  const std::vector<KeyEvent> expected{
      {Kind::kKeypad, '8'}, {Kind::kCharacter, 17}, {Kind::kExtended, scan::kUp}, {Kind::kCharacter, 27}};
  EXPECT_EQ(Taken(), expected);
}

TEST_F(SdlHostTest, WaitingForKeysReturnsWhenOneArrives) {
  Settle();
  while (SDL_PollEvent(nullptr) != 0) host.AwaitInput(milliseconds{0});
  // The key comes long before the wait's end, which is there only so that a wait the key does
  // not end cannot hang the test; it is far beyond any delay a loaded machine has.
  constexpr milliseconds kHangGuard{60000};
  std::atomic<bool> pushed{false};
  std::thread presser([&pushed] {
    std::this_thread::sleep_for(milliseconds{50});
    pushed = true;
    Push(KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
  });
  const auto start = std::chrono::steady_clock::now();
  auto waited = milliseconds{0};
  while (queue.Size() == 0 && waited < kHangGuard) {
    host.AwaitInput(kHangGuard - waited);
    waited = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
  }
  presser.join();
  EXPECT_TRUE(pushed);
  EXPECT_EQ(Taken(), (std::vector<KeyEvent>{{Kind::kCharacter, 27}}));
  EXPECT_LT(waited, kHangGuard) << "the wait ran to its end instead of ending with the key";
}

// The game waits with a timeout while a recovery copy is due: the wait ends by itself, with
// nothing taken. A host that waited on would hang here.
TEST_F(SdlHostTest, AWaitWithATimeoutEndsWithoutAnEvent) {
  Settle();
  while (SDL_PollEvent(nullptr) != 0) host.AwaitInput(milliseconds{0});
  host.AwaitInput(milliseconds{30});
  EXPECT_TRUE(Taken().empty());
}

TEST_F(SdlHostTest, FullScreenKeysSwitchTheWindowAndNeverReachTheGame) {
  const auto fullScreen = [this] {
    return (SDL_GetWindowFlags(host.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  ASSERT_FALSE(fullScreen());
  Push(KeyDown(SDL_SCANCODE_F11, SDLK_F11));
  host.AwaitInput(milliseconds{0});
  EXPECT_TRUE(fullScreen());
  Push(KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  host.AwaitInput(milliseconds{0});
  EXPECT_FALSE(fullScreen());
  EXPECT_TRUE(Taken().empty());
}

TEST_F(SdlHostTest, CloseButtonAndSigintAskToClose) {
  Push(OfType(SDL_QUIT));
  host.AwaitInput(milliseconds{0});
  EXPECT_EQ(Taken(), (std::vector<KeyEvent>{{Kind::kClose, 0}}));
  // Each SIGINT is one request; the second is sent once the first was taken.
  Signal(SIGINT);
  AwaitQueued(1);
  Signal(SIGINT);
  AwaitQueued(2);
  EXPECT_EQ(Taken(), (std::vector<KeyEvent>{{Kind::kClose, 0}, {Kind::kClose, 0}}));
  EXPECT_FALSE(host.TerminateSignalled());
}

// SIGTERM stays set for the rest of the process, so each case runs in a child of its own.
TEST_F(SdlHostTest, SigtermAndSighupEndTheRunAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal : {SIGTERM, SIGHUP}) {
    EXPECT_EXIT(
        {
          host.Close();
          std::signal(SIGHUP, SIG_DFL);  // as when not started through nohup
          Display d;
          SdlHost child(d);
          std::string error;
          if (!child.Open(error, "offscreen")) std::_Exit(2);
          while (SDL_PollEvent(nullptr) != 0) child.AwaitInput(milliseconds{0});
          // Only the signal's event can end this wait, which has no timeout; a wait that does
          // not end is ended by the alarm.
          alarm(5);
          kill(getpid(), signal);
          child.AwaitInput(kWaitForever);
          const auto event = child.Queue().TryTake();
          const bool delivered = event && event->kind == Kind::kTerminate && !child.Queue().TryTake();
          child.AwaitDismissal();  // returns at once
          std::_Exit(delivered && child.TerminateSignalled() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "signal " << signal;
  }
}

TEST_F(SdlHostTest, FinalScreenStaysUntilAKeyOrAClick) {
  struct Case {
    const char* name;
    SDL_Event ending;
  };
  SDL_Event click = OfType(SDL_MOUSEBUTTONDOWN);
  click.button.button = SDL_BUTTON_LEFT;
  const Case cases[] = {
      {"a key", KeyDown(SDL_SCANCODE_A, SDLK_a)},
      {"a click", click},
      {"the close button", OfType(SDL_QUIT)},
  };
  for (const Case& c : cases) {
    // None of these ends the wait.
    Push(KeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    Push(KeyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR));
    Push(OfType(SDL_MOUSEMOTION));
    SDL_Event release = KeyDown(SDL_SCANCODE_B, SDLK_b);
    release.type = SDL_KEYUP;
    Push(release);
    std::atomic<bool> endingSent{false};
    std::thread sender([&] {
      std::this_thread::sleep_for(milliseconds{150});
      endingSent = true;
      Push(c.ending);
    });
    host.AwaitDismissal();
    EXPECT_TRUE(endingSent) << c.name;
    sender.join();
  }
  EXPECT_TRUE(Taken().empty());
}

TEST_F(SdlHostTest, SigintEndsTheWaitOnTheFinalScreen) {
  // Only the signal ends this wait: a wait it does not end is ended by the test's time limit.
  std::atomic<bool> sent{false};
  std::thread sender([&sent] {
    std::this_thread::sleep_for(milliseconds{100});
    sent = true;
    Signal(SIGINT);
  });
  host.AwaitDismissal();
  EXPECT_TRUE(sent);
  sender.join();
}

TEST_F(SdlHostTest, GameWritesChangeOnlyTheLockItSwitched) {
  // Without an X server the host keeps SDL's own record of the locks.
  SDL_SetModState(KMOD_NUM);
  ASSERT_EQ(host.ReadLockStates(), kNumLockBit);
  // CapsLock switched on in another window meanwhile; the game switches NumLock off.
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_NUM | KMOD_CAPS));
  host.KeyboardFlagsWritten(0);
  EXPECT_EQ(SDL_GetModState() & (KMOD_NUM | KMOD_CAPS), KMOD_CAPS);
  // Writing the same byte again changes nothing.
  SDL_SetModState(KMOD_NUM);
  host.KeyboardFlagsWritten(0);
  EXPECT_EQ(SDL_GetModState() & KMOD_NUM, KMOD_NUM);
  EXPECT_FALSE(host.SetsRealLockStates());
}

}  // namespace
}  // namespace crossword::sdl
