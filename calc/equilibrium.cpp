// SPDX-License-Identifier: Apache-2.0
#include "calc/equilibrium.h"

#include <cmath>

namespace stagecalc {
namespace {

double VapourAt(double alpha, double x) {
  return alpha * x / (1 + (alpha - 1) * x);
}

// x on a constant-α curve.
double LiquidAt(double alpha, double y) {
  return y / (alpha - (alpha - 1) * y);
}

}  // namespace

Equilibrium::Equilibrium(double alpha)
    : constant_(true), x_{0, 0, 0}, alpha_{alpha, alpha, alpha}, slope_{0, 0} {}

Equilibrium::Equilibrium(double x0, double alpha0, double x1, double alpha1, double x2,
                         double alpha2)
    : constant_(false),
      x_{x0, x1, x2},
      alpha_{alpha0, alpha1, alpha2},
      slope_{(alpha1 - alpha0) / (x1 - x0), (alpha2 - alpha1) / (x2 - x1)} {}

Equilibrium::Equilibrium(const StageQuantities& q, EquilibriumChoice choice)
    : Equilibrium(q.AlphaM) {
  if (q.AlphaD == q.AlphaW && q.AlphaW == q.AlphaF) {
    *this = Equilibrium(q.AlphaD);
  } else if (choice == EquilibriumChoice::AlongColumn) {
    *this = Equilibrium(q.XW, q.AlphaW, q.XF, q.AlphaF, q.XD, q.AlphaD);
  }
}

double Equilibrium::Alpha(double x) const {
  if (constant_ || x <= x_[0]) return alpha_[0];
  if (x >= x_[2]) return alpha_[2];
  return x < x_[1] ? alpha_[0] + slope_[0] * (x - x_[0]) : alpha_[1] + slope_[1] * (x - x_[1]);
}

double Equilibrium::Vapour(double x) const {
  return VapourAt(Alpha(x), x);
}

double Equilibrium::LiquidOnPieces(double y) const {
  // Outside the knots α is constant; between two knots y(x) is the root of
  // s(1 − y)x² + (c(1 − y) + y)x − y = 0 with α = c + s·x on that piece, the
  // smaller positive root where the curve rises.
  if (y <= VapourAt(alpha_[0], x_[0])) return LiquidAt(alpha_[0], y);
  if (y >= VapourAt(alpha_[2], x_[2])) return LiquidAt(alpha_[2], y);
  const int piece = y < VapourAt(alpha_[1], x_[1]) ? 0 : 1;
  const double s = slope_[piece];
  const double c = alpha_[piece] - s * x_[piece];
  const double a = s * (1 - y);
  const double b = c * (1 - y) + y;
  const double root = std::sqrt(std::fmax(b * b + 4 * a * y, 0.0));
  // Two forms of the same root: each free of cancellation on its side of b = 0.
  const double x = b >= 0 ? 2 * y / (b + root) : (root - b) / (2 * a);
  return std::fmin(std::fmax(x, x_[piece]), x_[piece + 1]);
}

bool Equilibrium::Rises() const {
  if (constant_) return alpha_[0] > 0;
  // dy/dx has the sign of α + α'·x(1 − x). On a linear piece of α this is
  // monotone in x (its derivative is 2α'(1 − x)), so the ends of the pieces
  // decide; outside the knots α is constant.
  for (int piece = 0; piece < 2; ++piece) {
    for (const int knot : {piece, piece + 1}) {
      const double x = x_[knot];
      if (!(alpha_[knot] + slope_[piece] * x * (1 - x) > 0)) return false;
    }
  }
  return alpha_[0] > 0 && alpha_[2] > 0;
}

std::array<Equilibrium::Piece, 4> Equilibrium::Pieces() const {
  if (constant_) {
    return {Piece{0, 1, alpha_[0], 0}, Piece{1, 1, alpha_[0], 0}, Piece{1, 1, alpha_[0], 0},
            Piece{1, 1, alpha_[0], 0}};
  }
  return {Piece{0, x_[0], alpha_[0], 0}, Piece{x_[0], x_[1], alpha_[0], slope_[0]},
          Piece{x_[1], x_[2], alpha_[1], slope_[1]}, Piece{x_[2], 1, alpha_[2], 0}};
}

std::optional<FindingKind> CheckEquilibrium(const StageQuantities& q,
                                            const Equilibrium& equilibrium) {
  if (!CompositionsInOrder(q)) return FindingKind::CompositionsOutOfOrder;
  if (!VolatilitiesAboveOne(q)) return FindingKind::VolatilityNotAboveOne;
  if (!equilibrium.Rises()) return FindingKind::EquilibriumNotRising;
  return std::nullopt;
}

}  // namespace stagecalc
