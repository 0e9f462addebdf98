// tranchex-layout-compare SHAPE FROM COUNT: lays out COUNT seeded jobs from seed FROM and prints
// one line per job, its seed and the fingerprint of its layouts (support/LayoutHash.h). Built
// from two versions of the engine, the two outputs compared line by line tell whether a rework
// kept every layout: `diff <(old/tranchex-layout-compare mixed 0 20000) <(new/...)`.
//
// Shapes:
//   mixed   thicker stock allowed (most of the time) with several thicknesses of stock, species
//           and grains mixed, stock in quantity, parts sized to fit a panel or an offcut exactly
//           or to miss it by a tenth of a millimetre or a millimetre
//   varied  the varied jobs of the engine tests (VariedJob)
//   random  the random jobs of the engine tests (RandomJob)
//   thicker the two-thickness job of tranchex-engine-scaling, a few thousand copies
//   sheets  the sheets-then-mid-size-parts job and its control, a few hundred sheets
//   several thicker stock allowed on one or two species stocked in seven thicknesses, stock in
//           quantity, many copies of one small part thinner than every panel (or as thin as the
//           thinnest) and a few other parts; sizes, grains, margins, kerf and choices drawn
//   species many species, each stocked once with no copy (the engine adds every panel)
//   materials many materials (species and thicknesses), each with stock of its own, often in
//           quantity; small panels filled as grids, parts that fit only some panels, thicker stock
//           allowed now and then, stock entered in any order; the materials job of
//           tranchex-engine-scaling among them
//   indifferent stock of indifferent grain in quantity (hundreds to thousands of copies a record,
//           most left untouched), with stock of fixed grain now and then; thicker stock allowed
//           half the time, one to three species and thicknesses, parts of every grain, panels
//           small enough to be filled as grids; the indifferent-stock jobs of
//           tranchex-engine-scaling, small, among them

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ScalingJobs.h"
#include "support/EngineRun.h"
#include "support/LayoutHash.h"

namespace {

using tranchex::test::AddPart;
using tranchex::test::AddStock;
using tranchex::test::TestJob;

struct Draws {
  explicit Draws(std::uint32_t seed) : rng(seed) {}
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool chance(int percent) { return pick(1, 100) <= percent; }
  std::mt19937 rng;
};

TestJob MixedJob(std::uint32_t seed) {
  Draws draw(seed);
  TestJob job;
  job.kind = draw.chance(15) ? 1 : 2;
  job.criterion = draw.pick(1, 3);
  job.choice = draw.pick(1, 2);
  job.kerf = draw.chance(20) ? 0 : draw.pick(1, 50);
  job.margins.LengthMargin = draw.chance(50) ? 0.0 : draw.pick(0, 40) / 2.0;
  job.margins.WidthMargin = draw.chance(50) ? job.margins.LengthMargin : draw.pick(0, 40) / 2.0;
  const double thicknessMargins[] = {0.0, 0.0, 20.0, 5.5};
  job.margins.ThicknessMargin = thicknessMargins[draw.pick(0, 3)];
  job.margins.ThickerStockAllowed = draw.chance(85) ? 1 : 0;
  const double thicknesses[] = {160.0, 185.0, 190.0, 190.5, 220.0, 250.0, 100.0};
  const int species = draw.pick(1, 3);
  const int stockCount = draw.pick(1, 8);
  for (int s = 0; s < stockCount; ++s) {
    if (s > 0 && draw.chance(35)) {
      // The entry before it again in another thickness (or species): the shop's two thicknesses.
      tranchex::Panneau_p copy = job.stock.back();
      if (draw.chance(75))
        copy.Thickness = thicknesses[draw.pick(0, 6)] + job.margins.ThicknessMargin;
      else
        copy.Species = draw.pick(0, species - 1);
      copy.Grain = draw.chance(70) ? copy.Grain : draw.pick(0, 2);
      copy.Quantity = draw.pick(0, 40);
      copy.EntryIndex = static_cast<std::int32_t>(job.stock.size());
      job.stock.push_back(copy);
      continue;
    }
    const int length = draw.pick(6000, 28000);
    const int width = std::min(length, draw.pick(3000, 20700));
    const int quantity = draw.chance(20) ? draw.pick(0, 1) : draw.chance(70) ? draw.pick(2, 40) : draw.pick(41, 150);
    AddStock(job, length, width, quantity, draw.pick(0, 2),
             thicknesses[draw.pick(0, 6)] + job.margins.ThicknessMargin, draw.pick(0, species - 1));
  }
  const double m0 = job.margins.LengthMargin;
  const double m1 = job.margins.WidthMargin;
  const int partCount = draw.pick(1, 40);
  for (int i = 0; i < partCount; ++i) {
    const tranchex::Panneau_p& stock = job.stock[static_cast<std::size_t>(draw.pick(0, stockCount - 1))];
    double thickness = stock.Thickness - job.margins.ThicknessMargin;
    if (job.margins.ThickerStockAllowed != 0 && draw.chance(50)) thickness -= 10.0 * draw.pick(1, 6);
    // One time in twenty, the last part of a thickness maybe no stock panel takes.
    if (i == partCount - 1 && draw.chance(5)) thickness = thicknesses[draw.pick(0, 6)];
    const int kind = stock.Species;
    // Mostly within the stock entry's smaller side, so that it fits whatever the grains.
    const int within = static_cast<int>(std::min(stock.Length - 2 * m0, stock.Width - 2 * m1));
    double length = draw.chance(90) ? draw.pick(50, std::max(50, within)) : draw.pick(50, 12000);
    double width = std::min(length, static_cast<double>(draw.pick(40, std::max(40, within / 2))));
    const int fit = draw.pick(0, 9);
    const double misses[] = {0.0, 0.1, 1.0, 10.0};
    const double miss = misses[draw.pick(0, 3)];
    if (fit == 0) {
      // The whole panel, or just under it.
      length = stock.Length - 2 * m0 - miss;
      width = stock.Width - 2 * m1;
    } else if (fit <= 3 && !job.parts.empty()) {
      // What a part before it leaves across the panel, with the kerf, or just over it.
      const tranchex::TPiece& before = job.parts[static_cast<std::size_t>(draw.pick(0, static_cast<int>(job.parts.size()) - 1))];
      length = stock.Length - (before.Length + 2 * m0) - job.kerf - 2 * m0 + miss;
      width = draw.chance(50) ? stock.Width - (before.Width + 2 * m1) - job.kerf - 2 * m1 + miss
                              : before.Width;
      if (length <= 0) length = before.Length;
      if (width <= 0) width = before.Width;
    } else if (fit == 4 && !job.parts.empty()) {
      // Half of a part before it, or so.
      const tranchex::TPiece& before = job.parts.back();
      length = std::max(10.0, (before.Length - job.kerf) / 2 + miss);
      width = before.Width;
    }
    const int quantity = draw.chance(5) ? 0 : draw.chance(60) ? draw.pick(1, 12) : draw.pick(13, 120);
    // Sized on the stock entry, a part mostly takes its grain (it might not fit turned), else
    // none, now and then any.
    const int grain = draw.chance(80) ? stock.Grain : draw.chance(90) ? 2 : draw.pick(0, 2);
    AddPart(job, length, width, quantity, grain, thickness, kind);
  }
  return job;
}

// The several-thickness shape of tranchex-engine-scaling with its sizes, thicknesses, grains,
// margins, kerf and choices drawn, a few thousand copies at most.
TestJob SeveralThicknessDrawnJob(std::uint32_t seed) {
  Draws draw(seed);
  TestJob job;
  job.criterion = draw.pick(1, 3);
  job.choice = draw.pick(1, 2);
  job.kerf = draw.chance(30) ? 0 : draw.pick(1, 50);
  job.margins.LengthMargin = draw.chance(70) ? 0.0 : draw.pick(0, 20) / 2.0;
  job.margins.WidthMargin = draw.chance(50) ? job.margins.LengthMargin : draw.pick(0, 20) / 2.0;
  job.margins.ThicknessMargin = draw.chance(80) ? 0.0 : draw.pick(1, 4) / 2.0;
  job.margins.ThickerStockAllowed = draw.chance(90) ? 1 : 0;
  const int species = draw.pick(1, 2);
  // Seven thicknesses from 1.1 to 21.2 mm; the part thinner than all of them, or as thin as the
  // thinnest (the float ratio of some thicknesses to the part's is above its double ratio).
  double thicknesses[7] = {11.0, 0, 0, 0, 0, 0, 212.0};
  for (int t = 1; t < 6; ++t) thicknesses[t] = draw.pick(12, 211);
  const double tm = job.margins.ThicknessMargin;
  const double partThickness = draw.chance(40) ? 11.0 - tm : draw.pick(5, 10);
  const int lengthFrom = draw.pick(100, 800);
  const int lengthTo = lengthFrom + draw.pick(50, 1500);
  const int widthFrom = draw.pick(60, 500);
  const int widthTo = widthFrom + draw.pick(50, 1000);
  const int perRecord = draw.pick(0, 30);
  for (int s = 0; s < 80 * species; ++s) {
    const int length = 10 * draw.pick(lengthFrom, lengthTo);
    const int width = std::min(length, 10 * draw.pick(widthFrom, widthTo));
    AddStock(job, length, width, draw.chance(10) ? 0 : draw.pick(1, 2 * perRecord + 1),
             draw.pick(0, 2), thicknesses[draw.pick(0, 6)] + tm, s % species);
  }
  const int grain = draw.pick(0, 3);
  for (int k = 0; k < species; ++k) {
    AddPart(job, 1090, 660, draw.pick(100, 2000), grain == 3 ? draw.pick(0, 2) : grain,
            partThickness, k);
    const int others = draw.pick(0, 4);
    for (int i = 0; i < others; ++i) {
      const double thickness = draw.chance(50) ? partThickness : thicknesses[draw.pick(0, 6)];
      AddPart(job, 10 * draw.pick(50, lengthFrom), 10 * draw.pick(40, widthFrom), draw.pick(1, 40),
              draw.pick(0, 2), thickness, k);
    }
  }
  return job;
}

// A job without stock or parts, its kind, criterion, new-panel choice, kerf and margins drawn;
// thicker stock allowed `thickerPercent` times in a hundred.
TestJob DrawnSettings(Draws& draw, int thickerPercent) {
  TestJob job;
  job.kind = draw.chance(10) ? 1 : 2;
  job.criterion = draw.pick(1, 3);
  job.choice = draw.pick(1, 2);
  job.kerf = draw.chance(20) ? 0 : draw.pick(1, 50);
  job.margins.LengthMargin = draw.chance(60) ? 0.0 : draw.pick(0, 20) / 2.0;
  job.margins.WidthMargin = draw.chance(50) ? job.margins.LengthMargin : draw.pick(0, 20) / 2.0;
  job.margins.ThicknessMargin = draw.chance(80) ? 0.0 : 5.0;
  job.margins.ThickerStockAllowed = draw.chance(thickerPercent) ? 1 : 0;
  return job;
}

// Many materials, each with stock of its own: the parts of one material meet the stock of all
// the others before their own. Panels of every grain, some small enough to be filled as a grid
// by a part with many copies, some too small for the parts of another material; stock in
// quantity or none (the engine adds it), thicker stock allowed now and then.
TestJob MaterialsDrawnJob(std::uint32_t seed) {
  if (seed % 10 == 0) {
    // The benchmark's shape, small.
    const int species = 5 + static_cast<int>(seed / 10 % 7) * 5;
    return tranchex::bench::MaterialsJob(seed, species, 4, 32 * species,
                                         static_cast<int>(seed / 70 % 3) * 4);
  }
  Draws draw(seed);
  TestJob job = DrawnSettings(draw, 30);
  double thicknesses[] = {160.0, 190.0, 190.5, 220.0};
  const int species = draw.pick(1, 30);
  const int perSpecies = draw.pick(1, 3);
  const int maxCopies = draw.chance(50) ? 8 : 40;
  // A material stocked in small panels has small parts only, so that every part fits every
  // panel of its material whatever the grains.
  struct Material {
    int species;
    double thickness;
    bool small;
  };
  std::vector<Material> materials;
  for (int k = 0; k < species; ++k) {
    std::shuffle(std::begin(thicknesses), std::end(thicknesses), draw.rng);
    for (int t = 0; t < perSpecies; ++t)
      materials.push_back(Material{k, thicknesses[t], draw.chance(30)});
  }
  const double tm = job.margins.ThicknessMargin;
  for (const Material& m : materials) {
    const int records = draw.pick(1, 3);
    for (int r = 0; r < records; ++r) {
      const bool small = m.small;
      const int length = small ? draw.pick(3000, 8000) : draw.pick(12000, 28000);
      const int width = std::min(length, small ? draw.pick(2500, 6000) : draw.pick(10000, 20700));
      AddStock(job, length, width, draw.chance(15) ? 0 : draw.pick(1, maxCopies), draw.pick(0, 2),
               m.thickness + tm, m.species);
    }
  }
  if (draw.chance(50)) std::shuffle(job.stock.begin(), job.stock.end(), draw.rng);
  for (std::size_t s = 0; s < job.stock.size(); ++s)
    job.stock[s].EntryIndex = static_cast<std::int32_t>(s);
  for (const Material& m : materials) {
    const int records = draw.pick(1, 5);
    for (int r = 0; r < records; ++r) {
      double thickness = m.thickness;
      if (job.margins.ThickerStockAllowed != 0 && draw.chance(m.small ? 30 : 10))
        thickness -= 10.0 * draw.pick(1, 3);
      const bool grid = m.small || draw.chance(20);
      const int length = grid ? draw.pick(300, 1500) : draw.pick(300, 9000);
      const int width = std::min(length, grid ? draw.pick(200, 1000) : draw.pick(200, 6000));
      AddPart(job, length, width, grid ? draw.pick(10, 120) : draw.pick(1, 12), draw.pick(0, 2),
              thickness, m.species);
    }
  }
  // Now and then a part no stock takes: the layout ends there.
  if (draw.chance(5)) AddPart(job, 1000, 1000, 1, 2, 123.0, 0);
  return job;
}

// Stock of indifferent grain in quantity, most of it left untouched: the common case of panels
// without a grain, entered with their stock count.
TestJob IndifferentDrawnJob(std::uint32_t seed) {
  using tranchex::GrainIndifferent;
  if (seed % 10 == 0) {
    // The benchmark's shapes, small.
    const int stock = 200 + static_cast<int>(seed / 10 % 9) * 600;
    if (seed / 10 % 2 == 0)
      return tranchex::bench::IndifferentStockJob(seed, 1 + static_cast<int>(seed / 20 % 4), stock,
                                                  100 + static_cast<int>(seed / 10 % 5) * 150);
    return tranchex::bench::UntouchedStockJob(seed, stock, 1 + static_cast<int>(seed / 20 % 2),
                                              2 + static_cast<int>(seed / 10 % 5), 300,
                                              GrainIndifferent);
  }
  Draws draw(seed);
  TestJob job = DrawnSettings(draw, 50);
  const double thicknesses[] = {160.0, 190.0, 190.5, 220.0, 250.0};
  const int species = draw.pick(1, 3);
  const int records = draw.pick(1, 6);
  const double tm = job.margins.ThicknessMargin;
  for (int s = 0; s < records; ++s) {
    const bool small = draw.chance(20);
    const int length = small ? draw.pick(3000, 8000) : draw.pick(12000, 30500);
    const int width = std::min(length, small ? draw.pick(2500, 6000) : draw.pick(10000, 20700));
    const int quantity = draw.chance(10) ? draw.pick(0, 1) : draw.chance(50) ? draw.pick(50, 500)
                                                                              : draw.pick(500, 3000);
    AddStock(job, length, width, quantity, draw.chance(80) ? static_cast<int>(GrainIndifferent) : draw.pick(0, 1),
             thicknesses[draw.pick(0, 4)] + tm, draw.pick(0, species - 1));
  }
  if (draw.chance(30)) std::shuffle(job.stock.begin(), job.stock.end(), draw.rng);
  for (std::size_t s = 0; s < job.stock.size(); ++s)
    job.stock[s].EntryIndex = static_cast<std::int32_t>(s);
  const int parts = draw.pick(1, 20);
  for (int i = 0; i < parts; ++i) {
    const tranchex::Panneau_p& stock =
        job.stock[static_cast<std::size_t>(draw.pick(0, records - 1))];
    double thickness = stock.Thickness - tm;
    if (job.margins.ThickerStockAllowed != 0 && draw.chance(40)) thickness -= 10.0 * draw.pick(1, 6);
    const int within = static_cast<int>(std::min(stock.Length, stock.Width)) - 40;
    const int length = draw.pick(100, std::max(100, draw.chance(70) ? within / 2 : within));
    const int width = std::min(length, draw.pick(60, std::max(60, within / 2)));
    const int grain = draw.chance(60) ? static_cast<int>(GrainIndifferent) : draw.pick(0, 2);
    AddPart(job, length, width, draw.chance(50) ? draw.pick(1, 20) : draw.pick(20, 300), grain,
            thickness, stock.Species);
  }
  // Now and then a part no stock takes: the layout ends there.
  if (draw.chance(3)) AddPart(job, 1000, 1000, 1, 2, 123.0, 0);
  return job;
}

TestJob JobOf(const std::string& shape, std::uint32_t seed) {
  if (shape == "mixed") return MixedJob(seed);
  if (shape == "varied") return tranchex::test::VariedJob(seed);
  if (shape == "random") return tranchex::test::RandomJob(seed);
  if (shape == "thicker")
    return tranchex::bench::TwoThicknessJob(seed, 1000 + static_cast<int>(seed % 5) * 1000,
                                            10 + static_cast<int>(seed % 7) * 10, seed % 4 != 0);
  if (shape == "several") return SeveralThicknessDrawnJob(seed);
  if (shape == "materials") return MaterialsDrawnJob(seed);
  if (shape == "indifferent") return IndifferentDrawnJob(seed);
  if (shape == "species") {
    TestJob job = tranchex::bench::ManySpeciesJob(seed, 500 + static_cast<int>(seed % 6) * 500,
                                                  20 + static_cast<int>(seed % 5) * 40);
    job.criterion = 1 + static_cast<int>(seed % 3);
    job.choice = 1 + static_cast<int>(seed / 3 % 2);
    return job;
  }
  return tranchex::bench::SheetsThenMidSizeJob(seed, 50 + static_cast<int>(seed % 6) * 50, seed % 2 == 0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string shapes[] = {"mixed",  "varied",  "random",  "thicker",    "sheets",
                                "several", "species", "materials", "indifferent"};
  if (argc != 4 || std::find(std::begin(shapes), std::end(shapes), argv[1]) == std::end(shapes)) {
    std::fprintf(stderr,
                 "usage: tranchex-layout-compare "
                 "mixed|varied|random|thicker|sheets|several|species|materials|indifferent FROM COUNT\n");
    return 1;
  }
  const std::string shape = argv[1];
  const auto from = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const auto count = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  for (std::uint32_t seed = from; seed < from + count; ++seed) {
    const tranchex::test::TestRun run = tranchex::test::RunJob(JobOf(shape, seed));
    std::printf("%u %s%s\n", seed, tranchex::test::HashText(tranchex::test::LayoutHash(run)).c_str(),
                run.failed ? " refused" : "");
  }
  return 0;
}
