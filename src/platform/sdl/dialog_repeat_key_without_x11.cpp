#include "platform/sdl/dialog_repeat_key.h"

namespace crossword::sdl {

std::string DialogRepeatKey::KeyName() { return {}; }
void DialogRepeatKey::Start(const std::string& /*title*/, std::function<void()> /*repeat*/) {}
void DialogRepeatKey::Stop() {}

}  // namespace crossword::sdl
