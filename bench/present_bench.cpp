// The window's present path: what the display changed taken into the picture, converted,
// scaled into the window and presented, on SDL's offscreen video driver, which needs no
// display. Both render paths: the window's own surface, and SDL's software renderer with a
// texture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "platform/sdl/sdl_presenter.h"

namespace crossword::bench {
namespace {

// A window of the given size on the offscreen driver with the presenter on `path`.
class OffscreenWindow {
 public:
  OffscreenWindow(const char* path, int width, int height) {
    setenv("CROSSWORD_RENDER_PATH", path, 1);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("bench", 0, 0, width, height, 0);
    if (window_ == nullptr || !presenter.Open(window_, error_)) {
      if (error_.empty()) error_ = SDL_GetError();
      return;
    }
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(window_, &shownWidth, &shownHeight);
    if (shownWidth != width || shownHeight != height) error_ = "the window did not take the size asked for";
  }
  ~OffscreenWindow() {
    presenter.Close();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("CROSSWORD_RENDER_PATH");
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  const std::string& Error() const { return error_; }
  sdl::SdlPresenter presenter;

 private:
  SDL_Window* window_ = nullptr;
  std::string error_;
};

const char* PathName(std::int64_t path) { return path == 0 ? "surface" : "renderer"; }

// Arguments: the window's size as a multiple of 640x480; the path (0 window surface,
// 1 renderer). One pixel of the board changes each time.
void BM_TextureAndPresent(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const auto h = GameOnBoard();
  OffscreenWindow window(PathName(state.range(1)), kScreenWidth * scale, kScreenHeight * scale);
  if (!window.Error().empty()) {
    Failed(state, window.Error().c_str());
    return;
  }
  window.presenter.Take(h->display);
  window.presenter.Present();
  int colour = kGreen;
  for (auto _ : state) {
    h->display.Plot(At(600, 400), colour);
    colour = colour == kGreen ? kLightGrey : kGreen;
    window.presenter.Take(h->display);
    window.presenter.Present();
  }
  state.SetLabel(std::string(PathName(state.range(1))) + " " + std::to_string(kScreenWidth * scale) + "x" +
                 std::to_string(kScreenHeight * scale));
}
BENCHMARK(BM_TextureAndPresent)->Args({1, 0})->Args({2, 0})->Args({1, 1})->Args({2, 1});

// A whole new picture (the solution view, a resize) into a 3840x2160 window: the picture at
// four times its size with borders. Argument: the path.
void BM_WholePictureAt3840x2160(benchmark::State& state) {
  const auto h = GameOnBoard();
  OffscreenWindow window(PathName(state.range(0)), 3840, 2160);
  if (!window.Error().empty()) {
    Failed(state, window.Error().c_str());
    return;
  }
  for (auto _ : state) {
    window.presenter.Invalidate();
    window.presenter.Take(h->display);
    window.presenter.Present();
  }
  state.SetLabel(PathName(state.range(0)));
}
BENCHMARK(BM_WholePictureAt3840x2160)->Arg(0)->Arg(1);

}  // namespace
}  // namespace crossword::bench
