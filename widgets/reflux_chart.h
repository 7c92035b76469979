// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLocale>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "calc/number_text.h"
#include "calc/reflux_curve.h"
#include "calc/stage_types.h"
#include "presentation/chart_scale.h"
#include "presentation/curve_model.h"
#include "presentation/label_placement.h"
#include "widgets/chart_look.h"

namespace stagecalc {

class ChartPainter;

// Draws N and N进料 against R/Rmin: the usual design band, the fit's range, the
// Nmin asymptote, the current design and one reading cursor. Ticks, ranges and
// pixel maps come from chart_scale.h, colours from chart_look.h; this class
// draws and answers the pointer and the keys.
//
// It opens on the R/Rmin range where reflux is chosen; the wheel zooms about
// the pointer, and the whole computed range is one call (ShowWholeRange) away.
// The mouse and the keys move the same cursor, and its line, its markers and
// the readout (OnCursorMoved) always show that one point: Left and Right step
// R/Rmin by 0.01 (or a pixel's worth where that is more), Page Up and Page
// Down by ten times that, landing on round values; Home and End go to the
// curve's ends, rounded to the pixel's grid; + and - zoom about the cursor.
// The cursor stays where it is when the pointer leaves.
class RefluxChart : public QWidget {
 public:
  RefluxChart(const QLocale& locale, const NumberConventions& conventions,
              QWidget* parent = nullptr);

  void SetCalculation(const StageCalculation& calculation);
  // The calculation drawn (nullptr before the first) and its curve.
  const StageCalculation* Calculation() const { return model_ ? &model_->Calculation() : nullptr; }
  const std::optional<RefluxCurve>& Curve() const;

  // Where the cursor reads (nullopt without a curve).
  std::optional<double> Cursor() const { return cursor_; }
  // Moves the cursor to `ratio`, kept on the curve, and the view along to it.
  void SetCursor(double ratio);
  // Called with the readout of the cursor's point whenever the cursor moves.
  void OnCursorMoved(std::function<void(const QString&)> moved) { cursorMoved_ = std::move(moved); }
  // N and N进料 at an R/Rmin, written for the reader; R/Rmin exactly as it is.
  QString DescribePoint(double rRatio) const;
  // What Copy gives a spreadsheet: the curve over the range on show, at round
  // R/Rmin, and the design's row (CurveTable); empty without a curve.
  QString TableText() const;
  // What the chart says in place of a curve it does not have (also its
  // accessible description then); empty with a curve.
  QString NoCurveMessage() const;

  // The R/Rmin range on show, the whole computed one and the one it opens on.
  AxisRange View() const { return view_; }
  AxisRange WholeRange() const;
  AxisRange DefaultRange() const;
  void ShowWholeRange(bool whole);
  bool ShowsWholeRange() const { return Curve() && view_ == WholeRange(); }
  // Called whenever the view changes, by a call, the wheel or the keys.
  void OnViewChanged(std::function<void()> changed) { viewChanged_ = std::move(changed); }

  // Draws the whole chart into `area` of any paint device (the screen, PNG, SVG).
  void Render(QPainter& painter, const QRectF& area, const ChartLook& look) const;
  ChartLook ScreenLook() const { return ChartLook{.palette = palette(), .cursor = true}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Frame;  // the plot's rectangle and its two axes, for one size
  Frame FrameFor(const QRectF& area) const;
  // The steps of Render, in the order they draw.
  std::optional<QRectF> DrawBand(const ChartPainter& paint, const Frame& f) const;
  void DrawAxes(const ChartPainter& paint, const QRectF& area, const Frame& f) const;
  std::vector<Polyline> DrawSeries(const ChartPainter& paint, const Frame& f) const;
  void DrawDesign(const ChartPainter& paint, const Frame& f) const;
  void DrawCursor(const ChartPainter& paint, const Frame& f) const;
  void DrawLabels(const ChartPainter& paint, const Frame& f, const std::optional<QRectF>& band,
                  const std::vector<Polyline>& series) const;
  void DrawHeading(const ChartPainter& paint, const QRectF& area, const Frame& f) const;
  void DrawLegend(const ChartPainter& paint, const Frame& f) const;
  AxisRange CurveSpan() const;
  void SetView(AxisRange view);
  void Zoom(double anchor, double factor);
  void MoveCursor(double ratio);
  // The grid the cursor lands on: one pixel's worth of R/Rmin, rounded to 1, 2
  // or 5 × 10^k, so the readout writes no more digits than the pointer means.
  GridStep CursorGrid() const;
  // The curve's span on that grid: where the keys and the pointer may go.
  AxisRange CursorSpan() const;
  void StepCursorTo(double ratio);
  void CursorToEnd(double ratio);
  void CursorToPointer(const QPointF& at);

  const NumberConventions& conventions_;
  std::optional<CurveModel> model_;  // the curve of the calculation drawn
  AxisRange view_{1, 2};
  std::optional<double> cursor_;
  std::function<void(const QString&)> cursorMoved_;
  std::function<void()> viewChanged_;
};

}  // namespace stagecalc
