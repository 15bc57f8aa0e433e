// How the game's picture gets into the window: the render path (the window's own surface, or
// an SDL renderer with a texture) chosen and opened, the picture taken from the display as it
// changes, and the pacing of presents to the screen's refresh.
#pragma once

#include <SDL.h>

#include <string>

#include "machine/changed_region.h"
#include "machine/display.h"
#include "machine/frame.h"
#include "platform/sdl/render_path_choice.h"
#include "platform/sdl/surface_path.h"
#include "platform/sdl/texture_path.h"

namespace crossword::sdl {

class SdlPresenter {
 public:
  using TextureMaker = TexturePath::TextureMaker;

  // `makeTexture` is CreatePictureTexture but in the tests.
  explicit SdlPresenter(TextureMaker makeTexture = CreatePictureTexture) : texturePath_(makeTexture) {}
  ~SdlPresenter() { Close(); }
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  // Chooses the render path for `window` and prepares it; false with SDL's reason when neither
  // works. The environment variable CROSSWORD_RENDER_PATH ("surface" or "renderer") forces a
  // path, for the tests of both.
  bool Open(SDL_Window* window, std::string& error);
  void Close();

  RenderPath Path() const { return path_; }
  // One line on the path taken and why, for --verbose.
  const std::string& Choice() const { return choice_; }
  // The renderer on the renderer path, null on the window surface path.
  SDL_Renderer* Renderer() const { return texturePath_.Renderer(); }

  // Takes what the display changed since the last call into the picture to be presented.
  void Take(Display& display);
  // The window was resized or its device lost: everything, borders too, is drawn again at the
  // next present.
  void Invalidate() { whole_ = true; }
  // The window was shown or uncovered: the display server lost what it showed. On the window
  // surface path the surface still holds the picture, which is sent again as it is; a renderer
  // draws everything again.
  void Uncovered();
  void DeviceReset();
  // Whether something waits to be presented.
  bool Pending() const { return whole_ || resend_ || !pending_.Empty(); }
  // Presents what waits unless the last present was less than a screen refresh ago; returns
  // the milliseconds until it may present (0 when nothing waits any more).
  int PresentPaced();
  // Presents what waits now.
  void Present();

 private:
  // Opens the path of `step`, adding what it gave to `facts`.
  void Try(RenderStep step, RenderFacts& facts, std::string& rendererName, std::string& openGlName, std::string& error);

  SDL_Window* window_ = nullptr;
  SurfacePath surfacePath_;
  TexturePath texturePath_;
  RenderPath path_ = RenderPath::kWindowSurface;
  std::string choice_;

  Frame frame_;
  ChangedRegion pending_;
  bool whole_ = true;
  bool resend_ = false;     // the whole surface goes to the display server again
  Uint64 lastPresent_ = 0;  // SDL_GetTicks64 of the last present
  int refreshMilliseconds_ = 16;
};

}  // namespace crossword::sdl
