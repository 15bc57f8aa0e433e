// How the game's picture gets into the window: the render path (the window's own surface, or
// an SDL renderer with a texture), the conversion and upload of only what changed, and the
// pacing of presents to the screen's refresh.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/changed_region.h"
#include "display/display.h"
#include "display/frame.h"

namespace crossword::sdl {

enum class RenderPath {
  // SDL's plain software path: the picture is scaled by us into the window's surface and only
  // the changed rectangles go to the display server. Used where the only OpenGL is a software
  // one, which costs dozens of threads and most of the memory to do the same.
  kWindowSurface,
  // An SDL renderer (a GPU's) with a streaming texture: changed rows are converted into the
  // texture, the GPU scales and presents the whole window.
  kRenderer,
};

// The streaming texture the picture goes through on the renderer path; null when the renderer
// cannot make it.
SDL_Texture* CreatePictureTexture(SDL_Renderer* renderer);

class SdlPresenter {
 public:
  using TextureMaker = SDL_Texture* (*)(SDL_Renderer*);

  // `makeTexture` is CreatePictureTexture but in the tests.
  explicit SdlPresenter(TextureMaker makeTexture = CreatePictureTexture) : makeTexture_(makeTexture) {}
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
  SDL_Renderer* Renderer() const { return renderer_; }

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
  bool OpenWindowSurface(std::string& error);
  bool OpenRenderer(std::string& error);
  void PlaceOnSurface(SDL_Surface* surface);
  void ClearBorders(SDL_Surface* surface);
  void DrawOnSurface(SDL_Surface* surface, PixelArea source, std::vector<SDL_Rect>& rects);
  void PresentOnSurface();
  void UploadToTexture(PixelArea source);
  void PresentWithRenderer();

  TextureMaker makeTexture_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  RenderPath path_ = RenderPath::kWindowSurface;
  std::string choice_;

  Frame frame_;
  ChangedRegion pending_;
  bool whole_ = true;
  bool resend_ = false;     // the whole surface goes to the display server again
  Uint64 lastPresent_ = 0;  // SDL_GetTicks64 of the last present
  int refreshMilliseconds_ = 16;

  // The window surface path: the picture's place in the window at the surface's size, and for
  // each window column and row inside it the picture column and row it shows.
  int surfaceWidth_ = 0, surfaceHeight_ = 0, placedFrameHeight_ = 0;
  SDL_Rect placed_{};
  std::vector<int> sourceColumn_, sourceRow_;
  // For each picture column and row, the first window column and row showing it (one more
  // entry for the end).
  std::vector<int> firstColumn_, firstRow_;
  std::array<std::uint32_t, 16> surfacePalette_{};
  std::vector<SDL_Rect> rects_;
};

}  // namespace crossword::sdl
