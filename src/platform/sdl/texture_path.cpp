#include "platform/sdl/texture_path.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "machine/colours.h"
#include "platform/sdl/window_layout.h"

namespace crossword::sdl {
namespace {

// The palette as the texture's 32-bit pixels (0xXXRRGGBB, the top byte unused).
constexpr std::array<std::uint32_t, 16> kTexturePalette = [] {
  std::array<std::uint32_t, 16> pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& c = kPalette[i];
    pixels[i] = 0xFF000000U | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  return pixels;
}();

}  // namespace

// Its pixels are opaque and are copied, not blended: blending would give the same picture at a
// higher cost.
SDL_Texture* CreatePictureTexture(SDL_Renderer* renderer) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPictureWidth, kPictureHeight);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

bool TexturePath::Open(SDL_Window* window, std::string& error) {
  // Vsync where the host has it; any renderer that works otherwise.
  constexpr Uint32 kRendererChoices[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                         SDL_RENDERER_PRESENTVSYNC, 0, SDL_RENDERER_SOFTWARE};
  for (const Uint32 flags : kRendererChoices) {
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (renderer_ != nullptr) break;
  }
  if (renderer_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  texture_ = makeTexture_(renderer_);
  if (texture_ == nullptr) {
    // A window keeps the renderer made for it, which would stand in the way of its own
    // surface: the half-made path goes before another is tried.
    error = SDL_GetError();
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  return true;
}

void TexturePath::Close() {
  DropStage();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

void TexturePath::DeviceReset() {
  DropStage();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = renderer_ != nullptr ? makeTexture_(renderer_) : nullptr;
}

void TexturePath::DropStage() {
  if (stage_ != nullptr) SDL_DestroyTexture(stage_);
  stage_ = nullptr;
  stageWidth_ = stageHeight_ = 0;
}

SDL_Texture* TexturePath::StageTextScreen(const Frame& frame, int areaWidth, int areaHeight) {
  if (SDL_RenderTargetSupported(renderer_) == SDL_FALSE) return nullptr;
  const int scale = std::max(1, std::min(areaWidth / frame.width, areaHeight / frame.height));
  const int width = frame.width * scale;
  const int height = frame.height * scale;
  if (stage_ == nullptr || stageWidth_ != width || stageHeight_ != height) {
    DropStage();
    stage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (stage_ == nullptr) return nullptr;
    SDL_SetTextureScaleMode(stage_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(stage_, SDL_BLENDMODE_NONE);
    stageWidth_ = width;
    stageHeight_ = height;
  }
  // Drawn again at each present: a renderer may lose what its targets held.
  if (SDL_SetRenderTarget(renderer_, stage_) != 0) return nullptr;
  const SDL_Rect source{0, 0, frame.width, frame.height};
  SDL_RenderCopy(renderer_, texture_, &source, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return stage_;
}

std::string TexturePath::Name() const {
  SDL_RendererInfo info{};
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
  return info.name;
}

void TexturePath::Upload(const Frame& frame, PixelArea source) {
  if (texture_ == nullptr) return;
  // The pixels are written straight into the texture's memory (or the renderer's buffer for
  // it): no copy of the whole picture on the way.
  const SDL_Rect rect{source.x, source.y, source.width, source.height};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return;
  auto* out = static_cast<std::uint8_t*>(pixels);
  const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(source.y) * frame.width + source.x];
  for (int y = 0; y < source.height; ++y, in += frame.width, out += pitch) {
    auto* row = reinterpret_cast<std::uint32_t*>(out);
    for (int x = 0; x < source.width; ++x) row[x] = kTexturePalette[in[x] & 0x0F];
  }
  SDL_UnlockTexture(texture_);
}

void TexturePath::Present(const Frame& frame) {
  if (renderer_ == nullptr) return;
  // The whole output as the view, set anew: SDL 3 (under sdl2-compat) takes a window's new
  // size into its renderer only then, and would place the first picture after a resize for
  // the old size.
  SDL_RenderSetViewport(renderer_, nullptr);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PictureArea area = PlacePicture(width, height);
  // The text screen's 640x400 fills the same 4:3 frame as the graphics picture, as it filled
  // the monitor.
  SDL_Texture* stage = frame.height != kPictureHeight ? StageTextScreen(frame, area.width, area.height) : nullptr;
  // A renderer's back buffer is undefined after a present: the whole window is drawn each time,
  // by the GPU.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect source{0, 0, frame.width, frame.height};
  const SDL_Rect target{area.x, area.y, area.width, area.height};
  if (stage != nullptr) {
    SDL_RenderCopy(renderer_, stage, nullptr, &target);
  } else {
    SDL_RenderCopy(renderer_, texture_, &source, &target);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace crossword::sdl
