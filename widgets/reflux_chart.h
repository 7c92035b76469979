// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLocale>
#include <QWidget>
#include <functional>
#include <optional>

#include "calc/reflux_curve.h"
#include "calc/stage_types.h"

namespace stagecalc {

// Draws N and N进料 against R/Rmin: the usual design band, the fit's range, the
// Nmin asymptote and the current design. Ticks and pixel mapping come from
// chart_scale.h; this class only draws and answers the pointer.
class RefluxChart : public QWidget {
 public:
  explicit RefluxChart(const QLocale& locale, QWidget* parent = nullptr);

  void SetCalculation(const StageCalculation& calculation);
  const std::optional<RefluxCurve>& Curve() const { return curve_; }
  // Called with a description of the point under the pointer (empty when off the plot).
  void OnHover(std::function<void(const QString&)> hover) { hover_ = std::move(hover); }
  // Draws the whole chart into `area` of any paint device (the screen, PNG, SVG).
  void Render(QPainter& painter, const QRectF& area) const;
  // N and N进料 at an R/Rmin, written for the reader.
  QString DescribePoint(double rRatio) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // Left and Right step a reading cursor along R/Rmin, Home and End jump to the
  // span's ends: the keyboard's way to read the curve.
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Frame;  // the plot's rectangle and its two maps, for one size
  Frame FrameFor(const QRectF& area) const;
  QString Number(double value, int digits = 4) const;

  QLocale locale_;
  std::optional<StageCalculation> calculation_;
  std::optional<RefluxCurve> curve_;
  std::function<void(const QString&)> hover_;
  std::optional<double> cursorRatio_;  // where the keyboard reads, once it has
};

}  // namespace stagecalc
