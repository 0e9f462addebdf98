#include "engine/PanelIndex.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/Placement.h"

namespace tranchex::detail {

namespace {

bool IsFixed(std::int32_t grain) { return grain == GrainHorizontal || grain == GrainVertical; }

}  // namespace

// Widths and heights as the fit test reads them: magnitudes.
RoomKey RoomKeyOf(const Panneau_p& panel) {
  RoomKey key;
  if (panel.PlacedParts.empty()) return key;
  for (const MONRect& rect : panel.FreeRects) {
    const std::int64_t w = std::llabs(static_cast<std::int64_t>(rect.right) - rect.left);
    const std::int64_t h = std::llabs(static_cast<std::int64_t>(rect.bottom) - rect.top);
    key.width = std::max(key.width, w);
    key.height = std::max(key.height, h);
    key.smaller = std::max(key.smaller, std::min(w, h));
    key.area = std::max(key.area, w * h);
  }
  return key;
}

// What FitKey::Fits asks of a rectangle on a panel of the grain, as lower bounds.
RoomNeed NeedOf(const FitKey& fit, std::int32_t panelGrain) {
  RoomNeed need;
  if (!fit.Exact()) return need;  // tested by PartFitsRect itself: may fit anywhere
  const std::int32_t partGrain = fit.Grain();
  // Either way the part lies, its smaller side needs the rectangle's smaller side, its larger
  // side the larger one.
  need.smaller = fit.SmallerSide();
  need.larger = fit.LargerSide();
  if (IsFixed(partGrain) && IsFixed(panelGrain)) {
    const bool along = partGrain == panelGrain;
    need.width = along ? fit.AlongX() : fit.AlongY();
    need.height = along ? fit.AlongY() : fit.AlongX();
  } else if (!(partGrain == GrainIndifferent && (IsFixed(panelGrain) || panelGrain == GrainIndifferent)) &&
             !(IsFixed(partGrain) && panelGrain == GrainIndifferent)) {
    need.never = true;
  }
  need.area = fit.SmallestArea();
  // A rectangle's sides and area are never below 0.
  for (std::int64_t* v : {&need.width, &need.height, &need.smaller, &need.larger, &need.area})
    *v = std::max<std::int64_t>(*v, 0);
  return need;
}

bool Admits(const RoomKey& key, const RoomNeed& need) {
  return !need.never && key.width >= need.width && key.height >= need.height &&
         key.smaller >= need.smaller && std::max(key.width, key.height) >= need.larger &&
         key.area >= need.area;
}

namespace {

std::uint32_t Side(std::int32_t a, std::int32_t b) {
  return static_cast<std::uint32_t>(std::llabs(static_cast<std::int64_t>(a) - b));
}

// Adds a corner to the staircase: dropped when a corner covers it, dropping those it covers;
// past kCorners the two neighbours whose merged corner adds the least room become that corner.
void AddCorner(Room& room, std::uint32_t w, std::uint32_t h) {
  std::uint32_t n = room.count;
  for (std::uint32_t i = 0; i < n; ++i)
    if (room.width[i] >= w && room.height[i] >= h) return;
  std::uint32_t kept = 0;
  std::uint32_t at = 0;  // where the corner goes among those kept: widths descending
  for (std::uint32_t i = 0; i < n; ++i) {
    if (w >= room.width[i] && h >= room.height[i]) continue;
    if (room.width[i] > w) at = kept + 1;
    room.width[kept] = room.width[i];
    room.height[kept] = room.height[i];
    ++kept;
  }
  for (std::uint32_t i = kept; i > at; --i) {
    room.width[i] = room.width[i - 1];
    room.height[i] = room.height[i - 1];
  }
  room.width[at] = w;
  room.height[at] = h;
  n = kept + 1;
  if (n > Room::kCorners) {
    std::uint32_t best = 0;
    std::uint64_t added = ~std::uint64_t{0};
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
      const std::uint64_t more = static_cast<std::uint64_t>(room.width[i] - room.width[i + 1]) *
                                 (room.height[i + 1] - room.height[i]);
      if (more < added) {
        added = more;
        best = i;
      }
    }
    // The wider one's width, the taller one's height.
    room.height[best] = room.height[best + 1];
    for (std::uint32_t i = best + 1; i + 1 < n; ++i) {
      room.width[i] = room.width[i + 1];
      room.height[i] = room.height[i + 1];
    }
    --n;
  }
  room.count = n;
  for (std::uint32_t i = n; i <= Room::kCorners; ++i) room.width[i] = room.height[i] = 0;
}

// The staircase over two: their corners merged widths descending, those a wider and taller one
// covers dropped; past kCorners, the two neighbours whose merged corner adds the least room
// become that corner, as AddCorner does one corner at a time.
Room Combine(const Room& a, const Room& b) {
  if (b.count == 0) return a;
  if (a.count == 0) return b;
  std::uint32_t w[2 * Room::kCorners + 2];
  std::uint32_t h[2 * Room::kCorners + 2];
  std::uint32_t n = 0;
  std::uint32_t i = 0;
  std::uint32_t j = 0;
  while (i < a.count || j < b.count) {
    const bool fromA = j == b.count || (i < a.count && (a.width[i] > b.width[j] ||
                                                        (a.width[i] == b.width[j] && a.height[i] >= b.height[j])));
    const std::uint32_t cw = fromA ? a.width[i] : b.width[j];
    const std::uint32_t ch = fromA ? a.height[i++] : b.height[j++];
    if (n > 0 && h[n - 1] >= ch) continue;  // within the wider corner before it
    w[n] = cw;
    h[n] = ch;
    ++n;
  }
  while (n > Room::kCorners) {
    std::uint32_t best = 0;
    std::uint64_t added = ~std::uint64_t{0};
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
      const std::uint64_t more = static_cast<std::uint64_t>(w[k] - w[k + 1]) * (h[k + 1] - h[k]);
      if (more < added) {
        added = more;
        best = k;
      }
    }
    h[best] = h[best + 1];
    for (std::uint32_t k = best + 1; k + 1 < n; ++k) {
      w[k] = w[k + 1];
      h[k] = h[k + 1];
    }
    --n;
  }
  Room room;
  room.count = n;
  for (std::uint32_t k = 0; k < n; ++k) {
    room.width[k] = w[k];
    room.height[k] = h[k];
  }
  return room;
}

// A panel without parts is left to the walk: no room.
Room StaircaseOf(const Panneau_p& panel) {
  Room room;
  if (panel.PlacedParts.empty()) return room;
  for (const MONRect& rect : panel.FreeRects)
    AddCorner(room, Side(rect.right, rect.left), Side(rect.bottom, rect.top));
  return room;
}

// The first leaf from `from` to `to` - 1 whose room admits the need and that `takes`; a node
// whose room does not admit it holds none.
template <typename Takes>
std::size_t FirstAdmitted(const std::vector<Room>& tree, std::size_t node, std::size_t lo,
                          std::size_t hi, std::size_t from, std::size_t to, const RoomNeed& need,
                          const Takes& takes) {
  if (hi <= from || lo >= to || !Admits(tree[node], need)) return PanelIndex::kNone;
  if (hi - lo == 1) return takes(lo) ? lo : PanelIndex::kNone;
  const std::size_t mid = lo + (hi - lo) / 2;
  const std::size_t left = FirstAdmitted(tree, 2 * node, lo, mid, from, to, need, takes);
  if (left != PanelIndex::kNone) return left;
  return FirstAdmitted(tree, 2 * node + 1, mid, hi, from, to, need, takes);
}

// The last leaf from `from` to `to` - 1 whose room admits the need and that `takes`.
template <typename Takes>
std::size_t LastAdmitted(const std::vector<Room>& tree, std::size_t node, std::size_t lo,
                         std::size_t hi, std::size_t from, std::size_t to, const RoomNeed& need,
                         const Takes& takes) {
  if (hi <= from || lo >= to || !Admits(tree[node], need)) return PanelIndex::kNone;
  if (hi - lo == 1) return takes(lo) ? lo : PanelIndex::kNone;
  const std::size_t mid = lo + (hi - lo) / 2;
  const std::size_t right = LastAdmitted(tree, 2 * node + 1, mid, hi, from, to, need, takes);
  if (right != PanelIndex::kNone) return right;
  return LastAdmitted(tree, 2 * node, lo, mid, from, to, need, takes);
}

// Doubles the leaves of a tree whose leaves start at `leaves`, keeping them.
void Grow(std::vector<Room>& tree, std::size_t& leaves) {
  const std::size_t grown = std::max<std::size_t>(1, 2 * leaves);
  std::vector<Room> bigger(2 * grown);
  for (std::size_t s = 0; s < leaves; ++s) bigger[grown + s] = tree[leaves + s];
  // Mostly the leaves of untouched copies, without room: nodes over none keep theirs.
  for (std::size_t n = grown - 1; n >= 1; --n)
    if (bigger[2 * n].count != 0 || bigger[2 * n + 1].count != 0)
      bigger[n] = Combine(bigger[2 * n], bigger[2 * n + 1]);
  tree = std::move(bigger);
  leaves = grown;
}

void SetTreeLeaf(std::vector<Room>& tree, std::size_t n, const Room& room) {
  if (tree[n] == room) return;
  tree[n] = room;
  for (n /= 2; n >= 1; n /= 2) {
    Room combined = Combine(tree[2 * n], tree[2 * n + 1]);
    if (combined == tree[n]) break;  // nothing above changes either
    tree[n] = combined;
  }
}

// The whole panel of a panel without parts, as a staircase.
Room WholeOf(const Panneau_p& panel) {
  Room room;
  if (!panel.FreeRects.empty()) {
    const MONRect& rect = panel.FreeRects.front();
    AddCorner(room, Side(rect.right, rect.left), Side(rect.bottom, rect.top));
  }
  return room;
}

}  // namespace

void SparseRoomTree::Set(std::size_t at, const Room& room) {
  // A position never set holds no room: clearing it changes nothing.
  if (root_ == kNoNode) {
    if (room.count == 0) return;
    nodes_.emplace_back();
    root_ = 0;
  }
  while (span_ <= at) {
    if (room.count == 0) return;
    nodes_.push_back(Node{nodes_[root_].room, {root_, kNoNode}});
    root_ = static_cast<std::uint32_t>(nodes_.size() - 1);
    span_ *= 2;
  }
  std::uint32_t path[std::numeric_limits<std::size_t>::digits];
  std::size_t depth = 0;
  std::uint32_t node = root_;
  std::size_t lo = 0;
  std::size_t hi = span_;
  while (hi - lo > 1) {
    path[depth++] = node;
    const std::size_t mid = lo + (hi - lo) / 2;
    const int side = at >= mid ? 1 : 0;
    if (side == 1)
      lo = mid;
    else
      hi = mid;
    std::uint32_t next = nodes_[node].child[side];
    if (next == kNoNode) {
      if (room.count == 0) return;
      next = static_cast<std::uint32_t>(nodes_.size());
      nodes_.emplace_back();
      nodes_[node].child[side] = next;
    }
    node = next;
  }
  if (nodes_[node].room == room) return;
  nodes_[node].room = room;
  const auto roomOf = [&](std::uint32_t n) { return n == kNoNode ? Room{} : nodes_[n].room; };
  while (depth > 0) {
    Node& parent = nodes_[path[--depth]];
    const Room combined = Combine(roomOf(parent.child[0]), roomOf(parent.child[1]));
    if (combined == parent.room) break;  // nothing above changes either
    parent.room = combined;
  }
}

namespace {

// No part looked at after the offered one: a refusal never scores a split.
class NoLaterParts final : public LaterParts {
 public:
  float Score(const Panneau_p&, const TRect&, const MarginsBlock&, int) const override {
    return 1.0f;
  }
};

}  // namespace

std::size_t PanelIndex::KindKeyHash::operator()(const KindKey& k) const {
  std::uint64_t h = k.thickness ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.species)) << 2) ^
                    static_cast<std::uint32_t>(k.grain);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

bool PanelIndex::Serves(const PanelList& panels, const PanelList& stock) {
  const auto known = [](const Panneau_p& p) { return IsFixed(p.Grain) || p.Grain == GrainIndifferent; };
  return std::all_of(panels.begin(), panels.end(), known) &&
         std::all_of(stock.begin(), stock.end(), known);
}

PanelIndex::PanelIndex(const PanelList& panels, std::function<bool(std::size_t)> hidden,
                       Reveal reveal, const MarginsBlock& margins, int kerf)
    : hidden_(std::move(hidden)),
      reveal_(std::move(reveal)),
      margins_(margins),
      kerf_(kerf),
      panels_(panels) {
  // Without thicker stock no panel is passed over for a thinner one: one tree of the stops of
  // indifferent grain serves every thickness.
  if (margins_.ThickerStockAllowed == 0) gridStops_.resize(1);
  kindOf_.reserve(panels.size());
  slotOf_.reserve(panels.size());
  shapeOf_.reserve(panels.size());
  markedBefore_.reserve(panels.size());
  for (std::size_t j = 0; j < panels.size(); ++j) {
    Append(j, panels[j]);
    if (panels[j].PlacedParts.empty() && !hidden_(j)) AddStop(j);
  }
}

std::size_t PanelIndex::KindOf(const Panneau_p& panel) {
  const KindKey key{panel.Species, panel.Grain, std::bit_cast<std::uint64_t>(panel.Thickness)};
  // Panels of one kind mostly come one after the other.
  if (!kindOf_.empty()) {
    const Kind& last = kinds_[kindOf_.back()];
    if (KindKey{last.species, last.grain, std::bit_cast<std::uint64_t>(last.thickness)} == key)
      return kindOf_.back();
  }
  const auto [at, added] = kindIds_.try_emplace(key, kinds_.size());
  if (!added) return at->second;
  const auto [known, newThickness] = thicknessClasses_.try_emplace(key.thickness, thicknesses_.size());
  if (newThickness) {
    thicknesses_.push_back(panel.Thickness);
    if (margins_.ThickerStockAllowed != 0) gridStops_.emplace_back();
  }
  const std::size_t k = kinds_.size();
  kinds_.push_back(Kind{panel.Species, panel.Thickness, panel.Grain, known->second, {}, {}, 0, {}, {}});
  kindsOfSpecies_[panel.Species].push_back(k);
  ownKindThinner_.push_back(0);
  lastThatMayTake_.push_back(kNone);
  lastKnown_.push_back(0);
  return k;
}

void PanelIndex::Append(std::size_t j, const Panneau_p& panel) {
  const std::size_t k = KindOf(panel);
  Kind& kind = kinds_[k];
  const std::size_t slot = kind.positions.size();
  kind.positions.push_back(j);
  kindOf_.push_back(static_cast<std::uint32_t>(k));
  slotOf_.push_back(static_cast<std::uint32_t>(slot));
  markedBefore_.push_back(0);
  stale_.push_back(false);
  // A panel without parts joins the others of its kind and layout (mostly the one before it).
  std::uint32_t shape = static_cast<std::uint32_t>(-1);
  if (panel.PlacedParts.empty()) {
    const auto same = [&](std::size_t s) {
      return shapes_[s].kind == k && std::equal(shapes_[s].rects.begin(), shapes_[s].rects.end(),
                                                panel.FreeRects.begin(), panel.FreeRects.end());
    };
    std::size_t s = shapes_.size();
    if (j > 0 && shapeOf_[j - 1] != static_cast<std::uint32_t>(-1) && same(shapeOf_[j - 1])) {
      s = shapeOf_[j - 1];
    } else {
      const auto found = std::find_if(kind.shapes.begin(), kind.shapes.end(), same);
      if (found != kind.shapes.end()) s = *found;
    }
    if (s == shapes_.size()) {
      shapes_.push_back(EmptyShape{k, {panel.FreeRects.begin(), panel.FreeRects.end()}, {}});
      kind.shapes.push_back(s);
    }
    shapes_[s].positions.push_back(j);
    shape = static_cast<std::uint32_t>(s);
  }
  shapeOf_.push_back(shape);
  if (slot >= kind.leaves) Grow(kind.tree, kind.leaves);
  SetLeaf(j, StaircaseOf(panel));
}

void PanelIndex::SetLeaf(std::size_t j, const Room& room) {
  Kind& kind = kinds_[kindOf_[j]];
  SetTreeLeaf(kind.tree, kind.leaves + slotOf_[j], room);
}

void PanelIndex::AddStop(std::size_t j) {
  Kind& kind = kinds_[kindOf_[j]];
  std::set<std::size_t>& stops = kind.stops;
  const std::size_t before = stops.size();
  if (stops.empty() || *stops.rbegin() < j)
    stops.insert(stops.end(), j);
  else
    stops.insert(j);
  if (kind.grain == GrainIndifferent) gridStopCount_ += stops.size() - before;
  SetGridLeaf(j, true);
}

void PanelIndex::DropStop(std::size_t j) {
  Kind& kind = kinds_[kindOf_[j]];
  if (kind.stops.erase(j) == 0) return;
  if (kind.grain == GrainIndifferent) --gridStopCount_;
  SetGridLeaf(j, false);
}

void PanelIndex::SetGridLeaf(std::size_t j, bool stop) {
  if (panels_[j].Grain != GrainIndifferent) return;
  gridStops_[margins_.ThickerStockAllowed != 0 ? kinds_[kindOf_[j]].thicknessClass : 0].Set(
      j, stop ? WholeOf(panels_[j]) : Room{});
}

void PanelIndex::Added(const PanelList& panels) {
  const std::size_t j = panels.size() - 1;
  Append(j, panels[j]);
  if (panels[j].PlacedParts.empty()) AddStop(j);
}

void PanelIndex::Placed(const PanelList&, std::size_t j, std::size_t newLeader) {
  resume_ = j;
  // The copy that now leads its block goes in before j goes out: beside it, with the same whole
  // panel, it leaves the tree of the stops above the two as it was.
  if (newLeader != kNone) AddStop(newLeader);
  DropStop(j);
  EmptyMarks marks;
  if (panels_[j].PlacedParts.size() == 1) {
    // Its first part: its marks as a panel without parts are no more its own.
    marks = EmptyMarksOf(j);
    SetEmptyMarks(j, EmptyMarks{});
  }
  // The new first copy had every offer its block had.
  if (newLeader != kNone) SetEmptyMarks(newLeader, marks);
  // A panel that took its first part gets its leaf. Afterwards its leaf is worked out again
  // only when a search finds it without a rectangle for the part: a placement only cuts free
  // rectangles into smaller ones, so the room the leaf holds still covers the panel's.
  if (panels_[j].PlacedParts.size() == 1)
    SetLeaf(j, StaircaseOf(panels_[j]));
  else
    stale_[j] = true;
  // Only the last panel of its kind that may take the part can stop being so: the others
  // lose room or stay as they were.
  const std::size_t k = kindOf_[j];
  if (ratio_ && lastKnown_[k] == runs_ && lastThatMayTake_[k] == j) {
    lastKnown_[k] = 0;
    reachKnown_ = false;
  }
}

bool PanelIndex::Takes(const Panneau_p& panel, std::int32_t grain) const {
  return std::any_of(panel.FreeRects.begin(), panel.FreeRects.end(),
                     [&](const MONRect& rect) { return fit_.Fits(rect, grain); });
}

void PanelIndex::BeginRun(const TPiece& part, const FitKey& fit, bool sameGrain) {
  for (const auto& [j, room] : refused_) SetLeaf(j, room);
  refused_.clear();
  part_ = part;
  fit_ = fit;
  sameGrain_ = sameGrain;
  partNoted_ = false;
  resume_ = 0;
  ++runs_;
  materials_.clear();
  candidates_.clear();
  ratio_ = false;
  const auto ofSpecies = kindsOfSpecies_.find(part.Species);
  if (ofSpecies == kindsOfSpecies_.end()) return;
  const std::vector<std::size_t>& species = ofSpecies->second;
  for (const std::size_t k : species) {
    const Kind& kind = kinds_[k];
    if (!ThicknessMatches(kind.thickness, part.Thickness, margins_)) continue;
    if (sameGrain && kind.grain != part.Grain) continue;
    materials_.push_back(k);
    const RoomNeed need = NeedOf(fit, kind.grain);
    if (!need.never) candidates_.push_back(Candidate{k, need});
  }
  if (margins_.ThickerStockAllowed == 0) return;
  // The ratio test (ChoosePanelByRatio): a panel of kind k, of the part's species and at least
  // as thick as the part needs, is thinner relative to the part than a panel of thickness t
  // when k's thickness over the part's need, in double, is below t's, taken in float. Only
  // panels of the part's species are ever thinner.
  const long double needed = static_cast<long double>(part.Thickness) + margins_.ThicknessMargin;
  const double neededDouble = part.Thickness + margins_.ThicknessMargin;
  thinner_.assign(thicknesses_.size(), {});
  for (std::size_t c = 0; c < thicknesses_.size(); ++c) {
    const float ratio = static_cast<float>(static_cast<long double>(thicknesses_[c]) / needed);
    for (const std::size_t k : species) {
      const Kind& kind = kinds_[k];
      if (neededDouble <= kind.thickness && kind.thickness / neededDouble < ratio) {
        thinner_[c].push_back(k);
        ratio_ = true;
        if (kind.thicknessClass == c) ownKindThinner_[k] = runs_;
      }
    }
  }
  reach_.assign(thicknesses_.size(), 0);
  reachKnown_ = false;
}

// The last panel of the kind with a free rectangle that fits the part, with parts or without.
std::size_t PanelIndex::LastThatMayTake(std::size_t k) {
  if (lastKnown_[k] == runs_) return lastThatMayTake_[k];
  const Kind& kind = kinds_[k];
  std::size_t last = kNone;
  for (const std::size_t s : kind.shapes) {
    EmptyShape& shape = shapes_[s];
    while (!shape.positions.empty() && !panels_[shape.positions.back()].PlacedParts.empty())
      shape.positions.pop_back();
    if (shape.positions.empty() || (last != kNone && shape.positions.back() < last)) continue;
    if (Takes(panels_[shape.positions.back()], kind.grain)) last = shape.positions.back();
  }
  const auto takes = [&](std::size_t slot) {
    const std::size_t j = kind.positions[slot];
    if (Takes(panels_[j], kind.grain)) return true;
    unfit_.push_back(j);
    return false;
  };
  const std::size_t slot =
      LastAdmitted(kind.tree, 1, 0, kind.leaves, 0, kind.leaves, NeedOf(fit_, kind.grain), takes);
  PassOverUnfit();
  if (slot != kNone) last = last == kNone ? kind.positions[slot] : std::max(last, kind.positions[slot]);
  // A kind thinner than itself relative to the part passes its panels over for the last of them
  // that may take it. The untouched copies of a block are alike, so while its last copy may take
  // the part, the copies before it are passed over; when that copy is the last of its kind that
  // may take the part, it is offered on its own. (Taking only it out of its block keeps the
  // others one offer for any later part.)
  if (last != kNone && ownKindThinner_[k] == runs_ && panels_[last].PlacedParts.empty() &&
      hidden_(last)) {
    const Revealing revealed = reveal_(last);
    Revealed(revealed.from, revealed.to, revealed.leader);
  }
  lastKnown_[k] = runs_;
  lastThatMayTake_[k] = last;
  return last;
}

std::size_t PanelIndex::ReachOfClass(std::size_t thicknessClass) {
  if (!ratio_ || thicknessClass >= reach_.size()) return 0;
  if (!reachKnown_) {
    for (std::size_t c = 0; c < reach_.size(); ++c) {
      std::size_t reach = 0;
      for (const std::size_t thinner : thinner_[c]) {
        const std::size_t last = LastThatMayTake(thinner);
        if (last != kNone) reach = std::max(reach, last);
      }
      reach_[c] = reach;
    }
    reachKnown_ = true;
  }
  return reach_[thicknessClass];
}

void PanelIndex::Revealed(std::size_t from, std::size_t to, std::size_t leader) {
  const EmptyMarks marks = EmptyMarksOf(leader);
  for (std::size_t k = from; k < to; ++k) {
    AddStop(k);
    SetEmptyMarks(k, marks);
  }
}

PanelIndex::EmptyMarks PanelIndex::EmptyMarksOf(std::size_t j) const {
  const auto marks = emptyMarks_.find(j);
  return marks == emptyMarks_.end() ? EmptyMarks{} : marks->second;
}

void PanelIndex::SetEmptyMarks(std::size_t j, const EmptyMarks& marks) {
  if (marks.offered == 0 && marks.fitted == 0)
    emptyMarks_.erase(j);
  else
    emptyMarks_[j] = marks;
}

std::size_t PanelIndex::Next(std::size_t from) {
  std::size_t best = kNone;
  for (const std::size_t k : materials_) {
    const Kind& kind = kinds_[k];
    if (kind.stops.empty()) continue;
    const auto stop = kind.stops.lower_bound(std::max(from, Reach(k)));
    if (stop != kind.stops.end()) best = std::min(best, *stop);
  }
  for (const Candidate& c : candidates_) {
    const Kind& kind = kinds_[c.kind];
    const std::size_t at = std::max({from, Reach(c.kind), ratio_ ? 0 : resume_});
    const auto first = std::lower_bound(kind.positions.begin(), kind.positions.end(), at);
    const auto end = best == kNone ? kind.positions.end()
                                   : std::lower_bound(first, kind.positions.end(), best);
    if (first == end) continue;
    // A panel is named only when one of its free rectangles fits the part; one that has none
    // is passed over by the run's other copies too.
    const auto takes = [&](std::size_t slot) {
      const std::size_t j = kind.positions[slot];
      if (Takes(panels_[j], kind.grain)) return true;
      unfit_.push_back(j);
      return false;
    };
    const std::size_t slot =
        FirstAdmitted(kind.tree, 1, 0, kind.leaves,
                      static_cast<std::size_t>(first - kind.positions.begin()),
                      static_cast<std::size_t>(end - kind.positions.begin()), c.need, takes);
    if (slot != kNone) best = std::min(best, kind.positions[slot]);
  }
  PassOverUnfit();
  return best;
}

void PanelIndex::Refused(std::size_t j) {
  const Kind& kind = kinds_[kindOf_[j]];
  refused_.emplace_back(j, kind.tree[kind.leaves + slotOf_[j]]);
  SetLeaf(j, Room{});
}

void PanelIndex::PassOverUnfit() {
  for (const std::size_t j : unfit_) {
    if (stale_[j]) {
      // Its leaf held the room it had: worked out again, it may well not admit the part.
      stale_[j] = false;
      SetLeaf(j, StaircaseOf(panels_[j]));
    } else if (ratio_) {
      // Without thicker stock the search for the run's next copy starts at the panel that took
      // this one (resume_), after every panel found so: none to pass over.
      Refused(j);
    }
  }
  unfit_.clear();
}

void PanelIndex::FollowSplitChoice(std::size_t from, std::size_t to, EngineContext& ctx) {
  if (from > to || to == kNone) return;
  // Panels of indifferent grain are not offered a part of fixed grain that goes to its own.
  if (sameGrain_ && part_.Grain != GrainIndifferent) return;
  // Only a stop of another material has a choice to follow: the walk offered the copy those of
  // its own. Where every stop of indifferent grain is of its material (a shop of one species and
  // thickness, or thicker stock allowed on one species), there is none.
  std::size_t own = 0;
  for (const std::size_t k : materials_)
    if (kinds_[k].grain == GrainIndifferent) own += kinds_[k].stops.size();
  if (own == gridStopCount_) return;
  const RoomNeed need = NeedOf(fit_, GrainIndifferent);
  if (need.never) return;
  std::size_t best = kNone;
  for (std::size_t c = 0; c < gridStops_.size(); ++c) {
    std::size_t lo = std::max(from, margins_.ThickerStockAllowed != 0 ? ReachOfClass(c) : 0);
    if (best != kNone) lo = std::max(lo, best + 1);
    if (lo > to) continue;
    const auto takes = [&](std::size_t j) {
      const Panneau_p& panel = panels_[j];
      return panel.PlacedParts.empty() && !panel.FreeRects.empty() &&
             fit_.Fits(panel.FreeRects.front(), GrainIndifferent);
    };
    const std::size_t j = gridStops_[c].LastAdmitted(lo, to + 1, need, takes);
    if (j != kNone) best = j;
  }
  if (best == kNone) return;
  // The stop's grid fields are worked out for the copy, which it refuses: of its material, the
  // copy would have gone to it.
  const Panneau_p& stop = panels_[best];
  if (stop.Species == part_.Species && ThicknessMatches(stop.Thickness, part_.Thickness, margins_))
    return;
  scratch_.Species = stop.Species;
  scratch_.Thickness = stop.Thickness;
  scratch_.Grain = stop.Grain;
  scratch_.PlacedParts.clear();
  scratch_.FreeRects.assign(1, stop.FreeRects.front());
  TPiece copy = part_;
  PlacePart(scratch_, copy, fit_, NoLaterParts(), nullptr, margins_, kerf_, ctx);
}

void PanelIndex::OfferedInTurn(std::size_t j, bool placed, const FitKey& fit) {
  markedBefore_[j] = walks_ + (placed ? 1 : 0);
  const Panneau_p& panel = panels_[j];
  if (placed || !panel.PlacedParts.empty()) return;
  EmptyMarks& marks = emptyMarks_[j];
  marks.offered = walks_ + 1;
  if (panel.Grain == GrainIndifferent && !panel.FreeRects.empty() &&
      fit.Fits(panel.FreeRects.front(), GrainIndifferent))
    marks.fitted = walks_ + 1;
}

void PanelIndex::NoteOffer(std::size_t from, std::size_t to, bool sameGrainOnly,
                           bool passedOver, std::int32_t count) {
  const std::size_t walk = walks_++;
  if (!passedOver) return;
  if (!partNoted_) {
    parts_.push_back(part_);
    partNoted_ = true;
  }
  std::size_t reach = kNone;
  const std::size_t n = reach_.size();
  if (ratio_ && n > 0) {
    // The reaches the walk went by (nothing changed since it began), kept once while they stay.
    ReachOfClass(0);
    if (offers_.empty() || offers_.back().reach == kNone || offers_.back().reaches != n ||
        !std::equal(reach_.begin(), reach_.end(), reaches_.end() - static_cast<std::ptrdiff_t>(n))) {
      reaches_.insert(reaches_.end(), reach_.begin(), reach_.end());
    }
    reach = reaches_.size() - n;
  }
  offers_.push_back(Offer{from, to, walk, reach, sameGrainOnly ? part_.Grain : -1,
                          static_cast<std::uint32_t>(parts_.size() - 1), count,
                          static_cast<std::uint32_t>(n)});
}

std::size_t PanelIndex::FromOf(const Offer& offer, std::size_t thicknessClass) const {
  if (offer.reach == kNone || thicknessClass >= offer.reaches) return offer.from;
  return std::max(offer.from, reaches_[offer.reach + thicknessClass]);
}

bool PanelIndex::Reaches(const Offer& offer, std::size_t j, std::int32_t grain,
                         std::size_t thicknessClass) const {
  return (offer.grain == -1 || offer.grain == grain) && FromOf(offer, thicknessClass) <= j &&
         j <= offer.to;
}

void PanelIndex::Apply(Panneau_p& panel, std::size_t e, EngineContext& ctx) const {
  const Offer& offer = offers_[e];
  const TPiece& part = parts_[offer.part];
  // A panel of the part's material was offered it in turn.
  if (part.Species == panel.Species && ThicknessMatches(panel.Thickness, part.Thickness, margins_))
    return;
  TPiece copy = part;
  ID_NB_PIECE count{part.Number, offer.count};
  const int choice = ctx.GridSplitChoice;  // followed as the offers went
  // The fit test as the run's copies had it, worked out again: kept for every part noted, it
  // cost as much memory as the part itself.
  const FitKey fit(part, margins_.LengthMargin, margins_.WidthMargin);
  PlacePart(panel, copy, fit, NoLaterParts(), &count, margins_, kerf_, ctx);
  ctx.GridSplitChoice = choice;
}

// Panel j, without parts, was last reached by offer e. Its last part offered and grid fields
// come from the last offer, its turn preference from the last whose copy fits it whole; each
// only when later than those it was given in turn.
bool PanelIndex::SettleEmpty(Panneau_p& panel, std::size_t j, std::size_t e,
                             EngineContext& ctx) const {
  const EmptyMarks marks = EmptyMarksOf(j);
  std::size_t fitted = kNone;
  if (panel.Grain == GrainIndifferent && !panel.FreeRects.empty()) {
    const TRect whole = panel.FreeRects.front();
    const std::size_t thicknessClass = kinds_[kindOf_[j]].thicknessClass;
    std::uint32_t tested = static_cast<std::uint32_t>(-1);  // the part last tested, and whether
    bool fits = false;                                      // it fits the whole panel
    for (std::size_t f = e + 1; f-- > 0;) {
      const Offer& offer = offers_[f];
      if (offer.walk < marks.fitted) break;
      if (offer.part != tested) {
        tested = offer.part;
        fits = FitKey(parts_[tested], margins_.LengthMargin, margins_.WidthMargin)
                   .Fits(whole, GrainIndifferent);
      }
      // The offers of one part are side by side, in the order the parts were noted: a part that
      // does not fit is passed at once.
      if (!fits) {
        f = static_cast<std::size_t>(
            std::lower_bound(offers_.begin(), offers_.begin() + static_cast<std::ptrdiff_t>(f),
                             tested, [](const Offer& o, std::uint32_t p) { return o.part < p; }) -
            offers_.begin());
        continue;
      }
      if (Reaches(offer, j, panel.Grain, thicknessClass)) {
        fitted = f;
        break;
      }
    }
  }
  if (fitted != kNone) {
    const std::uint8_t gridMode = panel.GridMode;
    const std::int32_t gridCount = panel.GridCount;
    const std::int32_t lastPart = panel.LastPart;
    Apply(panel, fitted, ctx);
    panel.GridMode = gridMode;
    panel.GridCount = gridCount;
    panel.LastPart = lastPart;
  }
  const bool last = offers_[e].walk >= marks.offered;
  if (last) Apply(panel, e, ctx);
  return last || fitted != kNone;
}

void PanelIndex::Settle(PanelList& panels, EngineContext& ctx) const {
  const std::size_t n = panels.size();
  if (!offers_.empty()) {
    std::size_t reached = 0;  // no offer reached a panel after it
    for (const Offer& offer : offers_) reached = std::max(reached, std::min(offer.to, n - 1));
    // The panels that some offer may have reached, by grain and thickness (what tells which
    // offers reach a panel), the copies of a block but the first left out.
    const std::size_t classes = thicknesses_.size();
    std::vector<std::vector<std::size_t>> groups(3 * classes);
    for (const Kind& kind : kinds_) {
      std::vector<std::size_t>& group =
          groups[static_cast<std::size_t>(kind.grain) * classes + kind.thicknessClass];
      for (const std::size_t j : kind.positions) {
        if (j > reached) break;
        if (!panels[j].PlacedParts.empty() ? !panels[j].FreeRects.empty() : !hidden_(j))
          group.push_back(j);
      }
    }
    // For each group, the last offer that reached each of its panels: the offers from the last
    // back, each taking the panels of its range that no later one took (skipping the taken ones).
    std::vector<std::size_t> next;
    std::vector<std::size_t> last;
    const auto find = [&](std::size_t x) {
      std::size_t root = x;
      while (next[root] != root) root = next[root];
      while (next[x] != root) x = std::exchange(next[x], root);
      return root;
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
      std::vector<std::size_t>& positions = groups[g];
      if (positions.empty()) continue;
      std::sort(positions.begin(), positions.end());
      const auto grain = static_cast<std::int32_t>(g / classes);
      const std::size_t thicknessClass = g % classes;
      const std::size_t slots = positions.size();
      next.resize(slots + 1);
      for (std::size_t x = 0; x <= slots; ++x) next[x] = x;
      last.assign(slots, kNone);
      std::size_t left = slots;
      for (std::size_t e = offers_.size(); e-- > 0 && left > 0;) {
        const Offer& offer = offers_[e];
        if (offer.grain != -1 && offer.grain != grain) continue;
        const std::size_t from = FromOf(offer, thicknessClass);
        const std::size_t to = std::min(offer.to, n - 1);
        if (from > to) continue;
        const auto begin = std::lower_bound(positions.begin(), positions.end(), from);
        const auto end = std::upper_bound(begin, positions.end(), to);
        const auto endSlot = static_cast<std::size_t>(end - positions.begin());
        for (std::size_t x = find(static_cast<std::size_t>(begin - positions.begin())); x < endSlot;
             x = find(x)) {
          last[x] = e;
          next[x] = x + 1;
          --left;
        }
      }
      for (std::size_t x = 0; x < slots; ++x) {
        const std::size_t e = last[x];
        if (e == kNone) continue;
        const std::size_t j = positions[x];
        Panneau_p& panel = panels[j];
        if (panel.PlacedParts.empty()) {
          // The copies after the first of a block had every offer it had.
          if (!SettleEmpty(panel, j, e, ctx)) continue;
          for (std::size_t copy = j + 1; copy < n && hidden_(copy); ++copy) {
            panels[copy].GridRotate = panel.GridRotate;
            panels[copy].GridCount = panel.GridCount;
            panels[copy].GridMode = panel.GridMode;
            panels[copy].LastPart = panel.LastPart;
          }
        } else if (offers_[e].walk >= markedBefore_[j]) {
          MarkOffer(panel, parts_[offers_[e].part], margins_, kerf_);
        }
      }
    }
  }
}

}  // namespace tranchex::detail
