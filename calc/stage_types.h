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
};

// Stage counts exclude the reboiler. None of them is rounded.
struct StageResults {
  double NMin = 0;   // minimum theoretical stages (Fenske)
  double N = 0;      // theoretical stages at the operating reflux (Gilliland fit)
  double NFeed = 0;  // rectifying-section stages, counted from the top: places the feed
};

// Names one input of StageInputs.
using InputText = std::string StageInputs::*;
// Names one result of StageResults.
using ResultValue = double StageResults::*;

}  // namespace stagecalc
