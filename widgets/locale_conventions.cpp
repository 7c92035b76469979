// SPDX-License-Identifier: Apache-2.0
#include "widgets/locale_conventions.h"

#include <algorithm>
#include <iterator>

namespace stagecalc {
namespace {

char32_t ZeroDigitOf(const QLocale& locale) {
  const QList<uint> zero = locale.zeroDigit().toUcs4();
  // A zero digit that is not one code point would be a locale Qt does not ship.
  return zero.size() == 1 ? char32_t(zero.front()) : U'0';
}

// How locales whose own digits are not ASCII write a number in ASCII digits:
// CLDR's "latn" numbering system, which Qt does not carry. Most of them write
// "." and ","; these are the exceptions.
struct LatinNotation {
  QLocale::Language language;
  QLocale::Territory territory;  // AnyTerritory for all of the language's
  const char* decimal;
  const char* group;
};
constexpr LatinNotation kLatinDefault{QLocale::AnyLanguage, QLocale::AnyTerritory, ".", ","};
constexpr LatinNotation kLatinExceptions[] = {
    {QLocale::Arabic, QLocale::Lebanon, ",", "."},
    {QLocale::Arabic, QLocale::Mauritania, ",", "."},
    {QLocale::Pashto, QLocale::AnyTerritory, ",", "."},
    {QLocale::Uzbek, QLocale::AnyTerritory, ",", "."},  // uz_AF, in Arabic script
    {QLocale::Kashmiri, QLocale::AnyTerritory, ".", "\u060C"},
    {QLocale::Fulah, QLocale::AnyTerritory, ".", "\u2E41"},  // in Adlam script
};

const LatinNotation& LatinNotationOf(const QLocale& locale) {
  const auto* found = std::ranges::find_if(kLatinExceptions, [&](const LatinNotation& n) {
    return n.language == locale.language() &&
           (n.territory == QLocale::AnyTerritory || n.territory == locale.territory());
  });
  return found == std::end(kLatinExceptions) ? kLatinDefault : *found;
}

}  // namespace

LocaleConventions::LocaleConventions(const QLocale& locale)
    : separator_(locale.decimalPoint().toStdString()),
      negativeSign_(locale.negativeSign().toStdString()),
      groupSeparator_(locale.groupSeparator().toStdString()),
      conventions_(separator_, ZeroDigitOf(locale), negativeSign_) {
  conventions_.groupSeparator = groupSeparator_;
  const LatinNotation& latin = LatinNotationOf(locale);
  conventions_.latinDecimalSeparator = latin.decimal;
  conventions_.latinGroupSeparator = latin.group;
}

}  // namespace stagecalc
