// SPDX-License-Identifier: Apache-2.0
#include "calc/compounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "calc/vapour_pressure.h"

namespace stagecalc {
namespace {

TEST(CompoundTableTest, EveryRowMeetsItsNormalBoilingPointWithinThreePercent) {
  int checked = 0;
  for (const Compound& c : CompoundTable()) {
    SCOPED_TRACE(std::string(c.name) + " " + std::string(c.cas));
    if (!c.normalBoilingPoint) continue;
    const auto p = AntoineVapourPressure(c.antoine, *c.normalBoilingPoint);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->pascals / 101325.0, 1.0, 0.03);
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

TEST(CompoundTableTest, RowsAreCleanAndUnique) {
  std::set<std::string_view> cas;
  for (const Compound& c : CompoundTable()) {
    SCOPED_TRACE(std::string(c.cas));
    EXPECT_TRUE(cas.insert(c.cas).second);
    ASSERT_FALSE(c.name.empty());
    EXPECT_NE(c.name.front(), ' ');
    EXPECT_NE(c.name.back(), ' ');
    // English names are plain ASCII once cleaned; "- " from broken hyphenation is gone.
    EXPECT_TRUE(std::ranges::all_of(c.name, [](char ch) { return ch > 0; })) << c.name;
    EXPECT_EQ(c.name.find("- "), std::string_view::npos) << c.name;
    EXPECT_LT(c.antoine.tMin, c.antoine.tMax);
    ASSERT_FALSE(c.keys.empty());
    EXPECT_EQ(c.keys.front().kind, NameKind::Primary);
  }
  EXPECT_GT(cas.size(), 300u);
  // The rows whose constants miss the boiling point badly are left out.
  EXPECT_EQ(CompoundByCas("2207-04-7"), nullptr);  // t-1,4-dimethylcyclohexane, 35 kPa
  EXPECT_EQ(CompoundByCas("7783-54-2"), nullptr);  // nitrogen trifluoride, 1.4 kPa
  const Compound* biphenyl = CompoundByCas("92-52-4");
  ASSERT_NE(biphenyl, nullptr);
  EXPECT_EQ(biphenyl->name, "1,1'-biphenyl");  // published with a Cyrillic letter for the prime
}

TEST(VapourPressureTest, AntoineAndItsInverseAgreeAndFlagExtrapolation) {
  const Compound* benzene = CompoundByCas("71-43-2");
  ASSERT_NE(benzene, nullptr);
  // The data's own check value: benzene at 353.2 K gives about 101.4 kPa.
  const auto p = AntoineVapourPressure(benzene->antoine, 353.2);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->pascals, 101.4e3, 0.1e3);
  EXPECT_FALSE(p->extrapolated);
  const auto t = AntoineSaturationTemperature(benzene->antoine, p->pascals);
  ASSERT_TRUE(t);
  EXPECT_NEAR(*t, 353.2, 1e-9);

  const auto hot = AntoineVapourPressure(benzene->antoine, benzene->antoine.tMax + 50);
  ASSERT_TRUE(hot);
  EXPECT_TRUE(hot->extrapolated);
  EXPECT_GT(hot->pascals, p->pascals);

  // At and below the equation's pole T = −c the pressure is its limit from above, 0,
  // not the huge value the formula gives past the pole; just above it, tiny.
  for (double kelvin : {-benzene->antoine.c, 10.0}) {
    const auto cold = AntoineVapourPressure(benzene->antoine, kelvin);
    ASSERT_TRUE(cold) << kelvin;
    EXPECT_EQ(cold->pascals, 0) << kelvin;
    EXPECT_TRUE(cold->extrapolated);
  }
  const auto nearPole = AntoineVapourPressure(benzene->antoine, -benzene->antoine.c + 20);
  ASSERT_TRUE(nearPole);
  EXPECT_GT(nearPole->pascals, 0);
  EXPECT_LT(nearPole->pascals, 1e-40);
  // No value for absurd inputs.
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double kelvin : {0.0, -5.0, kNan, kInf}) {
    EXPECT_FALSE(AntoineVapourPressure(benzene->antoine, kelvin)) << kelvin;
  }
  // Pressures at or beyond 10^a Pa have no temperature.
  for (double pascals : {std::pow(10.0, benzene->antoine.a), 0.0, -1.0, kNan}) {
    EXPECT_FALSE(AntoineSaturationTemperature(benzene->antoine, pascals)) << pascals;
  }
}

struct SearchCase {
  const char* query;
  const char* firstCas;
};

class CompoundSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(CompoundSearchTest, FindsTheExpectedCompoundFirst) {
  const auto found = FindCompounds(GetParam().query, 10);
  ASSERT_FALSE(found.empty()) << GetParam().query;
  EXPECT_EQ(found.front()->cas, GetParam().firstCas) << found.front()->name;
}

INSTANTIATE_TEST_SUITE_P(
    Queries, CompoundSearchTest,
    ::testing::Values(SearchCase{"苯", "71-43-2"}, SearchCase{"甲苯", "108-88-3"},
                      SearchCase{"benzene", "71-43-2"}, SearchCase{"BENZ", "71-43-2"},
                      SearchCase{"C6H6", "71-43-2"}, SearchCase{"71-43-2", "71-43-2"},
                      SearchCase{"  water ", "7732-18-5"}, SearchCase{"水", "7732-18-5"},
                      SearchCase{"三氯甲烷", "67-66-3"}, SearchCase{"丁酮", "78-93-3"},
                      SearchCase{"benzol", "71-43-2"},  // a synonym
                      SearchCase{"p-xyl", "106-42-3"},  // as the user types
                      SearchCase{"ethanol", "64-17-5"}),
    // Named by the expected CAS number and the case's place, which ctest can show.
    [](const ::testing::TestParamInfo<SearchCase>& info) {
      std::string name = "cas_";
      for (const char c : std::string_view(info.param.firstCas)) name.push_back(c == '-' ? '_' : c);
      return name + "_" + std::to_string(info.index);
    });

TEST(CompoundSearchOrderTest, RanksExactThenPrefixThenWordThenSubstring) {
  // "methanol": exact; "methanol..." names would follow; a name containing it last.
  const auto found = FindCompounds("methanol", 50);
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(found[0]->cas, "67-56-1");
  // "苯": benzene, then names beginning with 苯 (phenol, aniline), then 甲苯 and the like.
  const auto benzeneFamily = FindCompounds("苯", 50);
  ASSERT_GE(benzeneFamily.size(), 4u);
  const auto position = [&](std::string_view cas) {
    return std::ranges::find(benzeneFamily, cas, &Compound::cas) - benzeneFamily.begin();
  };
  EXPECT_LT(position("108-95-2"), position("108-88-3"));  // 苯酚 before 甲苯
  EXPECT_LT(position("62-53-3"), position("108-88-3"));   // 苯胺 before 甲苯
  // A word of a name before a mere substring: "butanol" is a word of 1-butanol's
  // synonyms, inside "methylbutanol"-like names only as a substring.
  const auto butanol = FindCompounds("butanol", 50);
  ASSERT_FALSE(butanol.empty());
  EXPECT_EQ(butanol.front()->cas, "71-36-3");
}

TEST(CompoundSearchOrderTest, LimitsAndEmptyQueries) {
  EXPECT_TRUE(FindCompounds("", 10).empty());
  EXPECT_TRUE(FindCompounds("   ", 10).empty());
  EXPECT_TRUE(FindCompounds("benzene", 0).empty());
  EXPECT_TRUE(FindCompounds("no such compound", 10).empty());
  EXPECT_EQ(FindCompounds("e", 5).size(), 5u);
  // Case-insensitive: the same list for any case.
  const auto lower = FindCompounds("chloro", 20);
  const auto upper = FindCompounds("CHLORO", 20);
  EXPECT_EQ(lower, upper);
}

}  // namespace
}  // namespace stagecalc
