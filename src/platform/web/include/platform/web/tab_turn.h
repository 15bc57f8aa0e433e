// Whether this tab plays: one tab or window of the page plays at a time (page_tabs.js), and a
// game starts only in the tab that has the turn.
#pragma once

namespace crossword::web {

// Suspends until this tab has the turn, showing meanwhile that the game is open in another
// tab; returns at once while this tab keeps it.
void AwaitTurn();

}  // namespace crossword::web
