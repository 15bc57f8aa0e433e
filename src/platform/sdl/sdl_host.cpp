#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "machine/keyboard.h"
#include "platform/sdl/exit_signals.h"
#include "platform/sdl/video_start.h"
#include "platform/sdl/window_layout.h"
#include "platform/sdl/x11_error_filter.h"

namespace crossword::sdl {
namespace {

constexpr std::uint8_t kLockBits = kNumLockBit | kCapsLockBit;

// The event the signal thread pushes so that a wait ends; registered once per process.
Uint32 SignalEventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

// Called on the signal thread: SDL's event queue may be pushed to from any thread. Before the
// queue exists the push does nothing; the signal is counted all the same.
void WakeForSignal() {
  SDL_Event event{};
  event.type = SignalEventType();
  if (event.type != static_cast<Uint32>(-1)) SDL_PushEvent(&event);
}

}  // namespace

SdlHost::~SdlHost() { Close(); }

bool SdlHost::Open(std::string& error, const char* videoDriver, bool fullScreen, bool verbose) {
  // SDL would turn SIGINT and SIGTERM into one quit event; the game tells them apart. The
  // signals are taken before SDL or a driver starts a thread, so that every thread blocks them.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  StartExitSignalWatch(WakeForSignal);
  // A puzzle is thought over for minutes: the desktop may blank the screen meanwhile.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_APP_NAME, kWindowTitle);
  IgnoreMessagesToGoneWindows();
  if (!StartVideo(videoDriver != nullptr ? videoDriver : SDL_GetHint(SDL_HINT_VIDEODRIVER), error)) return false;
  videoStarted_ = true;
  SignalEventType();
  if (!CreateWindowAndRenderer(fullScreen, error)) {
    error = std::string("cannot open a window (SDL video driver ") + SDL_GetCurrentVideoDriver() + "): " + error;
    Close();
    return false;
  }
  if (verbose) std::fprintf(stderr, "crossword: the picture goes through %s\n", presenter_.Choice().c_str());
  SDL_StartTextInput();
  // No picture yet: the first one is the game's, presented as soon as the game first waits,
  // so that the window does not spend a whole-window present on black first.
  lockKeys_ = OpenLockKeys(window_.Get());
  return true;
}

bool SdlHost::CreateWindowAndRenderer(bool fullScreen, std::string& error) {
  if (!window_.Create(fullScreen, error)) return false;
  NoteOwnWindow(window_.Get());
  if (!presenter_.Open(window_.Get(), error)) return false;
  SDL_PumpEvents();
  window_.FitToDesktop();
  return true;
}

std::uint8_t SdlHost::ReadLockStates() {
  SDL_PumpEvents();
  startLockStates_ = lockKeys_ ? lockKeys_->Read() : 0;
  gameFlags_ = startLockStates_;
  return startLockStates_;
}

void SdlHost::ShowPicture() {
  presenter_.Take(display_);
  presenter_.Present();
}

int SdlHost::Show() {
  presenter_.Take(display_);
  return presenter_.PresentPaced();
}

int SdlHost::WaitMilliseconds(std::chrono::milliseconds timeout) {
  const int untilPresent = Show();
  int wait = -1;
  if (timeout != kWaitForever) {
    wait = static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, std::numeric_limits<int>::max()));
  }
  if (untilPresent > 0) wait = wait < 0 ? untilPresent : std::min(wait, untilPresent);
  return wait;
}

void SdlHost::AwaitInput(std::chrono::milliseconds timeout) {
  DeliverSignals();
  const int wait = WaitMilliseconds(Queue().Size() != 0 ? std::chrono::milliseconds{0} : timeout);
  SDL_Event event;
  // Without a timeout SDL sleeps on the display connection until an event, or a signal's event.
  bool got = wait < 0 ? SDL_WaitEvent(&event) != 0
                      : (wait > 0 ? SDL_WaitEventTimeout(&event, wait) != 0 : SDL_PollEvent(&event) != 0);
  while (got) {
    HandleGameEvent(event);
    got = SDL_PollEvent(&event) != 0;
  }
  DeliverSignals();
  // A resized or uncovered window is drawn again at once, not at the next drawing.
  Show();
}

void SdlHost::KeyboardFlagsWritten(std::uint8_t flags) {
  // Only the bits the game changed are carried to the keyboard, so a lock the player switched
  // meanwhile is not switched back.
  const std::uint8_t changed = (flags ^ gameFlags_) & kLockBits;
  gameFlags_ = flags;
  if (changed == 0 || !lockKeys_) return;
  setsRealLocks_ = lockKeys_->Set(changed, flags);
}

void SdlHost::AwaitDismissal() {
  presenter_.Invalidate();
  while (!TerminateSignalled()) {
    if (TakeCloseSignals() > 0) return;
    const int wait = WaitMilliseconds(kWaitForever);
    SDL_Event event;
    if ((wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, wait)) == 0) continue;
    do {
      if (HandleDismissalEvent(event)) return;
    } while (SDL_PollEvent(&event) != 0);
  }
}

bool SdlHost::TerminateSignalled() const { return TerminateSignalArrived(); }

void SdlHost::RestoreStartLockStates() {
  if (!lockKeys_) return;
  const std::uint8_t changed = (lockKeys_->Read() ^ startLockStates_) & kLockBits;
  if (changed != 0) lockKeys_->Set(changed, startLockStates_);
}

void SdlHost::Close() {
  // The signal thread pushes its events into SDL: not while SDL's video ends, nor after.
  StopWakingHost();
  presenter_.Close();
  lockKeys_.reset();
  window_.Destroy();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool SdlHost::HandleWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: presenter_.Uncovered(); break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: presenter_.Invalidate(); break;
        default: break;
      }
      return true;
    case SDL_RENDER_TARGETS_RESET: presenter_.Invalidate(); return true;
    case SDL_RENDER_DEVICE_RESET: presenter_.DeviceReset(); return true;
    default:
      // A signal's event only ends the wait; the signal itself is read from its count.
      return event.type == SignalEventType();
  }
}

void SdlHost::HandleGameEvent(const SDL_Event& event) {
  if (HandleWindowEvent(event)) return;
  if (event.type == SDL_QUIT) {
    Deliver({KeyEvent::Kind::kClose, 0});
    return;
  }
  const TranslatedInput input = translator_.Translate(event);
  if (input.toggleFullScreen) ToggleFullScreen();
  for (const KeyEvent& key : input.keys) {
    if (!Spoke(key)) Deliver(key);
  }
}

bool SdlHost::HandleDismissalEvent(const SDL_Event& event) {
  if (HandleWindowEvent(event)) return false;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_MOUSEBUTTONDOWN: return true;
    case SDL_KEYDOWN: {
      const TranslatedInput input = translator_.Translate(event);
      if (input.toggleFullScreen) ToggleFullScreen();
      // A speech key reads the farewell screen again instead of closing it.
      if (input.keys.size() == 1 && Spoke(input.keys[0])) return false;
      return DismissesFinalScreen(event.key);
    }
    default: return false;
  }
}

void SdlHost::ToggleFullScreen() {
  window_.ToggleFullScreen();
  presenter_.Invalidate();
}

bool SdlHost::Spoke(KeyEvent event) { return narration_ != nullptr && narration_->TakeSpeechKey(event, Queue()); }

void SdlHost::Deliver(KeyEvent event) {
  // A lock key pressed in the window switches the game's bit as the keyboard switches its lock.
  if (event.kind == KeyEvent::Kind::kToggleNumLock) gameFlags_ ^= kNumLockBit;
  if (event.kind == KeyEvent::Kind::kToggleCapsLock) gameFlags_ ^= kCapsLockBit;
  Queue().Push(event);
}

void SdlHost::DeliverSignals() {
  for (int i = TakeCloseSignals(); i > 0; --i) Deliver({KeyEvent::Kind::kClose, 0});
  if (TerminateSignalArrived() && !terminateDelivered_) {
    Deliver({KeyEvent::Kind::kTerminate, 0});
    terminateDelivered_ = true;
  }
}

}  // namespace crossword::sdl
