#include "platform/sdl/sdl_presenter.h"

#include <cstdlib>

#include "platform/sdl/render_device.h"

namespace crossword::sdl {
namespace {

constexpr int kDefaultRefreshRate = 60;

}  // namespace

bool SdlPresenter::Open(SDL_Window* window, std::string& error) {
  window_ = window;
  SDL_DisplayMode mode{};
  const int rate =
      SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : kDefaultRefreshRate;
  refreshMilliseconds_ = 1000 / rate;

  const char* forced = std::getenv("CROSSWORD_RENDER_PATH");
  RenderFacts facts;
  facts.forced = forced != nullptr ? forced : "";
  // A forced path needs no look at the devices.
  facts.gpuDevice = facts.forced != "surface" && facts.forced != "renderer" && HasGpuDevice();
  std::string rendererName, openGlName;
  for (;;) {
    const RenderDecision decision = NextRenderStep(facts);
    if (decision.step == RenderStep::kGiveUp) return false;
    if (decision.step == RenderStep::kTake) {
      path_ = decision.path;
      choice_ = decision.words;
      whole_ = true;
      return true;
    }
    Try(decision.step, facts, rendererName, openGlName, error);
  }
}

void SdlPresenter::Try(RenderStep step, RenderFacts& facts, std::string& rendererName, std::string& openGlName,
                       std::string& error) {
  const auto outcome = [](bool worked) { return worked ? Attempt::kWorked : Attempt::kFailed; };
  switch (step) {
    case RenderStep::kOpenRenderer:
      surfacePath_.Close(window_);
      facts.renderer = outcome(texturePath_.Open(window_, error));
      // A forced renderer is taken whatever it is.
      if (facts.renderer == Attempt::kWorked && facts.forced != "renderer") {
        rendererName = texturePath_.Name();
        openGlName = OpenGlRendererName(texturePath_.Renderer());
        facts.rendererName = rendererName;
        facts.openGlName = openGlName;
      }
      break;
    case RenderStep::kOpenSurface:
      // A renderer the choice passed over goes first: the window keeps the renderer made for
      // it, which would stand in the way of its own surface.
      texturePath_.Close();
      facts.surface = outcome(surfacePath_.Open(window_, error));
      break;
    case RenderStep::kOpenSoftwareRenderer:
      // The window's surface was asked for and refused (16-bit pixels, say): it goes before a
      // renderer is made for the window.
      surfacePath_.Close(window_);
      SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
      facts.softwareRenderer = outcome(texturePath_.Open(window_, error));
      break;
    case RenderStep::kTake:
    case RenderStep::kGiveUp: break;
  }
}

void SdlPresenter::Close() {
  texturePath_.Close();
  surfacePath_.Close();
  window_ = nullptr;
}

void SdlPresenter::DeviceReset() {
  texturePath_.DeviceReset();
  whole_ = true;
}

void SdlPresenter::Uncovered() {
  if (path_ == RenderPath::kWindowSurface && surfacePath_.Placed()) {
    resend_ = true;
  } else {
    whole_ = true;
  }
}

void SdlPresenter::Take(Display& display) {
  const int height = display.Mode() == DisplayMode::kText ? kTextScreenHeight : kScreenHeight;
  if (frame_.height != height) {
    // A new mode: a new picture, of another height.
    RenderFrame(display, frame_);
    display.TakeChanged();
    whole_ = true;
    return;
  }
  display.TakeChanged().ForEachArea(frame_.height, [&](PixelArea area) {
    RenderFrameArea(display, area, frame_);
    pending_.Add(area.x, area.y, area.x + area.width - 1, area.y + area.height - 1);
    if (path_ == RenderPath::kRenderer) texturePath_.Upload(frame_, area);
  });
}

int SdlPresenter::PresentPaced() {
  if (!Pending()) return 0;
  const Uint64 since = SDL_GetTicks64() - lastPresent_;
  if (lastPresent_ != 0 && since < static_cast<Uint64>(refreshMilliseconds_)) {
    return refreshMilliseconds_ - static_cast<int>(since);
  }
  Present();
  return 0;
}

void SdlPresenter::Present() {
  if (window_ == nullptr) return;
  if (path_ == RenderPath::kWindowSurface) {
    surfacePath_.Present(frame_, pending_, whole_, resend_);
  } else {
    if (whole_) texturePath_.Upload(frame_, {0, 0, frame_.width, frame_.height});
    texturePath_.Present(frame_);
  }
  pending_.Clear();
  whole_ = false;
  resend_ = false;
  lastPresent_ = SDL_GetTicks64();
}

}  // namespace crossword::sdl
