// Reads the game's exported .ipuz and .puz with readers written by others (@xwordly/xword-parser
// for both, puzjs for .puz) and holds what they find against the built-in puzzle, read here from
// its source table, and the progress file's bytes; checks the four .puz checksums by the
// published algorithm, written out here apart from the game's.
//
//   node check_exports.mjs PUZZLE_CPP RUZUD7_SAV EXPORTED.ipuz EXPORTED.puz
import fs from "fs";
import { createRequire } from "module";
import * as xword from "@xwordly/xword-parser";

const require = createRequire(import.meta.url);
const puzjs = require("puzjs");
const [puzzleSource, savePath, ipuzPath, puzPath] = process.argv.slice(2);
let failures = 0;
function expect(what, got, wanted) {
  const a = JSON.stringify(got);
  const b = JSON.stringify(wanted);
  if (a !== b) {
    failures++;
    console.log(`FAIL: ${what}: ${a.slice(0, 200)}, wanted ${b.slice(0, 200)}`);
  }
}

// The built-in puzzle, from the tables of its source file.
function table(source, name) {
  const start = source.indexOf(name + " = {");
  const body = source.slice(start, source.indexOf("};", start));
  return body;
}
const source = fs.readFileSync(puzzleSource, "utf8");
const pattern = [...table(source, "GridPattern").matchAll(/"([#.]{13})"/g)].map((m) => m[1]);
const solutionRows = [...table(source, "SolutionRows").matchAll(/" ([^"]{25}) "/g)].map((m) => m[1]);
const clueTexts = (name) => [...table(source, name).matchAll(/\{"((?:[^"\\]|\\.)*)", "[A-Z]+"\}/g)].map((m) => m[1]);
const numbers = (name) => table(source, name).split("{")[1].split(",").map(Number).filter((n) => n > 0);
const across = clueTexts("AcrossClues").map((text, i) => ({ number: numbers("AcrossNumbers")[i], text }));
const down = clueTexts("DownClues").map((text, i) => ({ number: numbers("DownNumbers")[i], text }));
expect("the source's grid, solution and clues", [pattern.length, solutionRows.length, across.length, down.length], [13, 13, 29, 29]);
const block = (r, c) => r < 0 || c < 0 || r > 12 || c > 12 || pattern[r][c] === "#";
const solution = (r, c) => (block(r, c) ? null : solutionRows[r][2 * c]);
const cellNumbers = [];
let next = 0;
for (let r = 0; r < 13; r++) {
  cellNumbers.push([]);
  for (let c = 0; c < 13; c++) {
    const starts = !block(r, c) && ((block(r, c - 1) && !block(r, c + 1)) || (block(r - 1, c) && !block(r + 1, c)));
    cellNumbers[r].push(starts ? ++next : 0);
  }
}
expect("the numbers of the pattern", next, 50);

// The progress file's letters, by row and column.
const save = fs.readFileSync(savePath);
const letters = [];
let cell = 0;
for (let r = 0; r < 13; r++) {
  letters.push([]);
  for (let c = 0; c < 13; c++) {
    const byte = block(r, c) ? 0xff : save[cell++];
    letters[r].push(byte >= 65 && byte <= 90 ? String.fromCharCode(byte) : null);
  }
}
const grid = (f) => pattern.map((_, r) => pattern.map((__, c) => f(r, c)));

// ipuz, by @xwordly/xword-parser.
const ipuz = xword.parseIpuz(fs.readFileSync(ipuzPath, "utf8"));
const unified = xword.convertIpuzToUnified(ipuz);
expect("ipuz: its size", [unified.grid.width, unified.grid.height], [13, 13]);
expect("ipuz: its blocks", grid((r, c) => unified.grid.cells[r][c].isBlack), grid(block));
expect("ipuz: its numbers", grid((r, c) => unified.grid.cells[r][c].number ?? 0), cellNumbers);
expect("ipuz: its solution", grid((r, c) => (block(r, c) ? null : unified.grid.cells[r][c].solution)), grid(solution));
expect("ipuz: Across", unified.clues.across.map(({ number, text }) => ({ number, text })), across);
expect("ipuz: Down", unified.clues.down.map(({ number, text }) => ({ number, text })), down);
expect("ipuz: its title and date", [unified.title, unified.date], ["The DAVENFOLD Crossword VOL I - 7", "03/27/1995"]);
expect("ipuz: the saved letters", grid((r, c) => (block(r, c) ? null : ipuz.saved[r][c] || null)), grid((r, c) => letters[r][c]));

// .puz, by @xwordly/xword-parser and by puzjs.
const puzBytes = fs.readFileSync(puzPath);
const puz = xword.parsePuz(puzBytes);
expect("puz: its size", [puz.width, puz.height], [13, 13]);
expect("puz: its blocks", grid((r, c) => puz.grid[r][c].isBlack), grid(block));
expect("puz: its solution", grid((r, c) => puz.grid[r][c].solution ?? null), grid(solution));
expect("puz: the player's letters", grid((r, c) => (block(r, c) ? null : puz.grid[r][c].playerState ?? null)), grid((r, c) => letters[r][c]));
// Its .puz reader numbers the clues from the grid, then hands out the texts all Across first
// (1.1.0): the texts are checked in the file's order, which is the format's, by number with
// Across before Down at the same number, and puzjs below reads them so.
expect("puz: Across numbers", puz.across.map(({ number }) => number), across.map(({ number }) => number));
expect("puz: Down numbers", puz.down.map(({ number }) => number), down.map(({ number }) => number));
const numberOrder = [...across.map((c) => [c.number, 0, c.text]), ...down.map((c) => [c.number, 1, c.text])]
  .sort((a, b) => a[0] - b[0] || a[1] - b[1])
  .map((c) => c[2]);
expect("puz: the clue texts in number order", [...puz.across, ...puz.down].map(({ text }) => text), numberOrder);
expect("puz: its title", puz.metadata.title, "The DAVENFOLD Crossword VOL I - 7, March 27, 1995");
const other = puzjs.decode(puzBytes);
expect("puzjs: its solution", grid((r, c) => (block(r, c) ? null : other.grid[r][c])), grid(solution));
expect("puzjs: its blocks", grid((r, c) => other.grid[r][c] === "."), grid(block));
expect("puzjs: Across", across.map(({ number }) => other.clues.across[number]), across.map(({ text }) => text));
expect("puzjs: Down", down.map(({ number }) => other.clues.down[number]), down.map(({ text }) => text));
expect("puzjs: its author", other.meta.author, "Brindlemoor Press");

// The checksums, as the format's description gives them.
function cksum(bytes, sum) {
  for (const b of bytes) {
    sum = sum & 1 ? (sum >> 1) + 0x8000 : sum >> 1;
    sum = (sum + b) & 0xffff;
  }
  return sum;
}
const w = puzBytes[0x2c];
const h = puzBytes[0x2d];
const sol = puzBytes.subarray(0x34, 0x34 + w * h);
const state = puzBytes.subarray(0x34 + w * h, 0x34 + 2 * w * h);
let at = 0x34 + 2 * w * h;
const strings = [];
while (at < puzBytes.length) {
  const end = puzBytes.indexOf(0, at);
  strings.push(puzBytes.subarray(at, end));
  at = end + 1;
}
const [title, author, copyright, ...rest] = strings;
const clues = rest.slice(0, puzBytes.readUInt16LE(0x2e));
const notes = rest[clues.length];
function textSum(sum) {
  for (const s of [title, author, copyright]) if (s.length) sum = cksum([...s, 0], sum);
  for (const s of clues) sum = cksum(s, sum);
  if (notes.length) sum = cksum([...notes, 0], sum);
  return sum;
}
const cib = cksum(puzBytes.subarray(0x2c, 0x34), 0);
expect("puz: the CIB checksum", puzBytes.readUInt16LE(0x0e), cib);
expect("puz: the file's checksum", puzBytes.readUInt16LE(0x00), textSum(cksum(state, cksum(sol, cib))));
const parts = [cib, cksum(sol, 0), cksum(state, 0), textSum(0)];
const mask = "ICHEATED";
expect("puz: the masked low checksums", [...puzBytes.subarray(0x10, 0x14)], parts.map((p, i) => mask.charCodeAt(i) ^ (p & 0xff)));
expect("puz: the masked high checksums", [...puzBytes.subarray(0x14, 0x18)], parts.map((p, i) => mask.charCodeAt(i + 4) ^ (p >> 8)));
expect("puz: ISO-8859-1 text and nothing after the notes", [strings.length, at], [3 + 58 + 1, puzBytes.length]);

if (failures) process.exit(1);
console.log("ipuz and .puz as others read them: the issue and the saved letters");
