// SPDX-License-Identifier: Apache-2.0
#include "calc/design_sheet.h"

namespace stagecalc {

DesignSheet ComputeDesignSheet(const StageQuantities& quantities, std::optional<double> q) {
  DesignSheet sheet;
  sheet.r = quantities.RMin * quantities.RRatio;  // the model's R, to the bit
  sheet.distillatePerFeed = (quantities.XF - quantities.XW) / (quantities.XD - quantities.XW);
  // From the balance of the light component's complement, so that B/F is exact
  // even where D/F is nearly 1.
  sheet.bottomsPerFeed = (quantities.XD - quantities.XF) / (quantities.XD - quantities.XW);
  sheet.liquidPerDistillate = sheet.r;
  sheet.vapourPerDistillate = sheet.r + 1;
  if (q) {
    sheet.liquidPerBottoms = (sheet.r * sheet.distillatePerFeed + *q) / sheet.bottomsPerFeed;
    sheet.boilUp = ((sheet.r + 1) * sheet.distillatePerFeed - (1 - *q)) / sheet.bottomsPerFeed;
  }
  return sheet;
}

}  // namespace stagecalc
