// SPDX-License-Identifier: Apache-2.0
#include "calc/shortcut_methods.h"

#include <cmath>

namespace stagecalc {
namespace {

// N = (Nmin + 2Y)/(1 − Y): Y = (N − Nmin)/(N + 2) solved for N, from 1 − Y so
// that a Y within rounding of 1 still gives its (large) count.
std::optional<double> StagesFromOrdinate(double oneLessY, double nMin) {
  // Fails for a Y at or above 1 and for NaN too, since no finite count lies there.
  if (!(oneLessY > 0)) return std::nullopt;
  // With Y = 1 − oneLessY; for example oneLessY 0.5 and Nmin 4 give (4 + 1) / 0.5 = 10.
  const double n = (nMin + 2 * (1 - oneLessY)) / oneLessY;
  if (!std::isfinite(n)) return std::nullopt;
  return n;
}

}  // namespace

std::optional<double> EduljeeStages(double x, double nMin) {
  // X must lie in (0, 1]; NaN fails the same test.
  if (!(x > 0 && x <= 1)) return std::nullopt;
  // Passes 1 − Y directly: at X = 1 this is 1, so N equals Nmin.
  return StagesFromOrdinate(1 - 0.75 * (1 - std::pow(x, 0.5668)), nMin);
}

std::optional<double> MolokanovStages(double x, double nMin) {
  if (!(x > 0 && x <= 1)) return std::nullopt;
  const double exponent = (1 + 54.4 * x) / (11 + 117.2 * x) * ((x - 1) / std::sqrt(x));
  // exp already is 1 − Y, kept unsubtracted so a Y near 1 keeps its precision; at X = 1 the
  // exponent is 0 and N equals Nmin.
  return StagesFromOrdinate(std::exp(exponent), nMin);
}

std::optional<double> KirkbrideRatio(const StageQuantities& q) {
  const double bottomsOverDistillate = (q.XD - q.XF) / (q.XF - q.XW);
  const double offKey = q.XW / (1 - q.XD);
  const double base = bottomsOverDistillate * ((1 - q.XF) / q.XF) * offKey * offKey;
  // Rejects compositions out of order, a zero xf and NaN.
  if (!(base > 0) || !std::isfinite(base)) return std::nullopt;
  const double ratio = std::pow(base, 0.206);
  if (!(ratio > 0) || !std::isfinite(ratio)) return std::nullopt;
  return ratio;
}

std::optional<double> KirkbrideFeedStage(const StageQuantities& q, double n) {
  const std::optional<double> ratio = KirkbrideRatio(q);
  if (!ratio) return std::nullopt;
  const double rectifying = n * *ratio / (1 + *ratio);
  if (!std::isfinite(rectifying)) return std::nullopt;
  // For example n = 10 and ratio 1 give 5 rectifying stages, so the feed goes on stage 6.
  return std::ceil(rectifying) + 1;
}

}  // namespace stagecalc
