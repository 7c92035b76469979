// SPDX-License-Identifier: Apache-2.0
#include "calc/nrtl_databank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "calc/bubble_point.h"
#include "calc/compounds.h"
#include "calc/pair_volatilities.h"

namespace stagecalc {
namespace {

constexpr double kAtmosphere = 101325;
constexpr std::string_view kEthanol = "64-17-5";
constexpr std::string_view kWater = "7732-18-5";
constexpr std::string_view kButanone = "78-93-3";
constexpr std::string_view kMethanol = "67-56-1";

TEST(NrtlDatabankTest, GivesTheRowOrientedToTheLightCompound) {
  // The file's row: 64-17-5 7732-18-5 -57.9601 1241.7396 .2937 Ethanol/Water.
  const auto entry = FindNrtlParameters(kEthanol, kWater);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->parameters.a12, 0);
  EXPECT_EQ(entry->parameters.a21, 0);
  EXPECT_DOUBLE_EQ(entry->parameters.b12, -57.9601 / 1.98721);
  EXPECT_DOUBLE_EQ(entry->parameters.b21, 1241.7396 / 1.98721);
  EXPECT_EQ(entry->parameters.alpha, 0.2937);
  EXPECT_EQ(entry->source, "DECHEMA, Ethanol/Water");

  // 2-butanone/water is in the file twice; the first row, water listed first
  // (7732-18-5 78-93-3 653.9718 1883.6007 .3607), is the one kept: asked with
  // 2-butanone as the light compound, its parameters come swapped.
  const auto butanone = FindNrtlParameters(kButanone, kWater);
  ASSERT_TRUE(butanone);
  EXPECT_DOUBLE_EQ(butanone->parameters.b12, 1883.6007 / 1.98721);
  EXPECT_DOUBLE_EQ(butanone->parameters.b21, 653.9718 / 1.98721);
  EXPECT_EQ(butanone->parameters.alpha, 0.3607);
  EXPECT_EQ(butanone->source, "DECHEMA, Water/2-Butanone p277 1/1a");
}

TEST(NrtlDatabankTest, BothOrdersDescribeTheSameLiquid) {
  for (const auto& [a, b] :
       {std::pair{kEthanol, kWater}, std::pair{kButanone, kWater}, std::pair{kMethanol, kWater}}) {
    SCOPED_TRACE(std::string(a) + " / " + std::string(b));
    const auto forward = FindNrtlParameters(a, b);
    const auto backward = FindNrtlParameters(b, a);
    ASSERT_TRUE(forward);
    ASSERT_TRUE(backward);
    EXPECT_EQ(forward->parameters.b12, backward->parameters.b21);
    EXPECT_EQ(forward->parameters.b21, backward->parameters.b12);
    EXPECT_EQ(forward->parameters.alpha, backward->parameters.alpha);
    EXPECT_EQ(forward->source, backward->source);
    // The liquid x of a, seen from b: the same γ's, mirrored.
    for (const double x : {0.05, 0.3, 0.5, 0.8, 0.97}) {
      for (const double kelvin : {320.0, 350.0, 373.15}) {
        const ActivityCoefficients f = NrtlActivity(forward->parameters, x, kelvin);
        const ActivityCoefficients r = NrtlActivity(backward->parameters, 1 - x, kelvin);
        EXPECT_NEAR(f.gamma1, r.gamma2, 1e-12 * f.gamma1) << "x = " << x << ", T = " << kelvin;
        EXPECT_NEAR(f.gamma2, r.gamma1, 1e-12 * f.gamma2) << "x = " << x << ", T = " << kelvin;
      }
    }
  }
}

TEST(NrtlDatabankTest, NothingForAPairItLacks) {
  EXPECT_FALSE(FindNrtlParameters("71-43-2", kWater));   // benzene/water: not in the file
  EXPECT_FALSE(FindNrtlParameters(kEthanol, kEthanol));  // one compound twice
  EXPECT_FALSE(FindNrtlParameters(kWater, kWater));
  EXPECT_FALSE(FindNrtlParameters(kMethanol, "68-12-2"));  // the row with α = 9.1633: left out
  EXPECT_FALSE(FindNrtlParameters("0-00-0", kWater));      // no such compound
  EXPECT_FALSE(FindNrtlParameters("", ""));
  EXPECT_FALSE(FindNrtlParameters("64-17", "7732-18-5"));  // a prefix is no match
}

TEST(NrtlDatabankTest, EthanolWaterHasThePublishedAzeotrope) {
  // Published: about 0.894 mole fraction ethanol at 351.3 K, 101.325 kPa. The
  // databank's row with the table's Antoine constants puts it at x = 0.882333,
  // 351.1945 K (independent Python solution: bisection on T, then on y − x):
  // 0.012 leaner and 0.1 K cooler, partly because the Antoine equation boils
  // pure ethanol at 351.41 K, not the CRC's 351.44 K.
  const auto entry = FindNrtlParameters(kEthanol, kWater);
  ASSERT_TRUE(entry);
  const BinaryPair pair{CompoundByCas(kEthanol)->antoine, CompoundByCas(kWater)->antoine,
                        entry->parameters};
  const auto found = FindAzeotropes(pair, kAtmosphere);
  ASSERT_TRUE(std::holds_alternative<std::vector<Azeotrope>>(found));
  const auto& azeotropes = std::get<std::vector<Azeotrope>>(found);
  ASSERT_EQ(azeotropes.size(), 1u);
  ASSERT_TRUE(azeotropes[0].temperature);
  const double x = azeotropes[0].x;
  const double kelvin = *azeotropes[0].temperature;
  std::printf("ethanol/water, %s: azeotrope at x = %.6f, T = %.4f K (101.325 kPa)\n",
              std::string(entry->source).c_str(), x, kelvin);
  EXPECT_NEAR(x, 0.8823328597836431, 1e-9);
  EXPECT_NEAR(kelvin, 351.1944600770363, 1e-6);
  EXPECT_GE(x, 0.88);
  EXPECT_LE(x, 0.90);
  EXPECT_NEAR(kelvin, 351.3, 0.15);

  // With water as component 1 the same azeotrope, at 1 − x.
  const auto reversed = FindNrtlParameters(kWater, kEthanol);
  ASSERT_TRUE(reversed);
  const BinaryPair swapped{pair.heavy, pair.light, reversed->parameters};
  const auto mirrored = std::get<std::vector<Azeotrope>>(FindAzeotropes(swapped, kAtmosphere));
  ASSERT_EQ(mirrored.size(), 1u);
  EXPECT_NEAR(mirrored[0].x, 1 - x, 1e-9);
  ASSERT_TRUE(mirrored[0].temperature);
  EXPECT_NEAR(*mirrored[0].temperature, kelvin, 1e-6);
}

TEST(NrtlTableTest, EveryRowIsAPairOfCompoundsInTheCompoundTable) {
  std::set<std::pair<std::string_view, std::string_view>> pairs;
  for (const NrtlTableRow& row : NrtlTable()) {
    SCOPED_TRACE(std::string(row.source));
    EXPECT_NE(CompoundByCas(row.cas1), nullptr) << row.cas1;
    EXPECT_NE(CompoundByCas(row.cas2), nullptr) << row.cas2;
    EXPECT_NE(row.cas1, row.cas2);
    EXPECT_GT(row.alpha, 0);
    EXPECT_LE(row.alpha, 1);
    EXPECT_TRUE(row.source.starts_with("DECHEMA"));
    // Each pair once, in either order.
    EXPECT_TRUE(pairs.insert(std::minmax(row.cas1, row.cas2)).second);
  }
  EXPECT_GT(NrtlTable().size(), 100u);
}

}  // namespace
}  // namespace stagecalc
