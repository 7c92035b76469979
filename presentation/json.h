// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stagecalc::json {

// A JSON value as a design file, `--print` and the report need it. A number
// keeps its text as written (C notation), so that a reader converts it with
// std::from_chars to the exact double; nothing here reads the C locale.
struct Value;
using Object = std::vector<std::pair<std::string, Value>>;  // in the order written
using Array = std::vector<Value>;
struct Number {
  std::string text;  // as in the file: "2.46", "-1e-05"
};
struct Value {
  std::variant<std::nullptr_t, bool, Number, std::string, Array, Object> data = nullptr;
  std::size_t line = 0;  // where a parsed value starts, from 1; 0 for a built one

  Value() = default;
  Value(std::nullptr_t) {}                             // NOLINT
  Value(bool b) : data(b) {}                           // NOLINT
  Value(std::string s) : data(std::move(s)) {}         // NOLINT
  Value(std::string_view s) : data(std::string(s)) {}  // NOLINT
  Value(const char* s) : data(std::string(s)) {}       // NOLINT
  Value(Array a) : data(std::move(a)) {}               // NOLINT
  Value(Object o) : data(std::move(o)) {}              // NOLINT
  Value(Number n) : data(std::move(n)) {}              // NOLINT
  // A finite double with the shortest digits that read back as it; a non-finite
  // one is null (JSON has no infinity).
  static Value Of(double number);
  static Value Of(long long number);

  const Object* AsObject() const { return std::get_if<Object>(&data); }
  const Array* AsArray() const { return std::get_if<Array>(&data); }
  const std::string* AsString() const { return std::get_if<std::string>(&data); }
  const Number* AsNumber() const { return std::get_if<Number>(&data); }
  // The member named `key` of an object; nullptr for none or a non-object.
  const Value* Find(std::string_view key) const;
};

// The number's nearest double (std::from_chars); nullopt for text that is no
// number and for one beyond the doubles: above the largest, or not zero yet
// below the smallest subnormal.
std::optional<double> ToDouble(const Number& number);

struct ParseError {
  std::size_t line = 0, column = 0;  // from 1; column in bytes
  std::string what;                  // in English, e.g. "unterminated string"
};
// RFC 8259 JSON in UTF-8: any other text, invalid UTF-8, a \u escape of a lone
// surrogate, a duplicate key in an object, nesting deeper than `maxDepth`
// arrays and objects, or trailing text is an error. A leading byte order mark
// is skipped, as some editors write one. Runs in time linear in the text's
// length, recursing at most `maxDepth` deep.
std::variant<Value, ParseError> Parse(std::string_view text, std::size_t maxDepth = 64);

// Two-space indented JSON, members in their order, non-ASCII written as UTF-8;
// " \ and control characters escaped, and a byte of a string that is not UTF-8
// written as U+FFFD, so that Parse reads what this writes. Numbers are written
// as their text.
std::string Write(const Value& value);

}  // namespace stagecalc::json
