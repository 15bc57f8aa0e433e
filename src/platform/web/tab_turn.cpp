#include "platform/web/tab_turn.h"

#include <emscripten/emscripten.h>

// The page's side, in page_tabs.js (C functions: outside any namespace).

EM_ASYNC_JS(void, AwaitTabTurn, (), { await Module.crosswordAwaitTurn(); });

namespace crossword::web {

void AwaitTurn() { AwaitTabTurn(); }

}  // namespace crossword::web
