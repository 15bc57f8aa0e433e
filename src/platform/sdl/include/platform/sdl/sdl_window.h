// The game's window itself: created at the largest whole-number scale that fits the desktop,
// with an icon of its own, and its full-screen state as it really is, whoever changed it.
#pragma once

#include <SDL.h>

#include <string>

namespace crossword::sdl {

inline constexpr const char* kWindowTitle = "DAVENFOLD Crossword";

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow() { Destroy(); }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window; false with SDL's reason when it cannot.
  bool Create(bool fullScreen, std::string& error);
  // Shrinks the window when the frame the window manager put around it would not fit the
  // desktop; the frame is known only once the window is up.
  void FitToDesktop();
  // Full screen on the desktop's resolution, or back to a window.
  void ToggleFullScreen();
  // Whether the window covers its display now: set by this program or by the window manager.
  bool IsFullScreen() const;
  void Destroy();

  SDL_Window* Get() const { return window_; }

 private:
  void SetIcon();

  SDL_Window* window_ = nullptr;
  SDL_Rect usable_{};
  int scale_ = 1;
};

}  // namespace crossword::sdl
