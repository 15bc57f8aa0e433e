#include "platform/sdl/lock_keys.h"

#include "machine/keyboard.h"

namespace crossword::sdl {
namespace {

// SDL's record of the lock keys: read from the host when the window gains the keyboard,
// updated by key presses. Setting it changes only what SDL reports, not the keyboard.
class SdlLockKeys : public LockKeys {
 public:
  std::uint8_t Read() override {
    const SDL_Keymod mod = SDL_GetModState();
    std::uint8_t flags = 0;
    if ((mod & KMOD_NUM) != 0) flags |= kNumLockBit;
    if ((mod & KMOD_CAPS) != 0) flags |= kCapsLockBit;
    return flags;
  }
  bool Set(std::uint8_t mask, std::uint8_t flags) override {
    int mod = SDL_GetModState();
    if ((mask & kNumLockBit) != 0) mod = (flags & kNumLockBit) != 0 ? (mod | KMOD_NUM) : (mod & ~KMOD_NUM);
    if ((mask & kCapsLockBit) != 0) mod = (flags & kCapsLockBit) != 0 ? (mod | KMOD_CAPS) : (mod & ~KMOD_CAPS);
    SDL_SetModState(static_cast<SDL_Keymod>(mod));
    return false;
  }
};

}  // namespace

std::unique_ptr<LockKeys> OpenLockKeys(SDL_Window* window) {
  if (std::unique_ptr<LockKeys> x11 = OpenX11LockKeys(window)) return x11;
  return std::make_unique<SdlLockKeys>();
}

}  // namespace crossword::sdl
