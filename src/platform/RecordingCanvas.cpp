/*
 * Implements Canvas without drawing anything: each call appends a CanvasCall to calls_, together
 * with a copy of the map mode, pen, brush, font and clip in force. Set calls change the state
 * before recording, so their records show the state after them. Text measures are worked out from
 * the font size alone, and LoMetric only flips y. Tests read the calls back through Calls, CallsOf
 * and DrawingCalls.
 */
#include "platform/RecordingCanvas.h"

#include <utility>

namespace tranchex {

RecordingCanvas::RecordingCanvas(CanvasSize deviceSize) : deviceSize_(deviceSize) {}

// The state is copied at the time of the call, so later Set calls do not change earlier records.
void RecordingCanvas::Record(CanvasCallKind kind, std::vector<CanvasPoint> points,
                             CanvasRect rect, std::string text) {
  CanvasCall call;
  call.kind = kind;
  call.points = std::move(points);
  call.rect = rect;
  call.text = std::move(text);
  call.mapMode = mode_;
  call.pen = pen_;
  call.brush = brush_;
  call.font = font_;
  call.clip = clip_;
  calls_.push_back(std::move(call));
}

void RecordingCanvas::SetMapMode(MapMode mode) {
  mode_ = mode;
  Record(CanvasCallKind::SetMapMode);
}

CanvasPoint RecordingCanvas::LPtoDP(CanvasPoint logical) const {
  // There is no scaling, only the y sign: (30, 40) maps to (30, -40).
  if (mode_ == MapMode::LoMetric) return {logical.x, -logical.y};
  return logical;
}

CanvasPoint RecordingCanvas::DPtoLP(CanvasPoint device) const {
  if (mode_ == MapMode::LoMetric) return {device.x, -device.y};
  return device;
}

void RecordingCanvas::SetPen(const CanvasPen& pen) {
  pen_ = pen;
  Record(CanvasCallKind::SetPen);
}

void RecordingCanvas::SetBrush(const CanvasBrush& brush) {
  brush_ = brush;
  Record(CanvasCallKind::SetBrush);
}

void RecordingCanvas::SetFont(const CanvasFont& font) {
  font_ = font;
  // The size is raised before recording, so both the record and GetFont show the size actually
  // taken. A limit of 0 disables it.
  if (smallestFontSize_ > 0 && font_.size < smallestFontSize_) font_.size = smallestFontSize_;
  Record(CanvasCallKind::SetFont);
}

TextMetrics RecordingCanvas::GetTextMetrics() const {
  // A 5-point font is 20 high in LoMetric and 10 high in Pixels, with an average width of 10 and
  // 5. A size of zero or less measures 0.
  const int perPoint = mode_ == MapMode::LoMetric ? 4 : 2;
  TextMetrics m;
  m.height = font_.size > 0 ? font_.size * perPoint : 0;
  m.aveCharWidth = m.height / 2;
  m.lineSpacing = m.height;
  return m;
}

CanvasSize RecordingCanvas::TextExtent(std::string_view text) const {
  const TextMetrics m = GetTextMetrics();
  // The width is CharacterCount times the average width. A count of 3 with a 5-point LoMetric font
  // gives 30 by 20, and an empty text still has the font height.
  return {CharacterCount(text) * m.aveCharWidth, m.height};
}

void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  // It is recorded even when the text is empty.
  Record(CanvasCallKind::TextOut, {{x, y}}, {}, std::string(text));
}

void RecordingCanvas::TextRect(const CanvasRect& clip, std::int32_t x, std::int32_t y,
                               std::string_view text) {
  Record(CanvasCallKind::TextRect, {{x, y}}, clip, std::string(text));
}

void RecordingCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  position_ = {x, y};
  Record(CanvasCallKind::MoveTo, {position_});
}

void RecordingCanvas::LineTo(std::int32_t x, std::int32_t y) {
  // The start is taken before position_ moves, so the record holds both ends.
  const CanvasPoint from = position_;
  position_ = {x, y};
  Record(CanvasCallKind::LineTo, {from, position_});
}

void RecordingCanvas::Polyline(std::span<const CanvasPoint> points) {
  // The points are copied as given, even fewer than two.
  Record(CanvasCallKind::Polyline, std::vector<CanvasPoint>(points.begin(), points.end()));
}

void RecordingCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom) {
  Record(CanvasCallKind::Rectangle, {}, {left, top, right, bottom});
}

void RecordingCanvas::FillRect(const CanvasRect& rect) {
  Record(CanvasCallKind::FillRect, {}, rect);
}

void RecordingCanvas::SetClipRect(const CanvasRect& rect) {
  clip_ = rect;
  Record(CanvasCallKind::SetClipRect, {}, rect);
}

void RecordingCanvas::ClearClip() {
  clip_.reset();
  Record(CanvasCallKind::ClearClip);
}

// Copies of the matching calls, in the order they were made.
std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasCallKind kind) const {
  std::vector<CanvasCall> out;
  for (const CanvasCall& call : calls_)
    if (call.kind == kind) out.push_back(call);
  return out;
}

// State-setting calls and MoveTo are left out.
std::vector<CanvasCall> RecordingCanvas::DrawingCalls() const {
  std::vector<CanvasCall> out;
  for (const CanvasCall& call : calls_) {
    switch (call.kind) {
      case CanvasCallKind::LineTo:
      case CanvasCallKind::Polyline:
      case CanvasCallKind::Rectangle:
      case CanvasCallKind::FillRect:
      case CanvasCallKind::TextOut:
      case CanvasCallKind::TextRect:
        out.push_back(call);
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace tranchex
