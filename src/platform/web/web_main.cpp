// The game as a web page: runs game after game on the page's canvas, each to its farewell
// screen and a key. The progress file is the localStorage value "ruzud7.sav".
//
// A failure that cannot happen in a correct program aborts the module; the page shows it.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <string_view>

#include "display/display.h"
#include "display/file_service.h"
#include "display/keyboard.h"
#include "narration/narration.h"
#include "platform/web/live_words.h"
#include "platform/web/local_storage_store.h"
#include "platform/web/progress_check.h"
#include "platform/web/store_file_system.h"
#include "platform/web/web_host.h"
#include "play/game.h"

namespace {

using namespace crossword;

// The host of the game now running, for the page's event callbacks.
web::WebHost* current = nullptr;

EM_BOOL OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* /*userData*/) {
  if (current == nullptr) return EM_FALSE;
  const web::DomKey key{event->key,          event->code,          event->ctrlKey != 0, event->altKey != 0,
                        event->metaKey != 0, event->shiftKey != 0, event->repeat != 0};
  return current->KeyDown(key) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnMouseDown(int /*eventType*/, const EmscriptenMouseEvent* /*event*/, void* /*userData*/) {
  if (current != nullptr) current->Click();
  return EM_FALSE;
}

void RunOneGame(web::LocalStorageStore& store) {
  Display display;
  KeyQueue queue;
  web::StoreFileSystem fileSystem(store);
  FileService files(fileSystem);
  web::WebHost host(display, queue, fileSystem);
  // A page cannot read or set the keyboard's lock keys: the game's own byte starts with both
  // off and follows the lock keys pressed on the page.
  Keyboard keyboard(queue, host, 0);
  Game game{display, keyboard, files};
  host.WatchBoard(game.board);
  web::LiveWords words;
  Narration narration(game.board, words);
  words.Watch(narration);
  game.observer = &narration;
  host.TakeSpeechKeys(narration);
  current = &host;
  RunGame(game);
  host.AwaitDismissal();
  current = nullptr;
}

}  // namespace

// Whether the bytes of a file chosen for import are a progress file; page.js asks before it
// stores them.
extern "C" EMSCRIPTEN_KEEPALIVE int crossword_is_progress_file(const char* bytes, int length) {
  return web::IsProgressFile(std::string_view(bytes, static_cast<std::size_t>(length))) ? 1 : 0;
}

int main() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKeyDown);
  emscripten_set_mousedown_callback("#screen", nullptr, EM_TRUE, OnMouseDown);
  web::LocalStorageStore store;
  for (;;) RunOneGame(store);
}
