#pragma once
// Where a copy of a part may go among many working panels, found without walking the panels that
// cannot take it.
//
// The driver offers each copy to the working panels in list order and the first that takes it
// keeps it. A panel that holds parts refuses a copy of another material, or one too large for
// all its free rectangles, and the only marks such a refusal leaves are the panel's last part
// offered and, on a panel of indifferent grain outside a grid, its turn preference, both
// overwritten by the next offer. So the index answers "the first panel from here on that may
// take the copy", and the walk notes each copy's offer as a range of panels; the marks of the
// panels passed over are written once, from the last offer that reached each, when the layout
// ends (Settle). Panels without parts of the copy's material are offered it one by one as
// before: their grid fields and the split choice follow every offer; those of other materials
// are passed over like the panels holding parts (see below).
//
// Per kind of panel (species, thickness, grain) a tree over those panels in list order holds what
// their free rectangles offer, as a staircase of the rectangles' corners (Room), so the first
// that may take a part is found in logarithmic time, without visiting the panels that hold
// room enough in total but no single rectangle that fits.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/PlacementDetail.h"
#include "engine/Records.h"

namespace tranchex::detail {

// What the free rectangles of a panel offer, each the largest among them (widths and heights as
// magnitudes). All -1 for a panel without free rectangles or without parts.
struct RoomKey {
  std::int64_t width = -1;
  std::int64_t height = -1;
  std::int64_t smaller = -1;
  std::int64_t area = -1;
};

// What a part needs of the largest free rectangles of one kind of panel: a rectangle that fits
// the part has at least these (each 0 or more), so a panel whose key falls short of one of them
// cannot take it.
struct RoomNeed {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t smaller = 0;
  std::int64_t larger = 0;
  std::int64_t area = 0;
  bool never = false;
};

RoomKey RoomKeyOf(const Panneau_p& panel);  // all -1 for a panel without parts
RoomNeed NeedOf(const FitKey& fit, std::int32_t panelGrain);
bool Admits(const RoomKey& key, const RoomNeed& need);

// The free rectangles of the panels under a node of the index as a staircase of at most
// kCorners corners, widths descending and heights ascending: every free rectangle lies within
// one corner (no wider, no taller). While the rectangles have few widths and heights that
// matter, the corners are the rectangles themselves and a need is admitted only where some
// rectangle fits it; with more, neighbouring corners are merged into one that covers both, the
// one that adds the least room first.
struct Room {
  static constexpr std::size_t kCorners = 4;
  std::uint32_t count = 0;
  std::uint32_t width[kCorners + 1] = {};
  std::uint32_t height[kCorners + 1] = {};
  bool operator==(const Room&) const = default;
};

// Could a rectangle within one of the corners fit the need? Exactly whether one of the
// rectangles does while the corners are the rectangles.
inline bool Admits(const Room& room, const RoomNeed& need) {
  if (need.never) return false;
  for (std::uint32_t i = 0; i < room.count; ++i) {
    const std::int64_t w = room.width[i];
    const std::int64_t h = room.height[i];
    if (w >= need.width && h >= need.height && std::min(w, h) >= need.smaller &&
        std::max(w, h) >= need.larger && w * h >= need.area)
      return true;
  }
  return false;
}

// A tree of staircases over positions 0, 1, 2, ... of which few ever hold room: it has nodes only
// on the paths to the positions that ever held some, so it costs what those positions cost, not
// what the whole list of panels does.
class SparseRoomTree {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  void Set(std::size_t at, const Room& room);
  // The last position from `from` to `to` - 1 whose room admits the need and that `takes`.
  template <typename Takes>
  std::size_t LastAdmitted(std::size_t from, std::size_t to, const RoomNeed& need,
                           const Takes& takes) const;

 private:
  static constexpr std::uint32_t kNoNode = static_cast<std::uint32_t>(-1);
  struct Node {
    Room room;
    std::uint32_t child[2] = {kNoNode, kNoNode};
  };
  template <typename Takes>
  std::size_t Last(std::uint32_t node, std::size_t lo, std::size_t hi, std::size_t from,
                   std::size_t to, const RoomNeed& need, const Takes& takes) const;
  std::vector<Node> nodes_;
  std::uint32_t root_ = kNoNode;
  std::size_t span_ = 1;  // the root covers the positions below it
};

template <typename Takes>
std::size_t SparseRoomTree::LastAdmitted(std::size_t from, std::size_t to, const RoomNeed& need,
                                         const Takes& takes) const {
  return Last(root_, 0, span_, from, to, need, takes);
}

template <typename Takes>
std::size_t SparseRoomTree::Last(std::uint32_t node, std::size_t lo, std::size_t hi,
                                 std::size_t from, std::size_t to, const RoomNeed& need,
                                 const Takes& takes) const {
  if (node == kNoNode || hi <= from || lo >= to || !Admits(nodes_[node].room, need)) return kNone;
  if (hi - lo == 1) return takes(lo) ? lo : kNone;
  const std::size_t mid = lo + (hi - lo) / 2;
  const std::size_t right = Last(nodes_[node].child[1], mid, hi, from, to, need, takes);
  if (right != kNone) return right;
  return Last(nodes_[node].child[0], lo, mid, from, to, need, takes);
}

// The working panels by kind, with the panels without parts that the walk still offers each
// copy in turn ("stops"), and the log of the offers whose marks are written at the end.
//
// A copy is offered in turn only the stops of its own material (its species, a matching
// thickness): a stop of another material refuses it, and what such a refusal leaves (the last part
// offered, and on a panel of indifferent grain its grid fields and the split choice of the job)
// follows from the offer alone. So the walk passes them over; the offer is noted, and the marks
// are written from the last offer that reached each panel when the layout ends (Settle). The one
// mark that is read before then, the split choice, is brought up to date from the last such stop
// the copy went by before a panel reads it (FollowSplitChoice). The cost of a copy then follows
// the panels of its material, not those of the whole job.
//
// With thicker stock allowed, a panel is passed over when a panel after it, thinner relative to
// the part, could take it (ChoosePanelByRatio). Within one offer nothing changes, so per
// thickness of panel this is one position: the last panel that may take the part among the kinds
// thinner than it (its "reach"); the panels of that thickness before it are passed over, the
// others offered. The last such panel of a kind changes only when a part is placed on it.
class PanelIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The index serves jobs where every panel has a grain 0, 1 or 2.
  static bool Serves(const PanelList& panels, const PanelList& stock);

  // Untouched stock copies taken out of their block to be offered on their own: from `from` to
  // `to` - 1, the block's first copy (`leader`) having stood for them until then.
  struct Revealing {
    std::size_t from;
    std::size_t to;
    std::size_t leader;
  };
  // `hidden` tells the untouched stock copies that the walk passes over with the first copy of
  // their block; `reveal` takes such a copy out of its block, to be offered on its own, and
  // tells the copies it took out, the copy itself among them.
  using Reveal = std::function<Revealing(std::size_t)>;
  PanelIndex(const PanelList& panels, std::function<bool(std::size_t)> hidden, Reveal reveal,
             const MarginsBlock& margins, int kerf);

  // A panel appended to the working list.
  void Added(const PanelList& panels);
  // The layout of panel j changed (a part placed on it); `newLeader` is the copy that now leads
  // its block of untouched stock copies, or kNone.
  void Placed(const PanelList& panels, std::size_t j, std::size_t newLeader);

  // Before the copies of a run are offered to the whole working list: the kinds of panel they
  // may go to, and with thicker stock the kinds each thickness may be passed over for.
  void BeginRun(const TPiece& part, const FitKey& fit, bool sameGrain);
  // Untouched stock copies, from `from` to `to` - 1, are offered one by one from now on; until
  // now `leader` stood for them.
  void Revealed(std::size_t from, std::size_t to, std::size_t leader);
  // The first panel at or after `from` that the walk must offer the current copy to: a panel
  // of its material without parts still offered in turn, or one of the run's kinds with a free
  // rectangle that fits it; with thicker stock, not one the ratio test passes over. kNone when
  // there is none.
  std::size_t Next(std::size_t from);
  // Panel j, holding parts, refused a copy of the current run: the run's other copies pass over
  // it (nothing of it changes until the run ends, when its leaf is given back).
  void Refused(std::size_t j);

  // The split choice as the offer of the current copy to the panels from `from` to `to` left it:
  // the last stop of indifferent grain among them whose whole panel fits the copy sets it, as
  // its grid fields are worked out (those of its material the walk offered the copy itself).
  void FollowSplitChoice(std::size_t from, std::size_t to, EngineContext& ctx);

  // The offer of a copy of the current run ends, before the panel that took it (if any) is
  // told Placed. It reached every panel from `from` to `to` (those of the part's grain only when
  // `sameGrainOnly`) but those the ratio test passed over; `passedOver`: the index passed over
  // some of them, whose marks are to be written; `count`: the part's count in PartCounts when
  // the offer began.
  void NoteOffer(std::size_t from, std::size_t to, bool sameGrainOnly, bool passedOver,
                 std::int32_t count);

  // Panel j was offered a copy one by one (`placed`: and took it), or had its last part offered
  // written by the driver: its marks stand, unless a later noted offer reaches it. `fit`: the
  // copy's fit test.
  void OfferedInTurn(std::size_t j, bool placed, const FitKey& fit);

  // Writes the marks of the offers into the panels passed over: the last part offered and, on
  // panels of indifferent grain outside a grid, the turn preference that offer left; on panels
  // without parts, what the offer's refusal left (their grid fields), the untouched copies of a
  // block as their first.
  void Settle(PanelList& panels, EngineContext& ctx) const;

 private:
  struct Kind {
    std::int32_t species;
    double thickness;
    std::int32_t grain;
    std::size_t thicknessClass;          // its thickness among those of the panels
    std::vector<std::size_t> positions;  // its panels, in list order
    std::vector<Room> tree;              // over its panels holding parts; leaves from `leaves`
    std::size_t leaves = 0;
    std::set<std::size_t> stops;         // its panels without parts offered in turn
    std::vector<std::size_t> shapes;     // its shapes in shapes_
  };
  struct Candidate {
    std::size_t kind;
    RoomNeed need;
  };
  // The panels without parts of one kind and one layout (copies of one stock entry), in list
  // order; those that took a part since are dropped from the back when looked at.
  struct EmptyShape {
    std::size_t kind;
    std::vector<MONRect> rects;
    std::vector<std::size_t> positions;
  };
  // One for each copy passed over: kept small.
  struct Offer {
    std::size_t from;
    std::size_t to;
    std::size_t walk;        // the offer's place among all the offers
    std::size_t reach;       // its thicknesses' reaches in reaches_, or kNone: every panel reached
    std::int32_t grain;      // -1: every grain
    std::uint32_t part;      // in parts_
    std::int32_t count;      // the part's count when the offer began
    std::uint32_t reaches;   // how many thicknesses there were
  };
  struct KindKey {
    std::int32_t species;
    std::int32_t grain;
    std::uint64_t thickness;
    bool operator==(const KindKey&) const = default;
  };
  struct KindKeyHash {
    std::size_t operator()(const KindKey& k) const;
  };

  std::size_t KindOf(const Panneau_p& panel);
  void Append(std::size_t j, const Panneau_p& panel);
  void SetLeaf(std::size_t j, const Room& room);
  void AddStop(std::size_t j);
  void DropStop(std::size_t j);
  void SetGridLeaf(std::size_t j, bool stop);
  // The panels a search found without a rectangle for the part: a leaf worked out before the
  // panel's last parts is worked out again, the others are passed over for the rest of the run.
  void PassOverUnfit();
  std::size_t Reach(std::size_t kind) { return ReachOfClass(kinds_[kind].thicknessClass); }
  std::size_t ReachOfClass(std::size_t thicknessClass);
  std::size_t LastThatMayTake(std::size_t kind);
  bool Takes(const Panneau_p& panel, std::int32_t grain) const;
  // The offer's first panel reached of a thickness.
  std::size_t FromOf(const Offer& offer, std::size_t thicknessClass) const;
  bool Reaches(const Offer& offer, std::size_t j, std::int32_t grain,
               std::size_t thicknessClass) const;
  // What the refusal of the noted offer e leaves on a panel without parts of another material.
  void Apply(Panneau_p& panel, std::size_t e, EngineContext& ctx) const;
  // Settles panel j, without parts, last reached by offer e; false when nothing changed.
  bool SettleEmpty(Panneau_p& panel, std::size_t j, std::size_t e, EngineContext& ctx) const;

  std::function<bool(std::size_t)> hidden_;
  Reveal reveal_;
  const MarginsBlock& margins_;
  int kerf_;
  const PanelList& panels_;
  std::vector<Kind> kinds_;
  std::unordered_map<KindKey, std::size_t, KindKeyHash> kindIds_;
  std::unordered_map<std::int32_t, std::vector<std::size_t>> kindsOfSpecies_;
  std::vector<double> thicknesses_;  // one per thickness class, in the order met
  std::unordered_map<std::uint64_t, std::size_t> thicknessClasses_;
  // The stops of indifferent grain, each as its whole panel, by position: per thickness class
  // with thicker stock, else one for all. With stock in quantity the stops are few (a block of
  // untouched copies is one), and a leaf for every panel of that grain cost more than the rest
  // of the index.
  std::vector<SparseRoomTree> gridStops_;
  std::size_t gridStopCount_ = 0;  // the stops of indifferent grain, of every material
  std::vector<std::uint32_t> kindOf_;   // per panel
  std::vector<std::uint32_t> slotOf_;   // per panel: its position among its kind's panels
  std::vector<std::uint32_t> shapeOf_;  // per panel: its shape, if it came without parts, else -1
  std::vector<EmptyShape> shapes_;
  std::vector<std::size_t> materials_;  // the kinds of the run's material, whose stops it visits
  std::vector<Candidate> candidates_;
  // Panels passed over for the rest of the run, with the leaf they get back.
  std::vector<std::pair<std::size_t, Room>> refused_;
  std::vector<bool> stale_;             // per panel: took parts since its leaf was worked out
  std::vector<std::size_t> unfit_;      // panels found without room, to be passed over
  FitKey fit_;                          // its fit test
  bool sameGrain_ = false;              // the run's copies go to panels of its grain only
  TPiece part_;                         // the part of the current run
  bool partNoted_ = false;              // ... is the last of parts_
  // The panel that took the run's last copy: the panels holding parts before it refused that
  // copy and have not changed since, so they refuse the next one too. (With thicker stock the
  // panels passed over may change as the copy is placed: not used.)
  std::size_t resume_ = 0;
  // With thicker stock, for the current run: per thickness, the kinds of the part's species
  // thinner than it relative to the part; per kind, whether it is thinner than itself; the last
  // panel of a kind that may take it (kNone: none), worked out again when a part is placed on
  // it; and per thickness its reach. Per kind, marks of the run (runs_) tell what is known.
  bool ratio_ = false;
  std::size_t runs_ = 0;
  std::vector<std::vector<std::size_t>> thinner_;
  std::vector<std::size_t> ownKindThinner_;  // the run that found it thinner than itself
  std::vector<std::size_t> lastThatMayTake_;
  std::vector<std::size_t> lastKnown_;       // the run that worked it out, 0 when to be again
  std::vector<std::size_t> reach_;
  bool reachKnown_ = false;
  std::vector<TPiece> parts_;           // the parts of the noted offers, in the order noted
  std::vector<Offer> offers_;
  std::vector<std::size_t> reaches_;    // the reaches of the noted offers, one per thickness
  std::size_t walks_ = 0;  // offers ended so far
  // Per panel: the first offer (by walks_) later than the marks it was given in turn.
  std::vector<std::size_t> markedBefore_;
  // Per panel without parts offered in turn (a stop): one past the last offer it was given in
  // turn, and one past the last such offer whose copy fits it whole (which sets its turn
  // preference); a copy of a block has those of the first copy, which stood for it. Kept only
  // for the stops given some (0 for the others): with stock in quantity most panels never are.
  struct EmptyMarks {
    std::size_t offered = 0;
    std::size_t fitted = 0;
  };
  std::unordered_map<std::size_t, EmptyMarks> emptyMarks_;
  EmptyMarks EmptyMarksOf(std::size_t j) const;
  void SetEmptyMarks(std::size_t j, const EmptyMarks& marks);
  Panneau_p scratch_;  // a panel without parts, to work out the split choice an offer sets
};

}  // namespace tranchex::detail
