// The keyboard's real NumLock and CapsLock states, as bits of the game's flag byte.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace crossword::sdl {

class LockKeys {
 public:
  virtual ~LockKeys() = default;
  // The lock states now, as kNumLockBit and kCapsLockBit.
  virtual std::uint8_t Read() = 0;
  // Sets the states of the bits in `mask` to those in `flags`; false when the host does not let
  // a program set them.
  virtual bool Set(std::uint8_t mask, std::uint8_t flags) = 0;
};

// The best way the window's host offers: the X server's keyboard extension on X11, SDL's own
// record of the modifier keys elsewhere.
std::unique_ptr<LockKeys> OpenLockKeys(SDL_Window* window);

// The X11 lock keys, or nothing when the window is not on an X server (or the program was built
// without X11).
std::unique_ptr<LockKeys> OpenX11LockKeys(SDL_Window* window);

}  // namespace crossword::sdl
