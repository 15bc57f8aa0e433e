#include "platform/sdl/sdl_window.h"

#include "platform/sdl/window_icon_pixels.h"
#include "platform/sdl/window_layout.h"

namespace crossword::sdl {
namespace {

constexpr int kMinimumWidth = kPictureWidth / 2;
constexpr int kMinimumHeight = kPictureHeight / 2;
constexpr Uint32 kFullScreen = SDL_WINDOW_FULLSCREEN_DESKTOP;

}  // namespace

bool SdlWindow::Create(bool fullScreen, std::string& error) {
  usable_ = {0, 0, kPictureWidth, kPictureHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable_) != 0) SDL_GetDisplayBounds(0, &usable_);
  scale_ = InitialScale(usable_.w, usable_.h);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? kFullScreen : 0);
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                             kPictureWidth * scale_, kPictureHeight * scale_, flags);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  SetIcon();
  return true;
}

void SdlWindow::SetIcon() {
  // SDL copies the pixels; the surface only lends them the table.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(kWindowIconPixels), kWindowIconSize, kWindowIconSize,
                                         32, kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlWindow::FitToDesktop() {
  if (window_ == nullptr || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  const int fitting = InitialScale(usable_.w, usable_.h, left + right, top + bottom);
  if (fitting >= scale_) return;
  SDL_SetWindowSize(window_, kPictureWidth * fitting, kPictureHeight * fitting);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0));
}

bool SdlWindow::IsFullScreen() const {
  if (window_ == nullptr) return false;
  // SDL keeps its own flag for what it asked for; a window manager's full screen (its menu,
  // its key) shows only in the window's place: the whole display, without a frame.
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  }
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool framed =
      SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0;
  return !framed && x == display.x && y == display.y && width == display.w && height == display.h;
}

void SdlWindow::ToggleFullScreen() {
  if (window_ == nullptr) return;
  const bool askedFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  const bool full = IsFullScreen();
  // SDL does nothing when asked for the state it believes the window in; when the window
  // manager changed the state behind its back, SDL is first brought to the real state.
  if (askedFull != full) SDL_SetWindowFullscreen(window_, full ? kFullScreen : 0);
  SDL_SetWindowFullscreen(window_, full ? 0 : kFullScreen);
}

void SdlWindow::Destroy() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace crossword::sdl
