// The desktop host: the game's picture in an SDL window, keys from the window's key and text
// events, the lock keys from the keyboard, close requests from the close button and signals.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/host.h"
#include "machine/key_queue.h"
#include "narration/narration.h"
#include "platform/sdl/lock_keys.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_window.h"

namespace crossword::sdl {

class SdlHost : public Host {
 public:
  // The host takes the display's record of changed pixels as it shows them.
  explicit SdlHost(Display& display) : display_(display) {}
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window and shows the picture. When no window can be opened, returns false with a
  // one-line reason naming what was tried. `videoDriver` names an SDL video driver to use
  // instead of SDL's own choice; `fullScreen` starts the window full screen; `verbose` prints
  // the render path chosen on standard error.
  bool Open(std::string& error, const char* videoDriver = nullptr, bool fullScreen = false, bool verbose = false);
  // The keyboard's NumLock and CapsLock states as the game's flag bits. Read with the window up
  // and its first events taken in, since SDL reports the locks as off before that.
  std::uint8_t ReadLockStates();

  void AwaitInput(std::chrono::milliseconds timeout) override;
  TimePoint Now() override { return std::chrono::steady_clock::now(); }
  // From now on the speech keys go to `narration`, never to the game.
  void TakeSpeechKeys(Narration& narration) { narration_ = &narration; }
  void KeyboardFlagsWritten(std::uint8_t flags) override;

  // Shows the game's picture now if it changed since it was last shown, at once.
  void ShowPicture();
  // Keeps showing the picture the game left until a key, a click, the close button or a signal.
  void AwaitDismissal();
  // SIGTERM or SIGHUP arrived: the run ends without waiting for anything.
  bool TerminateSignalled() const;
  // Puts the lock keys back as they were when the window opened, for a run that ended without
  // its own end steps.
  void RestoreStartLockStates();
  void Close();

  SDL_Window* Window() const { return window_.Get(); }
  // Null on the window surface path.
  SDL_Renderer* Renderer() const { return presenter_.Renderer(); }
  RenderPath Path() const { return presenter_.Path(); }
  // Whether a changed picture still waits for its present (presents keep to the screen's
  // refresh).
  bool PicturePending() const { return presenter_.Pending() || !display_.Changed().Empty(); }
  // Whether the game's writes of the flag byte reach the keyboard's real lock states.
  bool SetsRealLockStates() const { return setsRealLocks_; }

 private:
  bool CreateWindowAndRenderer(bool fullScreen, std::string& error);
  // Takes the display's changes and presents them, no sooner than a refresh after the last
  // present; returns the milliseconds until the next present may happen (0: nothing waits).
  int Show();
  // How long a wait of `timeout` may last so that a picture waiting for its present is shown in
  // time; -1 for no end.
  int WaitMilliseconds(std::chrono::milliseconds timeout);
  void HandleGameEvent(const SDL_Event& event);
  // True when the event ends the wait on the final screen.
  bool HandleDismissalEvent(const SDL_Event& event);
  // Window changes both phases share; true when the event was one.
  bool HandleWindowEvent(const SDL_Event& event);
  void ToggleFullScreen();
  void Deliver(KeyEvent event);
  // Answers a speech key; false for any other key, or without speech.
  bool Spoke(KeyEvent event);
  void DeliverSignals();

  Display& display_;
  KeyTranslator translator_;

  SdlWindow window_;
  bool videoStarted_ = false;
  SdlPresenter presenter_;

  std::unique_ptr<LockKeys> lockKeys_;
  std::uint8_t startLockStates_ = 0;
  std::uint8_t gameFlags_ = 0;  // the game's flag byte as far as the host has seen it
  bool setsRealLocks_ = false;
  bool terminateDelivered_ = false;
  Narration* narration_ = nullptr;
};

}  // namespace crossword::sdl
