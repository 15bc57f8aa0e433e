// What the machine offers to draw the picture with: a GPU device, and whether an SDL renderer's
// OpenGL is a real one or a software stand-in.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace crossword::sdl {

// Whether the machine has a device a GPU driver would use.
bool HasGpuDevice();
// The OpenGL renderer string of `renderer`'s context, or empty when it is no OpenGL renderer.
std::string OpenGlRendererName(SDL_Renderer* renderer);
// Whether an OpenGL renderer string names a software implementation.
bool IsSoftwareOpenGl(std::string_view name);

}  // namespace crossword::sdl
