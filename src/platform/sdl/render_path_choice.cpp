#include "platform/sdl/render_path_choice.h"

#include <utility>

namespace crossword::sdl {
namespace {

RenderDecision Take(RenderPath path, std::string words) { return {RenderStep::kTake, path, std::move(words)}; }
RenderDecision Do(RenderStep step) { return {step, RenderPath::kWindowSurface, {}}; }

}  // namespace

RenderDecision NextRenderStep(const RenderFacts& facts) {
  if (facts.forced == "renderer") {
    if (facts.renderer == Attempt::kNotMade) return Do(RenderStep::kOpenRenderer);
    if (facts.renderer == Attempt::kWorked) return Take(RenderPath::kRenderer, "an SDL renderer (forced)");
    return Do(RenderStep::kGiveUp);
  }
  std::string why;
  if (facts.forced == "surface") {
    why = "the window's surface (forced)";
  } else if (!facts.gpuDevice) {
    why = "the window's surface: no GPU device";
  } else if (facts.renderer == Attempt::kNotMade) {
    return Do(RenderStep::kOpenRenderer);
  } else if (facts.renderer == Attempt::kFailed) {
    why = "the window's surface: no SDL renderer";
  } else if (!IsSoftwareOpenGl(facts.openGlName)) {
    std::string words = "SDL's " + std::string(facts.rendererName) + " renderer";
    if (!facts.openGlName.empty()) words += " (" + std::string(facts.openGlName) + ")";
    return Take(RenderPath::kRenderer, std::move(words));
  } else {
    // Asking a software OpenGL costs its start, once; its threads go with its renderer.
    why = "the window's surface: OpenGL is software (" + std::string(facts.openGlName) + ")";
  }
  if (facts.surface == Attempt::kNotMade) return Do(RenderStep::kOpenSurface);
  if (facts.surface == Attempt::kWorked) return Take(RenderPath::kWindowSurface, why);
  // Where SDL made no renderer at all, its software one was among those asked for.
  if (facts.renderer == Attempt::kFailed) return Do(RenderStep::kGiveUp);
  // A window surface SDL cannot give, or one in a format other than 32-bit pixels.
  if (facts.softwareRenderer == Attempt::kNotMade) return Do(RenderStep::kOpenSoftwareRenderer);
  if (facts.softwareRenderer == Attempt::kWorked) {
    return Take(RenderPath::kRenderer, why + "; SDL's software renderer instead");
  }
  return Do(RenderStep::kGiveUp);
}

bool IsSoftwareOpenGl(std::string_view name) {
  for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
    if (name.find(software) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace crossword::sdl
