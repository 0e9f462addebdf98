/*
 * Recomputes a panel's cut length from the placements the engine reports, without using the
 * engine's own figure. RunJobCountingCuts runs a job with a split watcher that files each reported
 * placement under the panel it was made on, found by that panel's address in the run's list.
 * CountCutLength then replays one panel's placements in order and turns each into at most two
 * cuts. It keeps the cuts already sawn, so a cut covered by an earlier one on the same line is
 * counted apart rather than measured again.
 */
#include "support/CutLengthModel.h"

namespace tranchex::test {

namespace {

// A saw cut: a line at `at` (x when vertical, y when horizontal) from `from` to `to`.
struct Cut {
  bool vertical;
  std::int64_t at, from, to;
};

// True only when an earlier cut in the same direction on the same line spans all of this one, ends
// included; a cut that merely overlaps an earlier one, or runs past it, is still sawn in full.
bool LiesOn(const Cut& cut, const std::vector<Cut>& earlier) {
  for (const Cut& e : earlier)
    if (e.vertical == cut.vertical && e.at == cut.at && e.from <= cut.from && e.to >= cut.to)
      return true;
  return false;
}

}  // namespace

ModelCount CountCutLength(const Panneau_p& panel, const std::vector<SplitSeen>& splits, int kerf) {
  ModelCount count;
  std::vector<Cut> cuts;
  // Records each cut it measures, so later cuts of the panel are checked against it; a cut found
  // on an earlier one adds no length and is not recorded again.
  const auto saw = [&](const Cut& cut, std::int64_t strip) {
    if (LiesOn(cut, cuts)) {
      ++count.sidesOnEarlierCuts;
      return;
    }
    count.length += cut.to - cut.from;
    if (strip < kerf) ++count.sidesBesideThinStrips;
    cuts.push_back(cut);
  };
  // Pairs parts and splits by index and stops at the shorter list.
  for (std::size_t i = 0; i < panel.PlacedParts.size() && i < splits.size(); ++i) {
    const TRect& f = panel.PlacedParts[i].Footprint;  // left, top: the rectangle's corner
    const TRect& r = splits[i].receiving;
    // A side counts only where the footprint stops short of the rectangle; a part flush with that
    // edge needs no cut there. The strip passed to saw is the gap left beyond the side.
    const bool belowSawn = f.bottom > r.bottom;
    const bool besideSawn = f.right < r.right;
    // The cut made first runs across the whole rectangle, the other one only along the part.
    const Cut below{false, f.bottom, r.left, splits[i].besideFirst ? f.right : r.right};
    const Cut beside{true, f.right, splits[i].besideFirst ? r.bottom : f.bottom, r.top};
    if (splits[i].besideFirst) {
      if (besideSawn) saw(beside, r.right - f.right);
      if (belowSawn) saw(below, f.bottom - r.bottom);
    } else {
      if (belowSawn) saw(below, f.bottom - r.bottom);
      if (besideSawn) saw(beside, r.right - f.right);
    }
  }
  return count;
}

CountedRun RunJobCountingCuts(const TestJob& job) {
  CountedRun counted;
  counted.run = RunJobInEngineOrder(job, [&counted](const PanelList& panels, const Panneau_p& panel,
                                                    const TRect& receiving, bool besideFirst) {
    // A panel outside the list's storage cannot be given an index, so it is counted as a stray and
    // not filed; the empty check also covers a list with no storage.
    if (panels.empty() || &panel < panels.data() || &panel >= panels.data() + panels.size()) {
      ++counted.strays;
      return;
    }
    // The list grows as the engine opens panels, so splits grows with it before it is indexed.
    if (counted.splits.size() < panels.size()) counted.splits.resize(panels.size());
    counted.splits[static_cast<std::size_t>(&panel - panels.data())].push_back(
        SplitSeen{receiving, besideFirst});
  });
  // Aligns splits with the final panels, so a panel opened after the last placement seen still
  // gets an empty list.
  counted.splits.resize(counted.run.panels.size());
  return counted;
}

}  // namespace tranchex::test
