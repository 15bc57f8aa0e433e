/*
 * Parses JSON by recursive descent: one cursor moves over the text, and each method consumes the
 * piece it recognises and fills in a node of the tree. Containers call back into the general value
 * method one level deeper, which is where the depth limit is checked. A false return travels
 * straight up through all the callers, leaving the reason and the cursor for the message. A reader
 * serves one document, since neither the cursor nor the reason is reset.
 */
#include "formats/json_reader.h"

#include <cstdint>
#include <cstdlib>

namespace crossword::formats {
namespace {

// The outermost value is at depth 0, so a value inside 64 containers is still read and one inside
// 65 is refused.
constexpr int kMostDepth = 64;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // White space is allowed on both sides of the value, but anything else after it fails the whole
  // text. `error` is written only on failure.
  std::optional<JsonValue> Document(std::string& error) {
    JsonValue value;
    SkipSpace();
    if (!Value(value, 0)) {
      error = failure_ + " at byte " + std::to_string(at_);
      return std::nullopt;
    }
    SkipSpace();
    if (at_ != text_.size()) {
      error = "something after the end of the JSON text at byte " + std::to_string(at_);
      return std::nullopt;
    }
    return value;
  }

 private:
  // Keeps the first reason given, so a caller that fails afterwards cannot overwrite the more
  // exact one. Returning false lets callers write `return Fail(...)`.
  bool Fail(const char* why) {
    if (failure_.empty()) failure_ = why;
    return false;
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  // The zero byte at the end matches no character that the grammar asks for, so most tests need no
  // separate check for the end.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }
  // Looks only at the word's own length. In "truex" the word is taken, and the 'x' is then refused
  // by whoever reads on.
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return Fail("not a JSON value");
    at_ += word.size();
    return true;
  }

  bool Value(JsonValue& value, int depth) {
    if (depth > kMostDepth) return Fail("nested too deep");
    switch (Peek()) {
      case '{': return Object(value, depth);
      case '[': return Array(value, depth);
      case '"': value.kind = JsonValue::Kind::kString; return String(value.text);
      case 't':
        value.kind = JsonValue::Kind::kBool;
        value.boolean = true;
        return Word("true");
      case 'f': value.kind = JsonValue::Kind::kBool; return Word("false");
      case 'n': value.kind = JsonValue::Kind::kNull; return Word("null");
      // Whatever starts none of the other values, the end of the text included, lands here and
      // fails for want of a digit.
      default: return Number(value);
    }
  }

  bool Object(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::kObject;
    // Steps over the brace that Value only peeked at; Array and String do the same with their
    // opening characters.
    ++at_;
    SkipSpace();
    if (Peek() == '}') return ++at_, true;
    // An empty object has already returned, so each round must find a member. A comma before the
    // closing brace therefore fails for lack of a name.
    for (;;) {
      SkipSpace();
      std::string name;
      if (Peek() != '"') return Fail("an object's member without a quoted name");
      if (!String(name)) return false;
      SkipSpace();
      if (Peek() != ':') return Fail("no ':' after a member's name");
      ++at_;
      SkipSpace();
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      // Name and value are added together, only after both were read, which keeps the two vectors
      // in step.
      value.names.push_back(std::move(name));
      value.items.push_back(std::move(member));
      SkipSpace();
      if (Peek() == '}') return ++at_, true;
      if (Peek() != ',') return Fail("no ',' or '}' after an object's member");
      ++at_;
    }
  }

  bool Array(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::kArray;
    ++at_;
    SkipSpace();
    if (Peek() == ']') return ++at_, true;
    for (;;) {
      SkipSpace();
      JsonValue item;
      if (!Value(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
      SkipSpace();
      if (Peek() == ']') return ++at_, true;
      if (Peek() != ',') return Fail("no ',' or ']' after an array's item");
      ++at_;
    }
  }

  // Walks over the number to check its shape first, then hands exactly those characters to strtod.
  // The copy is needed because strtod wants a terminated string and `text_` is only a view.
  bool Number(JsonValue& value) {
    const std::size_t start = at_;
    if (Peek() == '-') ++at_;
    auto digits = [this] {
      const std::size_t from = at_;
      while (Peek() >= '0' && Peek() <= '9') ++at_;
      return at_ > from;
    };
    if (!digits()) return Fail("not a JSON value");
    // The comma expression steps over the point before looking for digits, so "1." fails.
    if (Peek() == '.' && (++at_, !digits())) return Fail("no digits after a decimal point");
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!digits()) return Fail("no digits in an exponent");
    }
    value.kind = JsonValue::Kind::kNumber;
    value.number = std::strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
    return true;
  }

  // Reads four hex digits, first digit highest: "0041" gives 65. The length test comes first
  // because the loop indexes without checking.
  bool Hex4(std::uint32_t& code) {
    if (at_ + 4 > text_.size()) return Fail("a short \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return Fail("a bad \\u escape");
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  // Splits the code into groups of six bits behind a lead byte that tells the length: 0xE9 becomes
  // C3 A9.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    auto byte = [&out](std::uint32_t b) { out += static_cast<char>(b); };
    if (code < 0x80) {
      byte(code);
    } else if (code < 0x800) {
      byte(0xC0 | (code >> 6));
      byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      byte(0xE0 | (code >> 12));
      byte(0x80 | ((code >> 6) & 0x3F));
      byte(0x80 | (code & 0x3F));
    } else {
      byte(0xF0 | (code >> 18));
      byte(0x80 | ((code >> 12) & 0x3F));
      byte(0x80 | ((code >> 6) & 0x3F));
      byte(0x80 | (code & 0x3F));
    }
  }

  bool Escape(std::string& out) {
    const char c = Peek();
    ++at_;
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return Fail("a bad escape in a string");
    }
    std::uint32_t code = 0;
    if (!Hex4(code)) return false;
    // Characters beyond 0xFFFF come as two escapes, each carrying ten bits. D83D and DE00 give
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Either half without its partner is refused, as it
    // stands for no character.
    if (code >= 0xD800 && code < 0xDC00) {
      std::uint32_t low = 0;
      if (text_.substr(at_, 2) != "\\u") return Fail("half of a surrogate pair");
      at_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low >= 0xE000) return Fail("half of a surrogate pair");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code < 0xE000) {
      return Fail("half of a surrogate pair");
    }
    AppendUtf8(out, code);
    return true;
  }

  // Starts on the opening quote and ends just after the closing one. Bytes outside escapes are
  // copied unchanged, without a check that they are valid UTF-8.
  bool String(std::string& out) {
    ++at_;
    for (;;) {
      if (AtEnd()) return Fail("a string without its closing quote");
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        out += c;
      } else if (!Escape(out)) {
        return false;
      }
    }
  }

  // Borrowed from the caller for the time of the parse; the finished tree holds its own copies.
  std::string_view text_;
  std::size_t at_ = 0;
  std::string failure_;
};

}  // namespace

// With a repeated name the first member wins. The pointer leads into this value's `items`, so it
// lasts only as long as they stay unchanged.
const JsonValue* JsonValue::Member(std::string_view name) const {
  if (kind != Kind::kObject) return nullptr;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &items[i];
  }
  return nullptr;
}

std::optional<JsonValue> ReadJson(std::string_view text, std::string& error) { return Reader(text).Document(error); }

}  // namespace crossword::formats
