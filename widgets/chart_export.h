// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

#include "widgets/chart_look.h"

class QPainter;
class QWidget;

namespace stagecalc {

// Draws a whole chart into `area` of any paint device: the screen, PNG, PDF, SVG.
using ChartRender = std::function<void(QPainter& painter, const QRectF& area)>;

struct ChartFormat {
  QString name;                             // "PDF"
  QString suffix;                           // "pdf", lower case, without the dot
  QString alias;                            // another suffix that names it ("jpeg"), or empty
  bool Names(const QString& suffix) const;  // case-insensitive
};

// The formats this build writes, PNG first: PNG, JPEG where Qt's image plugins
// write it (QImageWriter), PDF, and SVG where Qt SVG was found when the program
// was built.
const QList<ChartFormat>& ChartFormats();

// Where a name typed in the save dialog saves, in which format: the format its
// suffix names when that is one of `formats` ("fig.jpg" writes JPEG whatever
// the dialog's filter says); else the chosen format, its suffix appended
// ("fig" saves "fig.png"). A name whose suffix names no format keeps it and
// gets the chosen one's too ("fig.txt.png"): `renamed` says so, and the
// dialog tells the user, so no "fig.jpg.png" appears unannounced.
struct SaveTarget {
  QString path;
  ChartFormat format;
  bool renamed = false;
};
SaveTarget ResolveSaveName(const QString& typed, const ChartFormat& chosen,
                           const QList<ChartFormat>& formats = ChartFormats());

// Writes a chart of `size` (in pixels of a 100 % screen) to `path`, in the
// format its suffix names (case-insensitive), with `description` in the file's
// metadata where the format has a place for it (PNG, SVG). False for a suffix
// this build does not write, and when the file cannot be written.
bool SaveChart(const QString& path, QSize size, const QString& title, const ChartRender& render,
               const QString& description = {});

// A chart as a saved figure: drawn in the export look (light, whatever the
// screen's palette) with a caption line under it that names the design shown.
struct ChartFigure {
  QSize chartSize;  // the chart as on the screen, in pixels of a 100 % screen
  QFont font;       // the caption's
  QString title;    // the file's title
  QString caption;  // also the file's description
  std::function<void(QPainter& painter, const QRectF& area, const ChartLook& look)> render;

  QSize Size() const;  // the chart and its caption
  void Render(QPainter& painter) const;
};
bool SaveFigure(const QString& path, const ChartFigure& figure);

// The Save… of a chart window: asks for a file, offering the formats above,
// adds the chosen format's suffix when the name has none it knows, saves, and
// says so when it cannot write.
void SaveFigureAs(QWidget* window, const QString& dialogTitle, const QString& fileName,
                  const ChartFigure& figure);

}  // namespace stagecalc
