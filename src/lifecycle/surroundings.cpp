#include "lifecycle/surroundings.h"

namespace crossword {

void Tell(const Surroundings& around, const std::string& what) {
  if (around.settings.errorLog != nullptr) *around.settings.errorLog << "crossword: " << what << '\n';
}

}  // namespace crossword
