#include "platform/web/tab_turn.h"

#include "platform/web/page_calls.h"

namespace crossword::web {

void AwaitTurn() { page_await_turn(); }

}  // namespace crossword::web
