// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "calc/assessment.h"
#include "calc/stage_types.h"

namespace stagecalc {

// The vapour–liquid equilibrium of a design: y = αx / (1 + (α − 1)x).

enum class EquilibriumChoice {
  AlongColumn,  // α linear in x through (xw, αw), (xf, αf), (xd, αd); constant outside [xw, xd]
  ConstantMean,  // α = √(αd·αw), the mean Fenske uses
  // The compound pair's own curve, where the volatilities came from one: α at its
  // bubble points across x, linear between them.
  FromCompoundPair,
};

// Why knots make no curve.
struct KnotError {
  enum class Kind {
    NoKnots,
    XNotRising,        // an x outside [0, 1] (NaN too), or not above the one before
    AlphaNotPositive,  // an α not positive and finite
  } kind;
  std::size_t knot = 0;  // the knot at fault
};

// Every curve holds α positive and finite everywhere, so y(x) and x(y) are
// finite on [0, 1]: its factory refuses other knots, and the constructors that
// take the design's numbers as they are replace what no curve can hold.
class Equilibrium {
 public:
  // A constant relative volatility; one not positive and finite is taken as 1.
  explicit Equilibrium(double alpha);
  // α linear in x between the knots (x0, α0) < (x1, α1) < (x2, α2), constant
  // outside them; knots that Make refuses give the constant α = 1.
  Equilibrium(double x0, double alpha0, double x1, double alpha1, double x2, double alpha2);
  // α linear in x between any number of knots, x in [0, 1] strictly rising,
  // constant outside them: a curve known at points, such as a compound pair's
  // bubble points. One knot is a constant α.
  struct Knot {
    double x = 0, alpha = 1;
  };
  static std::variant<Equilibrium, KnotError> Make(const std::vector<Knot>& knots);
  // The design's equilibrium. With αd = αw = αf both choices give the constant αd; otherwise
  // ConstantMean takes the calculation's αm, the bits Fenske used. Compositions out
  // of order or an α not positive (CheckEquilibrium names why no diagram) give the
  // constant αm instead of AlongColumn's knots.
  Equilibrium(const StageQuantities& q, EquilibriumChoice choice);

  bool Constant() const { return constant_; }
  // α at x, for any x: constant below the first knot and above the last, NaN read as below.
  double Alpha(double x) const;
  // y(x) on the curve for x in [0, 1]; any other x is taken into [0, 1] (NaN as 0).
  double Vapour(double x) const;
  // x(y), the inverse of Vapour for a rising curve, 0 <= y <= 1 (any other y taken
  // into [0, 1], NaN as 0): closed form for constant α, otherwise the root of the
  // quadratic of the linear piece that brackets y.
  double Liquid(double y) const;
  // Whether y(x) rises on [0, 1].
  bool Rises() const;

  // One stretch of x on which α is linear: alpha0 + slope·(x − x0) for x0 <= x <= x1.
  struct Piece {
    double x0 = 0, x1 = 0, alpha0 = 0, slope = 0;
  };
  // The stretches that make up [0, 1], in order: constant below the first knot,
  // the linear pieces, constant above the last knot. For a constant α one piece
  // covers [0, 1].
  std::vector<Piece> Pieces() const;

 private:
  // Unchecked: the knots as Make passed them.
  explicit Equilibrium(const std::vector<Knot>& knots);
  double LiquidOnPieces(double y) const;

  bool constant_ = true;
  std::vector<double> x_;      // the knots' x, rising; one (unused) for a constant α
  std::vector<double> alpha_;  // α at each knot
  std::vector<double> slope_;  // dα/dx between knots k and k + 1
};

// What drawing a McCabe–Thiele diagram of the design needs, in the assessment's
// words: CompositionsOutOfOrder (not 0 < xw < xf < xd < 1), VolatilityNotAboveOne
// (αd, αw or αf <= 1), EquilibriumNotRising (α falls so fast with x that y(x) does
// not rise on [0, 1]). The first that fails, or nullopt.
std::optional<FindingKind> CheckEquilibrium(const StageQuantities& q,
                                            const Equilibrium& equilibrium);

}  // namespace stagecalc
