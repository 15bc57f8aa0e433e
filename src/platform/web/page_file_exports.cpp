// The page's calls for Export, Import and Print in other programs' formats (page_exports.h).
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/web/page_exports.h"
#include "platform/web/page_files.h"

namespace {

std::string_view Bytes(const char* bytes, int length) {
  return length > 0 ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view();
}

// A copy in memory the page frees.
char* Handed(const std::string& bytes, int* size) {
  auto* copy = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, bytes.data(), bytes.size());
  copy[bytes.size()] = '\0';
  if (size != nullptr) *size = static_cast<int>(bytes.size());
  return copy;
}

}  // namespace

extern "C" char* crossword_export_file(int format, const char* stored, int length, int* size) {
  using crossword::formats::FileFormat;
  const FileFormat chosen = format == 1 ? FileFormat::kIpuz : format == 2 ? FileFormat::kPuz : FileFormat::kUnknown;
  return Handed(crossword::web::ExportFile(chosen, Bytes(stored, length)), size);
}

extern "C" char* crossword_import_file(const char* file, int fileLength, const char* stored, int length, int* size) {
  const crossword::web::ImportAnswer answer =
      crossword::web::ImportFile(Bytes(file, fileLength), Bytes(stored, length));
  std::string block = answer.taken ? "T" : "R";
  block += answer.message;
  block += '\0';
  block += answer.save;
  return Handed(block, size);
}

extern "C" char* crossword_print_sheet(const char* stored, int length, int withLetters) {
  return Handed(crossword::web::PrintSheet(Bytes(stored, length), withLetters == 1), nullptr);
}
