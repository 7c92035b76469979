// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <variant>

namespace stagecalc {

// From theoretical stages to real trays by an overall tray efficiency E0, here
// O'Connell's correlation of E0 with the product of the relative volatility
// and the liquid's viscosity (mPa·s, = cP), both at the column's mean
// conditions.

// Why no figure came out.
enum class TrayFailure {
  FractionOutsideUnitRange,    // x not in [0, 1]
  VolatilityNotPositive,       // an α not a positive finite number
  ViscosityNotPositive,        // a μ not a positive finite number
  StagesNegative,              // N not a finite number >= 0
  EfficiencyOutsideUnitRange,  // E0 not in (0, 1]
  FeedStageOutsideColumn,      // the feed stage not in (0, ⌈N⌉ + 1]
  TooManyTrays,                // more than kMaxActualTrays
};

template <class Value>
using TrayResult = std::variant<Value, TrayFailure>;

// α = √(αd·αw), the column's mean.
TrayResult<double> MeanRelativeVolatility(double alphaTop, double alphaBottom);

// The liquid's viscosity by ln μ = x·ln μ1 + (1 − x)·ln μ2 (mPa·s), x the
// light component's mole fraction.
TrayResult<double> LiquidMixtureViscosity(double x, double lightMillipascalSeconds,
                                          double heavyMillipascalSeconds);

// The range of α·μ (mPa·s) the correlation was fitted over.
inline constexpr double kOConnellLowest = 0.1;
inline constexpr double kOConnellHighest = 10;

// O'Connell's correlation in its two published fits, side by side; they agree
// near α·μ = 1 and diverge towards the ends (0.865 against 0.835 at 0.1, 0.280
// against 0.185 at 10). Efficiencies are fractions (0.5 is 50 %); outside the
// range they are extrapolations, the logarithmic one falling below 0 past 37.
struct OConnellEfficiency {
  double alphaTimesViscosityMillipascalSeconds = 0;  // α·μ
  double powerLawFraction = 0;                       // 0.492·(α·μ)^−0.245
  double logarithmicFraction = 0;                    // (51 − 32.5·log10(α·μ)) %
  bool outsideCorrelation = false;                   // α·μ outside [0.1, 10]
  bool operator==(const OConnellEfficiency&) const = default;
};
TrayResult<OConnellEfficiency> OConnellOverallEfficiency(double alpha,
                                                         double viscosityMillipascalSeconds);

inline constexpr int kMaxActualTrays = 1000000;

// The real column for N theoretical stages above the partial reboiler (which
// stays one theoretical stage of its own) and the feed on theoretical stage
// `feedStage` counted from the top (1 the top stage; fractional counts of a
// shortcut method allowed):
//   trays = ⌈N/E0⌉, feed tray = ⌈feedStage/E0⌉ (at most the last tray).
// A feed stage beyond ⌈N⌉ (up to ⌈N⌉ + 1) is the reboiler.
// Each ⌈⌉ forgives a ratio up to a billionth of itself above a whole number:
// 21/0.7 is 30.000000000000004 in double where 30 trays are meant, and no
// real efficiency is known to nine digits.
struct ActualTrays {
  int traysAboveReboiler = 0;
  int feedTray = 0;  // from the top; traysAboveReboiler + 1 when the feed enters the reboiler
  bool feedToReboiler = false;
  bool operator==(const ActualTrays&) const = default;
};
TrayResult<ActualTrays> CountActualTrays(double theoreticalStages, double feedStage,
                                         double efficiency);

}  // namespace stagecalc
