#include "platform/web/cell_tap.h"

namespace crossword::web {

std::string_view ArrowKeyName(Arrow arrow) {
  switch (arrow) {
    case Arrow::kUp: return "ArrowUp";
    case Arrow::kDown: return "ArrowDown";
    case Arrow::kRight: return "ArrowRight";
    case Arrow::kLeft: return "ArrowLeft";
  }
  return {};
}

}  // namespace crossword::web
