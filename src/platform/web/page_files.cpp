#include "platform/web/page_files.h"

#include <array>
#include <cstdio>

#include "formats/ipuz.h"
#include "formats/printed_page.h"
#include "formats/puz.h"
#include "lifecycle/progress_file.h"
#include "machine/file_service.h"
#include "model/game.h"
#include "platform/web/key_value_store.h"
#include "platform/web/store_file_system.h"

namespace crossword::web {
namespace {

// The stored progress file as the game's loader reads it; nothing for one that is not there.
std::optional<ProgressLines> StoredLines(std::string_view stored) {
  if (stored.empty()) return std::nullopt;
  MemoryStore store;
  store.Put(kSaveFileName, stored);
  StoreFileSystem fileSystem(store);
  FileService files(fileSystem);
  InputFile file;
  if (files.OpenForReading(kSaveFileName, file) != file_error::kNone) return std::nullopt;
  ProgressLines lines = ReadProgressLines(file);
  if (lines.lineFailure != file_error::kNone) return std::nullopt;
  return lines;
}

std::array<char, kCellCount> StoredLetters(std::string_view stored) {
  std::array<char, kCellCount> letters{};
  letters.fill(kEmptyCell);
  if (const auto lines = StoredLines(stored)) letters = lines->board.letters;
  return letters;
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// One attribute of an element: ` name="value"`.
std::string Attribute(std::string_view name, const std::string& value) {
  return " " + std::string(name) + "=\"" + value + '"';
}

// The page's print view: the printed page as SVG elements, text as text.
class SvgCanvas : public formats::PageCanvas {
 public:
  void Box(double x, double y, double width, double height, bool filled, double line) override {
    svg += "<rect" + Attribute("x", Number(x)) + Attribute("y", Number(y)) + Attribute("width", Number(width)) +
           Attribute("height", Number(height));
    svg += filled ? Attribute("fill", "#000")
                  : Attribute("fill", "none") + Attribute("stroke", "#000") + Attribute("stroke-width", Number(line));
    svg += "/>\n";
  }
  void Text(double x, double baseline, double size, formats::Weight weight, formats::Anchor anchor,
            std::string_view text) override {
    const char* anchors[] = {"start", "middle", "end"};
    svg +=
        "<text" + Attribute("x", Number(x)) + Attribute("y", Number(baseline)) + Attribute("font-size", Number(size));
    if (weight == formats::Weight::kBold) svg += Attribute("font-weight", "bold");
    svg += Attribute("text-anchor", anchors[static_cast<int>(anchor)]) + ">" + Escaped(text) + "</text>\n";
  }
  std::string svg;
};

}  // namespace

std::string ExportFile(formats::FileFormat format, std::string_view stored) {
  const std::array<char, kCellCount> letters = StoredLetters(stored);
  if (format == formats::FileFormat::kIpuz) return formats::WriteIpuz(letters);
  if (format == formats::FileFormat::kPuz) return formats::WritePuz(letters);
  return {};
}

ImportAnswer ImportFile(std::string_view file, std::string_view stored) {
  ImportAnswer answer;
  const formats::ImportedLetters taken = formats::ReadLetters(file);
  answer.message = taken.Taken() ? taken.warning : taken.refusal;
  if (!taken.Taken()) return answer;
  const auto lines = StoredLines(stored);
  const SavedBoard board{taken.letters, lines ? lines->board.cursorCell : std::int16_t{1}};
  // Written by the game's own writer of the progress file, into memory.
  MemoryStore store;
  StoreFileSystem fileSystem(store);
  FileService files(fileSystem);
  int lastError = 0;
  if (WriteProgressFile(files, kSaveFileName, board, lastError) != file_error::kNone ||
      store.Get(kSaveFileName, answer.save) != StoreRead::kFound) {
    answer.message = "its letters could not be made into a saved game";
    return answer;
  }
  answer.taken = true;
  return answer;
}

std::string PrintSheet(std::string_view stored, bool withLetters) {
  const std::array<char, kCellCount> letters = StoredLetters(stored);
  SvgCanvas canvas;
  const formats::PaperSize paper = formats::kA4;
  canvas.svg = "<svg" + Attribute("xmlns", "http://www.w3.org/2000/svg") +
               Attribute("viewBox", "0 0 " + Number(paper.width) + " " + Number(paper.height)) +
               Attribute("font-family", "DejaVu Sans, Verdana, sans-serif") + ">\n";
  formats::DrawPrintedPage(canvas, paper, withLetters ? &letters : nullptr);
  return canvas.svg + "</svg>\n";
}

}  // namespace crossword::web
