// SPDX-License-Identifier: Apache-2.0
// The calculate path without a window, each benchmark paired with a floor that
// does the same work with the bare standard conversions and no checks.
// bench/run_calculation.py runs them and reports the ratios.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "calc/assessment.h"
#include "calc/number_text.h"
#include "calc/reflux_curve.h"
#include "calc/stage_model.h"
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
