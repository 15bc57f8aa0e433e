// The window host's present path: the 640x480 picture turned into the texture's pixels,
// uploaded, copied into the window at a whole scale and presented. SDL's offscreen video driver
// with its software renderer needs no display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <csignal>
#include <string>

#include "bench/bench_support.h"
#include "platform/sdl/sdl_host.h"

namespace crossword::bench {
namespace {

// The host takes over SIGINT, SIGTERM and SIGHUP; the benchmark program gets them back.
class KeptSignals {
 public:
  KeptSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
  }
  ~KeptSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }
  KeptSignals(const KeptSignals&) = delete;
  KeptSignals& operator=(const KeptSignals&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> saved_{};
};

// Argument: the window's size as a multiple of 640x480.
void BM_TextureAndPresent(benchmark::State& state) {
  using std::chrono::milliseconds;
  const KeptSignals signals;
  // SDL's software renderer drawing straight into the window's own pixels: without the second
  // hint SDL would carry those pixels through an OpenGL texture of a software rasterizer.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  const auto h = GameOnBoard();
  sdl::SdlHost host(h->display, h->queue);
  std::string error;
  if (!host.Open(error, "offscreen")) {
    Failed(state, error.c_str());
    return;
  }
  const int scale = static_cast<int>(state.range(0));
  SDL_SetWindowSize(host.Window(), kScreenWidth * scale, kScreenHeight * scale);
  host.AwaitInput(milliseconds{0});
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(host.Renderer(), &width, &height);
  if (width != kScreenWidth * scale || height != kScreenHeight * scale) {
    Failed(state, "the window did not take the size asked for");
    return;
  }
  int colour = kGreen;
  for (auto _ : state) {
    // One pixel of the board changes, so the host sends the whole picture again.
    h->display.Plot(At(600, 400), colour);
    colour = colour == kGreen ? kLightGrey : kGreen;
    host.AwaitInput(milliseconds{0});
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(host.Renderer(), &info);
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " " + SDL_GetCurrentVideoDriver() + " " +
                 info.name);
}
BENCHMARK(BM_TextureAndPresent)->Arg(1)->Arg(2);

}  // namespace
}  // namespace crossword::bench
