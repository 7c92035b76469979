// SPDX-License-Identifier: Apache-2.0
#include "calc/pair_inputs.h"

#include <cmath>
#include <optional>

#include "calc/calc_error.h"
#include "calc/compounds.h"

namespace stagecalc {
namespace {

// A field's number, or why it is none: empty, not a number, or beyond the doubles.
std::variant<double, PairInputErrorKind> Read(std::string_view text,
                                              const NumberConventions& conventions) {
  // Blank text is reported as Empty rather than NotANumber, even though ParseNumber would throw
  // TypeMismatch for it, so a missing field can be told apart from a mistyped one.
  if (TrimNumberBlanks(text).empty()) return PairInputErrorKind::Empty;
  try {
    const double value = ParseNumber(text, conventions);
    // A result that is not finite is reported as TooLarge, just as an Overflow thrown by
    // ParseNumber is.
    if (std::isfinite(value)) return value;
    return PairInputErrorKind::TooLarge;
  } catch (const CalcError& error) {
    // Overflow becomes TooLarge; every other CalcError kind, such as TypeMismatch, becomes
    // NotANumber.
    return error.Kind() == CalcErrorKind::Overflow ? PairInputErrorKind::TooLarge
                                                   : PairInputErrorKind::NotANumber;
  }
}

}  // namespace

std::variant<PairSetup, PairInputError> ReadPairInputs(const PairTexts& texts,
                                                       const NumberConventions& conventions) {
  using Kind = PairInputErrorKind;
  PairSetup setup;
  // Lookups use the trimmed CAS text. The light compound is checked first, so when both are
  // unknown the error names LightCompound.
  const Compound* light = CompoundByCas(TrimNumberBlanks(texts.lightCas));
  if (light == nullptr) return PairInputError{PairField::LightCompound, Kind::UnknownCompound};
  const Compound* heavy = CompoundByCas(TrimNumberBlanks(texts.heavyCas));
  if (heavy == nullptr) return PairInputError{PairField::HeavyCompound, Kind::UnknownCompound};
  setup.pair.light = light->antoine;
  setup.pair.heavy = heavy->antoine;

  // Both pressures are read this way: reject zero and negatives, then convert to pascals. For
  // example, "101.325" with the default unit of 1e3 gives 101325 Pa. A large typed value can
  // overflow to infinity when multiplied by the unit, and that is reported as TooLarge.
  const auto pressure = [&](std::string_view text,
                            PairField field) -> std::variant<double, PairInputError> {
    const auto typed = Read(text, conventions);
    if (const auto* kind = std::get_if<PairInputErrorKind>(&typed)) {
      return PairInputError{field, *kind};
    }
    if (!(std::get<double>(typed) > 0)) return PairInputError{field, Kind::NotPositive};
    const double pascals = std::get<double>(typed) * texts.pressureUnit;
    if (!std::isfinite(pascals)) return PairInputError{field, Kind::TooLarge};
    return pascals;
  };
  auto top = pressure(texts.topPressure, PairField::TopPressure);
  if (auto* error = std::get_if<PairInputError>(&top)) return *error;
  setup.pressures = ColumnPressures::Uniform(std::get<double>(top));
  // A blank bottom field leaves the pressures as Uniform built them from the top one. Only a typed
  // bottom pressure replaces setup.pressures.bottom.
  if (!TrimNumberBlanks(texts.bottomPressure).empty()) {
    auto bottom = pressure(texts.bottomPressure, PairField::BottomPressure);
    if (auto* error = std::get_if<PairInputError>(&bottom)) return *error;
    setup.pressures.bottom = std::get<double>(bottom);
  }

  switch (texts.liquid) {
    case LiquidChoice::Ideal:
      break;
    case LiquidChoice::Nrtl: {
      NrtlParameters p;
      // fields[i] pairs with targets[i], and they are read in order, so a wrong a12 is reported
      // before a wrong alpha.
      const std::pair<std::string_view, PairField> fields[] = {{texts.a12, PairField::NrtlA12},
                                                               {texts.a21, PairField::NrtlA21},
                                                               {texts.b12, PairField::NrtlB12},
                                                               {texts.b21, PairField::NrtlB21},
                                                               {texts.alpha, PairField::NrtlAlpha}};
      double* targets[] = {&p.a12, &p.a21, &p.b12, &p.b21, &p.alpha};
      for (int i = 0; i < 5; ++i) {
        const auto v = Read(fields[i].first, conventions);
        if (const auto* kind = std::get_if<PairInputErrorKind>(&v)) {
          return PairInputError{fields[i].second, *kind};
        }
        *targets[i] = std::get<double>(v);
      }
      // Only alpha must be positive. a12, a21, b12 and b21 may be zero or negative.
      if (!(p.alpha > 0)) return PairInputError{PairField::NrtlAlpha, Kind::NotPositive};
      setup.pair.liquid = p;
      break;
    }
    case LiquidChoice::Measured: {
      auto table = MeasuredEquilibrium::Parse(texts.table, conventions);
      if (const auto* error = std::get_if<TableError>(&table)) {
        // The parse error travels in PairInputError's table member; for every other kind that
        // member keeps its TooFewRows default.
        return PairInputError{PairField::Table, Kind::Table, *error};
      }
      setup.pair.liquid = std::move(std::get<MeasuredEquilibrium>(table));
      break;
    }
  }
  return setup;
}

}  // namespace stagecalc
