#pragma once
// The cut length counted from the rule alone, to check the engine's figure: at each part placed,
// a side counts where the part with its margins stops short of the edge of the free rectangle
// that received it (an offcut beyond it, or a strip thinner than the kerf), over the length of
// that cut, unless the cut lies on an earlier one of the panel. Whole tenths of a millimetre.

#include <cstdint>
#include <vector>

#include "support/EngineRun.h"

namespace tranchex::test {

// One placement as the engine made it: the free rectangle that received the part and whether
// the cut beside the part came first (over the rectangle's height; the cut below then runs
// across the part only), or the cut below it (across the rectangle; the cut beside then runs
// along the part only).
struct SplitSeen {
  TRect receiving;
  bool besideFirst = false;
};

struct ModelCount {
  std::int64_t length = 0;
  int sidesBesideThinStrips = 0;  // counted sides whose strip beyond is thinner than the kerf
  int sidesOnEarlierCuts = 0;     // sides short of their rectangle's edge on an earlier cut
};

// The panel's cut length: its placed parts (Footprint) in order, splits[i] the placement of
// PlacedParts[i].
ModelCount CountCutLength(const Panneau_p& panel, const std::vector<SplitSeen>& splits, int kerf);

// A job laid out as RunJob lays it out, with each panel's placements seen (splits[p] for
// run.panels[p]); the panels are left in the order the engine leaves them.
struct CountedRun {
  TestRun run;
  std::vector<std::vector<SplitSeen>> splits;
  int strays = 0;  // placements seen on no panel of the run (must be none)
};
CountedRun RunJobCountingCuts(const TestJob& job);

}  // namespace tranchex::test
