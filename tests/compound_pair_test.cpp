// SPDX-License-Identifier: Apache-2.0
#include "presentation/compound_pair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace stagecalc {
namespace {

// Decimal point as separator, with no grouping set here.
const NumberConventions kDot(".");
// de_DE: a comma, and "." grouping digits.
const NumberConventions kComma = [] {
  // Because "." groups digits under kComma, a table cell like "0.7" is refused rather than read as
  // seven tenths (see the last case of BadInputNamesItsField).
  NumberConventions c(",");
  c.groupSeparator = ".";
  return c;
}();
// The worked example's compositions.
const ColumnCompositions kWorked{.xd = 0.975, .xf = 0.44, .xw = 0.0235};

// Sets only the two names. Every other field keeps PairForm's default, which these tests rely on:
// the copied table below shows a pressure of 101.325 kPa, and the ethanol/water case treats the
// untouched model as the ideal liquid.
PairForm Ideal(std::string light, std::string heavy) {
  PairForm form;
  form.light = std::move(light);
  form.heavy = std::move(heavy);
  return form;
}

// Ethanol (1) / water (2), NRTL with a simulator databank's set (a12 −0.8009,
// a21 3.4578, b12 246.18 K, b21 −586.0809 K, α 0.3), whose azeotrope at
// 101.325 kPa lies near the published x = 0.894, 351.3 K.
PairForm EthanolWater() {
  // The heavy compound is given by its Chinese name, so lookup by that name is part of every NRTL
  // case built from this form.
  PairForm form = Ideal("ethanol", "水");
  form.liquid = LiquidChoice::Nrtl;
  form.a12 = "-0.8009";
  form.a21 = "3.4578";
  form.b12 = "246.18";
  form.b21 = "-586.0809";
  form.alpha = "0.3";
  return form;
}

// Collects the findings' kinds in order, so a test can look for one kind without building the
// texts.
std::vector<PairFindingKind> Kinds(const PairView& view) {
  std::vector<PairFindingKind> kinds;
  for (const PairFinding& f : view.volatilities.findings) kinds.push_back(f.kind);
  return kinds;
}

TEST(CompoundPairTest, CompoundsByAnyOfTheirNames) {
  const struct {
    const char* typed;
    const char* cas;  // nullptr: none
  } cases[] = {{"苯", "71-43-2"},         {"甲苯", "108-88-3"}, {"Benzene", "71-43-2"},
               {" toluene ", "108-88-3"}, {"C6H6", "71-43-2"},  {"71-43-2", "71-43-2"},
               {"benz", nullptr},         {"", nullptr},        {"xyzzy", nullptr}};
  // Names match in Chinese or English, with surrounding spaces trimmed, and also by formula or CAS
  // number. A prefix such as "benz", an empty string, or an unknown word gives nullptr.
  for (const auto& c : cases) {
    const Compound* found = CompoundNamed(c.typed);
    if (c.cas == nullptr) {
      EXPECT_EQ(found, nullptr) << c.typed;
    } else {
      ASSERT_NE(found, nullptr) << c.typed;
      EXPECT_EQ(found->cas, c.cas) << c.typed;
    }
  }
  // The label puts the Chinese name first and the English one in brackets.
  EXPECT_EQ(CompoundLabel(*CompoundNamed("benzene")), "苯 (benzene)");
}

// Benzene/toluene at 1 atm: the textbook pair, α about 2.4 along the column,
// the condenser near benzene's boiling point and the reboiler near toluene's.
TEST(CompoundPairTest, BenzeneTolueneGivesTheColumnsVolatilities) {
  const PairResult result = ComputePair(Ideal("苯", "甲苯"), kWorked, kDot);
  ASSERT_TRUE(std::holds_alternative<PairView>(result)) << std::get<PairFailure>(result).message;
  const PairView& view = std::get<PairView>(result);
  const ColumnVolatilities& v = view.volatilities;
  // The volatility at all three compositions lies between 2.2 and 2.7.
  for (const double alpha : {v.AlphaD(), v.AlphaF(), v.AlphaW()}) {
    EXPECT_GT(alpha, 2.2);
    EXPECT_LT(alpha, 2.7);
  }
  // The temperatures are in kelvin, and each must fall within 1.5 K of the pure compound's boiling
  // point at 1 atm.
  EXPECT_NEAR(*v.distillate.temperature, 353.2, 1.5);
  EXPECT_NEAR(*v.bottoms.temperature, 383.8, 1.5);
  EXPECT_TRUE(v.azeotropes.empty());
  // The x–y curve has a fixed count of 65 points.
  EXPECT_EQ(view.curve.size(), 65U);

  // The copy: the named rows in their order, then the curve.
  std::istringstream copied(PairTable(view, Ideal("苯", "甲苯"), kDot));
  std::vector<std::string> names;
  // Reads names only up to the first empty line, which separates the named rows from the curve's
  // points.
  for (std::string line; std::getline(copied, line) && !line.empty();) {
    names.push_back(line.substr(0, line.find('\t')));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"light", "heavy", "pressure kPa", "model", "T at xd K",
                                             "T at xf K", "T at xw K", "alpha at xd", "alpha at xf",
                                             "alpha at xw", "azeotrope x", "azeotrope T K"}));
  const std::string table = PairTable(view, Ideal("苯", "甲苯"), kDot);
  EXPECT_NE(table.find("light\tbenzene\n"), std::string::npos);
  EXPECT_NE(table.find("pressure kPa\t101.325\n"), std::string::npos);
  // No azeotrope, so its row ends straight after the tab.
  EXPECT_NE(table.find("azeotrope x\t\n"), std::string::npos);  // absent: an empty cell
}

TEST(CompoundPairTest, EthanolWaterAzeotropeBlocksTheDistillate) {
  const ColumnCompositions design{.xd = 0.95, .xf = 0.3, .xw = 0.02};
  const PairResult result = ComputePair(EthanolWater(), design, kDot);
  ASSERT_TRUE(std::holds_alternative<PairView>(result)) << std::get<PairFailure>(result).message;
  const PairView& view = std::get<PairView>(result);
  // Exactly one azeotrope. Its x must fall within 0.01 of the published 0.894, and the message
  // below quotes the computed value, 0.898.
  ASSERT_EQ(view.volatilities.azeotropes.size(), 1U);
  const Azeotrope& a = view.volatilities.azeotropes.front();
  EXPECT_NEAR(a.x, 0.894, 0.01);
  EXPECT_NEAR(*a.temperature, 351.3, 0.3);
  std::string said;
  for (const PairFinding& f : view.volatilities.findings) {
    said += PairFindingText(f, view, design, kDot) + "\n";
  }
  // The text quotes the design's xd as typed, and the azeotrope rounded to three digits and 0.1 K.
  EXPECT_NE(said.find("xd = 0.95 lies beyond the azeotrope at x = 0.898, 351.3 K: no column at "
                      "this pressure reaches it"),
            std::string::npos)
      << said;
}

// Water (1) / 1-butanol (2), NRTL b12 1504.5615 K, b21 −313.4769 K, α 0.2: the
// liquid splits where it boils, and the one-liquid azeotrope lies inside the split.
TEST(CompoundPairTest, WaterButanolSaysWhereTheLiquidSplits) {
  PairForm form = Ideal("water", "1-butanol");
  form.liquid = LiquidChoice::Nrtl;
  // a12 and a21 are zero, so only the b terms, divided by temperature, shape this NRTL set.
  form.a12 = "0";
  form.a21 = "0";
  form.b12 = "1504.5615";
  form.b21 = "-313.4769";
  form.alpha = "0.2";
  const ColumnCompositions design{.xd = 0.98, .xf = 0.7, .xw = 0.02};
  const PairResult result = ComputePair(form, design, kDot);
  ASSERT_TRUE(std::holds_alternative<PairView>(result)) << std::get<PairFailure>(result).message;
  const PairView& view = std::get<PairView>(result);
  std::string said;
  for (const PairFinding& f : view.volatilities.findings) {
    said += PairFindingText(f, view, design, kDot) + "\n";
  }
  // Each finding is a Chinese line followed by its English line in brackets. The fragments must
  // appear in the joined text in any order.
  const std::string_view expected[] = {
      "液相在 x = 0.56 与 0.94 之间分为两相（367.1 K，三相温度；蒸气 y = 0.772）：本工具只处理"
      "单一液相。\n",
      "(The liquid splits in two between x = 0.56 and 0.94 at 367.1 K (the three-phase "
      "temperature; vapour y = 0.772): this tool handles one liquid phase.)",
      "xf = 0.7 落在 x = 0.56 与 0.94 之间的两液相区内（367.1 K）：",
      "(xf = 0.7 lies where the liquid splits in two (x = 0.56 to 0.94 at 367.1 K): this tool "
      "handles one liquid phase; a decanter is the usual answer.)"};
  for (const std::string_view text : expected) {
    EXPECT_NE(said.find(text), std::string::npos) << text << "\nin\n" << said;
  }
  // xd = 0.98 lies above the split's range of 0.56 to 0.94, so no finding places it in the split.
  // Only xf = 0.7 falls inside.
  EXPECT_EQ(said.find("xd = 0.98 lies where"), std::string::npos) << said;
  const std::string results = PairResultsText(view, design, kDot);
  EXPECT_NE(results.find("\n非均相共沸点 (heterogeneous azeotrope): y = 0.772, 三相温度 "
                         "(three-phase temperature) 367.1 K"),
            std::string::npos)
      << results;
  EXPECT_EQ(results.find("\n共沸点 (azeotrope)"), std::string::npos) << results;
}

// Each case must raise its kind of finding, though the pair still computes. Every finding the view
// holds must also have a text.
TEST(CompoundPairTest, ChecksOfThePair) {
  const struct {
    const char* name;
    PairForm form;
    PairFindingKind kind;
  } cases[] = {
      {"the same compound twice", Ideal("benzene", "苯"), PairFindingKind::SameCompound},
      {"light and heavy swapped", Ideal("toluene", "benzene"), PairFindingKind::LightIsHeavier},
      {"far below the constants' range",
       [] {
         PairForm f = Ideal("benzene", "toluene");
         // 0.01 kPa lies far below where the vapour-pressure constants hold.
         f.pressure = "0.01";
         return f;
       }(),
       PairFindingKind::OutsideAntoineRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PairResult result = ComputePair(c.form, kWorked, kDot);
    ASSERT_TRUE(std::holds_alternative<PairView>(result)) << std::get<PairFailure>(result).message;
    const PairView& view = std::get<PairView>(result);
    const std::vector<PairFindingKind> kinds = Kinds(view);
    EXPECT_NE(std::ranges::find(kinds, c.kind), kinds.end());
    for (const PairFinding& f : view.volatilities.findings) {
      EXPECT_FALSE(PairFindingText(f, view, kWorked, kDot).empty());
    }
  }
}

// A coarse check on lead bytes. Any character whose first byte is 0xE4–0xE9 or 0xEF counts,
// including some outside the ranges named in the comment below. α (lead byte 0xCE) and the en dash
// (0xE2) do not count, so the English line may use them.
bool HasChinese(std::string_view text) {
  // U+4E00–U+9FFF and the full-width punctuation are three UTF-8 bytes led by 0xE4–0xE9 or 0xEF.
  return std::ranges::any_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0xE4 && byte <= 0xE9) || byte == 0xEF;
  });
}

// A pressure at which no bubble point exists names the pressure as the cause,
// one language to a line.
TEST(CompoundPairTest, APressureWithoutABubblePointIsNamedInEachLanguage) {
  // One pressure too small and one too large; with either, no bubble point is found.
  for (const char* pressure : {"1e-300", "1e6"}) {
    SCOPED_TRACE(pressure);
    PairForm form = Ideal("benzene", "toluene");
    form.pressure = pressure;
    const PairResult result = ComputePair(form, kWorked, kDot);
    ASSERT_TRUE(std::holds_alternative<PairFailure>(result));
    const PairFailure& failure = std::get<PairFailure>(result);
    EXPECT_EQ(failure.field, PairField::TopPressure);
    const std::string& message = failure.message;
    // The English part starts at "\n(". From there on the message must hold no Chinese.
    const std::size_t english = message.find("\n(");
    ASSERT_NE(english, std::string::npos) << message;
    EXPECT_FALSE(HasChinese(message.substr(english))) << message;
    // The search starts at the English part, so the pressure must appear there, quoted as typed.
    EXPECT_NE(message.find(std::string("the pressure ") + pressure + " kPa", english),
              std::string::npos)
        << message;
  }
}

// A pair the databank holds: its parameters, as the window writes them, give
// the pair's azeotrope and name their source; the ideal model for water with an
// organic compound is said to be doubtful.
TEST(CompoundPairTest, DatabankParametersAndTheIdealModelsLimits) {
  // The light compound is given by its Chinese name. The databank still finds the pair, and
  // PairKey joins the light compound's CAS number and then the heavy one's, with a slash.
  PairForm form = Ideal("乙醇", "water");
  const std::optional<DatabankParameters> bank = DatabankParametersFor(form, kDot);
  ASSERT_TRUE(bank.has_value());
  EXPECT_NE(bank->source.find("Ethanol/Water"), std::string_view::npos);
  EXPECT_EQ(PairKey(form), "64-17-5/7732-18-5");
  // An unknown compound gives no parameters, not an error.
  EXPECT_FALSE(DatabankParametersFor(Ideal("ethanol", "xyzzy"), kDot).has_value());

  // With no model set, water with an organic compound raises IdealLiquidDoubtful.
  const PairResult ideal = ComputePair(form, kWorked, kDot);
  ASSERT_TRUE(std::holds_alternative<PairView>(ideal));
  const std::vector<PairFindingKind> idealKinds = Kinds(std::get<PairView>(ideal));
  EXPECT_NE(std::ranges::find(idealKinds, PairFindingKind::IdealLiquidDoubtful), idealKinds.end());

  form.liquid = LiquidChoice::Nrtl;
  // The bank's parameters are copied as text, the way the window writes them into the fields.
  // Because they match the bank, the view names the bank's source.
  form.a12 = bank->a12, form.a21 = bank->a21, form.b12 = bank->b12, form.b21 = bank->b21;
  form.alpha = bank->alpha;
  const PairResult nrtl = ComputePair(form, kWorked, kDot);
  ASSERT_TRUE(std::holds_alternative<PairView>(nrtl));
  const PairView& view = std::get<PairView>(nrtl);
  EXPECT_EQ(view.nrtlSource, bank->source);
  ASSERT_EQ(view.volatilities.azeotropes.size(), 1u);
  EXPECT_NEAR(view.volatilities.azeotropes.front().x, 0.8823, 1e-3);
  EXPECT_NEAR(*view.volatilities.azeotropes.front().temperature, 351.19, 0.01);
  EXPECT_NE(PairResultsText(view, kWorked, kDot).find("NRTL: DECHEMA"), std::string::npos);
  const std::vector<PairFindingKind> kinds = Kinds(view);
  // With the NRTL model in place, the doubt about the ideal model is no longer raised.
  EXPECT_EQ(std::ranges::find(kinds, PairFindingKind::IdealLiquidDoubtful), kinds.end());
  // Edited parameters are the user's own: no source is claimed for them.
  form.alpha = "0.31";
  EXPECT_TRUE(std::get<PairView>(ComputePair(form, kWorked, kDot)).nrtlSource.empty());
}

// A figure beyond the doubles is said as a bound, never as "inf".
TEST(CompoundPairTest, AnUnboundedSpreadOfVolatilitiesIsSaidAsABound) {
  // A real view supplies the context. The finding itself is built by hand, with an infinite value
  // no computation here produces.
  const PairResult result = ComputePair(Ideal("benzene", "toluene"), kWorked, kDot);
  ASSERT_TRUE(std::holds_alternative<PairView>(result));
  const PairFinding spread{.kind = PairFindingKind::VolatilitiesDiffer,
                           .value = std::numeric_limits<double>::infinity()};
  const std::string text = PairFindingText(spread, std::get<PairView>(result), kWorked, kDot);
  EXPECT_EQ(text.find("inf"), std::string::npos) << text;
  // The infinite spread is written as a bound, "> 1.8", in the view's notation.
  EXPECT_NE(text.find("> 1.8"), std::string::npos) << text;
}

// A measured table's findings speak of the table: no NRTL, and an azeotrope
// without a temperature where the table gives none.
TEST(CompoundPairTest, MeasuredTableFindingsNameTheTable) {
  const ColumnCompositions design{.xd = 0.95, .xf = 0.3, .xw = 0.02};
  const struct {
    const char* name;
    const char* table;
    PairFindingKind kind;
    const char* says;
  } cases[] = {
      {"azeotrope without T", "0.2\t0.4\n0.5\t0.6\n0.8\t0.75\n",
       PairFindingKind::DistillateBeyondAzeotrope,
       "lies beyond the azeotrope at x = 0.683: no column"},
      {"y falling", "0.1\t0.5\n0.3\t0.7\n0.5\t0.65\n0.7\t0.8\n", PairFindingKind::TwoLiquidPhases,
       "The measured table's y falls between x = 0.3 and 0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PairForm form = Ideal("ethanol", "water");
    form.liquid = LiquidChoice::Measured;
    form.table = c.table;
    const PairResult result = ComputePair(form, design, kDot);
    ASSERT_TRUE(std::holds_alternative<PairView>(result)) << std::get<PairFailure>(result).message;
    const PairView& view = std::get<PairView>(result);
    const auto finding = std::ranges::find(view.volatilities.findings, c.kind, &PairFinding::kind);
    ASSERT_NE(finding, view.volatilities.findings.end());
    std::string said = PairResultsText(view, design, kDot) + "\n";
    for (const PairFinding& f : view.volatilities.findings) {
      said += PairFindingText(f, view, design, kDot) + "\n";
    }
    EXPECT_NE(PairFindingText(*finding, view, design, kDot).find(c.says), std::string::npos)
        << said;
    // The whole text, results and findings together, must hold no NRTL mention, no '?' for a
    // missing figure, and no kelvin value.
    EXPECT_EQ(said.find("NRTL"), std::string::npos) << said;
    EXPECT_EQ(said.find('?'), std::string::npos) << said;
    EXPECT_EQ(said.find(" K"), std::string::npos) << said;
  }
}

// Each bad input names its field and says what to correct; nothing is computed.
TEST(CompoundPairTest, BadInputNamesItsField) {
  // Starts from the valid ethanol/water NRTL form and changes one field, so each failure comes
  // from that field alone.
  const auto with = [](auto change) {
    PairForm form = EthanolWater();
    change(form);
    return form;
  };
  const struct {
    const char* name;
    PairForm form;
    PairField field;
    const char* says;
    // Every case reads numbers with kDot unless it names other conventions; only the last one
    // does.
    NumberConventions conventions = kDot;
  } cases[] = {
      {"unknown compound", with([](PairForm& f) { f.light = "xyzzy"; }), PairField::LightCompound,
       "Unknown compound \"xyzzy\""},
      {"no heavy compound", with([](PairForm& f) { f.heavy = " "; }), PairField::HeavyCompound,
       "(Type the heavy compound: a name"},
      {"pressure not a number", with([](PairForm& f) { f.pressure = "1 atm"; }),
       PairField::TopPressure, "must be a number"},
      {"pressure zero", with([](PairForm& f) { f.pressure = "0"; }), PairField::TopPressure,
       "must be positive"},
      {"pressure beyond a double in Pa", with([](PairForm& f) {
         // 1e305 fits in a double, but converting from megapascals to pascals overflows it.
         f.pressure = "1e305";
         f.unit = PressureUnit::MegaPascal;
       }),
       PairField::TopPressure, "The pressure is too large"},
      {"NRTL alpha zero", with([](PairForm& f) { f.alpha = "0"; }), PairField::NrtlAlpha,
       "non-randomness α must be positive"},
      {"NRTL b21 not a number", with([](PairForm& f) { f.b21 = "-586,08"; }), PairField::NrtlB21,
       "b21 must be a number"},
      {"pressure beyond the doubles as typed", with([](PairForm& f) { f.pressure = "1e400"; }),
       PairField::TopPressure, "The pressure is too large"},
      {"NRTL a12 empty", with([](PairForm& f) { f.a12 = " "; }), PairField::NrtlA12,
       "The a12 is empty: type a number, for example -0.8009"},
      {"NRTL b12 with its own example", with([](PairForm& f) { f.b12 = "abc"; }),
       PairField::NrtlB12, "for example 246.18"},
      {"table too short", with([](PairForm& f) {
         f.liquid = LiquidChoice::Measured;
         // Two rows, one short of the three the table needs.
         f.table = "0.1\t0.3\n0.5\t0.7\n";
       }),
       PairField::Table, "at least 3 rows"},
      {"table x not rising", with([](PairForm& f) {
         f.liquid = LiquidChoice::Measured;
         // The header "x\ty" counts as row 1, so the falling x (0.4 after 0.5) is row 4.
         f.table = "x\ty\n0.1\t0.3\n0.5\t0.7\n0.4\t0.8\n";
       }),
       PairField::Table, "Row 4"},
      {"table y below x, no single azeotrope", with([](PairForm& f) {
         f.liquid = LiquidChoice::Measured;
         // y drops below x at 0.5 and rises above it again at 0.9, so the line y = x is crossed
         // twice and no single azeotrope explains the row.
         f.table = "x\ty\n0.1\t0.3\n0.5\t0.4\n0.9\t0.95\n";
       }),
       PairField::Table,
       "Row 3 of the x–y table: y is not above x. For the light component y must exceed x unless "
       "the pair has an azeotrope"},
      // A cell in the other notation is quoted with its row and shown corrected,
      // as a field's text is.
      {"table with commas where the separator is a full stop", with([](PairForm& f) {
         f.liquid = LiquidChoice::Measured;
         // Row 2 is the first data row after the header. Its first cell is quoted as typed.
         f.table = "x\ty\n0,1\t0,3\n0,5\t0,7\n0,9\t0,95\n";
       }),
       PairField::Table,
       "Row 2 of the x–y table: column 1 is not a number (\"0,1\"). The decimal separator here "
       "is \".\""},
      {"table with full stops where the separator is a comma", with([](PairForm& f) {
         f.liquid = LiquidChoice::Measured;
         // The pressure is typed with a comma so that it passes under kComma. The columns are
         // split by ";", the cell "0.7" is refused because "." groups digits, and the message
         // offers 0,7 in its place.
         f.pressure = "101,325";
         f.table = "0,1;0,3\n0,5;0.7\n0,9;0,95\n";
       }),
       PairField::Table,
       "Row 2 of the x–y table: column 2 is not a number (\"0.7\"). The decimal separator here "
       "is \",\", and \".\" is refused because it groups digits here: 0,7",
       kComma},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reads numbers with its own conventions: kDot for all but the last.
    const PairResult result = ComputePair(c.form, kWorked, c.conventions);
    ASSERT_TRUE(std::holds_alternative<PairFailure>(result));
    const PairFailure& failure = std::get<PairFailure>(result);
    EXPECT_EQ(failure.field, c.field);
    EXPECT_NE(failure.message.find(c.says), std::string::npos) << failure.message;
  }
}

}  // namespace
}  // namespace stagecalc
