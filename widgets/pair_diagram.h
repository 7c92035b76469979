// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>
#include <optional>

#include "presentation/chart_scale.h"
#include "presentation/compound_pair.h"
#include "widgets/chart_look.h"

namespace stagecalc {

// One diagram of a compound pair at its pressure: the T–x–y diagram (bubble and
// dew curves) or the x–y diagram (the equilibrium curve and the diagonal), with
// the design's xd, xf and xw marked and the T–x–y legend where no curve runs.
// Ticks and maps from chart_scale.h, the legend's place from label_placement.h.
class PairDiagram : public QWidget {
 public:
  enum class Kind { TemperatureComposition, VapourLiquid };
  PairDiagram(Kind kind, const NumberConventions& conventions, QWidget* parent = nullptr);

  // Nothing to draw: the pair could not be computed.
  void Clear();
  void Show(const PairView& view, const ColumnCompositions& compositions);

  void Render(QPainter& painter, const QRectF& area, const ChartLook& look) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<AxisRange> VerticalRange() const;

  Kind kind_;
  const NumberConventions& conventions_;
  std::optional<PairView> view_;
  ColumnCompositions compositions_;
};

}  // namespace stagecalc
