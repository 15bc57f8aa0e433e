#include "platform/sdl/surface_path.h"

#include <algorithm>
#include <cstring>

#include "machine/colours.h"
#include "platform/sdl/window_layout.h"

namespace crossword::sdl {
namespace {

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

bool SurfacePath::Open(SDL_Window* window, std::string& error) {
  // Without this SDL 2 would carry the window's surface through an OpenGL texture.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != sizeof(std::uint32_t)) {
    error = surface == nullptr ? SDL_GetError() : "the window's surface has no 32-bit pixels";
    return false;
  }
  window_ = window;
  surfaceWidth_ = surfaceHeight_ = 0;
  return true;
}

void SurfacePath::Close([[maybe_unused]] SDL_Window* window) {
  if (scratch_ != nullptr) SDL_FreeSurface(scratch_);
  scratch_ = nullptr;
  window_ = nullptr;
  surfaceWidth_ = surfaceHeight_ = 0;
#if SDL_VERSION_ATLEAST(2, 28, 0)
  // From 2.28 a window with a surface refuses a renderer ("Surface already associated with
  // window"); before it, the renderer simply took the window over.
  if (window != nullptr && SDL_HasWindowSurface(window) == SDL_TRUE) SDL_DestroyWindowSurface(window);
#endif
}

void SurfacePath::Place(SDL_Surface* surface, const Frame& frame) {
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  placedFrameHeight_ = frame.height;
  const PictureArea area = PlacePicture(surface->w, surface->h);
  placed_ = {area.x, area.y, area.width, area.height};
  MapAxis(frame.width, area.width, sourceColumn_, firstColumn_);
  MapAxis(frame.height, area.height, sourceRow_, firstRow_);
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const Rgb& c = kPalette[i];
    palette_[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
  }
}

// Blackens the surface around the placed picture, which is drawn over at once: at the
// largest scales the picture fills nearly all of the window.
void SurfacePath::ClearBorders(SDL_Surface* surface) {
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
// covers to the rectangles to send.
void SurfacePath::Draw(SDL_Surface* surface, const Frame& frame, PixelArea source) {
  const int x1 = firstColumn_[static_cast<std::size_t>(source.x)];
  const int x2 = firstColumn_[static_cast<std::size_t>(source.x + source.width)];
  const int y1 = firstRow_[static_cast<std::size_t>(source.y)];
  const int y2 = firstRow_[static_cast<std::size_t>(source.y + source.height)];
  if (x1 >= x2 || y1 >= y2) return;
  const int scale = placed_.w / frame.width;
  const bool wholeScale = scale * frame.width == placed_.w;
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
    const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(row) * frame.width];
    if (wholeScale) {
      for (int x = source.x; x < source.x + source.width; ++x) {
        const std::uint32_t pixel = palette_[in[x] & 0x0F];
        for (int i = 0; i < scale; ++i) *out++ = pixel;
      }
    } else {
      for (int x = x1; x < x2; ++x) *out++ = palette_[in[sourceColumn_[static_cast<std::size_t>(x)]] & 0x0F];
    }
    previous = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch) + x1;
    previousRow = row;
  }
  rects_.push_back({placed_.x + x1, placed_.y + y1, x2 - x1, y2 - y1});
}

void SurfacePath::DrawInTwoStages(SDL_Surface* surface, const Frame& frame) {
  const int scale = std::max(1, std::min(placed_.w / frame.width, placed_.h / frame.height));
  const int width = frame.width * scale;
  const int height = frame.height * scale;
  if (scratch_ == nullptr || scratch_->w != width || scratch_->h != height ||
      scratch_->format->format != surface->format->format) {
    if (scratch_ != nullptr) SDL_FreeSurface(scratch_);
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format);
    if (scratch_ == nullptr) return;
  }
  if (SDL_MUSTLOCK(scratch_) && SDL_LockSurface(scratch_) != 0) return;
  auto* base = static_cast<std::uint8_t*>(scratch_->pixels);
  for (int y = 0; y < frame.height; ++y) {
    auto* first = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * scale * scratch_->pitch);
    auto* out = first;
    const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t pixel = palette_[in[x] & 0x0F];
      for (int i = 0; i < scale; ++i) *out++ = pixel;
    }
    for (int i = 1; i < scale; ++i) {
      std::memcpy(base + (static_cast<std::ptrdiff_t>(y) * scale + i) * scratch_->pitch, first,
                  static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
  }
  if (SDL_MUSTLOCK(scratch_)) SDL_UnlockSurface(scratch_);
  SDL_Rect target = placed_;
  SDL_SoftStretchLinear(scratch_, nullptr, surface, &target);
}

void SurfacePath::Present(const Frame& frame, const ChangedRegion& changed, bool whole, bool resend) {
  if (window_ == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (surface->w != surfaceWidth_ || surface->h != surfaceHeight_ || frame.height != placedFrameHeight_) whole = true;
  // The text screen is smoothed as a whole: a change draws all of it again.
  const bool text = frame.height != kPictureHeight;
  if (text && !changed.Empty()) whole = true;
  if (whole) Place(surface, frame);
  if (placed_.w <= 0 || placed_.h <= 0) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  rects_.clear();
  if (whole) {
    // Only a whole new picture clears the borders around it.
    ClearBorders(surface);
    if (!text) Draw(surface, frame, {0, 0, frame.width, frame.height});
  } else {
    changed.ForEachArea(frame.height, [&](PixelArea area) { Draw(surface, frame, area); });
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // SDL's smooth scaling locks the surfaces itself.
  if (whole && text) DrawInTwoStages(surface, frame);
  if (whole || resend) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rects_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
}

}  // namespace crossword::sdl
