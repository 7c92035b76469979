// SPDX-License-Identifier: Apache-2.0
// The compound pair's equilibrium, each benchmark paired with a floor that does
// the same arithmetic with no brackets, checks or ranking. bench/run_vle.py runs
// them and reports the ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "calc/bubble_point.h"
#include "calc/compounds.h"
#include "calc/pair_volatilities.h"

namespace stagecalc {
namespace {

constexpr double kAtmosphere = 101325;
const BinaryPair kPair{CompoundByCas("71-43-2")->antoine, CompoundByCas("108-88-3")->antoine};
constexpr ColumnCompositions kColumn{.xd = 0.9, .xf = 0.5, .xw = 0.2};

// Raoult's sum solved by plain Newton on ln(sum) from the x-weighted boiling
// points, to the same tolerance, with no bracket and no checks.
double PlainBubble(const BinaryPair& pair, double pascals, double x) {
  const auto& l = pair.light;
  const auto& h = pair.heavy;
  const double lnP = std::log(pascals);
  const double t1 = l.b / (l.a - lnP / std::numbers::ln10) - l.c;
  const double t2 = h.b / (h.a - lnP / std::numbers::ln10) - h.c;
  double t = x * t1 + (1 - x) * t2;
  for (int i = 0; i < 100; ++i) {
    const double p1 = x * std::exp(std::numbers::ln10 * (l.a - l.b / (t + l.c)));
    const double p2 = (1 - x) * std::exp(std::numbers::ln10 * (h.a - h.b / (t + h.c)));
    const double sum = p1 + p2;
    const double slope = std::numbers::ln10 *
                         (p1 * l.b / ((t + l.c) * (t + l.c)) + p2 * h.b / ((t + h.c) * (t + h.c))) /
                         sum;
    const double step = (std::log(sum) - lnP) / slope;
    t -= step;
    if (std::abs(step) <= 1e-13 * t) break;
  }
  return t;
}

void BubblePointFeed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SolveBubblePoint(kPair, kAtmosphere, kColumn.xf));
}
BENCHMARK(BubblePointFeed);

void PlainBubbleFeed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainBubble(kPair, kAtmosphere, kColumn.xf));
}
BENCHMARK(PlainBubbleFeed);

void ColumnVolatilitiesIdeal(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ComputeColumnVolatilities(kPair, ColumnPressures::Uniform(kAtmosphere), kColumn));
  }
}
BENCHMARK(ColumnVolatilitiesIdeal);

void PlainBubbleThree(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(PlainBubble(kPair, kAtmosphere, kColumn.xd));
    benchmark::DoNotOptimize(PlainBubble(kPair, kAtmosphere, kColumn.xf));
    benchmark::DoNotOptimize(PlainBubble(kPair, kAtmosphere, kColumn.xw));
  }
}
BENCHMARK(PlainBubbleThree);

// For reference: the NRTL pair with its azeotrope scan (ethanol/water).
void ColumnVolatilitiesNrtl(benchmark::State& state) {
  const BinaryPair pair{CompoundByCas("64-17-5")->antoine, CompoundByCas("7732-18-5")->antoine,
                        NrtlParameters{-0.8009, 3.4578, 246.18, -586.0809, 0.3}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeColumnVolatilities(pair, ColumnPressures::Uniform(kAtmosphere),
                                                       {.xd = 0.85, .xf = 0.3, .xw = 0.02}));
  }
}
BENCHMARK(ColumnVolatilitiesNrtl);

// The curve the views step on, benzene/toluene: bubble points placed where the
// curve needs them, each piece checked at its middle.
void ExactCurveIdeal(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ComputeExactCurve(kPair, kAtmosphere));
}
BENCHMARK(ExactCurveIdeal);

// As many plain bubble points, at x spread evenly: the same count of solves with
// no placing and no check.
void PlainBubblesAsMany(benchmark::State& state) {
  const auto exact = ComputeExactCurve(kPair, kAtmosphere);
  const std::size_t knots = std::get<ExactCurve>(exact).knots.size();
  const std::size_t solves = 2 * knots - 1;  // each knot, and each accepted piece's middle
  for (auto _ : state) {
    for (std::size_t i = 0; i < solves; ++i) {
      benchmark::DoNotOptimize(
          PlainBubble(kPair, kAtmosphere, static_cast<double>(i) / static_cast<double>(solves)));
    }
  }
}
BENCHMARK(PlainBubblesAsMany);

// For reference: ethanol/water with the NRTL databank's set, some 33,000 knots.
void ExactCurveNrtl(benchmark::State& state) {
  const BinaryPair pair{CompoundByCas("64-17-5")->antoine, CompoundByCas("7732-18-5")->antoine,
                        NrtlParameters{0, 0, -57.9601 / 1.98721, 1241.7396 / 1.98721, 0.2937}};
  for (auto _ : state) benchmark::DoNotOptimize(ComputeExactCurve(pair, kAtmosphere));
}
BENCHMARK(ExactCurveNrtl);

// What a user types, a keystroke at a time.
constexpr std::string_view kKeystrokes[] = {"t", "to", "tol", "tolu", "甲", "甲苯", "7", "71-4"};

void FindCompoundTyped(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view query : kKeystrokes) benchmark::DoNotOptimize(FindCompounds(query, 20));
  }
}
BENCHMARK(FindCompoundTyped);

// Every searchable name (primary, Chinese, synonyms, IUPAC, formula, CAS) scanned
// for the text and the compounds with a match collected: no ranking, no sort.
void SubstringScanTyped(benchmark::State& state) {
  std::vector<const Compound*> found;
  for (auto _ : state) {
    for (std::string_view query : kKeystrokes) {
      found.clear();
      for (const Compound& c : CompoundTable()) {
        bool match = false;
        for (const NameKey& key : c.keys) match |= key.text.find(query) != std::string_view::npos;
        if (match) found.push_back(&c);
      }
      benchmark::DoNotOptimize(found.data());
    }
  }
}
BENCHMARK(SubstringScanTyped);

}  // namespace
}  // namespace stagecalc

BENCHMARK_MAIN();
