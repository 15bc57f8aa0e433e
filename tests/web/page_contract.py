"""What the game and its page call in each other, checked against the one place where each way
is named. The C++ calls the page only through src/platform/web/page_library.js, whose functions
page_calls.h declares with the same signatures (and those that suspend the game are the build's
ASYNCIFY imports); no C++ file has JavaScript of its own. The page's scripts call the game only
through the build's exports, which are main, malloc, free and page_exports.h's functions, and
use no Module.crossword name but the library's and their own Module.crosswordPage.

problems(root, exports, suspending) lists each fault as "path:line: what", path from root.
"""
import os
import re

WEB = os.path.join("src", "platform", "web")
LIBRARY = os.path.join(WEB, "page_library.js")
CALLS = os.path.join(WEB, "include", "platform", "web", "page_calls.h")
EXPORTS = os.path.join(WEB, "include", "platform", "web", "page_exports.h")
# The scripts' own shared object, which the game never sees.
SCRIPTS_OWN = {"crosswordPage"}
CPP_FOLDERS = ["src", "tests", "bench"]
CPP_ENDINGS = (".cpp", ".cc", ".h", ".hpp")
# JavaScript inside C++, or a way around the exports list.
CPP_REFUSED = re.compile(r"\b((?:MAIN_THREAD_)?EM_(?:ASYNC_)?JS|(?:MAIN_THREAD_)?EM_ASM\w*|emscripten_(?:async_)?run_script\w*"
                         r"|EMSCRIPTEN_KEEPALIVE)\b")
LIBRARY_ENTRY = re.compile(r"^  ([A-Za-z_$][\w$]*)\s*:\s*function\s*\(([^)]*)\)")
C_DECLARATION = re.compile(r"^([A-Za-z_][\w:\s*]*?[\s*])([A-Za-z_]\w*)\s*\(([^)]*)\)\s*;")
HANDLER_CALL = re.compile(r"\bModule\s*\.\s*(crossword\w+)\s*\(")
SCRIPT_MODULE_NAME = re.compile(r"\bModule\s*(?:\.\s*|\[\s*['\"])(crossword\w+)")
HANDLER_DEFINITION = re.compile(r"\bModule\s*\.\s*(crossword\w+)\s*=[^=]")
# A call of a compiled function: _name( on its own, Module._name or Module["_name"].
EXPORT_USE = re.compile(r"(?<![\w$.])_([A-Za-z]\w*)\s*\(|\bModule\s*(?:\.\s*_|\[\s*['\"]_)(\w+)")


def read_lines(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as file:
        return file.read().split("\n")


def normal_signature(returns, name, parameters):
    """A C signature as one comparable string: std:: and (void) dropped, spaces evened."""
    parameters = parameters.strip()
    if parameters == "void":
        parameters = ""
    text = f"{returns} {name}({parameters})".replace("std::", "")
    text = re.sub(r"\s*\*\s*", "* ", text)
    text = re.sub(r"\s*,\s*", ", ", text)
    text = re.sub(r"\(\s+|\s+\)", lambda m: m.group(0).strip(), text)
    return re.sub(r"\s+", " ", text).strip()


def parameter_count(parameters):
    parameters = parameters.strip()
    return 0 if parameters in ("", "void") else len(parameters.split(","))


def c_declarations(root, path, problems):
    """The functions a header declares inside extern "C", one a line (the build reads the
    exports so): name -> (line, signature, parameters)."""
    declared = {}
    lines = read_lines(root, path)
    inside = False
    for number, line in enumerate(lines, 1):
        if line.startswith('extern "C"'):
            inside = True
            continue
        if inside and line.startswith("}"):
            inside = False
        if not inside or line.lstrip().startswith("//"):
            continue
        match = C_DECLARATION.match(line)
        if match:
            returns, name, parameters = match.groups()
            declared[name] = (number, normal_signature(returns.strip(), name, parameters), parameters)
        elif re.search(r"\w\s*\(", line):
            problems.append(f"{path}:{number}: a declaration not on one line of its own")
    return declared


def library_entries(root, problems):
    """The library's functions: name -> (line, signature in its comment, JS parameters, body)."""
    lines = read_lines(root, LIBRARY)
    entries = {}
    starts = [number for number, line in enumerate(lines, 1) if LIBRARY_ENTRY.match(line)]
    for index, number in enumerate(starts):
        name, parameters = LIBRARY_ENTRY.match(lines[number - 1]).groups()
        # The comment above: its lines up to the first ";" are the C signature, the rest what
        # the function does.
        first = number - 1
        while first > 1 and lines[first - 2].startswith("  //"):
            first -= 1
        comment = [text.strip()[2:].strip() for text in lines[first - 1:number - 1]]
        ends = [at for at, text in enumerate(comment) if ";" in text]
        signature = C_DECLARATION.match(" ".join(comment[:ends[0] + 1])) if ends else None
        normal = None
        if not signature:
            problems.append(f"{LIBRARY}:{number}: {name} has no comment starting with its C signature")
        else:
            returns, c_name, c_parameters = signature.groups()
            normal = normal_signature(returns.strip(), c_name, c_parameters)
            if c_name != name:
                problems.append(f"{LIBRARY}:{number}: {name}'s comment gives the signature of {c_name}")
            if parameter_count(c_parameters) != parameter_count(parameters):
                problems.append(f"{LIBRARY}:{number}: {name} takes {parameter_count(parameters)} arguments, "
                                f"its signature {parameter_count(c_parameters)}")
            if not any(comment[ends[0] + 1:]):
                problems.append(f"{LIBRARY}:{number}: {name}'s comment does not say what it does")
        # The body: up to its closing brace, before the next entry.
        limit = starts[index + 1] - 1 if index + 1 < len(starts) else len(lines)
        end = next((at for at in range(number, limit + 1) if lines[at - 1].startswith("  }")), limit)
        entries[name] = (number, normal, parameters, "\n".join(lines[number - 1:end]))
    return entries


def check_cpp(root, problems):
    for folder in CPP_FOLDERS:
        for directory, _, files in sorted(os.walk(os.path.join(root, folder))):
            for file in sorted(files):
                if not file.endswith(CPP_ENDINGS):
                    continue
                path = os.path.relpath(os.path.join(directory, file), root)
                for number, line in enumerate(read_lines(root, path), 1):
                    for match in CPP_REFUSED.finditer(line):
                        problems.append(f"{path}:{number}: {match.group(1)}: the C++ calls the page only "
                                        f"through {LIBRARY}, and the page reaches only {EXPORTS}")


def check_library(root, suspending, problems):
    """The library against page_calls.h and the build's suspending calls; returns its handlers."""
    entries = library_entries(root, problems)
    declared = c_declarations(root, CALLS, problems)
    for name, (number, signature, _, _) in sorted(entries.items()):
        if name not in declared:
            problems.append(f"{LIBRARY}:{number}: {name} is not declared in {CALLS}")
        elif signature is not None and signature != declared[name][1]:
            problems.append(f"{CALLS}:{declared[name][0]}: declares {declared[name][1]}, "
                            f"{LIBRARY}:{number} {signature}")
    for name, (number, _, _) in sorted(declared.items()):
        if name not in entries:
            problems.append(f"{CALLS}:{number}: {name} has no function in {LIBRARY}")
    for name, (number, _, _, body) in sorted(entries.items()):
        suspends = "Asyncify.handle" in body
        if suspends and name not in suspending:
            problems.append(f"{LIBRARY}:{number}: {name} suspends the game but is not among the build's "
                            f"suspending calls (-sASYNCIFY_IMPORTS)")
        if not suspends and name in suspending:
            problems.append(f"{LIBRARY}:{number}: {name} is among the build's suspending calls but does not "
                            f"suspend the game")
    for name in sorted(set(suspending) - set(entries)):
        problems.append(f"{LIBRARY}: the build's suspending call {name} is not in the library")
    handlers = {}
    for number, line in enumerate(read_lines(root, LIBRARY), 1):
        for match in HANDLER_CALL.finditer(line):
            handlers.setdefault(match.group(1), number)
    return handlers


def page_scripts(root):
    folder = os.path.join(root, WEB)
    return [os.path.join(WEB, file) for file in sorted(os.listdir(folder))
            if (file.endswith(".js") and os.path.join(WEB, file) != LIBRARY) or file.endswith(".html")]


def check_scripts(root, handlers, exports, problems):
    declared = c_declarations(root, EXPORTS, problems)
    for name, (number, _, _) in sorted(declared.items()):
        if name not in exports:
            problems.append(f"{EXPORTS}:{number}: {name} is not among the build's exports")
    for name in sorted(exports):
        if name.startswith("crossword_") and name not in declared:
            problems.append(f"{EXPORTS}: the build exports {name}, which is not declared there")
    others = ", ".join(sorted(set(exports) - set(declared)))
    defined = {}
    for path in page_scripts(root):
        for number, line in enumerate(read_lines(root, path), 1):
            for match in SCRIPT_MODULE_NAME.finditer(line):
                name = match.group(1)
                if name not in handlers and name not in SCRIPTS_OWN:
                    problems.append(f"{path}:{number}: Module.{name} is not a function of {LIBRARY}")
            for match in HANDLER_DEFINITION.finditer(line):
                defined.setdefault(match.group(1), []).append(f"{path}:{number}")
            for match in EXPORT_USE.finditer(line):
                name = match.group(1) or match.group(2)
                if name not in exports:
                    problems.append(f"{path}:{number}: _{name} is not among the build's exports ({EXPORTS}'s, {others})")
    for name, number in sorted(handlers.items()):
        places = defined.get(name, [])
        if not places:
            problems.append(f"{LIBRARY}:{number}: no page script defines Module.{name}")
        elif len(places) > 1:
            problems.append(f"{LIBRARY}:{number}: Module.{name} is defined more than once: {', '.join(places)}")


def problems(root, exports, suspending):
    found = []
    check_cpp(root, found)
    handlers = check_library(root, set(suspending), found)
    check_scripts(root, handlers, set(exports), found)
    return found
