// SPDX-License-Identifier: Apache-2.0
#include "calc/design_sheet.h"

#include <gtest/gtest.h>

namespace stagecalc {
namespace {

// Two designs worked by hand from the material balance and constant molar
// overflow: D/F = (xf − xw)/(xd − xw), L = R·D, V = (R + 1)·D, L′ = L + qF,
// V′ = V − (1 − q)F.
TEST(DesignSheetTest, FlowsOfTwoDesignsWorkedByHand) {
  const struct {
    const char* name;
    StageQuantities design;
    std::optional<double> q;
    DesignSheet expected;
  } cases[] = {
      // F = 100: D = B = 50, L = 100, V = 150; saturated liquid: L′ = 200, V′ = 150.
      {"symmetric split, saturated liquid",
       {.XD = 0.9, .XW = 0.1, .XF = 0.5, .RRatio = 2, .RMin = 1},
       1.0,
       {.r = 2,
        .distillatePerFeed = 0.5,
        .bottomsPerFeed = 0.5,
        .liquidPerDistillate = 2,
        .vapourPerDistillate = 3,
        .liquidPerBottoms = 4,
        .boilUp = 3}},
      // The worked example's split as a saturated vapour: D/F = 0.4165/0.9515,
      // L′/B = R·(D/F)/(B/F), V′/B = L′/B − 1.
      {"worked example, saturated vapour",
       {.XD = 0.975, .XW = 0.0235, .XF = 0.44, .RRatio = 1.66, .RMin = 2.11},
       0.0,
       {.r = 3.5026,
        .distillatePerFeed = 0.4165 / 0.9515,
        .bottomsPerFeed = 0.535 / 0.9515,
        .liquidPerDistillate = 3.5026,
        .vapourPerDistillate = 4.5026,
        .liquidPerBottoms = 3.5026 * 0.4165 / 0.535,
        .boilUp = 3.5026 * 0.4165 / 0.535 - 1}},
      {"no q: no flows below the feed",
       {.XD = 0.9, .XW = 0.1, .XF = 0.5, .RRatio = 2, .RMin = 1},
       std::nullopt,
       {.r = 2,
        .distillatePerFeed = 0.5,
        .bottomsPerFeed = 0.5,
        .liquidPerDistillate = 2,
        .vapourPerDistillate = 3,
        .liquidPerBottoms = std::nullopt,
        .boilUp = std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignSheet sheet = ComputeDesignSheet(c.design, c.q);
    EXPECT_DOUBLE_EQ(sheet.r, c.expected.r);
    EXPECT_DOUBLE_EQ(sheet.distillatePerFeed, c.expected.distillatePerFeed);
    EXPECT_DOUBLE_EQ(sheet.bottomsPerFeed, c.expected.bottomsPerFeed);
    EXPECT_DOUBLE_EQ(sheet.liquidPerDistillate, c.expected.liquidPerDistillate);
    EXPECT_DOUBLE_EQ(sheet.vapourPerDistillate, c.expected.vapourPerDistillate);
    ASSERT_EQ(sheet.liquidPerBottoms.has_value(), c.expected.liquidPerBottoms.has_value());
    if (sheet.liquidPerBottoms) {
      EXPECT_NEAR(*sheet.liquidPerBottoms, *c.expected.liquidPerBottoms, 1e-12);
      EXPECT_NEAR(*sheet.boilUp, *c.expected.boilUp, 1e-12);
    }
  }
}

}  // namespace
}  // namespace stagecalc
