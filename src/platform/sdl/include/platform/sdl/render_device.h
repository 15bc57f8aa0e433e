// What the machine offers to draw the picture with: a GPU device, and the OpenGL behind an SDL
// renderer.
#pragma once

#include <SDL.h>

#include <string>

namespace crossword::sdl {

// Whether the machine has a device a GPU driver would use.
bool HasGpuDevice();
// The OpenGL renderer string of `renderer`'s context, or empty when it is no OpenGL renderer.
std::string OpenGlRendererName(SDL_Renderer* renderer);

}  // namespace crossword::sdl
