// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLocale>
#include <string>

#include "calc/number_text.h"

namespace stagecalc {

// A locale's number conventions, owned, for as long as the window lives; the
// calculation is handed views of them.
class LocaleConventions {
 public:
  explicit LocaleConventions(const QLocale& locale);
  LocaleConventions(const LocaleConventions&) = delete;
  LocaleConventions& operator=(const LocaleConventions&) = delete;

  const NumberConventions& Get() const { return conventions_; }

 private:
  std::string separator_;
  std::string negativeSign_;
  std::string groupSeparator_;
  NumberConventions conventions_;
};

}  // namespace stagecalc
