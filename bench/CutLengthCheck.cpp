// tranchex-cut-length-check random|varied FROM COUNT: lays out COUNT seeded jobs of the test
// generator from seed FROM and compares every panel's cut length with the count made from the
// rule alone (tests/support/CutLengthModel.h). Prints each panel that differs and a tally;
// exits 1 when one does. The test CutLength runs the first 10,000 jobs; this runs as many as
// wanted.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/CutLengthModel.h"
#include "support/EngineRun.h"

int main(int argc, char** argv) {
  using namespace tranchex::test;
  if (argc != 4 || (std::strcmp(argv[1], "random") != 0 && std::strcmp(argv[1], "varied") != 0)) {
    std::fprintf(stderr, "usage: tranchex-cut-length-check random|varied FROM COUNT\n");
    return 2;
  }
  const bool random = std::strcmp(argv[1], "random") == 0;
  const auto from = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const auto count = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  long long panels = 0, differ = 0, thin = 0, onEarlier = 0, strays = 0;
  for (std::uint32_t seed = from; seed < from + count; ++seed) {
    const TestJob job = random ? RandomJob(seed) : VariedJob(seed);
    const CountedRun run = RunJobCountingCuts(job);
    strays += run.strays;
    for (std::size_t p = 0; p < run.run.panels.size(); ++p) {
      const tranchex::Panneau_p& panel = run.run.panels[p];
      if (panel.PlacedParts.empty()) continue;
      ++panels;
      const ModelCount model = CountCutLength(panel, run.splits[p], job.kerf);
      thin += model.sidesBesideThinStrips;
      onEarlier += model.sidesOnEarlierCuts;
      if (panel.CutLength != model.length) {
        ++differ;
        std::printf("seed %u panel %zu: engine %d, rule %lld\n", seed, p, panel.CutLength,
                    static_cast<long long>(model.length));
      }
    }
  }
  std::printf("%s %u jobs from %u: %lld panels, %lld differ; %lld sides beside strips thinner "
              "than the kerf, %lld short sides on an earlier cut, %lld placements on no panel\n",
              argv[1], count, from, panels, differ, thin, onEarlier, strays);
  return differ == 0 && strays == 0 ? 0 : 1;
}
