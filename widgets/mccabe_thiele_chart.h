// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>
#include <optional>

#include "calc/column_view.h"
#include "calc/number_text.h"
#include "widgets/chart_look.h"

namespace stagecalc {

// Draws the x–y diagram of a column view: the equilibrium curve, the diagonal,
// the feed line, both operating lines, the staircase with its stages numbered
// and the feed stage marked, the pinch with the minimum-reflux lines dashed,
// and xd, xf, xw on the x axis. Ticks and pixel maps come from chart_scale.h.
class McCabeThieleChart : public QWidget {
 public:
  McCabeThieleChart(const NumberConventions& conventions, QWidget* parent = nullptr);

  void SetView(const ColumnView& view);
  const std::optional<ColumnView>& View() const { return view_; }
  // Draws the whole diagram into `area` of any paint device, in `look`'s colours.
  void Render(QPainter& painter, const QRectF& area, const ChartLook& look) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const NumberConventions& conventions_;
  std::optional<ColumnView> view_;
};

}  // namespace stagecalc
