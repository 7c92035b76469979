// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "calc/column_view.h"
#include "calc/number_text.h"
#include "presentation/diagram_scale.h"
#include "presentation/diagram_text.h"
#include "widgets/chart_look.h"

namespace stagecalc {

// Draws the x–y diagram of a column view: the equilibrium curve, the diagonal,
// the feed line, both operating lines, the staircase with its stages numbered
// and the feed stage marked, the pinch with the minimum-reflux lines dashed,
// and xd, xf, xw on the x axis. Ticks, pixel maps and the part on show come
// from chart_scale.h and diagram_scale.h, where labels go from
// label_placement.h; this class draws and answers the pointer and the keys.
//
// As the curve does, it zooms: the wheel about the pointer, + and - about the
// middle; a drag pans, and so do the arrow keys; A shows the whole diagram.
// The column's two ends, where a long staircase crowds into the corners, are
// one key away each: Home shows the top (the corner at (xd, xd) and its first
// stages) magnified, End the bottom (the reboiler's corner at (xw, xw)) -- the
// same keys that take the curve's cursor to its ends. Keys, not insets: an
// inset would cover the diagram it magnifies, and the keys leave the diagram
// whole while a window may still put buttons on ShowEnd.
class McCabeThieleChart : public QWidget {
 public:
  McCabeThieleChart(const NumberConventions& conventions, QWidget* parent = nullptr);

  // A view of another separation opens whole; another q or equilibrium of the
  // same one keeps the part on show.
  void SetView(const ColumnView& view);
  const std::optional<ColumnView>& View() const { return view_; }

  // The part of the diagram on show, and the ways to change it.
  const SquareView& Shown() const { return shown_; }
  void SetShown(const SquareView& shown);
  void ShowWhole() { SetShown(SquareView{}); }
  void ShowEnd(DiagramEnd end);
  bool ShowsWhole() const { return shown_ == SquareView{}; }
  // The diagram's point under a pixel of the widget.
  DiagramPoint ValueAt(QPointF pixel) const;
  // Called whenever the part on show changes.
  void OnShownChanged(std::function<void()> changed) { shownChanged_ = std::move(changed); }

  // Draws the whole diagram into `area` of any paint device, in `look`'s colours.
  void Render(QPainter& painter, const QRectF& area, const ChartLook& look) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Frame;
  Frame FrameFor(const QRectF& area) const;

  const NumberConventions& conventions_;
  std::optional<ColumnView> view_;
  SquareView shown_;
  std::optional<QPointF> dragFrom_;  // where a drag last was, in pixels
  std::function<void()> shownChanged_;
};

}  // namespace stagecalc
