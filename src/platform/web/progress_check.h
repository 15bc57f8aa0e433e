// Whether a file brought in from outside the page is a progress file: a line of one byte per
// letter cell (a letter, or the empty mark), then a line with the cursor's cell number. The
// game itself reads damaged files as well as it can; an import takes only whole ones.
#pragma once

#include <string_view>

namespace crossword::web {

bool IsProgressFile(std::string_view bytes);

}  // namespace crossword::web
