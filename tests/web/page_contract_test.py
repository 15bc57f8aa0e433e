#!/usr/bin/python3
"""The game and its page call each other only through the functions their contract names
(page_contract.py): the tree has no call outside it, and each kind of call outside it, put into
a copy of the page's folder, is found and named by its file and line.

    page_contract_test.py SOURCE_DIR EXPORTS SUSPENDING_CALLS

EXPORTS and SUSPENDING_CALLS are the build's lists (comma-separated), as the page is linked with
them: -sEXPORTED_FUNCTIONS without the underscores, and -sASYNCIFY_IMPORTS.
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_contract  # noqa: E402

WEB = page_contract.WEB


def web(file):
    return os.path.join(WEB, file)


# Each fault: what it is; the edits that make it, as (file, text, replacement) with None as
# text for a new file and "" as text for an addition at the end; the marker, a text of the line
# to be named (None: the file alone), and what the report says; and changes to the build's
# lists.
FAULTS = [
    ("a script calls a function of the game that is not exported",
     [(web("page_touch.js"), "", "_crossword_jump(3, 4);\n")],
     web("page_touch.js"), "_crossword_jump(3, 4);", "_crossword_jump is not among the build's exports", {}),
    ("a script calls a function of the game through Module that is not exported",
     [(web("page.js"), "", "Module._crossword_new_game();\n")],
     web("page.js"), "Module._crossword_new_game();", "_crossword_new_game is not among", {}),
    ("a script calls a function of the game by its quoted name",
     [(web("page_clues.js"), "", "Module['_crossword_peek']();\n")],
     web("page_clues.js"), "Module['_crossword_peek']();", "_crossword_peek is not among", {}),
    ("a script calls a compiled function that the build does not export",
     [(web("page_storage.js"), "_free(pointer);", "_free(pointer);\n    _realloc(pointer, 4);")],
     web("page_storage.js"), "_realloc(pointer, 4);", "_realloc is not among", {}),
    ("a script calls a page function that the library does not name",
     [(web("page_zoom.js"), "", "Module.crosswordRepaint();\n")],
     web("page_zoom.js"), "Module.crosswordRepaint();", "Module.crosswordRepaint is not a function of", {}),
    ("a script defines a page function that the library does not name",
     [(web("page_words.js"), "", "Module.crosswordBeep = function () {};\n")],
     web("page_words.js"), "Module.crosswordBeep = ", "Module.crosswordBeep is not a function of", {}),
    ("the library hands a call to a page function that no script defines",
     [(web("page_words.js"), "Module.crosswordSay = function", "const say = function")],
     web("page_library.js"), "Module.crosswordSay(", "no page script defines Module.crosswordSay", {}),
    ("two scripts define the same page function",
     [(web("page_clues.js"), "", "Module.crosswordWake = function () {};\n")],
     web("page_library.js"), "Module.crosswordWake(", "Module.crosswordWake is defined more than once", {}),
    ("a core file has JavaScript of its own",
     [(os.path.join("src", "board", "beep.cpp"), None,
       "#include <emscripten/emscripten.h>\n\nEM_JS(void, Beep, (), { Module.crosswordBeep(); });\n")],
     os.path.join("src", "board", "beep.cpp"), "EM_JS(", "EM_JS: the C++ calls the page only through", {}),
    ("a host file runs JavaScript inline",
     [(web("web_host.cpp"), "void GiveTheBrowserItsTurn() {",
       "void Flash() { EM_ASM({ document.body.classList.add('flash'); }); }\n\nvoid GiveTheBrowserItsTurn() {")],
     web("web_host.cpp"), "EM_ASM(", "EM_ASM: the C++ calls the page only through", {}),
    ("a host file suspends through JavaScript of its own",
     [(web("tab_turn.cpp"), "void AwaitTurn() { page_await_turn(); }",
       "EM_ASYNC_JS(void, Nap, (), { await Module.crosswordYield(); });\n\nvoid AwaitTurn() { Nap(); }")],
     web("tab_turn.cpp"), "EM_ASYNC_JS(", "EM_ASYNC_JS: the C++ calls", {}),
    ("a host file evaluates a script",
     [(web("local_storage_store.cpp"), "bool LocalStorageStore::Remove(",
       "void Clear() { emscripten_run_script(\"localStorage.clear()\"); }\n\nbool LocalStorageStore::Remove(")],
     web("local_storage_store.cpp"), "emscripten_run_script(", "emscripten_run_script: the C++ calls", {}),
    ("a function exported by its attribute, past the build's list",
     [(web("web_main.cpp"), "int main() {", "extern \"C\" EMSCRIPTEN_KEEPALIVE void crossword_solve() {}\n\nint main() {")],
     web("web_main.cpp"), "crossword_solve", "EMSCRIPTEN_KEEPALIVE: the C++ calls", {}),
    ("a library function that page_calls.h does not declare",
     [(web("page_library.js"), "  // void page_wake(void);",
       "  // void page_beep(void);\n  // Beeps.\n  page_beep: function () {\n    Module.crosswordWake();\n  },\n\n"
       "  // void page_wake(void);")],
     web("page_library.js"), "page_beep: function", "page_beep is not declared in", {}),
    ("a declaration in page_calls.h without its library function",
     [(page_contract.CALLS, "void page_wake();", "void page_wake();\nvoid page_flash();")],
     page_contract.CALLS, "void page_flash();", "page_flash has no function in", {}),
    ("page_calls.h and the library's comment give different signatures",
     [(page_contract.CALLS, "void page_set_unsaved(int unsaved);", "void page_set_unsaved(bool unsaved);")],
     page_contract.CALLS, "void page_set_unsaved(bool unsaved);", "declares void page_set_unsaved(bool unsaved), ", {}),
    ("a library function that takes other arguments than its signature says",
     [(web("page_library.js"), "page_wait: function (milliseconds) {", "page_wait: function () {")],
     web("page_library.js"), "page_wait: function", "page_wait takes 0 arguments, its signature 1", {}),
    ("a library function whose comment is not its C signature",
     [(web("page_library.js"), "  // void page_clear_message(void);\n", "")],
     web("page_library.js"), "page_clear_message: function", "page_clear_message has no comment starting with its C",
     {}),
    ("a library function whose comment does not say what it does",
     [(web("page_library.js"), "  // Takes away the message beside the picture.\n", "")],
     web("page_library.js"), "page_clear_message: function", "page_clear_message's comment does not say", {}),
    ("a suspending call that the build does not make an ASYNCIFY import",
     [], web("page_library.js"), "page_yield: function", "page_yield suspends the game but is not among",
     {"suspending": lambda names: [name for name in names if name != "page_yield"]}),
    ("an ASYNCIFY import of the build that does not suspend",
     [], web("page_library.js"), "page_wake: function", "page_wake is among the build's suspending calls but",
     {"suspending": lambda names: names + ["page_wake"]}),
    ("an export declared over two lines, where the contract is read one declaration a line",
     [(page_contract.EXPORTS, "void crossword_tap(int x, int y);", "void crossword_tap(int x,\n                   int y);")],
     page_contract.EXPORTS, "void crossword_tap(int x,", "a declaration not on one line of its own", {}),
    ("a declared export that the build does not export",
     [], page_contract.EXPORTS, "void crossword_tap(", "crossword_tap is not among the build's exports",
     {"exports": lambda names: [name for name in names if name != "crossword_tap"]}),
    ("an export of the build that page_exports.h does not declare",
     [], page_contract.EXPORTS, None, "the build exports crossword_secret, which is not declared there",
     {"exports": lambda names: names + ["crossword_secret"]}),
]


def apply(root, edits):
    for path, text, replacement in edits:
        full = os.path.join(root, path)
        if text is None:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            content = replacement
        else:
            with open(full, encoding="utf-8") as file:
                content = file.read()
            if text == "":
                content += replacement
            elif content.count(text) != 1:
                raise SystemExit(f"FAIL: the fault's text {text!r} is not once in {path}; the test needs mending")
            else:
                content = content.replace(text, replacement)
        with open(full, "w", encoding="utf-8") as file:
            file.write(content)


def named_place(root, path, marker):
    if marker is None:
        return f"{path}:"
    with open(os.path.join(root, path), encoding="utf-8") as file:
        lines = [number for number, line in enumerate(file.read().split("\n"), 1) if marker in line]
    if len(lines) != 1:
        raise SystemExit(f"FAIL: the marker {marker!r} is on {len(lines)} lines of {path}; the test needs mending")
    return f"{path}:{lines[0]}:"


def main():
    root, exports, suspending = sys.argv[1], sys.argv[2].split(","), sys.argv[3].split(",")
    failed = False
    found = page_contract.problems(root, exports, suspending)
    if found:
        failed = True
        print("FAIL: calls between the game and its page outside their contract:")
        for problem in found:
            print("  " + problem)
    else:
        print("the tree: the C++ calls the page only through page_library.js, the scripts the game only "
              "through page_exports.h")
    for what, edits, path, marker, message, lists in FAULTS:
        with tempfile.TemporaryDirectory() as copy:
            shutil.copytree(os.path.join(root, WEB), os.path.join(copy, WEB))
            apply(copy, edits)
            place = named_place(copy, path, marker)
            changed_exports = lists.get("exports", lambda names: names)(list(exports))
            changed_suspending = lists.get("suspending", lambda names: names)(list(suspending))
            reported = page_contract.problems(copy, changed_exports, changed_suspending)
        if any(problem.startswith(place) and message in problem for problem in reported):
            print(f"found: {what}")
        else:
            failed = True
            print(f"FAIL: not found: {what} (expected \"{place} ...{message}...\"); reported:")
            for problem in reported or ["nothing"]:
                print("  " + problem)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
