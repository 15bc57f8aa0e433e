// The game as a web page: runs game after game on the page's canvas, each to its farewell
// screen and a key. The progress file is the localStorage value "ruzud7.sav"; the letters
// typed since the last save are kept beside it in "ruzud7.sav.unsaved" when the page is
// hidden, and offered at the next start. One tab of the page plays at a time: another waits
// for the turn, and takes it over when the player asks.
//
// A failure that cannot happen in a correct program aborts the module; the page shows it.

#include <emscripten/html5.h>

#include <cstddef>
#include <string_view>

#include "data/narration_texts.h"
#include "flow/game_run.h"
#include "machine/display.h"
#include "machine/file_service.h"
#include "machine/keyboard.h"
#include "narration/narration.h"
#include "platform/web/live_words.h"
#include "platform/web/local_storage_store.h"
#include "platform/web/page_exports.h"
#include "platform/web/page_questions.h"
#include "platform/web/progress_check.h"
#include "platform/web/store_file_system.h"
#include "platform/web/tab_turn.h"
#include "platform/web/web_host.h"

namespace {

using namespace crossword;

// The host and the run now going on, for the page's event callbacks.
web::WebHost* current = nullptr;
GameRun* currentRun = nullptr;
web::PageQuestions questions;
// Another tab asked for the turn before this tab's game had begun.
bool handOverAsked = false;

// The page's game: its progress file in localStorage, a recovery copy of the letters not saved,
// and the page's own questions.
Surroundings PageSurroundings() {
  Surroundings around;
  around.settings.keepsUnsavedLetters = true;
  around.questions = &questions;
  return around;
}

EM_BOOL OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* /*userData*/) {
  if (current == nullptr) return EM_FALSE;
  const web::DomKey key{event->key,          event->code,          event->ctrlKey != 0, event->altKey != 0,
                        event->metaKey != 0, event->shiftKey != 0, event->repeat != 0};
  return current->KeyDown(key) ? EM_TRUE : EM_FALSE;
}

void RunOneGame(web::LocalStorageStore& store) {
  web::AwaitTurn();
  handOverAsked = false;
  Display display;
  web::StoreFileSystem fileSystem(store);
  FileService files(fileSystem);
  web::WebHost host(display);
  // A page cannot read or set the keyboard's lock keys: the game's own byte starts with both
  // off and follows the lock keys pressed on the page.
  Keyboard keyboard(host, 0);
  GameRun run({display, keyboard, files, host}, PageSurroundings());
  host.WatchGame(run, keyboard);
  web::LiveWords words;
  Narration narration(run.Board(), words);
  words.Watch(narration);
  // The page starts the game again from its title page after the farewell.
  narration.SetFarewellClosing(data::kPageFarewellClosing);
  run.Observe(&narration);
  host.TakeSpeechKeys(narration);
  current = &host;
  currentRun = &run;
  // The game's setup and its first screen are each a turn of the browser's own.
  web::GiveTheBrowserItsTurn();
  if (handOverAsked && !host.HandedOver()) host.HandOver();
  run.Run();
  // The game is over: what it did not save, the player chose not to.
  currentRun = nullptr;
  // A restart comes from the player's Import: the letters it replaces were theirs to drop.
  if (host.RestartRequested()) {
    run.DropUnsavedLetters();
  } else if (!host.HandedOver()) {
    host.AwaitDismissal();
  }
  current = nullptr;
}

}  // namespace

// The page's calls into the game, as page_exports.h says; the build exports exactly those.

extern "C" int crossword_is_progress_file(const char* bytes, int length) {
  return web::IsProgressFile(std::string_view(bytes, static_cast<std::size_t>(length))) ? 1 : 0;
}

extern "C" int crossword_import_limit() { return static_cast<int>(web::kImportLimit); }

extern "C" void crossword_restart() {
  if (current != nullptr) current->Restart();
}

extern "C" void crossword_hand_over() {
  handOverAsked = true;
  if (current != nullptr) current->HandOver();
}

extern "C" void crossword_tap(int x, int y) {
  if (current != nullptr) current->Tap(x, y);
}

extern "C" void crossword_touch_letter(int letter, int move_on) {
  if (current != nullptr) current->TouchLetter(static_cast<char>(letter), move_on != 0);
}

extern "C" void crossword_touch_back() {
  if (current != nullptr) current->TouchBack();
}

extern "C" int crossword_tap_on_cursor(int x, int y) {
  return current != nullptr && current->TapOnCursor(x, y) ? 1 : 0;
}

extern "C" void crossword_turn_direction() {
  if (current != nullptr) current->TurnDirection();
}

extern "C" int crossword_any_key() { return current != nullptr && current->AnyKey() ? 1 : 0; }

extern "C" void crossword_page_hidden() {
  if (currentRun != nullptr) currentRun->KeepUnsavedLetters();
}

int main() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKeyDown);
  web::LocalStorageStore store;
  // The module's start and the first game's are each a turn of their own.
  web::GiveTheBrowserItsTurn();
  for (;;) RunOneGame(store);
}
