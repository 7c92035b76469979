// SPDX-License-Identifier: Apache-2.0
#include "calc/shortcut_methods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/stage_model.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

// N = (Nmin + 2Y)/(1 − Y) read back as Y.
double OrdinateOf(double n, double nMin) {
  return (n - nMin) / (n + 2);
}

TEST(ShortcutMethodsTest, OrdinatesOfBothCorrelations) {
  // Y at a few X, from the published forms.
  const struct {
    double x, eduljee, molokanov;
  } rows[] = {{0.1, 0.546642, 0.553678}, {0.5, 0.243666, 0.249113}, {0.9, 0.043478, 0.044205}};
  const double nMin = 7.21;
  for (const auto& r : rows) {
    EXPECT_NEAR(OrdinateOf(*EduljeeStages(r.x, nMin), nMin), r.eduljee, 5e-7) << r.x;
    EXPECT_NEAR(OrdinateOf(*MolokanovStages(r.x, nMin), nMin), r.molokanov, 5e-7) << r.x;
  }
}

TEST(ShortcutMethodsTest, LimitsAtTotalAndMinimumReflux) {
  for (const double nMin : {0.0, 7.21, 40.0}) {
    SCOPED_TRACE(nMin);
    // Total reflux, X → 1: both reach Nmin.
    EXPECT_DOUBLE_EQ(*EduljeeStages(1, nMin), nMin);
    EXPECT_DOUBLE_EQ(*MolokanovStages(1, nMin), nMin);
    EXPECT_NEAR(*MolokanovStages(1 - 1e-9, nMin), nMin, 1e-6);
    // Minimum reflux, X → 0: Molokanov grows without bound and gives no count at 0.
    EXPECT_GT(*MolokanovStages(1e-4, nMin), 1e3);
    EXPECT_GT(*MolokanovStages(1e-5, nMin), *MolokanovStages(1e-4, nMin));
    EXPECT_GT(*MolokanovStages(1e-7, nMin), 1e100);           // though Y rounds to 1 there
    EXPECT_FALSE(MolokanovStages(1e-300, nMin).has_value());  // no finite count
    EXPECT_FALSE(MolokanovStages(0, nMin).has_value());
    // Eduljee's Y stops at 0.75, so its N stops at 4 Nmin + 6.
    EXPECT_NEAR(*EduljeeStages(1e-12, nMin), 4 * nMin + 6, 1e-4 * (4 * nMin + 6));
    EXPECT_FALSE(EduljeeStages(-0.1, nMin).has_value());
  }
}

TEST(ShortcutMethodsTest, KirkbrideOnTheWorkedExample) {
  // B/D = 0.535/0.4165, (1 − xf)/xf = 0.56/0.44, (xw/(1 − xd))² = 0.94²:
  // N_R/N_S = 1.44452^0.206 = 1.07871; N_R = 12.6608 × 1.07871/2.07871 = 6.5701.
  const StageCalculation c = ComputeStageCalculation(testing::WorkedExample(), ".");
  EXPECT_NEAR(*KirkbrideRatio(c.quantities), 1.0787091083, 1e-9);
  EXPECT_EQ(KirkbrideFeedStage(c.quantities, c.results.N), 8);
  // Compositions out of order give no ratio.
  StageQuantities odd = c.quantities;
  odd.XF = odd.XW;
  EXPECT_FALSE(KirkbrideFeedStage(odd, 10).has_value());
}

}  // namespace
}  // namespace stagecalc
