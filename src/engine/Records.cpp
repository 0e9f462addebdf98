/*
 * Builds and orders the cutting model's records: panel and part constructors, the panel copy rule,
 * part numbering and the comparators the placement sorts with. The constructor,
 * PanelFromDimensions and ResizePanelLayout all get a panel's whole rectangle from WholeRect, so
 * all three give the same (0, trunc(Width), trunc(Length), 0). Part numbers come from the
 * context's PartCounter: AssignPartNumber hands out the next one, and RenumberParts resets numbers
 * to positions and the counter to the list size. Free rectangles are ordered through
 * SortFreeRects, whose insertion sort copes with FreeRectLess answering false both ways.
 */
#include "engine/Records.h"

#include <algorithm>
#include <utility>

namespace tranchex {

namespace {

TRect WholeRect(double length, double width) {
  // Truncation, not rounding: length 2440.9 and width 1220.5 give (0, 1220, 2440, 0).
  return TRect(0, TruncToInt(width), TruncToInt(length), 0);
}

}  // namespace

TPanneau::TPanneau(double length, double width, double thickness, int species)
    : Area(length * width),
      Rect(WholeRect(length, width)),
      Length(length),
      Width(width),
      Thickness(thickness),
      Species(species) {}

Panneau_p::Panneau_p(double length, double width, double thickness, int species)
    : TPanneau(length, width, thickness, species), FreeRects{MONRect(Rect)} {}

// Starts from a default TPanneau and sets fields one by one, so GridRotate, GridCount, GridMode
// and DesignationIndex keep their starting values.
Panneau_p::Panneau_p(const Panneau_p& src) : TPanneau() {
  Rect = src.Rect;
  // A source without placed parts gives a fresh layout: one free rectangle equal to Rect and no
  // cut lines, whatever its lists held.
  if (src.PlacedParts.empty()) {
    FreeRects.assign(1, MONRect(Rect));
  } else {
    FreeRects = src.FreeRects;
    PlacedParts = src.PlacedParts;
    CutLines = src.CutLines;
  }
  Length = src.Length;
  Width = src.Width;
  Thickness = src.Thickness;
  Species = src.Species;
  Quantity = src.Quantity;
  Grain = src.Grain;
  Area = src.Area;
  CutLength = src.CutLength;
  EntryIndex = src.EntryIndex;
  LastPart = -1;
}

Panneau_p& Panneau_p::operator=(const Panneau_p& src) {
  if (this != &src) {
    // Assignment goes through the copy constructor so it follows the same copy rule; the move then
    // takes the copy's fields as they are.
    Panneau_p copy(src);
    *this = std::move(copy);
  }
  return *this;
}

void PanelFromDimensions(TPanneau& panel) {
  panel.Rect = WholeRect(panel.Length, panel.Width);
  panel.Area = panel.Width * panel.Length;
}

void ResizePanelLayout(Panneau_p& panel) {
  PanelFromDimensions(panel);
  const MONRect whole(TRect(0, TruncToInt(panel.Width), TruncToInt(panel.Length), 0));
  // Only the first free rectangle is reset; any others, the placed parts and the lines stay.
  if (panel.FreeRects.empty())
    panel.FreeRects.push_back(whole);
  else
    panel.FreeRects.front() = whole;
}

TPiece& AssignPartNumber(TPiece& part, EngineContext& ctx) {
  part.Number = ctx.PartCounter;
  ctx.PartCounter += 1;
  return part;
}

void RenumberParts(PartList& jobParts, EngineContext& ctx) {
  for (std::size_t i = 0; i < jobParts.size(); ++i) jobParts[i].Number = static_cast<std::int32_t>(i);
  ctx.PartCounter = static_cast<int>(jobParts.size());
}

bool PartNumbersArePositions(const PartList& jobParts) {
  for (std::size_t i = 0; i < jobParts.size(); ++i)
    if (jobParts[i].Number != static_cast<std::int32_t>(i)) return false;
  return true;
}

std::int32_t PanelPerimeter(const TPanneau& p) {
  // The sum is taken in long double and truncated once: Length 1000.5 and Width 500.2 give 2 x
  // 1500.7 = 3001.4, so 3001.
  return TruncToInt(2.0L * (static_cast<long double>(p.Length) + p.Width));
}

std::int64_t RectArea(const TRect& r) {
  // Widening before subtracting keeps differences of int32 coordinates from overflowing.
  return (static_cast<std::int64_t>(r.right) - r.left) * (static_cast<std::int64_t>(r.top) - r.bottom);
}

bool PartAreaLess(const TPanneau& a, const TPanneau& b) { return RectArea(a.Rect) < RectArea(b.Rect); }

bool PartCriterionGreater(const TPanneau& a, const TPanneau& b, int criterion) {
  switch (criterion) {
    case CriterionArea:
      return RectArea(a.Rect) > RectArea(b.Rect);
    case CriterionLength:
      return static_cast<std::int64_t>(a.Rect.right) - a.Rect.left >
             static_cast<std::int64_t>(b.Rect.right) - b.Rect.left;
    case CriterionWidth:
      return static_cast<std::int64_t>(a.Rect.top) - a.Rect.bottom >
             static_cast<std::int64_t>(b.Rect.top) - b.Rect.bottom;
    default:
      return false;
  }
}

bool FreeRectLess(const TRect& a, const TRect& b) {
  const std::int64_t areaA = RectArea(a);
  const std::int64_t areaB = RectArea(b);
  if (areaA != areaB) return areaA < areaB;
  // Equal areas: the one nearer the upper-left corner first.
  if (a.top > b.top && a.left < b.left) return true;
  // Sharing a left edge, the higher one comes first; sharing a top, the one further left.
  if (a.left == b.left) {
    if (a.top > b.top) return true;
    if (a.top < b.top) return false;
  }
  if (a.top == b.top) {
    if (a.left < b.left) return true;
    if (a.left > b.left) return false;
  }
  // Same corner, or one higher but further right: neither comes first.
  return false;
}

void SortPanelsByKey(PanelList& panels, std::int64_t (*key)(const Panneau_p&)) {
  // Already in order (copies of one stock entry, of entries of one size, or laid out in entry
  // order): a stable sort leaves them where they are, so nothing is moved.
  if (std::is_sorted(panels.begin(), panels.end(),
                     [key](const Panneau_p& a, const Panneau_p& b) { return key(a) < key(b); }))
    return;
  // Each key is computed once per panel here, not at every comparison.
  std::vector<std::pair<std::int64_t, std::size_t>> order;
  order.reserve(panels.size());
  for (std::size_t i = 0; i < panels.size(); ++i) order.emplace_back(key(panels[i]), i);
  // Equal keys keep their positions' order: the order of a stable sort.
  std::sort(order.begin(), order.end());
  PanelList sorted;
  sorted.reserve(panels.size());
  // Each panel is moved once into its new place; the emptied originals go with the old list.
  for (const auto& entry : order) sorted.push_back(std::move(panels[entry.second]));
  panels = std::move(sorted);
}

void SortFreeRects(std::vector<MONRect>& rects) {
  for (std::size_t i = 1; i < rects.size(); ++i) {
    const MONRect moving = rects[i];
    std::size_t j = i;
    // Stops at the first element the moving one is not less than, so equal elements keep their
    // order and only one direction of FreeRectLess is asked per step.
    while (j > 0 && FreeRectLess(moving, rects[j - 1])) {
      rects[j] = rects[j - 1];
      --j;
    }
    rects[j] = moving;
  }
}

std::ostream& operator<<(std::ostream& os, const TRect& r) {
  return os << "(l " << r.left << ", t " << r.top << ", r " << r.right << ", b " << r.bottom << ")";
}

std::ostream& operator<<(std::ostream& os, const LIGNE& l) {
  return os << "[(" << l.x1 << ", " << l.y1 << ") -> (" << l.x2 << ", " << l.y2 << ")]";
}

}  // namespace tranchex
