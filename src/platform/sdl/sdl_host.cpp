#include "platform/sdl/sdl_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "display/colours.h"
#include "display/keyboard.h"
#include "platform/sdl/exit_signals.h"
#include "platform/sdl/window_layout.h"

namespace crossword::sdl {
namespace {

constexpr std::uint8_t kLockBits = kNumLockBit | kCapsLockBit;
// How long the final screen sleeps between looks at the signals.
constexpr Uint32 kDismissalSlice = 100;

// The video drivers that show a window or a screen to someone; SDL would fall back to its
// invisible ones (offscreen, dummy) by itself when none of these works.
std::vector<std::string> VisibleVideoDrivers() {
  std::vector<std::string> names;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name != "offscreen" && name != "dummy" && name != "evdev") names.push_back(name);
  }
  return names;
}

// Keeps what libraries print while they look for a display server off the terminal: a failed
// start is told in one line of the program's own.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

bool StartVideoDriver(const char* driver, std::string& error) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  error = SDL_GetError();
  return false;
}

// Starts SDL's video with the driver asked for, or else with the first visible driver that
// finds a display; the message names every driver tried.
bool StartVideo(const char* requested, std::string& error) {
  if (requested != nullptr && *requested != '\0') {
    std::string reason;
    if (StartVideoDriver(requested, reason)) return true;
    error = std::string("cannot open a window (SDL video driver ") + requested + "): " + reason;
    return false;
  }
  std::string tried, reasons;
  const QuietStandardError quiet;
  for (const std::string& driver : VisibleVideoDrivers()) {
    std::string reason;
    if (StartVideoDriver(driver.c_str(), reason)) return true;
    tried += (tried.empty() ? "" : ", ") + driver;
    reasons += (reasons.empty() ? "" : "; ") + reason;
  }
  error = "cannot open a window (tried SDL video drivers " + tried + "): " + reasons;
  return false;
}

// The palette as the texture's 32-bit pixels (0xXXRRGGBB, the top byte unused).
constexpr std::array<std::uint32_t, 16> kTexturePalette = [] {
  std::array<std::uint32_t, 16> pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& c = kPalette[i];
    pixels[i] = 0xFF000000U | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  return pixels;
}();

// The texture's pixels of every pair of colour numbers, the left one in the low four bits of
// the index: a picture is turned into texture pixels two at a time.
const std::array<std::array<std::uint32_t, 2>, 256> kTexturePairs = [] {
  std::array<std::array<std::uint32_t, 2>, 256> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kTexturePalette[i & 0x0F], kTexturePalette[i >> 4]};
  return pairs;
}();

// One row of colour numbers as texture pixels.
void ToTexturePixels(const std::uint8_t* colours, int count, std::uint8_t* out) {
  constexpr std::size_t kPixelBytes = sizeof(std::uint32_t);
  int x = 0;
  for (; x + 2 <= count; x += 2) {
    const unsigned pair = (colours[x] & 0x0FU) | ((colours[x + 1] & 0x0FU) << 4);
    std::memcpy(out + x * kPixelBytes, kTexturePairs[pair].data(), 2 * kPixelBytes);
  }
  for (; x < count; ++x) std::memcpy(out + x * kPixelBytes, &kTexturePalette[colours[x] & 0x0F], kPixelBytes);
}

// The streaming texture the picture goes through, in the 32-bit format of window surfaces, so
// that a software renderer copies its rows as they are. Its pixels are opaque and are copied,
// not blended: blending would give the same picture at a higher cost.
SDL_Texture* CreatePictureTexture(SDL_Renderer* renderer) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPictureWidth, kPictureHeight);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

}  // namespace

SdlHost::~SdlHost() { Close(); }

bool SdlHost::Open(std::string& error, const char* videoDriver, bool fullScreen) {
  // SDL would turn SIGINT and SIGTERM into one quit event; the game tells them apart.
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  InstallExitSignalHandlers();
  // A puzzle is thought over for minutes: the desktop may blank the screen meanwhile.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_APP_NAME, kWindowTitle);
  if (!StartVideo(videoDriver != nullptr ? videoDriver : SDL_GetHint(SDL_HINT_VIDEODRIVER), error)) return false;
  videoStarted_ = true;
  if (!CreateWindowAndRenderer(fullScreen, error)) {
    error = std::string("cannot open a window (SDL video driver ") + SDL_GetCurrentVideoDriver() + "): " + error;
    Close();
    return false;
  }
  SDL_StartTextInput();
  Present();
  lockKeys_ = OpenLockKeys(window_.Get());
  return true;
}

bool SdlHost::CreateWindowAndRenderer(bool fullScreen, std::string& error) {
  if (!window_.Create(fullScreen, error)) return false;

  // Vsync where the host has it; any renderer that works otherwise.
  constexpr Uint32 kRendererChoices[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                         SDL_RENDERER_PRESENTVSYNC, 0, SDL_RENDERER_SOFTWARE};
  for (const Uint32 flags : kRendererChoices) {
    renderer_ = SDL_CreateRenderer(window_.Get(), -1, flags);
    if (renderer_ != nullptr) break;
  }
  if (renderer_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  texture_ = CreatePictureTexture(renderer_);
  if (texture_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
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

void SdlHost::AwaitInput(std::chrono::milliseconds timeout) {
  DeliverSignals();
  PresentIfChanged();
  if (queue_.Size() != 0) timeout = std::chrono::milliseconds{0};
  SDL_Event event;
  bool got = timeout.count() > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(timeout.count())) != 0
                                 : SDL_PollEvent(&event) != 0;
  while (got) {
    HandleGameEvent(event);
    got = SDL_PollEvent(&event) != 0;
  }
  DeliverSignals();
  // A resized or uncovered window is drawn again at once, not at the next drawing.
  if (redraw_) Present();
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
  redraw_ = true;
  while (!TerminateSignalled()) {
    if (TakeCloseSignals() > 0) return;
    PresentIfChanged();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kDismissalSlice) == 0) continue;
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
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  lockKeys_.reset();
  window_.Destroy();
  texture_ = nullptr;
  renderer_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

void SdlHost::Upload() {
  RenderFrame(display_, frame_);
  // The pixels are written straight into the texture's memory (or the renderer's buffer for
  // it): no copy of the whole picture on the way.
  const SDL_Rect rows{0, 0, frame_.width, frame_.height};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) != 0) return;
  const std::uint8_t* in = frame_.pixels.data();
  auto* out = static_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < frame_.height; ++y, in += frame_.width, out += pitch) {
    ToTexturePixels(in, frame_.width, out);
  }
  SDL_UnlockTexture(texture_);
  uploadedGeneration_ = display_.Generation();
  uploaded_ = true;
}

void SdlHost::Present() {
  if (renderer_ == nullptr) return;
  if (!uploaded_ || uploadedGeneration_ != display_.Generation()) Upload();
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
  presentedGeneration_ = display_.Generation();
  redraw_ = false;
}

void SdlHost::PresentIfChanged() {
  if (redraw_ || !uploaded_ || presentedGeneration_ != display_.Generation()) Present();
}

bool SdlHost::HandleWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: redraw_ = true; break;
        default: break;
      }
      return true;
    case SDL_RENDER_TARGETS_RESET: redraw_ = true; return true;
    case SDL_RENDER_DEVICE_RESET:
      // The texture went with the device.
      SDL_DestroyTexture(texture_);
      texture_ = CreatePictureTexture(renderer_);
      uploaded_ = false;
      redraw_ = true;
      return true;
    default: return false;
  }
}

void SdlHost::HandleGameEvent(const SDL_Event& event) {
  if (HandleWindowEvent(event)) return;
  if (event.type == SDL_QUIT) {
    Deliver({KeyEvent::Kind::kClose, 0});
    return;
  }
  const TranslatedInput input = translator_.Translate(event);
  if (input.toggleFullScreen) {
    window_.ToggleFullScreen();
    redraw_ = true;
  }
  for (const KeyEvent& key : input.keys) Deliver(key);
}

bool SdlHost::HandleDismissalEvent(const SDL_Event& event) {
  if (HandleWindowEvent(event)) return false;
  switch (event.type) {
    case SDL_QUIT:
    case SDL_MOUSEBUTTONDOWN: return true;
    case SDL_KEYDOWN:
      if (translator_.Translate(event).toggleFullScreen) {
        window_.ToggleFullScreen();
        redraw_ = true;
      }
      return DismissesFinalScreen(event.key);
    default: return false;
  }
}

void SdlHost::Deliver(KeyEvent event) {
  // A lock key pressed in the window switches the game's bit as the keyboard switches its lock.
  if (event.kind == KeyEvent::Kind::kToggleNumLock) gameFlags_ ^= kNumLockBit;
  if (event.kind == KeyEvent::Kind::kToggleCapsLock) gameFlags_ ^= kCapsLockBit;
  queue_.Push(event);
}

void SdlHost::DeliverSignals() {
  for (int i = TakeCloseSignals(); i > 0; --i) Deliver({KeyEvent::Kind::kClose, 0});
  if (TerminateSignalArrived() && !terminateDelivered_) {
    Deliver({KeyEvent::Kind::kTerminate, 0});
    terminateDelivered_ = true;
  }
}

}  // namespace crossword::sdl
