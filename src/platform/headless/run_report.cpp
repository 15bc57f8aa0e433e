#include "platform/headless/run_report.h"

#include <cstdio>

#include "machine/frame.h"
#include "machine/utf8.h"
#include "platform/headless/output_file.h"
#include "platform/headless/png_writer.h"

namespace crossword::replay {
namespace {

bool WriteTextFile(const std::string& path, const std::string& contents, std::string& error) {
  return WriteOutputFile(path, contents, error);
}

}  // namespace

std::string TextScreenAsUtf8(const Display& display) {
  std::string out;
  for (int row = 1; row <= kTextModeRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      AppendUtf8(out, display.TextAt(row, column).character);
    }
    out += '\n';
  }
  return out;
}

std::string TextScreenAttributes(const Display& display) {
  std::string out;
  char hex[4];
  for (int row = 1; row <= kTextModeRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      std::snprintf(hex, sizeof hex, "%02x", display.TextAt(row, column).attribute);
      if (column > 1) out += ' ';
      out += hex;
    }
    out += '\n';
  }
  return out;
}

std::string RunEndJson(const RunEnd& end, const Display& display) {
  return std::string("{\"ended\": ") + (end.ended ? "true" : "false") +
         ", \"exitStatus\": " + std::to_string(end.exitStatus) +
         ", \"keyboardFlags\": " + std::to_string(end.keyboardFlags) +
         ", \"lastError\": " + std::to_string(end.lastError) + ", \"textCursor\": [" +
         std::to_string(display.State().textRow) + ", " + std::to_string(display.State().textColumn) +
         "], \"keysLeft\": " + std::to_string(end.keysLeft) + "}";
}

bool WriteFinalFiles(const Display& display, const std::string& outDir, std::string& error) {
  Frame frame;
  RenderFrame(display, frame);
  if (!WritePalettePng(outDir + "/final.png", frame, error)) return false;
  if (display.Mode() != DisplayMode::kText) return true;
  return WriteTextFile(outDir + "/final.txt", TextScreenAsUtf8(display), error) &&
         WriteTextFile(outDir + "/final.attr", TextScreenAttributes(display), error);
}

}  // namespace crossword::replay
