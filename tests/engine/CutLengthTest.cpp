// The cut length counted apart from the engine: a model that knows only the rule (at each part
// placed, a side counts where the part with its margins stops short of the edge of the free
// rectangle that received it, over the length of that cut, unless the cut lies on an earlier
// one) and reads a layout's placements, their rectangles and the order of their two cuts. It
// must give every panel's figure on thousands of seeded jobs and on jobs drawn by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "support/CutLengthModel.h"
#include "support/EngineRun.h"

namespace tranchex::test {
namespace {

// The jobs of both generators, every panel's figure against the model's.
struct Tally {
  int jobs = 0;
  std::int64_t panels = 0;
  std::int64_t sidesBesideThinStrips = 0;  // sides whose strip beyond is thinner than the kerf
};

void ExpectModelCount(const TestJob& job, const std::string& what, Tally& tally) {
  const CountedRun run = RunJobCountingCuts(job);
  ++tally.jobs;
  ASSERT_EQ(run.strays, 0) << what;
  for (std::size_t p = 0; p < run.run.panels.size(); ++p) {
    const Panneau_p& panel = run.run.panels[p];
    if (panel.PlacedParts.empty()) continue;
    ++tally.panels;
    const ModelCount model = CountCutLength(panel, run.splits[p], job.kerf);
    tally.sidesBesideThinStrips += model.sidesBesideThinStrips;
    ASSERT_EQ(panel.CutLength, model.length)
        << what << ", panel " << p << " of " << panel.PlacedParts.size() << " parts\n"
        << DescribeJob(job);
  }
}

TEST(CutLength, TheEngineCountsAsTheModelOnSeededJobs) {
  Tally tally;
  for (std::uint32_t seed = 1; seed <= 6000; ++seed) {
    ExpectModelCount(RandomJob(seed), "random job " + std::to_string(seed), tally);
    if (HasFatalFailure()) return;
  }
  for (std::uint32_t seed = 1; seed <= 4000; ++seed) {
    ExpectModelCount(VariedJob(seed), "varied job " + std::to_string(seed), tally);
    if (HasFatalFailure()) return;
  }
  // The jobs reach the sides the count once left out: strips thinner than the kerf.
  EXPECT_EQ(tally.jobs, 10000);
  EXPECT_GT(tally.panels, 50000);
  EXPECT_GT(tally.sidesBesideThinStrips, 1000);
}

// The model itself, on a layout drawn by hand: it must see a cut lying on an earlier one.
TEST(CutLength, TheModelCountsACutOnAnEarlierOneOnce) {
  Panneau_p panel(1000, 1000, 190, 0);
  TPiece first(600, 400, 190, 0);
  first.Footprint = TRect(0, 1000, 600, 600);
  TPiece second = first;
  second.Footprint = TRect(600, 1000, 1000, 600);
  panel.PlacedParts = {first, second};
  // Order B for the first part: the cut below across the panel at y 600 (1000), the cut beside
  // (400). The second part's cut below would lie on the first's: nothing more, whether its
  // rectangle reaches down to 600 or, as here drawn, lower.
  const std::vector<SplitSeen> splits = {{TRect(0, 1000, 1000, 0), false},
                                         {TRect(600, 1000, 1000, 300), false}};
  EXPECT_EQ(CountCutLength(panel, splits, 0).length, 1000 + 400);
}

// A job entered by hand, with its figure worked out from the rule.
struct HandJob {
  const char* name;
  double panelLength, panelWidth;
  int panelGrain;
  std::vector<std::pair<double, double>> parts;  // length x width, one copy each, grain as the panel
  int kerf;
  int criterion;
  std::int32_t cutLength;  // the whole job's
};

TEST(CutLength, JobsDrawnByHand) {
  const std::vector<HandJob> jobs = {
      // 436.6 x 434.5 mm twice on 2000 x 1000 mm, grain indifferent, kerf 3 mm, criterion 2:
      // one cut across the panel's width (1000 mm) and three cuts along a part (436.6 mm each).
      {"two parts on a panel of indifferent grain", 20000, 10000, GrainIndifferent,
       {{4366, 4345}, {4366, 4345}}, 30, CriterionLength, 10000 + 3 * 4366},
      // 1000 x 500 mm, kerf 4 mm. The first part, 600 x 400 mm, is cut out beside (full height,
      // 500 mm: its strip 396 mm wide holds the largest rectangle) and below (across it,
      // 600 mm). The second, 598 x 90 mm, goes under it, in the 600 x 96 mm rectangle whose
      // right edge is the first cut: the cut below across the rectangle (600 mm: the strip of
      // 2 mm left there is the largest) and the cut beside it over its height (90 mm), 2 mm
      // from the first cut, the strip between thinner than the kerf.
      {"a strip thinner than the kerf before an earlier cut", 10000, 5000, GrainHorizontal,
       {{6000, 4000}, {5980, 900}}, 40, CriterionLength, 5000 + 6000 + 6000 + 900},
      // The same with 595.5 x 90 mm: the kerf leaves half a millimetre before the first cut.
      {"a kerf half a millimetre before an earlier cut", 10000, 5000, GrainHorizontal,
       {{6000, 4000}, {5955, 900}}, 40, CriterionLength, 5000 + 6000 + 6000 + 900},
      // The same with 600 x 90 mm: its side reaches the first cut, nothing is sawn beside it;
      // below it across its rectangle (600 mm, order A: the first of the equal rectangles).
      {"a side on an earlier cut", 10000, 5000, GrainHorizontal,
       {{6000, 4000}, {6000, 900}}, 40, CriterionLength, 5000 + 6000 + 6000},
      // 1000 x 600 mm twice on 2000 x 1000 mm, no kerf: the first cut out beside (1000 mm) and
      // below (1000 mm), the second fills the rest's width: below it (1000 mm).
      {"two parts side by side", 20000, 10000, GrainHorizontal, {{10000, 6000}, {10000, 6000}}, 0,
       CriterionArea, 30000},
      {"a part that fills its panel", 20000, 10000, GrainHorizontal, {{20000, 10000}}, 30,
       CriterionArea, 0},
  };
  for (const HandJob& h : jobs) {
    SCOPED_TRACE(h.name);
    TestJob job;
    job.kerf = h.kerf;
    job.criterion = h.criterion;
    AddStock(job, h.panelLength, h.panelWidth, 1, h.panelGrain);
    for (const auto& [length, width] : h.parts) AddPart(job, length, width, 1, h.panelGrain);
    const CountedRun run = RunJobCountingCuts(job);
    ASSERT_FALSE(run.run.failed);
    ASSERT_EQ(run.run.panels.size(), 1u);
    const Panneau_p& panel = run.run.panels[0];
    ASSERT_EQ(panel.PlacedParts.size(), h.parts.size());
    EXPECT_EQ(panel.CutLength, h.cutLength);
    EXPECT_EQ(CountCutLength(panel, run.splits[0], job.kerf).length, h.cutLength);
  }
}

}  // namespace
}  // namespace tranchex::test
