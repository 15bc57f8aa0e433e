#include "platform/sdl/sdl_presenter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "display/colours.h"
#include "platform/sdl/render_device.h"
#include "platform/sdl/window_layout.h"

namespace crossword::sdl {
namespace {

constexpr int kDefaultRefreshRate = 60;

// The palette as the texture's 32-bit pixels (0xXXRRGGBB, the top byte unused).
constexpr std::array<std::uint32_t, 16> kTexturePalette = [] {
  std::array<std::uint32_t, 16> pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& c = kPalette[i];
    pixels[i] = 0xFF000000U | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  return pixels;
}();

// One run of colour numbers as 32-bit pixels of `palette`.
void ToPixels(const std::uint8_t* colours, int count, const std::array<std::uint32_t, 16>& palette,
              std::uint32_t* out) {
  for (int x = 0; x < count; ++x) out[x] = palette[colours[x] & 0x0F];
}

// For each of `destination` window columns (or rows) the picture column it shows, and for each
// of `source` picture columns the first window column showing it. The columns are those SDL's
// own nearest-neighbour scaling picks (16.16 fixed point, pixel centres), so that the picture is
// the one SDL's software renderer would show.
void MapAxis(int source, int destination, std::vector<int>& sourceOf, std::vector<int>& firstOf) {
  sourceOf.resize(static_cast<std::size_t>(destination));
  firstOf.assign(static_cast<std::size_t>(source) + 1, destination);
  const std::uint32_t step = (static_cast<std::uint32_t>(source) << 16) / static_cast<std::uint32_t>(destination);
  for (int d = destination - 1; d >= 0; --d) {
    const auto s = static_cast<int>((step / 2 + step * static_cast<std::uint32_t>(d)) >> 16);
    sourceOf[static_cast<std::size_t>(d)] = std::min(s, source - 1);
    firstOf[static_cast<std::size_t>(sourceOf[static_cast<std::size_t>(d)])] = d;
  }
  // A picture column no window column shows starts where the next one starts.
  for (int s = source - 1; s >= 0; --s) {
    firstOf[static_cast<std::size_t>(s)] =
        std::min(firstOf[static_cast<std::size_t>(s)], firstOf[static_cast<std::size_t>(s) + 1]);
  }
}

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

bool SdlPresenter::Open(SDL_Window* window, std::string& error) {
  window_ = window;
  SDL_DisplayMode mode{};
  const int rate =
      SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : kDefaultRefreshRate;
  refreshMilliseconds_ = 1000 / rate;

  const char* forced = std::getenv("CROSSWORD_RENDER_PATH");
  const std::string_view force = forced != nullptr ? forced : "";
  if (force == "surface") {
    choice_ = "the window's surface (forced)";
    if (OpenWindowSurface(error)) return true;
  } else if (force == "renderer") {
    if (OpenRenderer(error)) {
      choice_ = "an SDL renderer (forced)";
      return true;
    }
    return false;
  } else if (!HasGpuDevice()) {
    choice_ = "the window's surface: no GPU device";
    if (OpenWindowSurface(error)) return true;
  } else {
    if (!OpenRenderer(error)) {
      choice_ = "the window's surface: no SDL renderer";
      return OpenWindowSurface(error);
    }
    const std::string name = OpenGlRendererName(renderer_);
    if (!IsSoftwareOpenGl(name)) {
      if (!name.empty()) choice_ += " (" + name + ")";
      return true;
    }
    // Asking a software OpenGL costs its start, once; its threads go with its renderer.
    choice_ = "the window's surface: OpenGL is software (" + name + ")";
    Close();
    window_ = window;
    if (OpenWindowSurface(error)) return true;
  }
  // A window surface SDL cannot give, or one in a format other than 32-bit pixels.
  choice_ += "; SDL's software renderer instead";
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  return OpenRenderer(error);
}

bool SdlPresenter::OpenWindowSurface(std::string& error) {
  // Without this SDL 2 would carry the window's surface through an OpenGL texture.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->BytesPerPixel != sizeof(std::uint32_t)) {
    error = surface == nullptr ? SDL_GetError() : "the window's surface has no 32-bit pixels";
    return false;
  }
  path_ = RenderPath::kWindowSurface;
  whole_ = true;
  return true;
}

bool SdlPresenter::OpenRenderer(std::string& error) {
  // Vsync where the host has it; any renderer that works otherwise.
  constexpr Uint32 kRendererChoices[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                         SDL_RENDERER_PRESENTVSYNC, 0, SDL_RENDERER_SOFTWARE};
  for (const Uint32 flags : kRendererChoices) {
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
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
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  if (choice_.empty()) choice_ = std::string("SDL's ") + info.name + " renderer";
  path_ = RenderPath::kRenderer;
  whole_ = true;
  return true;
}

void SdlPresenter::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  surfaceWidth_ = surfaceHeight_ = 0;
}

void SdlPresenter::DeviceReset() {
  // The texture went with the device.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = renderer_ != nullptr ? makeTexture_(renderer_) : nullptr;
  whole_ = true;
}

void SdlPresenter::Uncovered() {
  if (path_ == RenderPath::kWindowSurface && surfaceWidth_ != 0) {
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
    if (path_ == RenderPath::kRenderer) UploadToTexture(area);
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
    PresentOnSurface();
  } else {
    PresentWithRenderer();
  }
  pending_.Clear();
  whole_ = false;
  resend_ = false;
  lastPresent_ = SDL_GetTicks64();
}

// --- the window surface path ----------------------------------------------------------------

void SdlPresenter::PlaceOnSurface(SDL_Surface* surface) {
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  placedFrameHeight_ = frame_.height;
  const PictureArea area = PlacePicture(surface->w, surface->h);
  placed_ = {area.x, area.y, area.width, area.height};
  MapAxis(frame_.width, area.width, sourceColumn_, firstColumn_);
  MapAxis(frame_.height, area.height, sourceRow_, firstRow_);
  for (std::size_t i = 0; i < surfacePalette_.size(); ++i) {
    const Rgb& c = kPalette[i];
    surfacePalette_[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
  }
}

// Blackens the surface around the placed picture, which is drawn over at once: at the
// largest scales the picture fills nearly all of the window.
void SdlPresenter::ClearBorders(SDL_Surface* surface) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const int right = placed_.x + placed_.w;
  const int bottom = placed_.y + placed_.h;
  const SDL_Rect borders[] = {{0, 0, surface->w, placed_.y},
                              {0, bottom, surface->w, surface->h - bottom},
                              {0, placed_.y, placed_.x, placed_.h},
                              {right, placed_.y, surface->w - right, placed_.h}};
  for (const SDL_Rect& border : borders) {
    if (border.w > 0 && border.h > 0) SDL_FillRect(surface, &border, black);
  }
}

// Draws the picture's `source` area, scaled, into the surface and adds the window rectangle it
// covers to `rects`.
void SdlPresenter::DrawOnSurface(SDL_Surface* surface, PixelArea source, std::vector<SDL_Rect>& rects) {
  const int x1 = firstColumn_[static_cast<std::size_t>(source.x)];
  const int x2 = firstColumn_[static_cast<std::size_t>(source.x + source.width)];
  const int y1 = firstRow_[static_cast<std::size_t>(source.y)];
  const int y2 = firstRow_[static_cast<std::size_t>(source.y + source.height)];
  if (x1 >= x2 || y1 >= y2) return;
  const int scale = placed_.w / frame_.width;
  const bool wholeScale = scale * frame_.width == placed_.w;
  auto* base = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(placed_.y) * surface->pitch +
               static_cast<std::ptrdiff_t>(placed_.x) * static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
  const std::uint32_t* previous = nullptr;
  int previousRow = -1;
  for (int y = y1; y < y2; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch) + x1;
    const int row = sourceRow_[static_cast<std::size_t>(y)];
    if (row == previousRow) {
      // Rows that show the same picture row are copies of the first.
      std::memcpy(out, previous, static_cast<std::size_t>(x2 - x1) * sizeof(std::uint32_t));
      continue;
    }
    const std::uint8_t* in = &frame_.pixels[static_cast<std::size_t>(row) * frame_.width];
    if (wholeScale) {
      for (int x = source.x; x < source.x + source.width; ++x) {
        const std::uint32_t pixel = surfacePalette_[in[x] & 0x0F];
        for (int i = 0; i < scale; ++i) *out++ = pixel;
      }
    } else {
      for (int x = x1; x < x2; ++x) *out++ = surfacePalette_[in[sourceColumn_[static_cast<std::size_t>(x)]] & 0x0F];
    }
    previous = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch) + x1;
    previousRow = row;
  }
  rects.push_back({placed_.x + x1, placed_.y + y1, x2 - x1, y2 - y1});
}

void SdlPresenter::PresentOnSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (surface->w != surfaceWidth_ || surface->h != surfaceHeight_ || frame_.height != placedFrameHeight_) whole_ = true;
  if (whole_) PlaceOnSurface(surface);
  if (placed_.w <= 0 || placed_.h <= 0) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  rects_.clear();
  if (whole_) {
    // Only a whole new picture clears the borders around it.
    ClearBorders(surface);
    DrawOnSurface(surface, {0, 0, frame_.width, frame_.height}, rects_);
  } else {
    pending_.ForEachArea(frame_.height, [&](PixelArea area) { DrawOnSurface(surface, area, rects_); });
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole_ || resend_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rects_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
}

// --- the renderer path ----------------------------------------------------------------------

void SdlPresenter::UploadToTexture(PixelArea source) {
  if (texture_ == nullptr) return;
  // The pixels are written straight into the texture's memory (or the renderer's buffer for
  // it): no copy of the whole picture on the way.
  const SDL_Rect rect{source.x, source.y, source.width, source.height};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return;
  auto* out = static_cast<std::uint8_t*>(pixels);
  const std::uint8_t* in = &frame_.pixels[static_cast<std::size_t>(source.y) * frame_.width + source.x];
  for (int y = 0; y < source.height; ++y, in += frame_.width, out += pitch) {
    ToPixels(in, source.width, kTexturePalette, reinterpret_cast<std::uint32_t*>(out));
  }
  SDL_UnlockTexture(texture_);
}

void SdlPresenter::PresentWithRenderer() {
  if (renderer_ == nullptr) return;
  if (whole_) UploadToTexture({0, 0, frame_.width, frame_.height});
  // A renderer's back buffer is undefined after a present: the whole window is drawn each time,
  // by the GPU.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PictureArea area = PlacePicture(width, height);
  // The text screen's 640x400 fills the same 4:3 frame as the graphics picture, as it filled
  // the monitor.
  const SDL_Rect source{0, 0, frame_.width, frame_.height};
  const SDL_Rect target{area.x, area.y, area.width, area.height};
  SDL_RenderCopy(renderer_, texture_, &source, &target);
  SDL_RenderPresent(renderer_);
}

}  // namespace crossword::sdl
