#!/usr/bin/env python3
"""Builds the 8x16 code page 437 character set from the VGA console fonts.

Reads the VGA 8x16 PC Screen Fonts shipped in Debian's console-setup-linux
package, looks up every code page 437 character through each
font's Unicode table and writes the glyph and Unicode tables as C++ sources:

    src/data/code_page_437_font.cpp
    src/data/code_page_437_unicode.cpp

The generated files are committed, so building the game does not need the
fonts.  Running the script again gives byte-identical output.

    tools/make_font.py [--fonts DIR] [--out DIR] [--sheet FILE.png]

--sheet also renders all 256 glyphs, plus some box drawing laid out
cell against cell, into a PNG for checking by eye.
"""

import argparse
import gzip
import struct
import sys
import unicodedata
import zlib
from pathlib import Path

WIDTH = 8
HEIGHT = 16

# Fonts in order of preference.  FullGreek has proper double-line box drawing
# and the symbols of codes 1-31; Uni2 fills in the few Latin letters it lacks.
FONT_FILES = ["FullGreek-VGA16.psf.gz", "Uni2-VGA16.psf.gz"]

# What codes 0-31 show on a PC screen; 0 is blank and has no glyph in the fonts.
_LOW_SYMBOLS = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]


def cp437_code_points():
    """The Unicode code point each of the 256 codes stands for (0 is 0)."""
    table = list(_LOW_SYMBOLS)
    table += range(0x20, 0x7F)
    table.append(0x2302)
    # Python's cp437 codec has the standard mapping for the upper half.
    table += [ord(bytes([code]).decode("cp437")) for code in range(0x80, 0x100)]
    assert len(table) == 256
    return table


CODE_POINTS = cp437_code_points()


def _rows(picture):
    """Turns a hand-drawn picture of '#' and '.' into 16 row bytes."""
    lines = picture.split()
    assert len(lines) == HEIGHT, picture
    rows = []
    for line in lines:
        assert len(line) == WIDTH and set(line) <= {"#", "."}, line
        rows.append(int(line.replace("#", "1").replace(".", "0"), 2))
    return bytes(rows)


# Glyphs drawn here instead of taken from a font: the blank code 0, the two
# pointers 16 and 17, which no font has, and the lower half block 220, which
# the fonts draw one row short so that it leaves a gap under the upper half
# block 223.
HAND_DRAWN = {
    0: bytes(HEIGHT),
    16: _rows("""
        ........
        #.......
        ##......
        ###.....
        ####....
        #####...
        #######.
        #####...
        ####....
        ###.....
        ##......
        #.......
        ........
        ........
        ........
        ........
    """),
    17: _rows("""
        ........
        ......#.
        .....##.
        ....###.
        ...####.
        ..#####.
        #######.
        ..#####.
        ...####.
        ....###.
        .....##.
        ......#.
        ........
        ........
        ........
        ........
    """),
    220: _rows("""
        ........
        ........
        ........
        ........
        ........
        ........
        ........
        ########
        ########
        ########
        ########
        ########
        ########
        ########
        ########
        ########
    """),
}


class FontError(Exception):
    pass


class Font:
    """A PC Screen Font (version 1 or 2) with its Unicode table."""

    def __init__(self, path):
        self.name = Path(path).name
        data = gzip.decompress(Path(path).read_bytes()) if self.name.endswith(".gz") \
            else Path(path).read_bytes()
        if data[:2] == b"\x36\x04":
            self._parse_v1(data)
        elif data[:4] == b"\x72\xb5\x4a\x86":
            self._parse_v2(data)
        else:
            raise FontError(f"{self.name}: not a PC Screen Font")

    def _parse_v1(self, data):
        mode, self.height = data[2], data[3]
        self.width = 8
        count = 512 if mode & 0x01 else 256
        self.glyphs = self._split(data, 4, count, self.height)
        # Each glyph's entry is a list of UCS-2 values; 0xFFFE starts the
        # combining sequences, 0xFFFF ends the entry.
        self.unicode = {}
        if not mode & 0x06:
            return
        pos = 4 + count * self.height
        for index in range(count):
            in_sequences = False
            while True:
                if pos + 2 > len(data):
                    raise FontError(f"{self.name}: Unicode table cut short")
                (value,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if value == 0xFFFF:
                    break
                if value == 0xFFFE:
                    in_sequences = True
                elif not in_sequences:
                    self._map(value, index)

    def _parse_v2(self, data):
        (_, header_size, flags, count, glyph_size,
         self.height, self.width) = struct.unpack_from("<7I", data, 4)
        self.glyphs = self._split(data, header_size, count, glyph_size)
        # Each glyph's entry is UTF-8 text; 0xFE starts the combining
        # sequences, 0xFF ends the entry.
        self.unicode = {}
        if not flags & 0x01:
            return
        pos = header_size + count * glyph_size
        for index in range(count):
            end = data.find(b"\xff", pos)
            if end < 0:
                raise FontError(f"{self.name}: Unicode table cut short")
            singles = data[pos:end].split(b"\xfe")[0]
            for char in singles.decode("utf-8"):
                self._map(ord(char), index)
            pos = end + 1

    def _split(self, data, offset, count, size):
        if offset + count * size > len(data):
            raise FontError(f"{self.name}: glyph data cut short")
        return [data[offset + i * size: offset + (i + 1) * size] for i in range(count)]

    def _map(self, code_point, index):
        # A code point listed twice keeps its first glyph.
        self.unicode.setdefault(code_point, index)

    def glyph_for(self, code_point):
        """The glyph drawn for a code point, or None if the font has none.

        The fonts reuse one glyph for look-alikes (a single line for a double
        line, an arrow for a triangle).  A glyph that the table also lists
        for another code page 437 character is such a stand-in and is not
        taken."""
        index = self.unicode.get(code_point)
        if index is None:
            return None
        for other in CODE_POINTS:
            if other != code_point and other not in (0x0000, 0x0020, 0x00A0) \
                    and self.unicode.get(other) == index:
                return None
        return self.glyphs[index]


def build_font(fonts):
    """Picks a glyph for each code; returns the glyphs and the fonts used."""
    glyphs = []
    used = set()
    for code, code_point in enumerate(CODE_POINTS):
        if code in HAND_DRAWN:
            glyphs.append(HAND_DRAWN[code])
            continue
        for font in fonts:
            glyph = font.glyph_for(code_point)
            if glyph is not None:
                glyphs.append(glyph)
                used.add(font.name)
                break
        else:
            raise FontError(f"no font has U+{code_point:04X} (code {code}); draw it by hand")
    return glyphs, [font.name for font in fonts if font.name in used]


# ---------------------------------------------------------------------------
# Checks on the finished set: faults here show on screen as gaps or seams.

def _column(glyph, x):
    return tuple((row >> (7 - x)) & 1 for row in glyph)


def _box_arms(code_point):
    """Which of up, down, left, right a box drawing character has, and how
    (1 single, 2 double), read from its Unicode name."""
    words = unicodedata.name(chr(code_point)).split()[2:]  # drop BOX DRAWINGS
    directions = {"UP": ["up"], "DOWN": ["down"], "LEFT": ["left"], "RIGHT": ["right"],
                  "VERTICAL": ["up", "down"], "HORIZONTAL": ["left", "right"]}
    weights = {"LIGHT": 1, "SINGLE": 1, "DOUBLE": 2}
    arms = {"up": 0, "down": 0, "left": 0, "right": 0}
    if words[0] in weights:
        # e.g. DOUBLE DOWN AND LEFT
        for word in words[1:]:
            for arm in directions.get(word, []):
                arms[arm] = weights[words[0]]
    else:
        # e.g. DOWN SINGLE AND LEFT DOUBLE
        first, first_weight, _, second, second_weight = words
        for arm in directions[first]:
            arms[arm] = weights[first_weight]
        for arm in directions[second]:
            arms[arm] = weights[second_weight]
    return arms


def check_font(glyphs):
    problems = []

    def glyph_of(code_point):
        return glyphs[CODE_POINTS.index(code_point)]

    blanks = {0, 32, 255}
    for code in blanks:
        if any(glyphs[code]):
            problems.append(f"code {code} is not blank")
    seen = {}
    for code, glyph in enumerate(glyphs):
        if code in blanks:
            continue
        if not any(glyph):
            problems.append(f"code {code} is blank")
        if glyph in seen:
            problems.append(f"codes {seen[glyph]} and {code} share a glyph")
        seen.setdefault(glyph, code)

    # Every box drawing line must leave the cell exactly as the plain lines do,
    # so that neighbouring cells join.
    edges = {
        "up": lambda g: g[0], "down": lambda g: g[HEIGHT - 1],
        "left": lambda g: _column(g, 0), "right": lambda g: _column(g, WIDTH - 1),
    }
    profile = {
        "up": {0: 0, 1: glyph_of(0x2502)[0], 2: glyph_of(0x2551)[0]},
        "down": {0: 0, 1: glyph_of(0x2502)[0], 2: glyph_of(0x2551)[0]},
        "left": {0: (0,) * HEIGHT, 1: _column(glyph_of(0x2500), 0),
                 2: _column(glyph_of(0x2550), 0)},
        "right": {0: (0,) * HEIGHT, 1: _column(glyph_of(0x2500), 0),
                  2: _column(glyph_of(0x2550), 0)},
    }
    for code in range(179, 219):
        code_point = CODE_POINTS[code]
        if not 0x2500 <= code_point <= 0x257F:
            continue
        for arm, weight in _box_arms(code_point).items():
            if edges[arm](glyphs[code]) != profile[arm][weight]:
                problems.append(f"code {code} ({chr(code_point)}): {arm} edge does not join")
    if glyph_of(0x2502)[0] == glyph_of(0x2551)[0] or glyph_of(0x2500) == glyph_of(0x2550):
        problems.append("double lines look like single lines")

    # Shades repeat every two or four rows and every four pixels, so they tile.
    for code in (176, 177, 178):
        glyph = glyphs[code]
        if any(glyph[y] != glyph[(y + 4) % HEIGHT] for y in range(HEIGHT)) or \
                any((row >> 4) != (row & 0x0F) for row in glyph):
            problems.append(f"shade {code} does not tile")
    if any(row == 0xFF for row in glyphs[178]):
        problems.append("dense shade 178 has a solid row")
    if any(row == 0x00 for row in glyphs[176]):
        problems.append("light shade 176 has an empty row")

    full = bytes([0xFF] * HEIGHT)
    if glyphs[219] != full:
        problems.append("full block 219 is not full")
    if bytes(a | b for a, b in zip(glyphs[220], glyphs[223])) != full or \
            any(a & b for a, b in zip(glyphs[220], glyphs[223])):
        problems.append("half blocks 220 and 223 do not split the cell")
    if any(row != 0xF0 for row in glyphs[221]) or any(row != 0x0F for row in glyphs[222]):
        problems.append("half blocks 221 and 222 do not split the cell")
    return problems


# ---------------------------------------------------------------------------
# Output.

# Codes that would be invisible in a comment, or end it with a line splice.
_LONG_NAMES = {0: "(blank)", 32: "(space)", 92: "(backslash)", 255: "(no-break space)"}
_SHORT_NAMES = {0: "nul", 32: "sp", 255: "nbsp"}


def _describe(code):
    return _LONG_NAMES.get(code, chr(CODE_POINTS[code]))


def font_source(glyphs, font_names):
    out = [
        f"// Generated by tools/make_font.py from {' and '.join(font_names)} "
        "(Debian console-setup-linux).",
        "// Their shapes go back to u_vga16.bdf by Dmitry Bolkhovityanov, whose X11-style licence",
        "// is kept in src/data/FONT-NOTICE.txt.",
        "// Do not edit: change the script and run it again.",
        "#include \"data/code_page_437.h\"",
        "",
        "namespace crossword::data {",
        "",
        "const std::array<Glyph, 256> kCodePage437Font = {{",
    ]
    for code, glyph in enumerate(glyphs):
        rows = ", ".join(f"0x{row:02X}" for row in glyph)
        out.append(f"    {{{rows}}},  // {code} {_describe(code)}")
    out += ["}};", "", "}  // namespace crossword::data", ""]
    return "\n".join(out)


def unicode_source():
    out = [
        "// Generated by tools/make_font.py: the Unicode character each code page 437 code shows.",
        "// Do not edit: change the script and run it again.",
        "#include \"data/code_page_437.h\"",
        "",
        "namespace crossword::data {",
        "",
        "const std::array<char32_t, 256> kCodePage437ToUnicode = {",
    ]
    for start in range(0, 256, 8):
        values = [CODE_POINTS[code] or 0x20 for code in range(start, start + 8)]
        shown = " ".join(_SHORT_NAMES.get(code, chr(CODE_POINTS[code]))
                         for code in range(start, start + 8))
        out.append("    " + ", ".join(f"0x{v:04X}" for v in values)
                   + f",  // {start}-{start + 7}: {shown}")
    out += ["};", "", "}  // namespace crossword::data", ""]
    return "\n".join(out)


def write_png(path, pixels, width, height):
    """Writes rows of (r, g, b) tuples as an 8-bit RGB PNG."""
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + \
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    Path(path).write_bytes(
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b""))


SAMPLE_TEXT = [
    "╔═══╦═══╗ ┌───┬───┐ ╒═══╤═══╕ ╓───╥───╖",
    "║ A ║ B ║ │ A │ B │ │ A │ B │ ║ A ║ B ║",
    "╠═══╬═══╣ ├───┼───┤ ╞═══╪═══╡ ╟───╫───╢",
    "║ C ║ D ║ │ C │ D │ │ C │ D │ ║ C ║ D ║",
    "╚═══╩═══╝ └───┴───┘ ╘═══╧═══╛ ╙───╨───╜",
    "░░░░▒▒▒▒▓▓▓▓████ ▀▀▀▀ ▌▐▌▐ ▄▄▄▄ ▐▌▐▌",
    "░░░░▒▒▒▒▓▓▓▓████ ▄▄▄▄ ▌▐▌▐ ▀▀▀▀ ▐▌▐▌",
    "↑↓→← ►◄▲▼ ☺☻♥♦♣♠ ⌂ The quick brown fox, 0123456789.",
]


def render_sheet(path, glyphs, scale=3):
    """All codes in a 16x16 grid with gaps, then sample text cell against cell."""
    fg, bg, grid = (230, 230, 230), (0, 0, 96), (90, 90, 90)
    gap = 2
    sheet_w = 16 * (WIDTH + gap) + gap
    sample_w = max(len(line) for line in SAMPLE_TEXT) * WIDTH
    width = max(sheet_w, sample_w + 2 * gap)
    height = 16 * (HEIGHT + gap) + gap + HEIGHT + len(SAMPLE_TEXT) * HEIGHT + gap
    canvas = [[grid] * width for _ in range(height)]

    def draw(code, left, top):
        for y, row in enumerate(glyphs[code]):
            for x in range(WIDTH):
                canvas[top + y][left + x] = fg if row & (0x80 >> x) else bg

    for code in range(256):
        draw(code, gap + (code % 16) * (WIDTH + gap), gap + (code // 16) * (HEIGHT + gap))
    top = 16 * (HEIGHT + gap) + gap + HEIGHT
    for line_no, line in enumerate(SAMPLE_TEXT):
        for column, char in enumerate(line.ljust(sample_w // WIDTH)):
            draw(CODE_POINTS.index(ord(char)), gap + column * WIDTH, top + line_no * HEIGHT)

    scaled = []
    for row in canvas:
        wide = [pixel for pixel in row for _ in range(scale)]
        scaled += [wide] * scale
    write_png(path, scaled, width * scale, height * scale)


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts", default="/usr/share/consolefonts",
                        help="directory holding the console fonts")
    parser.add_argument("--out", default=str(root / "src" / "data"),
                        help="directory for the generated C++ files")
    parser.add_argument("--sheet", help="also draw the glyphs into this PNG file")
    args = parser.parse_args()

    try:
        fonts = [Font(Path(args.fonts) / name) for name in FONT_FILES]
        for font in fonts:
            if (font.width, font.height) != (WIDTH, HEIGHT):
                raise FontError(f"{font.name} is {font.width}x{font.height}, not 8x16")
        glyphs, used = build_font(fonts)
    except (OSError, FontError) as error:
        sys.exit(f"make_font: {error}")

    problems = check_font(glyphs)
    if args.sheet:
        render_sheet(args.sheet, glyphs)
    if problems:
        sys.exit("make_font: " + "\n           ".join(problems))

    out = Path(args.out)
    (out / "code_page_437_font.cpp").write_text(font_source(glyphs, used), encoding="utf-8")
    (out / "code_page_437_unicode.cpp").write_text(unicode_source(), encoding="utf-8")


if __name__ == "__main__":
    main()
