// SPDX-License-Identifier: Apache-2.0
#include "calc/equilibrium.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace stagecalc {
namespace {

double VapourAt(double alpha, double x) {
  return alpha * x / (1 + (alpha - 1) * x);
}

// x on a constant-α curve.
double LiquidAt(double alpha, double y) {
  return y / (alpha - (alpha - 1) * y);
}

bool Usable(double alpha) {
  return alpha > 0 && std::isfinite(alpha);
}

// [0, 1] holds every composition; NaN is read as 0.
double Composition(double x) {
  return x > 0 ? std::fmin(x, 1.0) : 0.0;
}

}  // namespace

Equilibrium::Equilibrium(double alpha)
    : constant_(true), x_{0}, alpha_{Usable(alpha) ? alpha : 1.0} {}

Equilibrium::Equilibrium(double x0, double alpha0, double x1, double alpha1, double x2,
                         double alpha2)
    : Equilibrium(1.0) {
  auto made = Make({{x0, alpha0}, {x1, alpha1}, {x2, alpha2}});
  if (auto* e = std::get_if<Equilibrium>(&made)) *this = std::move(*e);
}

std::variant<Equilibrium, KnotError> Equilibrium::Make(const std::vector<Knot>& knots) {
  using Kind = KnotError::Kind;
  if (knots.empty()) return KnotError{Kind::NoKnots, 0};
  for (std::size_t k = 0; k < knots.size(); ++k) {
    const double x = knots[k].x;
    if (!(x >= 0 && x <= 1) || (k > 0 && !(x > knots[k - 1].x))) {
      return KnotError{Kind::XNotRising, k};
    }
    if (!Usable(knots[k].alpha)) return KnotError{Kind::AlphaNotPositive, k};
  }
  return Equilibrium(knots);
}

Equilibrium::Equilibrium(const std::vector<Knot>& knots) : constant_(false) {
  x_.reserve(knots.size());
  alpha_.reserve(knots.size());
  for (const Knot& k : knots) {
    x_.push_back(k.x);
    alpha_.push_back(k.alpha);
  }
  for (std::size_t k = 0; k + 1 < x_.size(); ++k) {
    const double slope = (alpha_[k + 1] - alpha_[k]) / (x_[k + 1] - x_[k]);
    // Knots closer than the doubles can hold a slope between (subnormal
    // compositions): α steps there instead.
    slope_.push_back(std::isfinite(slope) ? slope : 0.0);
  }
  if (x_.size() < 2) constant_ = true;
}

Equilibrium::Equilibrium(const StageQuantities& q, EquilibriumChoice choice)
    : Equilibrium(q.AlphaM) {
  if (q.AlphaD == q.AlphaW && q.AlphaW == q.AlphaF) {
    *this = Equilibrium(q.AlphaD);
  } else if (choice != EquilibriumChoice::ConstantMean) {
    auto made = Make({{q.XW, q.AlphaW}, {q.XF, q.AlphaF}, {q.XD, q.AlphaD}});
    if (auto* e = std::get_if<Equilibrium>(&made)) *this = std::move(*e);
  }
}

double Equilibrium::Alpha(double x) const {
  if (constant_ || !(x > x_.front())) return alpha_.front();
  if (x >= x_.back()) return alpha_.back();
  // Strictly between the first and the last knot: a piece k with k + 1 < size.
  const std::size_t k = std::upper_bound(x_.begin(), x_.end(), x) - x_.begin() - 1;
  return alpha_[k] + slope_[k] * (x - x_[k]);
}

double Equilibrium::Vapour(double x) const {
  x = Composition(x);
  return VapourAt(Alpha(x), x);
}

double Equilibrium::Liquid(double y) const {
  y = Composition(y);
  return constant_ ? LiquidAt(alpha_[0], y) : LiquidOnPieces(y);
}

double Equilibrium::LiquidOnPieces(double y) const {
  // Outside the knots α is constant; between two knots y(x) is the root of
  // s(1 − y)x² + (c(1 − y) + y)x − y = 0 with α = c + s·x on that piece, the
  // smaller positive root where the curve rises.
  const std::size_t last = x_.size() - 1;
  if (y <= VapourAt(alpha_.front(), x_.front())) return LiquidAt(alpha_.front(), y);
  if (y >= VapourAt(alpha_[last], x_[last])) return LiquidAt(alpha_[last], y);
  // The piece whose ends' y bracket y: the curve rises, so the knots' y do too.
  std::size_t low = 0, high = last;
  while (high - low > 1) {
    const std::size_t mid = low + (high - low) / 2;
    (y < VapourAt(alpha_[mid], x_[mid]) ? high : low) = mid;
  }
  const std::size_t piece = low;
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
  if (constant_) return alpha_.front() > 0;
  // dy/dx has the sign of α + α'·x(1 − x). On a linear piece of α this is
  // monotone in x (its derivative is 2α'(1 − x)), so the ends of the pieces
  // decide; outside the knots α is constant.
  for (std::size_t piece = 0; piece < slope_.size(); ++piece) {
    for (const std::size_t knot : {piece, piece + 1}) {
      const double x = x_[knot];
      if (!(alpha_[knot] + slope_[piece] * x * (1 - x) > 0)) return false;
    }
  }
  return alpha_.front() > 0 && alpha_.back() > 0;
}

std::vector<Equilibrium::Piece> Equilibrium::Pieces() const {
  if (constant_) return {Piece{0, 1, alpha_.front(), 0}};
  std::vector<Piece> pieces;
  pieces.reserve(slope_.size() + 2);
  pieces.push_back(Piece{0, x_.front(), alpha_.front(), 0});
  for (std::size_t k = 0; k < slope_.size(); ++k) {
    pieces.push_back(Piece{x_[k], x_[k + 1], alpha_[k], slope_[k]});
  }
  pieces.push_back(Piece{x_.back(), 1, alpha_.back(), 0});
  return pieces;
}

std::optional<FindingKind> CheckEquilibrium(const StageQuantities& q,
                                            const Equilibrium& equilibrium) {
  if (!CompositionsInOrder(q)) return FindingKind::CompositionsOutOfOrder;
  if (!VolatilitiesAboveOne(q)) return FindingKind::VolatilityNotAboveOne;
  if (!equilibrium.Rises()) return FindingKind::EquilibriumNotRising;
  return std::nullopt;
}

}  // namespace stagecalc
