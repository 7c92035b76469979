// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

namespace stagecalc {

// The eight design quantities, each exactly as its field holds it (UTF-8).
struct StageInputs {
  std::string AlphaD;  // relative volatility of the light component at top conditions
  std::string AlphaW;  // relative volatility at bottom conditions
  std::string AlphaF;  // relative volatility at feed conditions
  std::string XD;      // light-component mole fraction in the distillate
  std::string XW;      // ... in the bottom product
  std::string XF;      // ... in the feed
  std::string RRatio;  // operating reflux ratio over the minimum reflux ratio
  std::string RMin;    // minimum reflux ratio
  bool operator==(const StageInputs&) const = default;
};

// Stage counts exclude the reboiler. None of them is rounded.
struct StageResults {
  double NMin = 0;   // minimum theoretical stages (Fenske)
  double N = 0;      // theoretical stages at the operating reflux (Gilliland fit)
  double NFeed = 0;  // rectifying-section stages, counted from the top: places the feed
};

// The inputs as a calculation read them, and the intermediate quantities it
// reached: the mean relative volatilities, the Gilliland abscissa and ordinate,
// and the minimum stages of the rectifying section.
struct StageQuantities {
  double AlphaD = 0, AlphaW = 0, AlphaF = 0;
  double XD = 0, XW = 0, XF = 0;
  double RRatio = 0, RMin = 0;
  double AlphaM = 0;  // sqrt(αd αw), whole column
  double Alpha1 = 0;  // sqrt(αf αd), rectifying section
  double X = 0;       // (R - Rmin) / (R + 1)
  double Y = 0;       // (N - Nmin) / (N + 2), from the fit
  double NMin1 = 0;   // Fenske over the rectifying section
};

// One successful calculation: what it used and what it gave.
struct StageCalculation {
  StageQuantities quantities;
  StageResults results;
};

// The reflux-dependent part of a calculation, at one R/Rmin.
struct RefluxPoint {
  double RRatio = 0, X = 0, Y = 0;
  double N = 0, NFeed = 0;
};

// Names one input of StageInputs.
using InputText = std::string StageInputs::*;
// Names one result of StageResults.
using ResultValue = double StageResults::*;

}  // namespace stagecalc
