// The window surface path: the picture scaled by us into the window's own surface, and only
// the changed rectangles sent to the display server. The graphics picture is scaled by whole
// numbers where the window allows; the text screen, whose 640x400 fills the same 4:3 frame, is
// enlarged by a whole number into a scratch surface first and scaled smoothly from there.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/changed_region.h"
#include "machine/frame.h"

namespace crossword::sdl {

class SurfacePath {
 public:
  SurfacePath() = default;
  ~SurfacePath() { Close(); }
  SurfacePath(const SurfacePath&) = delete;
  SurfacePath& operator=(const SurfacePath&) = delete;

  // Takes `window`'s surface; false with the reason when it has none in 32-bit pixels.
  bool Open(SDL_Window* window, std::string& error);
  // Lets go of the picture and, on SDL 2.28 and later, of `window`'s surface itself, which
  // would keep a renderer from being made for the window.
  void Close(SDL_Window* window);
  void Close() { Close(nullptr); }
  // Whether a picture was placed on the surface, which then still holds it.
  bool Placed() const { return surfaceWidth_ != 0; }

  // Draws into the surface the whole picture, borders too (`whole`), or else the `changed`
  // areas; then sends the whole surface (`whole` or `resend`) or the rectangles drawn to the
  // display server.
  void Present(const Frame& frame, const ChangedRegion& changed, bool whole, bool resend);

 private:
  void Place(SDL_Surface* surface, const Frame& frame);
  void ClearBorders(SDL_Surface* surface);
  void Draw(SDL_Surface* surface, const Frame& frame, PixelArea source);
  // The whole text screen into the placed area: the largest whole-number scale that fits into
  // the scratch surface, then smooth scaling from there, so that each of its rows takes the
  // same share of the window's lines.
  void DrawInTwoStages(SDL_Surface* surface, const Frame& frame);

  SDL_Window* window_ = nullptr;
  // The picture's place in the window at the surface's size, and for each window column and
  // row inside it the picture column and row it shows.
  int surfaceWidth_ = 0, surfaceHeight_ = 0, placedFrameHeight_ = 0;
  SDL_Rect placed_{};
  std::vector<int> sourceColumn_, sourceRow_;
  // For each picture column and row, the first window column and row showing it (one more
  // entry for the end).
  std::vector<int> firstColumn_, firstRow_;
  std::array<std::uint32_t, 16> palette_{};
  std::vector<SDL_Rect> rects_;
  SDL_Surface* scratch_ = nullptr;  // the text screen at its whole-number scale
};

}  // namespace crossword::sdl
