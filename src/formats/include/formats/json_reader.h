// A reader of JSON (RFC 8259) into a tree, for the files of other crossword programs. It keeps
// no more than it reads: objects as their members in order, numbers as doubles, strings as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crossword::formats {

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;    // an array's items, or an object's members' values
  std::vector<std::string> names;  // an object's members' names, in the order of `items`

  // The member `name` of an object, or nullptr.
  const JsonValue* Member(std::string_view name) const;
  bool Is(Kind k) const { return kind == k; }
};

// The value that `text` holds, or nullopt with `error` saying where it went wrong. Nesting
// deeper than 64 levels is refused, so that no file can exhaust the stack.
std::optional<JsonValue> ReadJson(std::string_view text, std::string& error);

}  // namespace crossword::formats
