// SPDX-License-Identifier: Apache-2.0
// The calculate path without a window, each benchmark paired with a floor that
// does the same work with the bare standard conversions and no checks.
// bench/run_calculation.py runs them and reports the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "calc/assessment.h"
#include "calc/column_view.h"
#include "calc/mccabe_thiele.h"
#include "calc/number_text.h"
#include "calc/reflux_curve.h"
#include "calc/stage_model.h"
#include "presentation/design_state.h"
#include "tests/worked_example.h"

namespace stagecalc {
namespace {

// The second worked example, and its texts in the model's conversion order.
const StageInputs kInputs = testing::WorkedExample("2.11", "2.3");
const std::array<std::string_view, 8> kTexts{kInputs.AlphaD, kInputs.AlphaW, kInputs.AlphaF,
                                             kInputs.XD,     kInputs.XW,     kInputs.RMin,
                                             kInputs.RRatio, kInputs.XF};

double FromChars(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::size_t ToChars(double value, char* buffer) {
  return static_cast<std::size_t>(
      std::to_chars(buffer, buffer + 32, value, std::chars_format::general, 15).ptr - buffer);
}

// What a click computes: the calculation, the three texts and the assessment.
void CalculatePath(benchmark::State& state) {
  for (auto _ : state) {
    const StageCalculation c = ComputeStageCalculation(kInputs, ".");
    benchmark::DoNotOptimize(FormatNumber(c.results.N, "."));
    benchmark::DoNotOptimize(FormatNumber(c.results.NMin, "."));
    benchmark::DoNotOptimize(FormatNumber(c.results.NFeed, "."));
    benchmark::DoNotOptimize(AssessStages(c));
    benchmark::DoNotOptimize(ReadPractically(c.results));
  }
}
BENCHMARK(CalculatePath);

// The same arithmetic in the same order, with no checks.
StageResults UncheckedStages(const std::array<double, 8>& v) {
  const auto [alphaD, alphaW, alphaF, xD, xW, rMin, rRatio, xF] = v;
  const double alphaM = std::pow(alphaD * alphaW, 1.0 / 2.0);
  const double alpha1 = std::pow(alphaF * alphaD, 1.0 / 2.0);
  const double a = xD / (1 - xD);
  const double nMin = std::log(a * (1 - xW) / xW) / std::log(alphaM) - 1;
  const double r = rMin * rRatio;
  const double x = (r - rMin) / (r + 1);
  const double y = (0.545827 - 0.591422 * x) + 0.002743 / x;
  const double n = (-2 * y - nMin) / (y - 1);
  const double nMin1 = std::log(a * (1 - xF) / xF) / std::log(alpha1) - 1;
  const double nFeed = (-2 * y - nMin1) / (y - 1);
  return StageResults{.NMin = nMin, .N = n, .NFeed = nFeed};
}

void CalculateFloor(benchmark::State& state) {
  std::array<double, 8> values;
  for (std::size_t i = 0; i < kTexts.size(); ++i) values[i] = FromChars(kTexts[i]);
  const StageResults check = UncheckedStages(values);
  const StageResults model = ComputeStages(kInputs, ".");
  if (check.N != model.N || check.NMin != model.NMin || check.NFeed != model.NFeed) {
    state.SkipWithError("the floor does not compute what the model does");
    return;
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < kTexts.size(); ++i) values[i] = FromChars(kTexts[i]);
    const StageResults r = UncheckedStages(values);
    char buffer[32];
    for (double result : {r.N, r.NMin, r.NFeed}) {
      benchmark::DoNotOptimize(std::string(buffer, ToChars(result, buffer)));
    }
  }
}
BENCHMARK(CalculateFloor);

void ParseNumberEight(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kTexts) benchmark::DoNotOptimize(ParseNumber(text, "."));
  }
}
BENCHMARK(ParseNumberEight);

void FromCharsEight(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view text : kTexts) benchmark::DoNotOptimize(FromChars(text));
  }
}
BENCHMARK(FromCharsEight);

const std::array<double, 3> kResults{12.660750710001876, 7.210234727089549, 6.496658264943054};

void FormatNumberThree(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : kResults) benchmark::DoNotOptimize(FormatNumber(value, "."));
  }
}
BENCHMARK(FormatNumberThree);

void ToCharsThree(benchmark::State& state) {
  for (auto _ : state) {
    char buffer[32];
    for (double value : kResults) {
      // Into a string too, as FormatNumber returns one.
      benchmark::DoNotOptimize(std::string(buffer, ToChars(value, buffer)));
    }
  }
}
BENCHMARK(ToCharsThree);

// All the points of one curve, against as many whole calculations' arithmetic.
void CurvePoints(benchmark::State& state) {
  const StageCalculation c = ComputeStageCalculation(kInputs, ".");
  std::size_t points = 0;
  for (auto _ : state) {
    const auto curve = ComputeRefluxCurve(c);
    points = curve->segments.front().points.size();
    benchmark::DoNotOptimize(curve);
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(CurvePoints);

void CurveFloor(benchmark::State& state) {
  const StageCalculation c = ComputeStageCalculation(kInputs, ".");
  std::vector<double> ratios;
  const auto curve = ComputeRefluxCurve(c);
  for (const CurveSegment& segment : curve->segments) {
    for (const RefluxPoint& p : segment.points) ratios.push_back(p.RRatio);
  }
  std::array<double, 8> values;
  for (std::size_t i = 0; i < kTexts.size(); ++i) values[i] = FromChars(kTexts[i]);
  for (auto _ : state) {
    for (const double ratio : ratios) {
      values[6] = ratio;  // R/Rmin
      benchmark::DoNotOptimize(UncheckedStages(values));
    }
  }
}
BENCHMARK(CurveFloor);

// Everything the McCabe–Thiele view shows for the first worked example (all three
// volatilities 2.46): the implied q, the pinch, both staircases and the methods.
const StageCalculation kViewed = ComputeStageCalculation(testing::WorkedExample(), ".");

void ColumnViewWhole(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ComputeColumnView(kViewed, std::nullopt, EquilibriumChoice::AlongColumn));
  }
}
BENCHMARK(ColumnViewWhole);

// The same figures by the plainest code: constant-α closed forms, plain loops,
// no checks.
struct PlainView {
  double q, rMin, stages, nMinStepped, nEduljee, nMolokanov, feedKirkbride;
  int feedStage;
  std::vector<DiagramPoint> points, totalPoints;
};

// Steps from (xd, xd) to xw on the lines y = m·x + b above the feed's x and
// y = ms·x + bs below it; returns the count by the linear rule less the reboiler.
double PlainSteps(double alpha, double xd, double xw, double xFeed, double m, double b, double ms,
                  double bs, std::vector<DiagramPoint>& points, int& feedStage) {
  points.push_back({xd, xd});
  double y = xd, xAbove = xd;
  feedStage = 0;
  for (int n = 1;; ++n) {
    const double x = y / (alpha - (alpha - 1) * y);
    points.push_back({x, y});
    if (feedStage == 0 && x <= xFeed) feedStage = n;
    if (x <= xw) return (n - 1) + (xAbove - xw) / (xAbove - x) - 1;
    y = feedStage != 0 ? ms * x + bs : m * x + b;
    points.push_back({x, y});
    xAbove = x;
  }
}

PlainView PlainColumnView(const StageCalculation& c) {
  const StageQuantities& s = c.quantities;
  const double a = s.AlphaD, xd = s.XD, xw = s.XW, xf = s.XF;
  PlainView v;
  // The q whose pinch is where the rectifying line of Rmin meets the curve.
  double m = s.RMin / (s.RMin + 1), b = xd / (s.RMin + 1);
  double qa = m * (a - 1), qb = m + b * (a - 1) - a;
  double x = (-qb - std::sqrt(qb * qb - 4 * qa * b)) / (2 * qa);
  double y = m * x + b;
  v.q = (y - xf) / (y - x);
  // The pinch at that q: the feed line meets the curve.
  qa = v.q * (a - 1), qb = a - (a - 1) * (v.q + xf);
  x = 2 * xf / (qb + std::sqrt(qb * qb + 4 * qa * xf));
  y = a * x / (1 + (a - 1) * x);
  v.rMin = (xd - y) / (y - x);
  // The staircase at R.
  const double r = s.RMin * s.RRatio;
  m = r / (r + 1), b = xd / (r + 1);
  const double yFeed = (v.q * b + m * xf) / (v.q - m * (v.q - 1));
  const double xFeed = (yFeed - b) / m;
  const double ms = (yFeed - xw) / (xFeed - xw);
  v.stages = PlainSteps(a, xd, xw, xFeed, m, b, ms, xw - ms * xw, v.points, v.feedStage);
  int none;
  v.nMinStepped = PlainSteps(a, xd, xw, -1, 1, 0, 1, 0, v.totalPoints, none);
  // The methods.
  const double nMin = c.results.NMin, X = s.X;
  const double edY = 0.75 * (1 - std::pow(X, 0.5668));
  v.nEduljee = (nMin + 2 * edY) / (1 - edY);
  const double mo = std::exp((1 + 54.4 * X) / (11 + 117.2 * X) * ((X - 1) / std::sqrt(X)));
  v.nMolokanov = (nMin + 2 * (1 - mo)) / mo;
  const double k =
      std::pow((xd - xf) / (xf - xw) * ((1 - xf) / xf) * (xw / (1 - xd)) * (xw / (1 - xd)), 0.206);
  v.feedKirkbride = std::ceil(c.results.N * k / (1 + k)) + 1;
  return v;
}

void ColumnViewFloor(benchmark::State& state) {
  const PlainView plain = PlainColumnView(kViewed);
  const ColumnView view = ComputeColumnView(kViewed, std::nullopt, EquilibriumChoice::AlongColumn);
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); };
  if (!near(plain.q, *view.q) || !near(plain.rMin, view.minimum->r) ||
      !near(plain.stages, *view.nStepped) || plain.feedStage != *view.feedStepped ||
      !near(plain.nMinStepped, *view.nMinStepped) || !near(plain.nEduljee, *view.nEduljee) ||
      !near(plain.nMolokanov, *view.nMolokanov) || plain.feedKirkbride != *view.feedKirkbride ||
      plain.points.size() != view.staircase->points.size() ||
      plain.totalPoints.size() != view.totalReflux->points.size()) {
    state.SkipWithError("the floor does not compute what the view does");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(PlainColumnView(kViewed));
}
BENCHMARK(ColumnViewFloor);

// The design state's whole update after 计算 at q = 1: the calculation, the
// three result texts, the assessment and Rmin(q). Each round edits R/Rmin
// between two values, as a user trying refluxes does.
constexpr std::array<std::string_view, 2> kRatioEdits{"1.5", "1.66"};

DesignState WorkedDesign(const StageInputs& inputs) {
  using Input = DesignState::Input;
  DesignState design(".");
  design.Edit(Input::AlphaD, inputs.AlphaD);
  design.Edit(Input::AlphaW, inputs.AlphaW);
  design.Edit(Input::AlphaF, inputs.AlphaF);
  design.Edit(Input::XD, inputs.XD);
  design.Edit(Input::XW, inputs.XW);
  design.Edit(Input::XF, inputs.XF);
  design.Edit(Input::RRatio, inputs.RRatio);
  design.Edit(Input::RMin, inputs.RMin);
  design.Edit(Input::FeedCondition, "1");
  return design;
}

void DesignUpdate(benchmark::State& state, const StageInputs& inputs) {
  DesignState design = WorkedDesign(inputs);
  std::size_t edit = 0;
  for (auto _ : state) {
    design.Edit(DesignState::Input::RRatio, std::string(kRatioEdits[edit ^= 1]));
    benchmark::DoNotOptimize(design.Calculate());
  }
}

// The first worked example: one α, so that Rmin(q) has a plain closed form.
void DesignStateUpdate(benchmark::State& state) {
  DesignUpdate(state, testing::WorkedExample());
}
BENCHMARK(DesignStateUpdate);

// The second, for reference: its α varies along the column, and Rmin(q) scans
// for a tangent pinch. Its only plain equivalent is that same scan, so it is
// shown beside the first design's update rather than against a floor.
void DesignStateUpdateVarying(benchmark::State& state) {
  DesignUpdate(state, kInputs);
}
BENCHMARK(DesignStateUpdateVarying);

// The same update the plainest way: the nine texts stored and read by
// from_chars, the stage arithmetic unchecked, the results written by to_chars
// into strings, the assessment's comparisons, and Rmin(q) where the feed line
// q = 1 meets the curve of constant α, at x = xf.
struct PlainDesign {
  std::array<std::string, 9> texts;  // the model's order (kTexts), then q
  std::array<std::string, 3> results;
  std::vector<Finding> findings;
  double rMinAtQ = 0;
};

void PlainUpdate(PlainDesign& design) {
  std::array<double, 8> v;
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = FromChars(design.texts[i]);
  const double q = FromChars(design.texts[8]);
  const StageResults r = UncheckedStages(v);
  char buffer[32];
  design.results = {std::string(buffer, ToChars(r.NMin, buffer)),
                    std::string(buffer, ToChars(r.N, buffer)),
                    std::string(buffer, ToChars(r.NFeed, buffer))};

  const auto [alphaD, alphaW, alphaF, xD, xW, rMin, rRatio, xF] = v;
  std::vector<Finding>& found = design.findings;
  found.clear();
  const auto add = [&](FindingKind kind, Severity severity, unsigned results) {
    found.push_back({kind, severity, results});
  };
  // Rmin(q): at q = 1 the feed line is vertical through xf.
  if (q == 1) {
    const double y = alphaD * xF / (1 + (alphaD - 1) * xF);
    design.rMinAtQ = (xD - y) / (y - xF);
    const double reflux = rMin * rRatio;
    if (!(reflux > design.rMinAtQ)) {
      add(FindingKind::RefluxNotAboveMinimumAtFeed, Severity::Warning, kN | kNFeed);
    } else if (rMin < design.rMinAtQ * (1 - 1e-12)) {
      add(FindingKind::MinimumRefluxBelowPinch, Severity::Warning, kN | kNFeed);
    } else if (rMin > design.rMinAtQ * 1.01) {
      add(FindingKind::MinimumRefluxAbovePinch, Severity::Information, kN | kNFeed);
    }
  }
  // The stage counts' rules, in the assessment's order; those of a design out
  // of the fit's range with impossible counts are left out: this one is inside it.
  const double x = (rMin * rRatio - rMin) / (rMin * rRatio + 1);
  const bool ordered = 0 < xW && xW < xF && xF < xD && xD < 1;
  const bool aboveOne = alphaD > 1 && alphaW > 1 && alphaF > 1;
  bool warned = false;
  const auto warn = [&](bool applies, FindingKind kind, unsigned results) {
    if (applies) add(kind, Severity::Warning, results), warned = true;
  };
  warn(rRatio < 1, FindingKind::RefluxBelowMinimum, kN | kNFeed);
  warn(rMin <= 0, FindingKind::MinimumRefluxNotPositive, kN | kNFeed);
  warn(!(x >= 0.01 && x < 0.90) && rRatio >= 1 && rMin > 0, FindingKind::OutsideFitRange,
       kN | kNFeed);
  warn(!ordered, FindingKind::CompositionsOutOfOrder, kNMin | kN | kNFeed);
  warn(!aboveOne, FindingKind::VolatilityNotAboveOne, kNMin | kN | kNFeed);
  const bool reboilerAlone = ordered && aboveOne && r.NMin >= -1 && r.NMin < 0 && !warned;
  if (reboilerAlone) {
    add(FindingKind::ReboilerAloneSeparates, Severity::Information, kNMin | kN | kNFeed);
  }
  warn((r.NMin < 0 || r.N < r.NMin || r.NFeed < 0 || r.NFeed > r.N) && !warned && !reboilerAlone,
       FindingKind::StageCountsInconsistent, kNMin | kN | kNFeed);
  if (alphaD > 0 && alphaW > 0 && std::max(alphaD, alphaW) / std::min(alphaD, alphaW) > 1.3) {
    add(FindingKind::VolatilitiesDiffer, Severity::Information, kNMin | kN);
  }
}

void DesignStateFloor(benchmark::State& state) {
  const StageInputs inputs = testing::WorkedExample();
  PlainDesign plain;
  plain.texts = {inputs.AlphaD, inputs.AlphaW, inputs.AlphaF, inputs.XD, inputs.XW,
                 inputs.RMin,   inputs.RRatio, inputs.XF,     "1"};
  DesignState design = WorkedDesign(inputs);
  for (const std::string_view ratio : kRatioEdits) {
    plain.texts[6] = ratio;
    PlainUpdate(plain);
    design.Edit(DesignState::Input::RRatio, std::string(ratio));
    design.Calculate();
    const auto sameFinding = [](const Finding& a, const Finding& b) {
      return a.kind == b.kind && a.severity == b.severity && a.results == b.results;
    };
    const auto result = [&](Quantity value) { return std::string(design.Text(value)); };
    if (plain.results !=
            std::array{result(Quantity::NMin), result(Quantity::N), result(Quantity::NFeed)} ||
        !std::ranges::equal(plain.findings, design.Findings(), sameFinding) ||
        !design.Feed().rMinAtQ ||
        std::fabs(plain.rMinAtQ - *design.Feed().rMinAtQ) > 1e-12 * plain.rMinAtQ) {
      state.SkipWithError("the floor does not compute what the design state does");
      return;
    }
  }
  std::size_t edit = 0;
  for (auto _ : state) {
    plain.texts[6] = kRatioEdits[edit ^= 1];
    PlainUpdate(plain);
    benchmark::DoNotOptimize(plain);
  }
}
BENCHMARK(DesignStateFloor);

// A pasted text of state.range(0) bytes: all digits, or digits with a stray letter at the end.
void PastedText(benchmark::State& state, bool strayLetter) {
  std::string text = "0." + std::string(static_cast<std::size_t>(state.range(0)) - 2, '7');
  if (strayLetter) text.back() = 'x';
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(ParseNumber(text, "."));
    } catch (const std::exception&) {
    }
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(PastedText, digits, false)->Arg(1 << 14)->Arg(1 << 20);
BENCHMARK_CAPTURE(PastedText, stray_letter, true)->Arg(1 << 14)->Arg(1 << 20);

}  // namespace
}  // namespace stagecalc

BENCHMARK_MAIN();
