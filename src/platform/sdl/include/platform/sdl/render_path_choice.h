// The choice of render path, made step by step from what the machine offers and what each
// attempt gave. Nothing here calls SDL, so that every way through the choice can be tried.
#pragma once

#include <string>
#include <string_view>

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

// How an attempt to open a path went.
enum class Attempt { kNotMade, kWorked, kFailed };

// What is known so far.
struct RenderFacts {
  // The value of CROSSWORD_RENDER_PATH: "surface" or "renderer" forces that path, for the tests
  // of both; anything else leaves the choice to the machine.
  std::string_view forced;
  // Whether the machine has a device a GPU driver would use.
  bool gpuDevice = false;
  // An SDL renderer of SDL's choosing with its texture; when it worked, SDL's name for it and
  // its OpenGL renderer string (empty when it is no OpenGL renderer).
  Attempt renderer = Attempt::kNotMade;
  std::string_view rendererName;
  std::string_view openGlName;
  // The window's own surface, in 32-bit pixels.
  Attempt surface = Attempt::kNotMade;
  // SDL's software renderer, for a window whose surface SDL cannot give.
  Attempt softwareRenderer = Attempt::kNotMade;
};

enum class RenderStep {
  kOpenRenderer,
  // The window's surface; a renderer already open goes first, as it would stand in its way.
  kOpenSurface,
  kOpenSoftwareRenderer,
  // The path in `path` is open and taken.
  kTake,
  // No path works.
  kGiveUp,
};

struct RenderDecision {
  RenderStep step = RenderStep::kGiveUp;
  // With kTake: the path, and one line on it and why, for --verbose.
  RenderPath path = RenderPath::kWindowSurface;
  std::string words;
  friend bool operator==(const RenderDecision&, const RenderDecision&) = default;
};

// The next step of the choice.
RenderDecision NextRenderStep(const RenderFacts& facts);

// Whether an OpenGL renderer string names a software implementation.
bool IsSoftwareOpenGl(std::string_view name);

}  // namespace crossword::sdl
