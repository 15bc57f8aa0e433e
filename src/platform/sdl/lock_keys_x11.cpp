// The lock keys of an X server, through its keyboard extension (XKB): the locked modifiers are
// the keyboard's own NumLock and CapsLock, lights included, shared by every window.
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include "machine/keyboard.h"
#include "platform/sdl/lock_keys.h"

namespace crossword::sdl {
namespace {

class X11LockKeys : public LockKeys {
 public:
  X11LockKeys(::Display* display, unsigned numLockMask) : display_(display), numLockMask_(numLockMask) {}

  std::uint8_t Read() override {
    XkbStateRec state{};
    if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return 0;
    std::uint8_t flags = 0;
    if ((state.locked_mods & numLockMask_) != 0) flags |= kNumLockBit;
    if ((state.locked_mods & LockMask) != 0) flags |= kCapsLockBit;
    return flags;
  }

  bool Set(std::uint8_t mask, std::uint8_t flags) override {
    unsigned affect = 0;
    unsigned values = 0;
    if ((mask & kNumLockBit) != 0) {
      affect |= numLockMask_;
      if ((flags & kNumLockBit) != 0) values |= numLockMask_;
    }
    if ((mask & kCapsLockBit) != 0) {
      affect |= LockMask;
      if ((flags & kCapsLockBit) != 0) values |= LockMask;
    }
    if (affect == 0) return true;
    if (!XkbLockModifiers(display_, XkbUseCoreKbd, affect, values)) return false;
    XSync(display_, False);
    // The server may refuse a lock it does not keep; only what it now reports counts.
    return (Read() & mask) == (flags & mask);
  }

 private:
  ::Display* display_;
  unsigned numLockMask_;
};

}  // namespace

std::unique_ptr<LockKeys> OpenX11LockKeys(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  ::Display* display = info.info.x11.display;
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return nullptr;
  // NumLock is whichever modifier the keymap binds the Num_Lock key to, usually Mod2.
  const unsigned numLockMask = XkbKeysymToModifiers(display, XK_Num_Lock);
  if (numLockMask == 0) return nullptr;
  return std::make_unique<X11LockKeys>(display, numLockMask);
}

}  // namespace crossword::sdl
