// SPDX-License-Identifier: Apache-2.0
#include "widgets/locale_conventions.h"

namespace stagecalc {
namespace {

char32_t ZeroDigitOf(const QLocale& locale) {
  const QList<uint> zero = locale.zeroDigit().toUcs4();
  // A zero digit that is not one code point would be a locale Qt does not ship.
  return zero.size() == 1 ? char32_t(zero.front()) : U'0';
}

}  // namespace

LocaleConventions::LocaleConventions(const QLocale& locale)
    : separator_(locale.decimalPoint().toStdString()),
      negativeSign_(locale.negativeSign().toStdString()),
      conventions_(separator_, ZeroDigitOf(locale), negativeSign_) {}

}  // namespace stagecalc
