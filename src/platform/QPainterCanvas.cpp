/*
 * Draws the Canvas calls with a QPainter. Logical coordinates become device pixels by the map
 * mode: Pixels passes them through, and LoMetric counts tenths of a millimetre with y upward,
 * scaled by the device's logical dpi. The constructor saves the painter's state and resets its
 * transform, and the destructor restores it, so everything set through the canvas ends with it.
 * Pens, brushes and fonts are kept as Canvas values and turned into Qt objects at each drawing
 * call. Canvas clips are always intersected with the clip the painter had when the canvas was
 * made.
 */
#include "platform/QPainterCanvas.h"

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tranchex {

namespace {

// At 96 dpi one LoMetric unit is 96 / 254 ≈ 0.378 pixels, and 254 units are 96 pixels.
constexpr double kTenthsOfMmPerInch = 254.0;

QColor ToQColor(CanvasColor c) { return QColor(c.r, c.g, c.b); }

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::int32_t RoundToInt(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// Only ASCII letters are compared without case.
bool SameFace(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char ch) {
      return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter) {
  // Without a device, or with a non-positive dpi, the dpi fields keep their initial values.
  if (QPaintDevice* device = painter_.device()) {
    if (device->logicalDpiX() > 0) dpiX_ = device->logicalDpiX();
    if (device->logicalDpiY() > 0) dpiY_ = device->logicalDpiY();
  }
  painter_.save();
  // The reset makes the canvas own the whole mapping from logical units to pixels.
  painter_.resetTransform();
  // Read after the reset, so the region is in device pixels like every clip the canvas sets.
  hadClipping_ = painter_.hasClipping();
  if (hadClipping_) initialClip_ = painter_.clipRegion();
  // Aliased lines and rectangles fall on whole pixels, which the edge arithmetic in Rectangle and
  // FillRect counts on.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  // This builds qfont_ from the default font_, so measuring and drawing text works before any
  // SetFont.
  SetFont(font_);
}

QPainterCanvas::~QPainterCanvas() { painter_.restore(); }

// For example, "arial" and "ARIAL" both resolve to Liberation Sans. Any other name passes through
// unchanged.
QString QPainterCanvas::ResolveFontFamily(std::string_view face) {
  if (SameFace(face, "Arial")) return QStringLiteral("Liberation Sans");
  if (SameFace(face, "Times New Roman")) return QStringLiteral("Liberation Serif");
  if (SameFace(face, "Courier New")) return QStringLiteral("Liberation Mono");
  return FromUtf8(face);
}

QFont QPainterCanvas::ToQFont(const CanvasFont& font) {
  QFont f(ResolveFontFamily(font.face));
  // Point sizes become pixels through the paint device's resolution when the font is used on
  // it (QFontMetricsF with the device, QPainter::setFont on its painter).
  f.setPointSizeF(font.size > 0 ? font.size : 1);
  f.setBold(font.bold);
  // Unhinted outlines scale linearly, so a text takes the same room on screen and on paper.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferOutline);
  return f;
}

double QPainterCanvas::LogicalPerPixelX() const {
  // In LoMetric at 96 dpi, 254 / 96 ≈ 2.646 logical units stand for one pixel.
  return mode_ == MapMode::LoMetric ? kTenthsOfMmPerInch / dpiX_ : 1.0;
}

double QPainterCanvas::LogicalPerPixelY() const {
  return mode_ == MapMode::LoMetric ? kTenthsOfMmPerInch / dpiY_ : 1.0;
}

QPointF QPainterCanvas::ToDeviceF(CanvasPoint p) const {
  // Y is negated because LoMetric y grows upward while device y grows downward. At 96 dpi, (254,
  // 127) maps to (96, -48).
  if (mode_ == MapMode::LoMetric)
    return QPointF(p.x * dpiX_ / kTenthsOfMmPerInch, -p.y * dpiY_ / kTenthsOfMmPerInch);
  return QPointF(p.x, p.y);
}

QPoint QPainterCanvas::ToDevice(CanvasPoint p) const {
  const QPointF d = ToDeviceF(p);
  return QPoint(RoundToInt(d.x()), RoundToInt(d.y()));
}

CanvasPoint QPainterCanvas::LPtoDP(CanvasPoint logical) const {
  const QPoint d = ToDevice(logical);
  return {d.x(), d.y()};
}

CanvasPoint QPainterCanvas::DPtoLP(CanvasPoint device) const {
  // This inverts ToDeviceF with rounding: (96, -48) gives back (254, 127). Round trips can still
  // differ by a unit.
  if (mode_ == MapMode::LoMetric)
    return {RoundToInt(device.x * kTenthsOfMmPerInch / dpiX_),
            RoundToInt(-device.y * kTenthsOfMmPerInch / dpiY_)};
  return device;
}

CanvasSize QPainterCanvas::DeviceSize() const {
  const QPaintDevice* device = painter_.device();
  if (device == nullptr) return {};
  return {device->width(), device->height()};
}

QRect QPainterCanvas::DeviceRect(const CanvasRect& r) const {
  const QPoint a = ToDevice({r.left, r.top});
  const QPoint b = ToDevice({r.right, r.bottom});
  // The corners are sorted, so the box is well formed whichever way the logical y runs.
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void QPainterCanvas::SetFont(const CanvasFont& font) {
  font_ = font;
  qfont_ = ToQFont(font);
}

TextMetrics QPainterCanvas::GetTextMetrics() const {
  const QFontMetricsF fm(qfont_, painter_.device());
  TextMetrics m;
  // Height is ascent plus descent with no leading, while lineSpacing includes the leading. Both
  // are turned from pixels into logical units.
  m.height = RoundToInt((fm.ascent() + fm.descent()) * LogicalPerPixelY());
  m.aveCharWidth = RoundToInt(fm.averageCharWidth() * LogicalPerPixelX());
  m.lineSpacing = RoundToInt(fm.lineSpacing() * LogicalPerPixelY());
  return m;
}

CanvasSize QPainterCanvas::TextExtent(std::string_view text) const {
  const QFontMetricsF fm(qfont_, painter_.device());
  return {RoundToInt(fm.horizontalAdvance(FromUtf8(text)) * LogicalPerPixelX()),
          RoundToInt((fm.ascent() + fm.descent()) * LogicalPerPixelY())};
}

// The point is the text's top-left corner, and the baseline lies one ascent below it. A solid
// brush first paints a box as wide as the text's advance and as high as the font.
void QPainterCanvas::DrawTextAt(QPointF topLeft, const QString& text) {
  const QFontMetricsF fm(qfont_, painter_.device());
  if (brush_.style == BrushStyle::Solid) {
    painter_.fillRect(QRectF(topLeft.x(), topLeft.y(), fm.horizontalAdvance(text),
                             fm.ascent() + fm.descent()),
                      ToQColor(brush_.color));
  }
  painter_.setFont(qfont_);
  painter_.setPen(QPen(ToQColor(font_.color)));
  painter_.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), text);
}

void QPainterCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  if (text.empty()) return;
  DrawTextAt(QPointF(ToDevice({x, y})), FromUtf8(text));
}

void QPainterCanvas::TextRect(const CanvasRect& clip, std::int32_t x, std::int32_t y,
                              std::string_view text) {
  const QRect box = DeviceRect(clip);
  painter_.save();
  // The clip narrows any clip already in force rather than widening it. The restore below drops it
  // again.
  painter_.setClipRect(box, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  if (brush_.style == BrushStyle::Solid) painter_.fillRect(box, ToQColor(brush_.color));
  const CanvasBrush kept = brush_;
  // Clearing the brush here keeps DrawTextAt from filling its own box a second time.
  brush_.style = BrushStyle::Clear;  // the rectangle is the text's whole background
  if (!text.empty()) DrawTextAt(QPointF(ToDevice({x, y})), FromUtf8(text));
  brush_ = kept;
  painter_.restore();
}

void QPainterCanvas::ApplyPen() {
  if (pen_.style == PenStyle::Clear) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  // The pen width is turned from logical units into pixels using the larger factor, and it is
  // never thinner than one pixel. Width 5 in LoMetric at 96 dpi gives 5 / 2.646 ≈ 1.89, so 2
  // pixels.
  const double perPixel = std::max(LogicalPerPixelX(), LogicalPerPixelY());
  const int width = std::max(1, RoundToInt(pen_.width / perPixel));
  QPen pen(ToQColor(pen_.color));
  pen.setWidth(width);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  switch (pen_.style) {
    case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  painter_.setPen(pen);
  // Qt's brush is cleared so shapes are outlined only. Fills go through fillRect with the canvas
  // brush.
  painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::LineTo(std::int32_t x, std::int32_t y) {
  ApplyPen();
  // The line starts at position_, the point left by the last MoveTo or LineTo.
  painter_.drawLine(ToDevice(position_), ToDevice({x, y}));
  position_ = {x, y};
}

void QPainterCanvas::Polyline(std::span<const CanvasPoint> points) {
  // Fewer than two points draw nothing.
  if (points.size() < 2) return;
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const CanvasPoint& p : points) polygon.append(ToDevice(p));
  ApplyPen();
  painter_.drawPolyline(polygon);
}

void QPainterCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom) {
  const QRect box = DeviceRect({left, top, right, bottom});
  if (brush_.style == BrushStyle::Solid) painter_.fillRect(box, ToQColor(brush_.color));
  if (pen_.style == PenStyle::Clear) return;
  ApplyPen();
  // An aliased outline of QRect(x, y, w, h) covers the pixels x..x+w and y..y+h.
  painter_.drawRect(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
}

void QPainterCanvas::FillRect(const CanvasRect& rect) {
  if (brush_.style != BrushStyle::Solid) return;
  // The far edges are left out, so an empty rectangle fills nothing and a text's box is filled
  // exactly where the text goes.
  const QPoint a = ToDevice({rect.left, rect.top});
  const QPoint b = ToDevice({rect.right, rect.bottom});
  // Built from a size rather than two corners: a rectangle from 0 to 10 fills pixels 0 through 9,
  // not 11 pixels.
  const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
  if (!box.isEmpty()) painter_.fillRect(box, ToQColor(brush_.color));
}

void QPainterCanvas::SetClipRect(const CanvasRect& rect) {
  clip_ = rect;
  QRegion region(DeviceRect(rect));
  // Each call replaces the previous canvas clip but stays inside the clip the painter came with.
  if (hadClipping_) region = region.intersected(initialClip_);
  painter_.setClipRegion(region);
}

void QPainterCanvas::ClearClip() {
  clip_.reset();
  // The painter goes back to its starting clip, or to none if it had none.
  if (hadClipping_)
    painter_.setClipRegion(initialClip_);
  else
    painter_.setClipping(false);
}

}  // namespace tranchex
