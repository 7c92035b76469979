// SPDX-License-Identifier: Apache-2.0
#include "presentation/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <unordered_set>

namespace stagecalc::json {
namespace {

// The subtraction's result, cast to unsigned char, is below 10 only for '0' to '9'. Any byte below
// '0' wraps to a large value: '/' gives -1, which becomes 255 and fails.
bool IsDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

// Encodes one code point as 1 to 4 bytes, chosen by its range. For example, U+00E9 becomes 0xC3
// (0xC0 | 0xE9 >> 6) and then 0xA9 (0x80 | 0x29). The only caller, ParseUnicodeEscape, passes no
// surrogate and nothing above U+10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The length of the well-formed UTF-8 sequence of more than one byte that
// starts the text, or 0: no overlong forms, no surrogates, nothing above
// U+10FFFF (RFC 3629's table).
std::size_t Utf8SequenceLength(std::string_view text) {
  // Past the end of the text, this yields 0. A sequence cut short then fails the continuation test
  // instead of being read out of range.
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
  const unsigned lead = byte(0), second = byte(1);
  // C0 and C1 are left out as leads. They could only start a two-byte form of an ASCII character.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After E0 the second byte must be at least A0, so the form is not overlong. After ED it must
    // be at most 9F, which keeps out the surrogates.
    const bool secondFits = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
                            : lead == 0xED ? second >= 0x80 && second <= 0x9F
                                           : continuation(1);
    return secondFits && continuation(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // After F0 the second byte must be at least 90, so the form is not overlong. After F4 it must
    // be at most 8F, which keeps the code point at or below U+10FFFF.
    const bool secondFits = lead == 0xF0   ? second >= 0x90 && second <= 0xBF
                            : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                           : continuation(1);
    return secondFits && continuation(2) && continuation(3) ? 4 : 0;
  }
  // ASCII, a stray continuation byte and the leads F5 to FF all give 0.
  return 0;
}

// Recursive descent over the text, one pass. Depth is bounded by maxDepth, so
// is the recursion. The first failure stops every level: each step returns
// false and the failure waits in failure_.
class Parser {
 public:
  // The parser only views the text, so the text must outlive it. Parse builds the parser and runs
  // it in one expression.
  Parser(std::string_view text, std::size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

  std::variant<Value, ParseError> Run() {
    // A byte order mark, as some editors write one before UTF-8, is no content.
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3, lineStart_ = 3;
    Value value;
    SkipBlanks();
    // On failure, failure_ already holds the first error, set where it was found.
    if (!ParseValue(value, 0)) return std::move(failure_);
    SkipBlanks();
    if (at_ != text_.size()) {
      Fail("text after the value");
      return std::move(failure_);
    }
    return value;
  }

 private:
  bool AtEnd() const { return at_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

  // The column counts bytes from the start of the current line, starting at 1. The return value is
  // always false, so callers can write `return Fail(...)`.
  bool Fail(std::string what) {
    failure_ = {line_, at_ - lineStart_ + 1, std::move(what)};
    return false;
  }
  // What stands at the place of a failure, for its message.
  std::string Found() const {
    if (AtEnd()) return "the end of the text";
    const auto c = static_cast<unsigned char>(Peek());
    // A printable ASCII character is quoted. Any other byte is shown in hex, so a tab reads "byte
    // 0x09".
    if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 0xF];
  }
  bool Unexpected(std::string_view expected) {
    return Fail(std::string(expected) + " expected, found " + Found());
  }

  // Skips only space, tab, CR and LF. Each LF advances line_ and moves lineStart_, so a CRLF pair
  // counts as one line.
  void SkipBlanks() {
    for (; !AtEnd(); ++at_) {
      const char c = text_[at_];
      if (c == '\n') {
        ++line_;
        lineStart_ = at_ + 1;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
    }
  }

  // The line is recorded before the value is consumed, so it is where the value starts. Only
  // objects and arrays add depth: with maxDepth 64, 64 nested arrays parse, and the 65th fails in
  // Nest.
  bool ParseValue(Value& value, std::size_t depth) {
    value.line = line_;
    switch (Peek()) {
      case '{':
        return ParseObject(value, depth + 1);
      case '[':
        return ParseArray(value, depth + 1);
      case '"':
        value.data = std::string();
        return ParseString(std::get<std::string>(value.data));
      case 't':
        return ParseLiteral("true", true, value);
      case 'f':
        return ParseLiteral("false", false, value);
      case 'n':
        return ParseLiteral("null", nullptr, value);
      default:
        if (Peek() == '-' || IsDigit(Peek())) {
          value.data = Number();
          return ParseNumber(std::get<Number>(value.data).text);
        }
        return Unexpected("a value");
    }
  }

  // `literal` is deduced as bool or nullptr_t and stored as that alternative. Only the prefix is
  // checked here: in "[truex]", the 'x' fails afterwards with "',' or ']' expected, found 'x'".
  bool ParseLiteral(std::string_view word, auto literal, Value& value) {
    if (!text_.substr(at_).starts_with(word)) return Unexpected("a value");
    at_ += word.size();
    value.data = literal;
    return true;
  }

  bool Nest(std::size_t depth) {
    if (depth <= maxDepth_) return true;
    return Fail("nesting deeper than " + std::to_string(maxDepth_));
  }

  bool ParseObject(Value& value, std::size_t depth) {
    if (!Nest(depth)) return false;
    ++at_;  // '{'
    Object object;
    // Copies of the keys: the object's own strings move as it grows.
    std::unordered_set<std::string> keys;
    SkipBlanks();
    if (Peek() == '}') {
      ++at_;
      value.data = std::move(object);
      return true;
    }
    while (true) {
      // An empty object was handled above, so a '}' here can only follow a comma.
      if (Peek() != '"') return Peek() == '}' ? Fail("trailing comma") : Unexpected("a key");
      // The key's position is saved before it is parsed. A duplicate is then reported at the key's
      // opening quote.
      const std::size_t keyLine = line_, keyColumn = at_ - lineStart_ + 1;
      std::string key;
      if (!ParseString(key)) return false;
      if (!keys.insert(key).second) {
        failure_ = {keyLine, keyColumn, "duplicate key \"" + key + "\""};
        return false;
      }
      SkipBlanks();
      if (Peek() != ':') return Unexpected("':'");
      ++at_;
      SkipBlanks();
      Value member;
      // Members are parsed at the same depth, because `depth` already counts this object.
      if (!ParseValue(member, depth)) return false;
      object.emplace_back(std::move(key), std::move(member));
      SkipBlanks();
      if (Peek() == '}') break;
      if (Peek() != ',') return Unexpected("',' or '}'");
      ++at_;
      SkipBlanks();
    }
    ++at_;
    value.data = std::move(object);
    return true;
  }

  bool ParseArray(Value& value, std::size_t depth) {
    if (!Nest(depth)) return false;
    ++at_;  // '['
    Array array;
    SkipBlanks();
    if (Peek() == ']') {
      ++at_;
      value.data = std::move(array);
      return true;
    }
    while (true) {
      // An empty array was handled above, so a ']' here can only follow a comma.
      if (Peek() == ']') return Fail("trailing comma");
      Value element;
      if (!ParseValue(element, depth)) return false;
      array.push_back(std::move(element));
      SkipBlanks();
      if (Peek() == ']') break;
      if (Peek() != ',') return Unexpected("',' or ']'");
      ++at_;
      SkipBlanks();
    }
    ++at_;
    value.data = std::move(array);
    return true;
  }

  // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?, kept as written.
  bool ParseNumber(std::string& number) {
    const std::size_t start = at_;
    const auto digits = [&] {
      const std::size_t first = at_;
      while (IsDigit(Peek())) ++at_;
      return at_ - first;
    };
    if (Peek() == '-') ++at_;
    // A zero may be followed only by '.', 'e' or 'E'. "01" fails here, while "0" and "-0.5" pass.
    if (Peek() == '0') {
      ++at_;
      if (IsDigit(Peek())) return Fail("leading zero in a number");
    } else if (digits() == 0) {
      return Unexpected("a digit");
    }
    if (Peek() == '.') {
      ++at_;
      // "1." fails here. A leading '.' never gets this far, because ParseValue requires '-' or a
      // digit.
      if (digits() == 0) return Unexpected("a digit");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (digits() == 0) return Unexpected("a digit");
    }
    number.assign(text_.substr(start, at_ - start));
    return true;
  }

  // The position advances once per digit, so a bad digit is reported at its own column. "00e9"
  // yields 0xE9.
  bool ParseHex4(char32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      const char c = Peek();
      const int digit = IsDigit(c)             ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return Unexpected("a hexadecimal digit");
      unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return true;
  }

  // After the backslash of a \u escape: one code point, a surrogate pair taken
  // together. A surrogate alone is no character and has no UTF-8.
  bool ParseUnicodeEscape(std::string& out) {
    // On entry at_ is on the 'u', so `escape` is the backslash. Each failure below moves at_ back
    // to it, and the column points at the whole escape.
    const std::size_t escape = at_ - 1;
    ++at_;  // 'u'
    char32_t unit = 0;
    if (!ParseHex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      at_ = escape;
      return Fail("lone low surrogate \\u" + std::string(text_.substr(escape + 2, 4)));
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      char32_t low = 0;
      const bool pair = text_.substr(at_).starts_with("\\u");
      if (pair) {
        at_ += 2;
        if (!ParseHex4(low)) return false;
      }
      if (!pair || low < 0xDC00 || low > 0xDFFF) {
        at_ = escape;
        return Fail("lone high surrogate \\u" + std::string(text_.substr(escape + 2, 4)));
      }
      // For D83D followed by DE00: 0x3D << 10 = 0xF400, and 0xDE00 - 0xDC00 = 0x200. The sum with
      // 0x10000 is U+1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, unit);
    return true;
  }

  bool ParseString(std::string& out) {
    ++at_;  // '"'
    while (true) {
      // Plain bytes in one run: most of a string is neither escape nor non-ASCII.
      const std::size_t run = at_;
      while (!AtEnd()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++at_;
      }
      out.append(text_.substr(run, at_ - run));
      // The text ended before a closing quote.
      if (AtEnd()) return Fail("unterminated string");
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      // Raw bytes below 0x20 are not allowed inside a string, tab included. A line feed gets a
      // message of its own.
      if (c < 0x20) {
        return Fail(c == '\n' ? "unterminated string (line break inside)"
                              : "control character in a string, to be written as an escape");
      }
      if (c >= 0x80) {
        // A well-formed sequence is copied unchanged. A bad one fails at the column of its first
        // byte.
        const std::size_t length = Utf8SequenceLength(text_.substr(at_));
        if (length == 0) return Fail("invalid UTF-8");
        out.append(text_.substr(at_, length));
        at_ += length;
        continue;
      }
      // A backslash.
      ++at_;
      // The two tables pair up by index: 'n' is at index 5 in kEscaped, and index 5 in kMeant is
      // '\n'.
      static constexpr std::string_view kEscaped = "\"\\/bfnrt";
      static constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
      if (const std::size_t which = kEscaped.find(Peek()); !AtEnd() && which != kEscaped.npos) {
        out.push_back(kMeant[which]);
        ++at_;
      } else if (Peek() == 'u') {
        if (!ParseUnicodeEscape(out)) return false;
      } else {
        // A backslash as the text's last byte.
        if (AtEnd()) return Fail("unterminated string");
        return Fail("unknown escape: a backslash before " + Found());
      }
    }
  }

  std::string_view text_;
  std::size_t maxDepth_;
  // The byte offset of the next unread byte.
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t lineStart_ = 0;  // where the current line starts, for columns
  // Set only by the first failure. Every caller returns false at once after it, so no later step
  // overwrites it.
  ParseError failure_;
};

void WriteString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // Bytes that are not UTF-8 would make the file unreadable: each becomes U+FFFD.
      const std::size_t length = Utf8SequenceLength(text.substr(i));
      // Only the lead byte is replaced and skipped. For "\xC3(", the C3 has no continuation, so it
      // becomes U+FFFD and the '(' is then written as is.
      out.append(length == 0 ? std::string_view("\uFFFD") : text.substr(i, length));
      i += std::max<std::size_t>(length, 1);
      continue;
    }
    // '/' and DEL are written unescaped, because JSON does not require escaping either.
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out.append("\\u00").push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out.push_back('"');
}

// `level` is the nesting depth, and members are indented by 2 × (level + 1) spaces. The closing
// bracket returns to the parent's indent, and no newline follows the last one. For example,
// {"a":[1]} is written as {, "a": [, 1, ] and } on five lines.
void WriteValue(std::string& out, const Value& value, std::size_t level) {
  const auto newLine = [&](std::size_t indent) {
    out.push_back('\n');
    out.append(2 * indent, ' ');
  };
  if (const Object* object = value.AsObject()) {
    if (object->empty()) {
      out.append("{}");
      return;
    }
    out.push_back('{');
    for (std::size_t i = 0; i < object->size(); ++i) {
      if (i > 0) out.push_back(',');
      newLine(level + 1);
      WriteString(out, (*object)[i].first);
      out.append(": ");
      WriteValue(out, (*object)[i].second, level + 1);
    }
    newLine(level);
    out.push_back('}');
  } else if (const Array* array = value.AsArray()) {
    if (array->empty()) {
      out.append("[]");
      return;
    }
    out.push_back('[');
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (i > 0) out.push_back(',');
      newLine(level + 1);
      WriteValue(out, (*array)[i], level + 1);
    }
    newLine(level);
    out.push_back(']');
  } else if (const std::string* text = value.AsString()) {
    WriteString(out, *text);
  } else if (const Number* number = value.AsNumber()) {
    out.append(number->text);
  } else if (const bool* b = std::get_if<bool>(&value.data)) {
    out.append(*b ? "true" : "false");
  } else {
    out.append("null");
  }
}

}  // namespace

Value Value::Of(double number) {
  if (!std::isfinite(number)) return Value();
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return Number{std::string(buffer, ec == std::errc() ? end : buffer)};
}

Value Value::Of(long long number) {
  return Number{std::to_string(number)};
}

// A linear search that returns the first match. Parsed objects have no duplicate keys, but a built
// one can.
const Value* Value::Find(std::string_view key) const {
  const Object* object = AsObject();
  if (object == nullptr) return nullptr;
  const auto found = std::ranges::find(*object, key, &Object::value_type::first);
  return found == object->end() ? nullptr : &found->second;
}

// The general format accepts both fixed and exponent notation. The whole text must be consumed,
// and an out-of-range result sets `ec`, which gives nullopt.
std::optional<double> ToDouble(const Number& number) {
  const char* const first = number.text.data();
  const char* const last = first + number.text.size();
  double value = 0;
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::variant<Value, ParseError> Parse(std::string_view text, std::size_t maxDepth) {
  return Parser(text, maxDepth).Run();
}

std::string Write(const Value& value) {
  std::string out;
  WriteValue(out, value, 0);
  return out;
}

}  // namespace stagecalc::json
