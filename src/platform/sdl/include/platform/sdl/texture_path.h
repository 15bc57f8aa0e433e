// The renderer path: an SDL renderer with a streaming texture of the picture, into which the
// changed rows are converted; the renderer scales it into the window and presents. The graphics
// picture is scaled by whole numbers where the window allows; the text screen, whose 640x400
// fills the same 4:3 frame, is drawn at a whole-number scale into a texture of its own first and
// scaled smoothly from there.
#pragma once

#include <SDL.h>

#include <string>

#include "machine/changed_region.h"
#include "machine/frame.h"

namespace crossword::sdl {

// The streaming texture the picture goes through; null when the renderer cannot make it.
SDL_Texture* CreatePictureTexture(SDL_Renderer* renderer);

class TexturePath {
 public:
  using TextureMaker = SDL_Texture* (*)(SDL_Renderer*);

  explicit TexturePath(TextureMaker makeTexture) : makeTexture_(makeTexture) {}
  ~TexturePath() { Close(); }
  TexturePath(const TexturePath&) = delete;
  TexturePath& operator=(const TexturePath&) = delete;

  // Makes a renderer for `window` and its texture; false with SDL's reason, leaving nothing
  // made.
  bool Open(SDL_Window* window, std::string& error);
  void Close();
  // The texture went with the device: a new one, drawn whole at the next present.
  void DeviceReset();

  SDL_Renderer* Renderer() const { return renderer_; }
  // SDL's name for the renderer.
  std::string Name() const;

  // Converts the picture's `source` area into the texture.
  void Upload(const Frame& frame, PixelArea source);
  // Draws the whole window, the picture scaled into its place, and presents it.
  void Present(const Frame& frame);

 private:
  // The text screen at the largest whole-number scale that fits `area`, in the stage texture;
  // null when the renderer cannot draw into a texture.
  SDL_Texture* StageTextScreen(const Frame& frame, int areaWidth, int areaHeight);
  void DropStage();

  TextureMaker makeTexture_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* stage_ = nullptr;
  int stageWidth_ = 0, stageHeight_ = 0;
};

}  // namespace crossword::sdl
