// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calc/bubble_point.h"
#include "calc/compounds.h"
#include "calc/liquid_split.h"
#include "calc/pair_inputs.h"
#include "calc/pair_volatilities.h"

namespace stagecalc {
namespace {

constexpr double kAtmosphere = 101325;

const AntoineConstants& Antoine(std::string_view cas) {
  return CompoundByCas(cas)->antoine;
}

BubblePoint Bubble(const BinaryPair& pair, double pascals, double x) {
  const BubbleResult r = SolveBubblePoint(pair, pascals, x);
  EXPECT_TRUE(std::holds_alternative<BubblePoint>(r)) << "x = " << x;
  return std::holds_alternative<BubblePoint>(r) ? std::get<BubblePoint>(r) : BubblePoint{};
}

const BinaryPair kBenzeneToluene{Antoine("71-43-2"), Antoine("108-88-3")};

// Ethanol (1) / water (2): the NRTL set of the common simulator databanks
// (Aspen Plus APV VLE-IG), τ = a + b/T with T in K.
const NrtlParameters kEthanolWater{
    .a12 = -0.8009, .a21 = 3.4578, .b12 = 246.18, .b21 = -586.0809, .alpha = 0.3};
const BinaryPair kEthanolWaterPair{Antoine("64-17-5"), Antoine("7732-18-5"), kEthanolWater};

// A short measured table of ethanol/water, x y T, as pasted.
constexpr std::string_view kMeasuredForCurve =
    "0.02\t0.17\t368.0\n0.1\t0.44\t359.0\n0.3\t0.58\t354.6\n0.6\t0.70\t352.4\n"
    "0.8\t0.82\t351.6\n0.89\t0.89\t351.3\n";

TEST(BubblePointTest, BenzeneTolueneAtOneAtmosphereMatchesTheHandSolution) {
  // Raoult: 0.5·P_B(T) + 0.5·P_T(T) = 101325 Pa with the table's constants
  // (benzene 8.98523, 1184.24, −55.578; toluene 9.05043, 1327.62, −55.525), solved
  // by bisection in 40-digit decimal arithmetic (Python's decimal module):
  //   T = 365.19645087251636 K, y = 0.71391537779561204, α = 2.4954692506525855.
  const BubblePoint p = Bubble(kBenzeneToluene, kAtmosphere, 0.5);
  ASSERT_TRUE(p.temperature);
  EXPECT_NEAR(*p.temperature, 365.19645087251636, 1e-9);
  EXPECT_NEAR(p.y, 0.71391537779561204, 1e-12);
  EXPECT_NEAR(p.alpha, 2.4954692506525855, 1e-11);
  EXPECT_FALSE(p.lightExtrapolated);
  EXPECT_FALSE(p.heavyExtrapolated);
}

TEST(BubblePointTest, ConvergesAcrossTheWholeRangeOfCompositionAndPressure) {
  const struct {
    const char* name;
    BinaryPair pair;
  } pairs[] = {{"benzene/toluene", kBenzeneToluene}, {"ethanol/water", kEthanolWaterPair}};
  for (const auto& [name, pair] : pairs) {
    for (double pascals : {2e3, 2e4, kAtmosphere, 5e5, 3e6}) {
      double previousT = 1e9;
      for (int i = 0; i <= 200; ++i) {
        const double x = i / 200.0;
        SCOPED_TRACE(std::string(name) + " P = " + std::to_string(pascals) +
                     " x = " + std::to_string(x));
        const BubblePoint p = Bubble(pair, pascals, x);
        ASSERT_TRUE(p.temperature);
        EXPECT_TRUE(std::isfinite(*p.temperature) && std::isfinite(p.y) && std::isfinite(p.alpha));
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 1);
        // The light component lowers the bubble point of either pair, well below the
        // azeotrope (which moves to lower x as the pressure rises).
        if (x <= 0.6) {
          EXPECT_LT(*p.temperature, previousT + 1e-9);
        }
        previousT = *p.temperature;
        if (x > 0 && x < 1) {
          EXPECT_NEAR(p.alpha, (p.y / x) / ((1 - p.y) / (1 - x)), 1e-9 * p.alpha);
        }
      }
    }
  }
}

TEST(BubblePointTest, EndsAreThePureBoilingPointsWithLimitingVolatility) {
  const BubblePoint heavy = Bubble(kEthanolWaterPair, kAtmosphere, 0.0);
  const BubblePoint light = Bubble(kEthanolWaterPair, kAtmosphere, 1.0);
  EXPECT_NEAR(*heavy.temperature, 373.22702564026645, 1e-8);  // the Antoine inverse for water
  EXPECT_NEAR(*light.temperature, 351.4065783918761, 1e-8);
  // α at infinite dilution of ethanol: γ1∞·P1sat/P2sat (same Python check as above).
  EXPECT_NEAR(heavy.alpha, 12.798118889860415, 1e-8);
  EXPECT_NEAR(light.alpha, 0.8927160571973871, 1e-9);
  EXPECT_EQ(heavy.y, 0);
  EXPECT_EQ(light.y, 1);
}

TEST(BubblePointTest, SaysWhyItFails) {
  NrtlParameters overflowing = kEthanolWater;
  overflowing.a21 = -5000;  // G21 = exp(1500): γ overflows
  const struct {
    BinaryPair pair;
    double pascals;
    double x;
    BubbleFailure reason;
  } cases[] = {
      {kBenzeneToluene, kAtmosphere, -0.1, BubbleFailure::CompositionOutsideUnitRange},
      {kBenzeneToluene, kAtmosphere, 1.5, BubbleFailure::CompositionOutsideUnitRange},
      {kBenzeneToluene, kAtmosphere, std::nan(""), BubbleFailure::CompositionOutsideUnitRange},
      {kBenzeneToluene, 0, 0.5, BubbleFailure::PressureNotPositive},
      {kBenzeneToluene, -1, 0.5, BubbleFailure::PressureNotPositive},
      {kBenzeneToluene, HUGE_VAL, 0.5, BubbleFailure::PressureNotPositive},
      // Beyond 10^a Pa of toluene's equation (about 1.1 GPa).
      {kBenzeneToluene, 2e9, 0.5, BubbleFailure::NoSaturationTemperature},
      {{Antoine("64-17-5"), Antoine("7732-18-5"), overflowing},
       kAtmosphere,
       0.5,
       BubbleFailure::ActivityNotFinite},
  };
  for (const auto& c : cases) {
    const BubbleResult r = SolveBubblePoint(c.pair, c.pascals, c.x);
    ASSERT_TRUE(std::holds_alternative<BubbleFailure>(r)) << c.pascals << " " << c.x;
    EXPECT_EQ(std::get<BubbleFailure>(r), c.reason) << c.pascals << " " << c.x;
  }
}

// Pairs where a solver used to answer wrongly or not at all. Expected temperatures
// from bisection on the same equations in Python (Antoine 0 below its pole).
TEST(BubblePointTest, HostilePairsAnswerOrSayWhy) {
  const BinaryPair methaneDecane{Antoine("74-82-8"), Antoine("124-18-5")};
  // Two compounds of ~140–200 K and a strongly non-ideal liquid, where Newton with
  // γ held fixed took half the true slope and oscillated inside its bracket.
  const BinaryPair stiffNrtl{{8.95405, 663.72, -16.469, 133.8, 198.16},
                             {8.9583, 654.55, -35.15, 151.0, 214.12},
                             NrtlParameters{.a12 = 0.29354184765203994,
                                            .a21 = -1.8007034849302546,
                                            .b12 = 1223.0697523441204,
                                            .b21 = -1267.4065983813994,
                                            .alpha = 0.4120307800484354}};
  const struct {
    const char* name;
    BinaryPair pair;
    double pascals;
    double x;
    std::optional<double> kelvin;         // the bubble point, or
    std::optional<BubbleFailure> reason;  // why there is none
  } cases[] = {
      // Decane's pole lies at 79.29 K: the liquid boils below it, where decane has no
      // vapour pressure (evaluated past its pole, it once gave α = 0 and "swap them").
      {"methane/decane x 0.5", methaneDecane, 1e3, 0.5, {}, BubbleFailure::HeavyBelowAntoinePole},
      {"methane/decane x 0.99", methaneDecane, 1e3, 0.99, {}, BubbleFailure::HeavyBelowAntoinePole},
      // Above the pole: a huge, finite α.
      {"methane/decane x 0.01", methaneDecane, 1e3, 0.01, 111.47709297635788, {}},
      {"stiff NRTL", stiffNrtl, 247539.06423884706, 0.855281862286836, 296.150335763223, {}},
      // So low a pressure that octane's vapour pressure underflows to 0 (it once gave α = 0).
      {"octane/methanol at 5e-292 Pa",
       {Antoine("111-65-9"), Antoine("67-56-1")},
       3.73e-294 * 101325.0 / 760,
       0.5,
       {},
       BubbleFailure::LightVapourPressureZero},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BubbleResult r = SolveBubblePoint(c.pair, c.pascals, c.x);
    if (c.reason) {
      ASSERT_TRUE(std::holds_alternative<BubbleFailure>(r));
      EXPECT_EQ(std::get<BubbleFailure>(r), *c.reason);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<BubblePoint>(r))
        << static_cast<int>(std::get<BubbleFailure>(r));
    const BubblePoint& p = std::get<BubblePoint>(r);
    EXPECT_NEAR(*p.temperature, *c.kelvin, 1e-9 * *c.kelvin);
    EXPECT_TRUE(std::isfinite(p.alpha) && p.alpha > 0) << p.alpha;
  }
}

// Antoine's pole at the ends of a column: the volatilities either fail with a
// reason or carry only finite figures into their findings.
TEST(ColumnVolatilitiesTest, NoNonFiniteFigureReachesAFinding) {
  const BinaryPair noTetradecane{Antoine("10102-43-9"), Antoine("629-59-4")};
  for (const double xd : {0.5, 0.9, 0.99, 1e-3}) {
    const auto r = ComputeColumnVolatilities(
        noTetradecane, ColumnPressures::Uniform(3.7592688847109107e3), {xd, xd / 2, xd / 4});
    if (const auto* v = std::get_if<ColumnVolatilities>(&r)) {
      for (const PairFinding& f : v->findings) {
        // A spread of α beyond the doubles stays infinite here and is said as a bound.
        EXPECT_TRUE(!std::isnan(f.value) && std::isfinite(f.x)) << static_cast<int>(f.kind);
        EXPECT_NE(f.kind, PairFindingKind::LightIsHeavier);
      }
    } else {
      EXPECT_EQ(std::get<VolatilityFailure>(r).reason, BubbleFailure::HeavyBelowAntoinePole);
    }
  }
}

TEST(BubblePointTest, FlagsTemperaturesOutsideTheAntoineRange) {
  // At 2 kPa benzene boils below its fitted range (279.64 K).
  const BubblePoint p = Bubble(kBenzeneToluene, 2e3, 1.0);
  EXPECT_LT(*p.temperature, 279.64);
  EXPECT_TRUE(p.lightExtrapolated);
  EXPECT_TRUE(p.heavyExtrapolated);  // toluene's range starts at 286.44 K
}

TEST(AzeotropeTest, EthanolWaterNrtlGivesThePublishedAzeotrope) {
  // Published: 0.894 mole fraction ethanol at 351.3 K (78.2 °C), 101.325 kPa. This
  // parameter set puts it at x = 0.89787, 351.257 K (independent Python solution).
  const auto found = FindAzeotropes(kEthanolWaterPair, kAtmosphere);
  ASSERT_TRUE(std::holds_alternative<std::vector<Azeotrope>>(found));
  const auto& azeotropes = std::get<std::vector<Azeotrope>>(found);
  ASSERT_EQ(azeotropes.size(), 1u);
  EXPECT_NEAR(azeotropes[0].x, 0.8978669691211769, 1e-9);
  EXPECT_NEAR(azeotropes[0].x, 0.894, 0.01);
  ASSERT_TRUE(azeotropes[0].temperature);
  EXPECT_NEAR(*azeotropes[0].temperature, 351.2570883929001, 1e-6);
  EXPECT_NEAR(*azeotropes[0].temperature, 351.3, 0.2);
  // At the azeotrope y = x: the root is solved, not read off the scan.
  const BubblePoint at = Bubble(kEthanolWaterPair, kAtmosphere, azeotropes[0].x);
  EXPECT_NEAR(at.y, at.x, 1e-11);

  // Raoult's law never has one.
  const auto ideal = FindAzeotropes(kBenzeneToluene, kAtmosphere);
  EXPECT_TRUE(std::get<std::vector<Azeotrope>>(ideal).empty());
}

const PairFinding* Finding(const ColumnVolatilities& v, PairFindingKind kind) {
  for (const PairFinding& f : v.findings) {
    if (f.kind == kind) return &f;
  }
  return nullptr;
}

ColumnVolatilities Volatilities(const BinaryPair& pair, ColumnPressures pressures,
                                ColumnCompositions x) {
  auto r = ComputeColumnVolatilities(pair, pressures, x);
  EXPECT_TRUE(std::holds_alternative<ColumnVolatilities>(r));
  return std::holds_alternative<ColumnVolatilities>(r) ? std::get<ColumnVolatilities>(r)
                                                       : ColumnVolatilities{};
}

TEST(ColumnVolatilitiesTest, DistillateBeyondTheAzeotropeIsReported) {
  const ColumnVolatilities v =
      Volatilities(kEthanolWaterPair, ColumnPressures::Uniform(kAtmosphere),
                   {.xd = 0.95, .xf = 0.3, .xw = 0.02});
  const PairFinding* beyond = Finding(v, PairFindingKind::DistillateBeyondAzeotrope);
  ASSERT_NE(beyond, nullptr);
  EXPECT_NEAR(beyond->x, 0.8979, 1e-4);
  EXPECT_NEAR(*beyond->temperature, 351.26, 0.01);
  EXPECT_EQ(beyond->value, 0.95);
  EXPECT_LT(v.AlphaD(), 1);
  EXPECT_EQ(Finding(v, PairFindingKind::LightIsHeavier), nullptr);
  EXPECT_EQ(Finding(v, PairFindingKind::TwoLiquidPhases), nullptr);
  // Below the azeotrope the same column is possible.
  const ColumnVolatilities below =
      Volatilities(kEthanolWaterPair, ColumnPressures::Uniform(kAtmosphere),
                   {.xd = 0.85, .xf = 0.3, .xw = 0.02});
  EXPECT_EQ(Finding(below, PairFindingKind::DistillateBeyondAzeotrope), nullptr);
  EXPECT_NE(Finding(below, PairFindingKind::VolatilitiesDiffer), nullptr);  // αw ≫ αd
}

TEST(ColumnVolatilitiesTest, PressureDropTakesEachPointAtItsOwnPressure) {
  const ColumnCompositions x{.xd = 0.95, .xf = 0.5, .xw = 0.05};
  const ColumnVolatilities v = Volatilities(kBenzeneToluene, {.top = 101325, .bottom = 141325}, x);
  EXPECT_EQ(v.distillate.temperature, Bubble(kBenzeneToluene, 101325, 0.95).temperature);
  EXPECT_EQ(v.feed.temperature, Bubble(kBenzeneToluene, 121325, 0.5).temperature);
  EXPECT_EQ(v.bottoms.temperature, Bubble(kBenzeneToluene, 141325, 0.05).temperature);
  EXPECT_GT(v.AlphaD(), 1);
  EXPECT_TRUE(v.azeotropes.empty());
  EXPECT_EQ(Finding(v, PairFindingKind::VolatilitiesDiffer), nullptr);
}

TEST(ColumnVolatilitiesTest, PairFindings) {
  const ColumnPressures atm = ColumnPressures::Uniform(kAtmosphere);
  const ColumnCompositions x{.xd = 0.95, .xf = 0.5, .xw = 0.05};
  // The same compound twice.
  const ColumnVolatilities same = Volatilities({Antoine("71-43-2"), Antoine("71-43-2")}, atm, x);
  EXPECT_NE(Finding(same, PairFindingKind::SameCompound), nullptr);
  // Toluene named as the light one: α < 1, offer the swap.
  const ColumnVolatilities swapped =
      Volatilities({Antoine("108-88-3"), Antoine("71-43-2")}, atm, x);
  const PairFinding* swap = Finding(swapped, PairFindingKind::LightIsHeavier);
  ASSERT_NE(swap, nullptr);
  EXPECT_NEAR(swap->value, 1 / Volatilities(kBenzeneToluene, atm, x).AlphaF(), 0.05);
  // At 2 kPa both compounds boil below their fitted ranges.
  const ColumnVolatilities cold = Volatilities(kBenzeneToluene, ColumnPressures::Uniform(2e3), x);
  int outside = 0;
  for (const PairFinding& f : cold.findings) {
    if (f.kind != PairFindingKind::OutsideAntoineRange) continue;
    ++outside;
    EXPECT_LT(*f.temperature, f.low);
  }
  EXPECT_EQ(outside, 2);
  // At 101.325 kPa the bottoms at xw = 0.05 boil at 381 K, past benzene's 377.06 K.
  const ColumnVolatilities hot = Volatilities(kBenzeneToluene, atm, x);
  const PairFinding* range = Finding(hot, PairFindingKind::OutsideAntoineRange);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->compound, 1);
  EXPECT_EQ(range->high, 377.06);
  EXPECT_EQ(range->temperature, hot.bottoms.temperature);
  EXPECT_TRUE(hot.bottoms.lightExtrapolated);
  EXPECT_EQ(Finding(Volatilities(kBenzeneToluene, atm, {.xd = 0.9, .xf = 0.5, .xw = 0.2}),
                    PairFindingKind::OutsideAntoineRange),
            nullptr);
}

TEST(ColumnVolatilitiesTest, NrtlTwoLiquidPhasesAreReported) {
  // n-butanol (1) / water (2) splits in two liquids; parameters of the order the
  // databanks list (τ12 ≈ 0.6, τ21 ≈ 3.4 near 370 K), enough for the stability test.
  const NrtlParameters butanolWater{.a12 = 0, .a21 = 0, .b12 = 220, .b21 = 1250, .alpha = 0.3};
  const BinaryPair pair{Antoine("71-36-3"), Antoine("7732-18-5"), butanolWater};
  const ColumnVolatilities v =
      Volatilities(pair, ColumnPressures::Uniform(kAtmosphere), {.xd = 0.9, .xf = 0.5, .xw = 0.1});
  const PairFinding* split = Finding(v, PairFindingKind::TwoLiquidPhases);
  ASSERT_NE(split, nullptr);
  EXPECT_GT(split->x, 0);
  EXPECT_LT(split->x, split->low);
}

// Water (1) / 1-butanol (2): water is the lower boiling, so component 1 as the
// databank gives it; τ12 = 1504.5615/T, τ21 = −313.4769/T, α = 0.2. The liquid
// splits near 0.56–0.94 around its boiling point at one atmosphere.
const NrtlParameters kWaterButanol{.b12 = 1504.5615, .b21 = -313.4769, .alpha = 0.2};
const BinaryPair kWaterButanolPair{Antoine("7732-18-5"), Antoine("71-36-3"), kWaterButanol};

// The common tangent found by brute force, independently of the solver: the lower
// convex hull of the Gibbs energy of mixing g(x)/RT = x ln(x γ1) + (1 − x) ln((1 − x) γ2)
// sampled on a grid over (from, to); the hull's longest edge spans the split. Each
// round samples again around the two ends, 333 times finer, to about 1E-10 in x.
std::optional<std::pair<double, double>> HullSplit(const NrtlParameters& p, double kelvin,
                                                   double from = 0, double to = 1) {
  const auto g = [&](double x) {
    const ActivityCoefficients a = NrtlActivity(p, x, kelvin);
    return x * std::log(x * a.gamma1) + (1 - x) * std::log((1 - x) * a.gamma2);
  };
  // The lower hull's bridge over the widest gap between its vertices.
  const auto bridge = [&](const std::vector<double>& xs) {
    std::vector<std::pair<double, double>> hull;
    for (const double x : xs) {
      const std::pair<double, double> q{x, g(x)};
      while (hull.size() >= 2) {
        const auto& [x1, g1] = hull[hull.size() - 2];
        const auto& [x2, g2] = hull.back();
        if ((x2 - x1) * (q.second - g1) - (g2 - g1) * (q.first - x1) > 0) break;
        hull.pop_back();
      }
      hull.push_back(q);
    }
    std::pair<double, double> widest{0, 0};
    for (std::size_t i = 1; i < hull.size(); ++i) {
      if (hull[i].first - hull[i - 1].first > widest.second - widest.first) {
        widest = {hull[i - 1].first, hull[i].first};
      }
    }
    return widest;
  };
  constexpr int kPoints = 20000;
  std::vector<double> xs;
  double spacing = (to - from) / kPoints;
  for (int i = 1; i < kPoints; ++i) xs.push_back(from + i * spacing);
  std::pair<double, double> ends = bridge(xs);
  if (ends.second - ends.first < 3 * spacing) return std::nullopt;  // a convex g: no split
  for (int round = 0; round < 3; ++round) {
    const double half = 3 * spacing;
    spacing = 2 * half / 2000;
    xs.clear();
    for (const double end : {ends.first, ends.second}) {
      for (int i = 0; i <= 2000; ++i) xs.push_back(end - half + i * spacing);
    }
    ends = bridge(xs);
  }
  return ends;
}

TEST(LiquidSplitTest, WaterButanolSplitsWhereTheConvexHullSays) {
  // The rounded figures: the same construction solved separately in Python.
  const struct {
    double kelvin;
    double lean;
    double rich;
  } cases[] = {
      {330, 0.5259, 0.9654}, {360, 0.5523, 0.9461}, {366.9, 0.5601, 0.9405}, {380, 0.5770, 0.9283}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kelvin);
    const SplitResult r = SolveLiquidSplit(kWaterButanol, c.kelvin);
    ASSERT_TRUE(std::holds_alternative<LiquidSplit>(r))
        << static_cast<int>(std::get<SplitFailure>(r));
    const LiquidSplit s = std::get<LiquidSplit>(r);
    const auto hull = HullSplit(kWaterButanol, c.kelvin);
    ASSERT_TRUE(hull);
    EXPECT_NEAR(s.lean, hull->first, 1e-6);
    EXPECT_NEAR(s.rich, hull->second, 1e-6);
    EXPECT_NEAR(s.lean, c.lean, 1e-4);
    EXPECT_NEAR(s.rich, c.rich, 1e-4);
    // Equal activities of both components.
    const ActivityCoefficients a = NrtlActivity(kWaterButanol, s.lean, c.kelvin);
    const ActivityCoefficients b = NrtlActivity(kWaterButanol, s.rich, c.kelvin);
    EXPECT_NEAR(s.lean * a.gamma1, s.rich * b.gamma1, 1e-12);
    EXPECT_NEAR((1 - s.lean) * a.gamma2, (1 - s.rich) * b.gamma2, 1e-12);
    // Both liquids pass the tangent-plane test; a liquid between them fails it, also
    // where it is still stable to small changes (between the binodal and the
    // spinodal, d ln a1/dx > 0), and the liquids outside pass.
    EXPECT_TRUE(TangentPlaneStable(kWaterButanol, s.lean, c.kelvin));
    EXPECT_TRUE(TangentPlaneStable(kWaterButanol, s.rich, c.kelvin));
    // The common tangent touches g at the other liquid: the least distance on the
    // grid is a grid step's square away from 0, and never below it.
    const double least = TangentPlaneDistance(kWaterButanol, s.lean, c.kelvin).value_or(1);
    EXPECT_GE(least, -1e-9);
    EXPECT_LT(least, 1e-6);
    const double metastable = s.lean + 0.01;
    EXPECT_GT(NrtlActivitySlope(kWaterButanol, metastable, c.kelvin), 0);
    EXPECT_FALSE(TangentPlaneStable(kWaterButanol, metastable, c.kelvin));
    EXPECT_FALSE(TangentPlaneStable(kWaterButanol, (s.lean + s.rich) / 2, c.kelvin));
    EXPECT_TRUE(TangentPlaneStable(kWaterButanol, s.lean - 0.01, c.kelvin));
    EXPECT_TRUE(TangentPlaneStable(kWaterButanol, s.rich + 0.01, c.kelvin));
  }
}

TEST(LiquidSplitTest, ALiquidThatSplitsTwiceGivesTheSplitAsked) {
  // NRTL with α near 0.48 can split a liquid in two places at one temperature
  // (spurious three-liquid behaviour, but the model says it): the hull has two bridges.
  const NrtlParameters twice{.b12 = 1154.5, .b21 = 1875.37, .alpha = 0.4805};
  constexpr double kKelvin = 380;
  const auto lower = HullSplit(twice, kKelvin, 0, 0.5);
  const auto upper = HullSplit(twice, kKelvin, 0.5, 1);
  ASSERT_TRUE(lower && upper);
  EXPECT_NEAR(lower->first, 0.0028, 1e-4);
  EXPECT_NEAR(upper->second, 0.924, 1e-3);
  const struct {
    std::optional<double> near;
    std::pair<double, double> expected;
  } cases[] = {{std::nullopt, *lower}, {0.1, *lower}, {0.6, *upper}, {0.85, *upper}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.near.value_or(-1));
    const SplitResult r = SolveLiquidSplit(twice, kKelvin, c.near);
    ASSERT_TRUE(std::holds_alternative<LiquidSplit>(r))
        << static_cast<int>(std::get<SplitFailure>(r));
    EXPECT_NEAR(std::get<LiquidSplit>(r).lean, c.expected.first, 1e-6);
    EXPECT_NEAR(std::get<LiquidSplit>(r).rich, c.expected.second, 1e-6);
  }
}

TEST(LiquidSplitTest, MiscibleAndOverflowingLiquidsSayWhy) {
  // Ethanol/water's NRTL set: ln(γ1·x1) rises everywhere at these temperatures
  // (checked on the grid below), so the liquid never splits.
  for (const double kelvin : {300.0, 351.3, 373.15, 450.0}) {
    SCOPED_TRACE(kelvin);
    double least = HUGE_VAL;
    for (int i = 1; i < 1000; ++i) {
      least = std::min(least, NrtlActivitySlope(kEthanolWater, i / 1000.0, kelvin));
      if (i % 10 == 0) {
        EXPECT_TRUE(TangentPlaneStable(kEthanolWater, i / 1000.0, kelvin));
      }
    }
    EXPECT_GT(least, 0);
    const SplitResult r = SolveLiquidSplit(kEthanolWater, kelvin);
    ASSERT_TRUE(std::holds_alternative<SplitFailure>(r));
    EXPECT_EQ(std::get<SplitFailure>(r), SplitFailure::Miscible);
    EXPECT_FALSE(HullSplit(kEthanolWater, kelvin));
  }
  // Water/butanol above its critical solution temperature mixes in all proportions.
  EXPECT_EQ(std::get<SplitFailure>(SolveLiquidSplit(kWaterButanol, 600)), SplitFailure::Miscible);
  NrtlParameters overflowing = kWaterButanol;
  overflowing.a21 = -5000;
  EXPECT_EQ(std::get<SplitFailure>(SolveLiquidSplit(overflowing, 360)),
            SplitFailure::ActivityNotFinite);
  // Not NRTL: nothing to split.
  EXPECT_TRUE(std::holds_alternative<SplitFailure>(
      SolveThreePhasePoint(kBenzeneToluene, kAtmosphere, 360, 0.5)));
}

TEST(LiquidSplitTest, WaterButanolBoilsAsTwoLiquidsAtTheThreePhaseTemperature) {
  // From any start near the boiling range the same point.
  for (const double start : {355.0, 367.0, 375.0}) {
    SCOPED_TRACE(start);
    const ThreePhaseResult r = SolveThreePhasePoint(kWaterButanolPair, kAtmosphere, start, 0.7);
    ASSERT_TRUE(std::holds_alternative<ThreePhasePoint>(r))
        << static_cast<int>(std::get<SplitFailure>(r));
    const ThreePhasePoint& t = std::get<ThreePhasePoint>(r);
    EXPECT_NEAR(t.temperature, 367.134, 0.001);
    const auto hull = HullSplit(kWaterButanol, t.temperature);
    ASSERT_TRUE(hull);
    EXPECT_NEAR(t.split.lean, hull->first, 1e-6);
    EXPECT_NEAR(t.split.rich, hull->second, 1e-6);
    EXPECT_NEAR(t.split.lean, 0.5604, 1e-4);
    EXPECT_NEAR(t.split.rich, 0.9403, 1e-4);
    // Each liquid alone, by the one-liquid bubble-point solver, boils at T3 and
    // gives the same vapour.
    for (const double x : {t.split.lean, t.split.rich}) {
      const BubblePoint b = Bubble(kWaterButanolPair, kAtmosphere, x);
      EXPECT_NEAR(*b.temperature, t.temperature, 1e-7);
      EXPECT_NEAR(b.y, t.vapour, 1e-9);
    }
    EXPECT_GT(t.vapour, t.split.lean);
    EXPECT_LT(t.vapour, t.split.rich);
  }
}

TEST(ColumnVolatilitiesTest, WaterButanolSplitIsTheBinodalWithAHeterogeneousAzeotrope) {
  const struct {
    const char* name;
    ColumnCompositions x;
    std::vector<ColumnPoint> inside;
  } cases[] = {
      {"all outside", {.xd = 0.98, .xf = 0.3, .xw = 0.02}, {}},
      {"feed inside", {.xd = 0.98, .xf = 0.7, .xw = 0.02}, {ColumnPoint::Feed}},
      {"distillate and bottoms inside",
       {.xd = 0.9, .xf = 0.95, .xw = 0.6},
       {ColumnPoint::Distillate, ColumnPoint::Bottoms}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnVolatilities v =
        Volatilities(kWaterButanolPair, ColumnPressures::Uniform(kAtmosphere), c.x);
    const PairFinding* split = Finding(v, PairFindingKind::TwoLiquidPhases);
    ASSERT_NE(split, nullptr);
    // The binodal at T3, not the spinodal (about 0.672–0.892).
    EXPECT_NEAR(split->x, 0.5604, 1e-4);
    EXPECT_NEAR(split->low, 0.9403, 1e-4);
    ASSERT_TRUE(split->temperature);
    EXPECT_NEAR(*split->temperature, 367.134, 0.001);
    EXPECT_NEAR(split->value, 0.7724, 1e-4);
    // The one-liquid curve crosses y = x inside the split: a heterogeneous azeotrope.
    ASSERT_EQ(v.azeotropes.size(), 1u);
    const Azeotrope& a = v.azeotropes.front();
    EXPECT_NEAR(a.x, 0.775, 0.005);
    EXPECT_TRUE(a.heterogeneous);
    EXPECT_EQ(a.threePhaseTemperature, split->temperature);
    EXPECT_EQ(a.threePhaseVapour, split->value);
    std::vector<ColumnPoint> inside;
    for (const PairFinding& f : v.findings) {
      if (f.kind != PairFindingKind::CompositionInSplit) continue;
      inside.push_back(f.point);
      EXPECT_EQ(f.x, split->x);
      EXPECT_EQ(f.low, split->low);
      EXPECT_GT(f.value, f.x);
      EXPECT_LT(f.value, f.low);
    }
    EXPECT_EQ(inside, c.inside);
    // xd = 0.98 lies beyond it: said as it boils, its vapour at the three-phase temperature.
    if (const PairFinding* beyond = Finding(v, PairFindingKind::DistillateBeyondAzeotrope)) {
      EXPECT_TRUE(beyond->heterogeneous);
      EXPECT_EQ(beyond->x, split->value);
      EXPECT_EQ(beyond->temperature, split->temperature);
    } else {
      EXPECT_FALSE(a.x > c.x.xf && a.x <= c.x.xd);
    }
  }
  // Ethanol/water's azeotrope stays homogeneous, and Raoult's law does no split work.
  const ColumnCompositions x{.xd = 0.85, .xf = 0.3, .xw = 0.02};
  const ColumnVolatilities miscible =
      Volatilities(kEthanolWaterPair, ColumnPressures::Uniform(kAtmosphere), x);
  ASSERT_EQ(miscible.azeotropes.size(), 1u);
  EXPECT_FALSE(miscible.azeotropes.front().heterogeneous);
  EXPECT_EQ(Finding(miscible, PairFindingKind::TwoLiquidPhases), nullptr);
  EXPECT_EQ(Finding(miscible, PairFindingKind::CompositionInSplit), nullptr);
  const ColumnVolatilities ideal =
      Volatilities(kBenzeneToluene, ColumnPressures::Uniform(kAtmosphere), x);
  EXPECT_EQ(Finding(ideal, PairFindingKind::TwoLiquidPhases), nullptr);
}

TEST(EquilibriumCurveTest, SamplesAndDewPointsAgree) {
  const auto sampled = SampleEquilibriumCurve(kEthanolWaterPair, kAtmosphere, 20);
  const auto& points = std::get<std::vector<BubblePoint>>(sampled);
  ASSERT_EQ(points.size(), 21u);
  for (const BubblePoint& p : points) {
    const BubbleResult dew = SolveDewPoint(kEthanolWaterPair, kAtmosphere, p.y);
    ASSERT_TRUE(std::holds_alternative<BubblePoint>(dew));
    const BubblePoint& d = std::get<BubblePoint>(dew);
    EXPECT_NEAR(d.x, p.x, 1e-9);
    EXPECT_NEAR(*d.temperature, *p.temperature, 1e-6);
  }
}

// The curve the views step on follows the model's own y(x) to 1e-9 between its
// knots, for a nearly ideal pair, a strongly non-ideal one with its azeotrope,
// and a measured table; where α stays linear, few knots do.
TEST(EquilibriumCurveTest, TheExactCurveFollowsTheModelTo1e9) {
  const auto table = MeasuredEquilibrium::Parse(kMeasuredForCurve, NumberConventions{});
  ASSERT_TRUE(std::holds_alternative<MeasuredEquilibrium>(table));
  const struct {
    const char* name;
    BinaryPair pair;
    std::size_t mostKnots;
  } cases[] = {
      {"benzene/toluene, ideal", kBenzeneToluene, 20000},
      {"ethanol/water, NRTL", kEthanolWaterPair, 100000},
      {"a measured table",
       {Antoine("64-17-5"), Antoine("7732-18-5"), std::get<MeasuredEquilibrium>(table)},
       100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto exact = ComputeExactCurve(c.pair, kAtmosphere);
    ASSERT_TRUE(std::holds_alternative<ExactCurve>(exact));
    const ExactCurve& curve = std::get<ExactCurve>(exact);
    EXPECT_LE(curve.worstMiddleError, kExactCurveTolerance);
    EXPECT_LE(curve.knots.size(), c.mostKnots);
    EXPECT_EQ(curve.knots.front().x, 0);
    EXPECT_EQ(curve.knots.back().x, 1);
    auto made = Equilibrium::Make(curve.knots);
    ASSERT_TRUE(std::holds_alternative<Equilibrium>(made));
    const Equilibrium& e = std::get<Equilibrium>(made);
    double worst = 0;
    for (int i = 0; i <= 4000; ++i) {
      // Points that are no knot's: off the binary grid the curve was refined on.
      const double x = std::clamp((i + 0.37) / 4000.37, 0.0, 1.0);
      worst = std::max(worst, std::fabs(e.Vapour(x) - Bubble(c.pair, kAtmosphere, x).y));
    }
    EXPECT_LE(worst, 1e-9);
  }
}

// A measured table: ethanol/water at 101.325 kPa, rounded to look pasted.
constexpr std::string_view kMeasured =
    "x\ty\tT\n"
    "0.019\t0.170\t368.7\n"
    "0.0721\t0.3891\t362.7\n"
    "0.2337\t0.5445\t355.4\n"
    "0.5079\t0.6564\t352.6\n"
    "0.7472\t0.7815\t351.6\n"
    "0.8943\t0.8943\t351.3\n";

TEST(MeasuredEquilibriumTest, InterpolatesMonotonicallyAndExactlyAtTheNodes) {
  const auto parsed = MeasuredEquilibrium::Parse(kMeasured, ".");
  ASSERT_TRUE(std::holds_alternative<MeasuredEquilibrium>(parsed));
  const auto& m = std::get<MeasuredEquilibrium>(parsed);
  EXPECT_EQ(m.Vapour(0.0721), 0.3891);
  EXPECT_EQ(m.Vapour(0.5079), 0.6564);
  EXPECT_EQ(m.Vapour(0), 0);  // the implied ends
  EXPECT_EQ(m.Vapour(1), 1);
  EXPECT_EQ(*m.Temperature(0.2337), 355.4);
  EXPECT_FALSE(m.Temperature(0.95));  // beyond the rows with T
  double previous = 0;
  for (int i = 0; i <= 1000; ++i) {
    const double x = i / 1000.0;
    const double y = m.Vapour(x);
    EXPECT_GE(y, previous) << x;  // monotone, so no overshoot between nodes
    previous = y;
    if (const auto t = m.Temperature(x)) {
      EXPECT_GE(*t, 351.3 - 1e-12);
    }
  }
  // Through the pair: α from the interpolated y, T from the table.
  const BinaryPair pair{Antoine("64-17-5"), Antoine("7732-18-5"), m};
  const BubblePoint p = Bubble(pair, kAtmosphere, 0.5079);
  EXPECT_NEAR(p.alpha, (0.6564 / 0.5079) / (0.3436 / 0.4921), 1e-12);
  EXPECT_EQ(p.temperature, 352.6);
  const auto azeotropes = std::get<std::vector<Azeotrope>>(FindAzeotropes(pair, kAtmosphere));
  ASSERT_FALSE(azeotropes.empty());
  EXPECT_NEAR(azeotropes[0].x, 0.8943, 1e-6);
}

TEST(MeasuredEquilibriumTest, ReadsSeparatorsAndTheLocaleNotation) {
  const std::string_view texts[] = {"0.1 0.3\n0.5  0.7\r\n0.9 0.95\n\n",
                                    "0,1;0,3\n0,5;0,7\n0,9;0,95\n",
                                    "x y\n0.1\t0.3\n0.5\t0.7\n0.9\t0.95\t\n"};
  const NumberConventions conventions[] = {".", ",", "."};
  for (int i = 0; i < 3; ++i) {
    const auto parsed = MeasuredEquilibrium::Parse(texts[i], conventions[i]);
    ASSERT_TRUE(std::holds_alternative<MeasuredEquilibrium>(parsed)) << texts[i];
    EXPECT_EQ(std::get<MeasuredEquilibrium>(parsed).Vapour(0.5), 0.7);
    EXPECT_FALSE(std::get<MeasuredEquilibrium>(parsed).HasTemperature());
  }
}

TEST(MeasuredEquilibriumTest, ErrorsNameTheRowAndColumn) {
  const struct {
    const char* text;
    TableErrorKind kind;
    int row;
    int column;
  } cases[] = {
      {"0.1\t0.3\n0.5\t0.7\n", TableErrorKind::TooFewRows, 0, 0},
      {"x\ty\n", TableErrorKind::TooFewRows, 0, 0},
      {"0.1\t0.3\n0.5\t0.7\n0.4\t0.8\n", TableErrorKind::XNotIncreasing, 3, 1},
      {"0.1\t0.3\n0.5\t0.7\n0.5\t0.8\n", TableErrorKind::XNotIncreasing, 3, 1},
      {"0.1\t0.3\n0.5\t1.7\n0.9\t0.95\n", TableErrorKind::OutsideUnitRange, 2, 2},
      {"-0.1\t0.3\n0.5\t0.7\n0.9\t0.95\n", TableErrorKind::OutsideUnitRange, 1, 1},
      {"0.1\t0.3\n0.5\n0.9\t0.95\n", TableErrorKind::MissingColumn, 2, 2},
      {"0.1\t0.3\t370\n0.5\t0.7\n0.9\t0.95\t355\n", TableErrorKind::MissingColumn, 2, 3},
      {"0.1\t0.3\n0.5\t\t\n0.9\t0.95\n", TableErrorKind::MissingColumn, 2, 2},
      {"x\ty\n0.1\t0.3\n0.5\tabc\n0.9\t0.95\n", TableErrorKind::NotANumber, 3, 2},
      {"0.1\t0.3\n0.5\t0,7\n0.9\t0.95\n", TableErrorKind::NotANumber, 2, 2},
      {"0.1\t0.3\t1\t2\n0.5\t0.7\n0.9\t0.95\n", TableErrorKind::ExtraColumn, 1, 4},
      {"0.1\t0.3\n0.5\t0.7\t360\n0.9\t0.95\n", TableErrorKind::ExtraColumn, 2, 3},
      {"0.1\t0.3\t370\n0.5\t0.7\t0\n0.9\t0.95\t355\n", TableErrorKind::TemperatureNotPositive, 2,
       3},
      // T so large that no slope between two rows is finite.
      {"0.1\t0.3\t1e308\n0.5\t0.7\t1\n0.9\t0.95\t1\n", TableErrorKind::TemperatureNotPositive, 2,
       3},
      // y below x between rows above it: no single azeotrope explains the row.
      {"0.1\t0.3\n0.5\t0.4\n0.9\t0.95\n", TableErrorKind::VapourBelowLiquid, 2, 2},
      {"0.1\t0.05\n0.3\t0.4\n0.6\t0.5\n0.9\t0.95\n", TableErrorKind::VapourBelowLiquid, 3, 2},
      // y nowhere above x.
      {"x\ty\n0.1\t0.05\n0.5\t0.4\n0.9\t0.85\n", TableErrorKind::VapourBelowLiquid, 2, 2},
      {"0.1\t0.1\n0.5\t0.5\n0.9\t0.9\n", TableErrorKind::VapourBelowLiquid, 1, 2},
  };
  for (const auto& c : cases) {
    const auto parsed = MeasuredEquilibrium::Parse(c.text, ".");
    ASSERT_TRUE(std::holds_alternative<TableError>(parsed)) << c.text;
    const TableError& e = std::get<TableError>(parsed);
    EXPECT_EQ(e.kind, c.kind) << c.text;
    EXPECT_EQ(e.row, c.row) << c.text;
    EXPECT_EQ(e.column, c.column) << c.text;
  }
}

// Tables whose ends the three-point estimate of PCHIP would make flat: where the
// data flatten towards x = 1 (a flat end would make α(1) = 1/0) and where they
// steepen away from x = 0.
TEST(MeasuredEquilibriumTest, EndsKeepTheCurveMonotoneAndTheVolatilityFinite) {
  const struct {
    const char* name;
    std::string_view text;
  } tables[] = {
      {"flattening towards x = 1", "x\ty\n0.1\t0.69\n0.2\t0.833\n0.6\t0.968\n"},
      {"steepening away from x = 0", "0.3\t0.31\n0.4\t0.7\n0.6\t0.9\n"},
      {"ethanol–water", kMeasured},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    const auto parsed = MeasuredEquilibrium::Parse(t.text, ".");
    ASSERT_TRUE(std::holds_alternative<MeasuredEquilibrium>(parsed));
    const auto& m = std::get<MeasuredEquilibrium>(parsed);
    EXPECT_GT(m.SlopeAtZero(), 0);
    EXPECT_GT(m.SlopeAtOne(), 0);
    EXPECT_TRUE(std::isfinite(m.SlopeAtZero()) && std::isfinite(m.SlopeAtOne()));
    double previous = 0;
    for (int i = 0; i <= 10000; ++i) {
      const double y = m.Vapour(i / 10000.0);
      ASSERT_GE(y, previous) << "x = " << i / 10000.0;
      previous = y;
    }
    EXPECT_EQ(previous, 1);

    const BinaryPair pair{Antoine("64-17-5"), Antoine("7732-18-5"), m};
    EXPECT_EQ(Bubble(pair, kAtmosphere, 0).alpha, m.SlopeAtZero());
    EXPECT_EQ(Bubble(pair, kAtmosphere, 1).alpha, 1 / m.SlopeAtOne());
    const auto v = ComputeColumnVolatilities(pair, ColumnPressures::Uniform(kAtmosphere),
                                             {.xd = 0.9, .xf = 0.4, .xw = 0.05});
    ASSERT_TRUE(std::holds_alternative<ColumnVolatilities>(v));
    EXPECT_TRUE(std::isfinite(std::get<ColumnVolatilities>(v).AlphaD()));
    EXPECT_TRUE(std::holds_alternative<std::vector<BubblePoint>>(
        SampleEquilibriumCurve(pair, kAtmosphere, 64)));
  }
}

// A table crossing y = x once is an azeotropic pair's; its azeotrope is where
// the table's own curve crosses, found once whatever the column's pressures.
TEST(MeasuredEquilibriumTest, AnAzeotropeIsTheTablesOwnCrossing) {
  const struct {
    const char* name;
    std::string_view text;
    std::optional<double> low, high;  // the rows the crossing lies between
  } tables[] = {
      {"y − x from + to −", "0.2\t0.4\n0.5\t0.6\n0.8\t0.75\n", 0.5, 0.8},
      {"y − x from − to +", "0.1\t0.05\n0.4\t0.38\n0.7\t0.8\n", 0.4, 0.7},
      {"a row on y = x", kMeasured, 0.8943, 0.8943},
      {"above y = x throughout", "0.1\t0.3\n0.5\t0.7\n0.9\t0.95\n", std::nullopt, std::nullopt},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    const auto parsed = MeasuredEquilibrium::Parse(t.text, ".");
    ASSERT_TRUE(std::holds_alternative<MeasuredEquilibrium>(parsed));
    const auto& m = std::get<MeasuredEquilibrium>(parsed);
    ASSERT_EQ(m.Azeotropes().size(), t.low ? 1U : 0U);
    const BinaryPair pair{Antoine("64-17-5"), Antoine("7732-18-5"), m};
    const auto v =
        ComputeColumnVolatilities(pair, {.top = kAtmosphere, .bottom = 1.2 * kAtmosphere},
                                  {.xd = 0.95, .xf = 0.3, .xw = 0.02});
    ASSERT_TRUE(std::holds_alternative<ColumnVolatilities>(v));
    const std::vector<Azeotrope>& found = std::get<ColumnVolatilities>(v).azeotropes;
    ASSERT_EQ(found.size(), m.Azeotropes().size());
    if (!t.low) continue;
    const double x = m.Azeotropes().front();
    EXPECT_GE(x, *t.low);
    EXPECT_LE(x, *t.high);
    EXPECT_NEAR(m.Vapour(x), x, 1e-15);
    EXPECT_EQ(found.front().x, x);
    EXPECT_EQ(found.front().temperature, m.Temperature(x));
    EXPECT_EQ(found.front().temperature.has_value(), m.HasTemperature());
  }
}

TEST(MonotoneCurveTest, MakeRefusesPointsThatMakeNoCurve) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  using Kind = CurveError::Kind;
  const struct {
    std::vector<double> x, y;
    Kind kind;
    std::size_t index;
  } cases[] = {
      {{}, {}, Kind::TooFewPoints, 0},
      {{0.5}, {0.5}, Kind::TooFewPoints, 1},
      {{0, 1}, {0}, Kind::SizesDiffer, 1},
      {{0, kNaN}, {0, 1}, Kind::NotFinite, 1},
      {{0, 1}, {0, kInf}, Kind::NotFinite, 1},
      {{0, 0.5, 0.5}, {0, 1, 1}, Kind::XNotRising, 2},
      {{0, 0.5, 0.4}, {0, 1, 1}, Kind::XNotRising, 2},
      {{0, 1e-320}, {0, 1}, Kind::SlopeNotFinite, 1},
  };
  for (const auto& c : cases) {
    const auto made = MonotoneCurve::Make(c.x, c.y);
    ASSERT_TRUE(std::holds_alternative<CurveError>(made)) << c.x.size();
    EXPECT_EQ(std::get<CurveError>(made).kind, c.kind) << c.x.size();
    EXPECT_EQ(std::get<CurveError>(made).index, c.index) << c.x.size();
  }
}

// Every reading of a curve is defined for any double: beyond the ends it holds
// the end's value, NaN reads as the low end; nothing is read out of bounds (the
// sanitized build, scripts/sanitize, runs this too).
TEST(MonotoneCurveTest, ReadsAnyArgument) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const auto made = MonotoneCurve::Make({0.1, 0.4, 0.7}, {360, 355, 352});
  ASSERT_TRUE(std::holds_alternative<MonotoneCurve>(made));
  const MonotoneCurve& curve = std::get<MonotoneCurve>(made);
  const auto parsed = MeasuredEquilibrium::Parse(kMeasured, ".");
  ASSERT_TRUE(std::holds_alternative<MeasuredEquilibrium>(parsed));
  const auto& m = std::get<MeasuredEquilibrium>(parsed);
  const struct {
    double x;
    double curve, vapour;
  } cases[] = {
      {kNaN, 360, 0}, {-kInf, 360, 0}, {-1, 360, 0}, {2, 352, 1}, {kInf, 352, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(curve(c.x), c.curve) << c.x;
    EXPECT_EQ(m.Vapour(c.x), c.vapour) << c.x;
    EXPECT_FALSE(m.Temperature(c.x)) << c.x;
  }
}

TEST(PairInputsTest, ReadsTheFieldsAndNamesTheWrongOne) {
  PairTexts good{.lightCas = "64-17-5",
                 .heavyCas = " 7732-18-5",
                 .topPressure = "101,325",
                 .bottomPressure = "",
                 .liquid = LiquidChoice::Nrtl,
                 .a12 = "-0,8009",
                 .a21 = "3,4578",
                 .b12 = "246,18",
                 .b21 = "-586,0809",
                 .alpha = "0,3",
                 .table = ""};
  const auto read = ReadPairInputs(good, ",");
  ASSERT_TRUE(std::holds_alternative<PairSetup>(read));
  const PairSetup& setup = std::get<PairSetup>(read);
  EXPECT_DOUBLE_EQ(setup.pressures.top, 101325);
  EXPECT_EQ(setup.pressures.bottom, setup.pressures.top);
  EXPECT_EQ(std::get<NrtlParameters>(setup.pair.liquid).b21, -586.0809);

  const struct {
    PairTexts texts;
    PairField field;
    PairInputErrorKind kind;
  } cases[] = {
      {[&] {
         auto t = good;
         t.lightCas = "0-00-0";
         return t;
       }(),
       PairField::LightCompound, PairInputErrorKind::UnknownCompound},
      {[&] {
         auto t = good;
         t.heavyCas = "";
         return t;
       }(),
       PairField::HeavyCompound, PairInputErrorKind::UnknownCompound},
      {[&] {
         auto t = good;
         t.topPressure = "abc";
         return t;
       }(),
       PairField::TopPressure, PairInputErrorKind::NotANumber},
      {[&] {
         auto t = good;
         t.topPressure = "0";
         return t;
       }(),
       PairField::TopPressure, PairInputErrorKind::NotPositive},
      {[&] {
         auto t = good;
         t.bottomPressure = "-5";
         return t;
       }(),
       PairField::BottomPressure, PairInputErrorKind::NotPositive},
      {[&] {
         auto t = good;
         t.b12 = "1.5";
         return t;
       }(),
       PairField::NrtlB12, PairInputErrorKind::NotANumber},
      {[&] {
         auto t = good;
         t.alpha = "0";
         return t;
       }(),
       PairField::NrtlAlpha, PairInputErrorKind::NotPositive},
      {[&] {
         auto t = good;
         t.liquid = LiquidChoice::Measured;
         t.table = "0,1 0,2";
         return t;
       }(),
       PairField::Table, PairInputErrorKind::Table},
  };
  for (const auto& c : cases) {
    const auto r = ReadPairInputs(c.texts, ",");
    ASSERT_TRUE(std::holds_alternative<PairInputError>(r));
    EXPECT_EQ(std::get<PairInputError>(r).field, c.field);
    EXPECT_EQ(std::get<PairInputError>(r).kind, c.kind);
  }
}

}  // namespace
}  // namespace stagecalc
