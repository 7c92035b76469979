// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_file.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "calc/calc_error.h"
#include "calc/compounds.h"
#include "presentation/compound_pair.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

// Every reason a file is refused, and its words.
enum class Problem {
  // Refusal looks its words up by this value and uses the entry it finds without checking, so each
  // value here needs its own entry in kProblemTexts.
  TooLarge,
  NotJson,
  NotAnObject,
  OtherFormat,
  BadVersion,
  NewerVersion,
  NoInputs,
  UnknownMember,
  UnknownInput,
  WrongType,
  OutOfRange,
  BeyondDoubles,
  UnknownChoice,
  UnknownCompound,
  TooLong,
};

// Both texts are templates: Bilingual fills each {name} from the Values that Refusal passes.
// Refusal always adds {line} and {key}, so any template may use them.
struct ProblemText {
  Problem problem;
  std::string_view chinese, english;
};
// Lookup is by the problem field rather than by position, so the order of these entries need not
// follow the enum.
constexpr ProblemText kProblemTexts[] = {
    {Problem::TooLarge, "文件有 {size} 字节，超过设计文件的上限 {limit} 字节。",
     "the file has {size} bytes, more than the {limit} a design file may have."},
    {Problem::NotJson, "不是有效的 JSON（第 {column} 列），或文件不完整。",
     "not valid JSON at column {column}: {what}."},
    {Problem::NotAnObject, "顶层应为对象 {…}。", "the top level must be an object {…}."},
    {Problem::OtherFormat, "不是 stagecalc 设计文件：\"format\" 应为 \"{format}\"。",
     "not a stagecalc design file: \"format\" must be \"{format}\"."},
    {Problem::BadVersion, "\"version\" 应为从 1 起的整数。",
     "\"version\" must be a whole number from 1 on."},
    {Problem::NewerVersion, "文件的格式版本为 {version}，本程序只能读取版本 {known} 及以前的文件。",
     "the file is of format version {version}; this program reads versions up to {known}."},
    {Problem::NoInputs, "缺少 \"inputs\"。", "\"inputs\" is missing."},
    {Problem::UnknownMember, "未知的键 \"{name}\"（可有：{known}）。",
     "unknown key \"{name}\" (the keys are {known})."},
    {Problem::UnknownInput, "本程序没有此输入。", "no input of this program has this key."},
    {Problem::WrongType, "应为{expected_zh}，而不是{found_zh}。",
     "expected {expected_en}, found {found_en}."},
    {Problem::OutOfRange, "值 {value} 超出范围 {range}。",
     "the value {value} is out of range {range}."},
    {Problem::BeyondDoubles, "值 {value} 超出双精度数所能表示的范围。",
     "the value {value} is beyond the range of a double."},
    {Problem::UnknownChoice, "\"{token}\" 不是可选值之一：{tokens}。",
     "\"{token}\" is none of {tokens}."},
    {Problem::UnknownCompound, "未知化合物：化合物库中没有 CAS 号为 {cas} 的化合物。",
     "unknown compound: the library has no compound of CAS number {cas}."},
    {Problem::TooLong, "文本有 {length} 个字符，超过此栏的上限 {limit}。",
     "the text has {length} characters, more than the {limit} the field holds."},
};

// Where a message stands: the line and key it concerns, when known.
constexpr std::string_view kPlaceKeyChinese = "设计文件第 {line} 行，\"{key}\"：";
constexpr std::string_view kPlaceKeyEnglish = "Design file line {line}, \"{key}\": ";
// Chosen when the line is known but no key is, as for a JSON parse error, which passes an empty
// key and the parser's line.
constexpr std::string_view kPlaceLineChinese = "设计文件第 {line} 行：";
constexpr std::string_view kPlaceLineEnglish = "Design file line {line}: ";
// Chosen when the line is 0, as for a file refused for its size before it is parsed.
constexpr std::string_view kPlaceChinese = "设计文件：";
constexpr std::string_view kPlaceEnglish = "Design file: ";

// JSON's kinds of value, in the order of json::Value's alternatives.
struct KindName {
  std::string_view chinese, english;
};
constexpr KindName kKindNames[] = {
    {"null", "null"},       {"布尔值", "a boolean"}, {"数", "a number"},
    {"字符串", "a string"}, {"数组", "an array"},    {"对象 {…}", "an object {…}"},
};
// Indexes into kKindNames that match the alternatives of json::Value::data: 2 for a number, 3 for
// a string, 5 for an object.
constexpr std::size_t kNumberKind = 2, kStringKind = 3, kObjectKind = 5;
// This checks only that there are as many names as alternatives. The order still has to match by
// hand.
static_assert(std::size(kKindNames) == std::variant_size_v<decltype(json::Value::data)>);

// The top level's members, and those of a number's and a compound's object.
constexpr std::string_view kFileKeys[] = {"format", "version", "program", "inputs", "results"};
// A number input is saved as an object with its typed "text" and, optionally, the "value" it meant
// when saved.
constexpr std::string_view kNumberKeys[] = {"text", "value"};
// A compound input is saved as its typed "text" and, optionally, the "cas" of the library compound
// it named.
constexpr std::string_view kCompoundKeys[] = {"text", "cas"};

// A text shown in a message, cut after a few dozen characters.
std::string Shown(std::string_view text) {
  // Code points are counted by their lead bytes, since UTF-8 continuation bytes have the top bits
  // 10. The cut falls just before the 41st lead byte. A 45-letter ASCII key shows as its first 40
  // letters plus "…", while exactly 40 letters come back whole.
  constexpr std::size_t kShownCodePoints = 40;
  std::size_t codePoints = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && ++codePoints > kShownCodePoints) return std::string(text.substr(0, i)) + "…";
  }
  return std::string(text);
}

// The separator goes only between words, so one word comes back alone and an empty span gives an
// empty string.
std::string Joined(std::span<const std::string_view> words, std::string_view between) {
  std::string joined;
  for (const std::string_view word : words) {
    if (!joined.empty()) joined.append(between);
    joined.append(word);
  }
  return joined;
}

// Builds the bilingual DesignFileError for a refusal. It holds the opening conventions by
// reference, so it must not outlive them; ReadDesignFile keeps it local for that reason.
class Refusal {
 public:
  explicit Refusal(const NumberConventions& conventions) : conventions_(conventions) {}

  // Line numbers, sizes and limits in messages are written in the opening locale's notation.
  std::string Number(double value) const { return FormatNumber(value, conventions_); }

  DesignFileError operator()(Problem problem, std::string_view key, std::size_t line,
                             Values values = {}) const {
    const auto* text = std::ranges::find(kProblemTexts, problem, &ProblemText::problem);
    // These are appended after the caller's values, so every template can name {line} and {key}
    // without the caller adding them.
    values.emplace_back("line", Number(static_cast<double>(line)));
    values.emplace_back("key", Shown(key));
    const bool named = !key.empty() && line > 0;
    const std::string chinese = std::string(named      ? kPlaceKeyChinese
                                            : line > 0 ? kPlaceLineChinese
                                                       : kPlaceChinese)
                                    .append(text->chinese);
    const std::string english = std::string(named      ? kPlaceKeyEnglish
                                            : line > 0 ? kPlaceLineEnglish
                                                       : kPlaceEnglish)
                                    .append(text->english);
    // The error keeps the full key. Only the message shows it shortened.
    return {std::string(key), line, Bilingual(chinese, english, values)};
  }

  // `expected` indexes kKindNames. The found kind comes from the variant index of the value
  // actually read, and the message points to that value's line.
  DesignFileError WrongType(std::string_view key, const json::Value& found,
                            std::size_t expected) const {
    return (*this)(Problem::WrongType, key, found.line,
                   {{"expected_zh", std::string(kKindNames[expected].chinese)},
                    {"expected_en", std::string(kKindNames[expected].english)},
                    {"found_zh", std::string(kKindNames[found.data.index()].chinese)},
                    {"found_en", std::string(kKindNames[found.data.index()].english)}});
  }

  // The first member of an object not among `known`, refused; nullopt when none.
  std::optional<DesignFileError> UnknownMember(std::string_view key, const json::Object& object,
                                               std::span<const std::string_view> known) const {
    // Members are checked in file order, and only the first stranger is refused. It is reported at
    // its value's line, and the message lists every allowed key.
    for (const auto& [name, value] : object) {
      if (std::ranges::find(known, name) == known.end()) {
        return (*this)(Problem::UnknownMember, key, value.line,
                       {{"name", Shown(name)}, {"known", Joined(known, ", ")}});
      }
    }
    return std::nullopt;
  }

 private:
  const NumberConventions& conventions_;
};

// Text that ParseNumber rejects with a CalcError becomes nullopt. Any other exception passes
// through.
std::optional<double> NumberOf(std::string_view text, const NumberConventions& conventions) {
  try {
    return ParseNumber(text, conventions);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

// Each bound is open or closed on its own. With low 0 excluded, 0 fails and 1e-300 passes.
bool InRange(double value, const NumberRange& range) {
  return (range.lowIncluded ? value >= range.low : value > range.low) &&
         (range.highIncluded ? value <= range.high : value < range.high);
}

// "0–1", "> 0", "≥ 0": the range as a message shows it.
std::string RangeText(const NumberRange& range, const NumberConventions& conventions) {
  // A bound at ±DBL_MAX counts as no bound. For example, low 0 included with high DBL_MAX gives "≥
  // 0"; 0 and 1 both included give "0–1"; and 0 excluded with 1 included gives "0 < x ≤ 1".
  const bool bottom = range.low > -DBL_MAX, top = range.high < DBL_MAX;
  const std::string low = FormatNumber(range.low, conventions);
  const std::string high = FormatNumber(range.high, conventions);
  if (!top) return (range.lowIncluded ? "≥ " : "> ") + low;
  if (!bottom) return (range.highIncluded ? "≤ " : "< ") + high;
  if (range.lowIncluded && range.highIncluded) return low + "–" + high;
  return low + (range.lowIncluded ? " ≤ x" : " < x") + (range.highIncluded ? " ≤ " : " < ") + high;
}

// The shortest text that reads back as the value, its sign kept for -0 too.
std::string RoundTripText(double value, const NumberConventions& conventions) {
  // -0 compares equal to 0, so signbit singles it out. Its text is still localized for the
  // conventions.
  if (value == 0 && std::signbit(value)) return LocalizeNumberText("-0", conventions);
  return FormatRoundTrip(value, conventions);
}

// Compares bits rather than values, so 0 and -0 count as different. This lets a reread of the text
// catch a changed sign.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// How many characters a field counts in the text: UTF-16 units.
std::size_t Utf16Length(std::string_view utf8) {
  // Continuation bytes are skipped. A lead byte of 0xF0 or more starts a four-byte character,
  // which takes a surrogate pair in UTF-16. So "αd" counts 2 and a single emoji also counts 2.
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

using FieldText = std::variant<std::string, DesignFileError>;

// The string a member holds, empty when absent.
FieldText StringMember(const json::Value& object, std::string_view member, std::string_view key,
                       const Refusal& refuse) {
  // A missing member is not an error and reads as empty text. A member of the wrong kind is
  // refused under the row's key, not the member's name.
  const json::Value* value = object.Find(member);
  if (value == nullptr) return std::string();
  if (const std::string* text = value->AsString()) return *text;
  return refuse.WrongType(key, *value, kStringKind);
}

FieldText ReadNumberRow(const InputRow& row, const json::Value& saved,
                        const NumberConventions& opening, const Refusal& refuse) {
  const json::Object* object = saved.AsObject();
  if (object == nullptr) return refuse.WrongType(row.key, saved, kObjectKind);
  if (auto unknown = refuse.UnknownMember(row.key, *object, kNumberKeys)) {
    return *std::move(unknown);
  }
  // The checks run in order (object, known members, text, length, value, range), and the first one
  // that fails is returned.
  auto text = StringMember(saved, "text", row.key, refuse);
  if (auto* error = std::get_if<DesignFileError>(&text)) return std::move(*error);
  std::string& typed = std::get<std::string>(text);
  // This runs only for a non-empty text, so the "text" member surely exists and Find cannot return
  // null here.
  if (const std::size_t length = Utf16Length(typed); length > kMaxNumberTextLength) {
    return refuse(Problem::TooLong, row.key, saved.Find("text")->line,
                  {{"length", refuse.Number(static_cast<double>(length))},
                   {"limit", refuse.Number(static_cast<double>(kMaxNumberTextLength))}});
  }
  const json::Value* saveValue = saved.Find("value");
  // Without a saved value the text is kept as typed and unchecked. WriteDesignFile leaves "value"
  // out when the text did not parse or fell outside the range.
  if (saveValue == nullptr) return std::move(typed);
  const json::Number* number = saveValue->AsNumber();
  if (number == nullptr) return refuse.WrongType(row.key, *saveValue, kNumberKind);
  const std::optional<double> value = json::ToDouble(*number);
  if (!value) {
    return refuse(Problem::BeyondDoubles, row.key, saveValue->line,
                  {{"value", Shown(number->text)}});
  }
  // The range comes from the input's row, and both the value and the range are written in the
  // opening conventions.
  if (!InRange(*value, row.range)) {
    return refuse(Problem::OutOfRange, row.key, saveValue->line,
                  {{"value", refuse.Number(*value)}, {"range", RangeText(row.range, opening)}});
  }
  // The text as typed where it still means this value here; else the value
  // in this locale's notation.
  const std::optional<double> reread = NumberOf(typed, opening);
  // Suppose the saved value is 0.1 and the typed text is "0.10". If "0.10" rereads to the same
  // bits, it stays as typed. If it does not parse under the opening conventions, or gives other
  // bits, the value is rewritten in this locale.
  if (reread && SameBits(*reread, *value)) return std::move(typed);
  return RoundTripText(*value, opening);
}

FieldText ReadChoiceRow(const InputRow& row, const json::Value& saved, const Refusal& refuse) {
  const std::string* token = saved.AsString();
  if (token == nullptr) return refuse.WrongType(row.key, saved, kStringKind);
  // Only a token that ChoiceIndex accepts for this input is kept. The message lists the row's own
  // choices.
  if (!ChoiceIndex(row.input, *token)) {
    return refuse(Problem::UnknownChoice, row.key, saved.line,
                  {{"token", Shown(*token)}, {"tokens", Joined(row.choices, ", ")}});
  }
  return *token;
}

FieldText ReadCompoundRow(const InputRow& row, const json::Value& saved, const Refusal& refuse) {
  const json::Object* object = saved.AsObject();
  if (object == nullptr) return refuse.WrongType(row.key, saved, kObjectKind);
  if (auto unknown = refuse.UnknownMember(row.key, *object, kCompoundKeys)) {
    return *std::move(unknown);
  }
  auto text = StringMember(saved, "text", row.key, refuse);
  if (auto* error = std::get_if<DesignFileError>(&text)) return std::move(*error);
  const json::Value* cas = saved.Find("cas");
  // Without a CAS the typed name is kept as it stands, with no lookup. WriteDesignFile writes a
  // CAS only when the text names a library compound.
  if (cas == nullptr) return text;
  const std::string* casText = cas->AsString();
  if (casText == nullptr) return refuse.WrongType(row.key, *cas, kStringKind);
  const Compound* compound = CompoundByCas(*casText);
  if (compound == nullptr) {
    return refuse(Problem::UnknownCompound, row.key, cas->line, {{"cas", Shown(*casText)}});
  }
  // The name as typed while it names the same compound (the library may have
  // renamed or shared it since); else the compound's own name.
  std::string& typed = std::get<std::string>(text);
  // Pointers are compared, so the typed name is kept only if it resolves to the very entry the CAS
  // found.
  if (CompoundNamed(typed) == compound) return std::move(typed);
  return std::string(compound->name);
}

FieldText ReadRow(const InputRow& row, const json::Value& saved, const NumberConventions& opening,
                  const Refusal& refuse) {
  switch (row.kind) {
    case InputKind::Number:
      return ReadNumberRow(row, saved, opening, refuse);
    case InputKind::Choice:
      return ReadChoiceRow(row, saved, refuse);
    case InputKind::Compound:
      return ReadCompoundRow(row, saved, refuse);
    case InputKind::Text:
      // Free text is taken as it stands. No length limit is checked here.
      if (const std::string* text = saved.AsString()) return *text;
      return refuse.WrongType(row.key, saved, kStringKind);
  }
  // Reached only for a kind outside the four enumerators handled above.
  return refuse.WrongType(row.key, saved, kStringKind);
}

// Nullopt for a format and version this program reads.
std::optional<DesignFileError> CheckFormat(const json::Value& root, const Refusal& refuse) {
  const json::Value* format = root.Find("format");
  const std::string* formatText = format ? format->AsString() : nullptr;
  // A missing "format", one that is not a string, and one with other text all give the same
  // refusal. When the member is absent, the refusal points at the root's line.
  if (formatText == nullptr || *formatText != kDesignFileFormat) {
    return refuse(Problem::OtherFormat, "format", format ? format->line : root.line,
                  {{"format", std::string(kDesignFileFormat)}});
  }
  const json::Value* version = root.Find("version");
  const json::Number* number = version ? version->AsNumber() : nullptr;
  const std::size_t line = version ? version->line : root.line;
  // A whole number in plain digits; beyond long long it is newer still.
  const bool digits =
      number != nullptr && !number->text.empty() &&
      std::ranges::all_of(number->text, [](char c) { return c >= '0' && c <= '9'; });
  // Only plain digits pass, so "-1", "1.0", "1e0" and an empty text are each refused as a bad
  // version, not a newer one.
  if (!digits) return refuse(Problem::BadVersion, "version", line);
  long long which = 0;
  const char* const end = number->text.data() + number->text.size();
  // from_chars fails on a digit run beyond long long. Such a version is then reported as newer,
  // showing its text as written.
  const bool fits = std::from_chars(number->text.data(), end, which).ec == std::errc();
  // Version 0 (and "00") is refused as bad rather than old.
  if (fits && which < 1) return refuse(Problem::BadVersion, "version", line);
  if (!fits || which > kDesignFileVersion) {
    return refuse(
        Problem::NewerVersion, "version", line,
        {{"version", fits ? refuse.Number(static_cast<double>(which)) : Shown(number->text)},
         {"known", refuse.Number(kDesignFileVersion)}});
  }
  return std::nullopt;
}

}  // namespace

std::string WriteDesignFile(const DesignInputs& inputs, const NumberConventions& saving,
                            std::string_view programVersion, json::Value results) {
  json::Object saved;
  // Inputs are written in kDesignInputs order, each under its row key.
  for (const InputRow& row : kDesignInputs) {
    const std::string& text = inputs.Text(row.input);
    switch (row.kind) {
      case InputKind::Number: {
        json::Object number{{"text", text}};
        // The value is saved only when the text parses under the saving conventions and lies in
        // the row's range. On reading, it lets a file opened in another locale keep the number it
        // meant.
        const std::optional<double> value = NumberOf(text, saving);
        if (value && InRange(*value, row.range))
          number.emplace_back("value", json::Value::Of(*value));
        saved.emplace_back(row.key, std::move(number));
        break;
      }
      case InputKind::Compound: {
        json::Object compound{{"text", text}};
        // The CAS is added only when the text names a library compound, which makes the reader
        // check that compound against the library.
        if (const Compound* named = CompoundNamed(text)) compound.emplace_back("cas", named->cas);
        saved.emplace_back(row.key, std::move(compound));
        break;
      }
      case InputKind::Choice:
      case InputKind::Text:
        saved.emplace_back(row.key, text);
        break;
    }
  }
  // The results are passed through as given. ReadDesignFile accepts "results" as a key but never
  // reads it.
  const json::Value file = json::Object{
      {"format", kDesignFileFormat},
      {"version", json::Value::Of(static_cast<long long>(kDesignFileVersion))},
      {"program", json::Object{{"name", "stagecalc"}, {"version", programVersion}}},
      {"inputs", std::move(saved)},
      {"results", std::move(results)},
  };
  // The file ends with a newline after the JSON text.
  return json::Write(file) + "\n";
}

std::variant<DesignInputs, DesignFileError> ReadDesignFile(std::string_view bytes,
                                                           const NumberConventions& opening) {
  const Refusal refuse(opening);
  // The size is checked first, so an oversized file is refused before any parsing.
  if (bytes.size() > kMaxDesignFileBytes) {
    return refuse(Problem::TooLarge, "", 0,
                  {{"size", refuse.Number(static_cast<double>(bytes.size()))},
                   {"limit", refuse.Number(static_cast<double>(kMaxDesignFileBytes))}});
  }
  auto parsed = json::Parse(bytes);
  if (const auto* error = std::get_if<json::ParseError>(&parsed)) {
    return refuse(
        Problem::NotJson, "", error->line,
        {{"column", refuse.Number(static_cast<double>(error->column))}, {"what", error->what}});
  }
  const json::Value& root = std::get<json::Value>(parsed);
  const json::Object* members = root.AsObject();
  if (members == nullptr) return refuse(Problem::NotAnObject, "", root.line);
  // Format and version are checked before unknown keys, so a file of another format is refused as
  // such even if it carries keys of its own.
  if (auto wrong = CheckFormat(root, refuse)) return *std::move(wrong);
  if (auto unknown = refuse.UnknownMember("", *members, kFileKeys)) {
    return *std::move(unknown);
  }
  const json::Value* saved = root.Find("inputs");
  if (saved == nullptr) return refuse(Problem::NoInputs, "", root.line);
  const json::Object* savedInputs = saved->AsObject();
  if (savedInputs == nullptr) return refuse.WrongType("inputs", *saved, kObjectKind);

  // Starting from the defaults means an input the file omits keeps its default. Any error returns
  // early, so a partly read set of inputs never escapes.
  DesignInputs inputs = DesignInputs::Defaults(opening);
  for (const auto& [key, value] : *savedInputs) {
    const InputRow* row = FindInputRow(key);
    // A key that no input row has stops the read at that key's line. Keys the file lacks are not
    // an error.
    if (row == nullptr) return refuse(Problem::UnknownInput, key, value.line);
    FieldText text = ReadRow(*row, value, opening, refuse);
    if (auto* error = std::get_if<DesignFileError>(&text)) return std::move(*error);
    // Inputs are set in the file's order; if the object holds a key twice, the later Set wins.
    inputs.Set(row->input, std::move(std::get<std::string>(text)));
  }
  return inputs;
}

}  // namespace stagecalc
