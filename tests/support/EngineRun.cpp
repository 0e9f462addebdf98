/*
 * Builds test jobs of stock panels and parts, either by hand or from a seeded generator, and runs
 * them through the engine: SeedAndGroup seeds the panels and groups the parts, then
 * RunCuttingOptimisation lays them out. A caller may pass a watch that is handed the run's panel
 * list at every split the engine makes. The generators draw every value from one seed in a fixed
 * order, so a seed always rebuilds the same job. DescribeJob renders a job as text, one line for
 * the settings and one per stock entry and part.
 */
#include "support/EngineRun.h"

#include <algorithm>
#include <sstream>
#include <tuple>
#include <utility>

namespace tranchex::test {

TestRun RunJob(const TestJob& job) {
  // Runs without a watch, so no split watcher is set.
  TestRun run = RunJobInEngineOrder(job, {});
  PutPanelsInEntryOrder(run.panels);
  return run;
}

TestRun RunJobInEngineOrder(const TestJob& job, const SplitWatch& watch) {
  TestRun run;
  run.ctx.OptimisationCriterion = job.criterion;
  run.ctx.NewPanelChoice = job.choice;
  if (watch) {
    // Passes the run's own panel list, so the watch can find the split's panel by its address in
    // that list.
    run.ctx.SplitWatcher = [&run, &watch](const Panneau_p& panel, const TRect& receiving,
                                          bool besideFirst) {
      watch(run.panels, panel, receiving, besideFirst);
    };
  }
  // A copy, so the job stays unchanged whatever SeedAndGroup does with the list.
  PartList parts = job.parts;
  PartGroupList groups;
  SeedAndGroup(job.stock, parts, job.kind, run.ctx, run.panels, groups);
  try {
    RunCuttingOptimisation(groups, run.panels, job.stock, job.margins, job.kerf, run.ctx);
  } catch (const NoPanelFitsError& e) {
    // A part that fits no panel ends the run without throwing. The run comes back marked failed
    // and names that part.
    run.failed = true;
    run.unplaceable = e.part();
  }
  // The watcher also holds the caller's watch by reference, and that watch need not outlive this
  // call.
  run.ctx.SplitWatcher = nullptr;  // it refers to this run
  return run;
}

Panneau_p& AddStock(TestJob& job, double length, double width, int quantity, int grain,
                    double thickness, int species) {
  Panneau_p panel(length, width, thickness, species);
  panel.Grain = grain;
  panel.Quantity = quantity;
  // Entries are numbered 0, 1, 2… in the order they are added.
  panel.EntryIndex = static_cast<std::int32_t>(job.stock.size());
  job.stock.push_back(std::move(panel));
  return job.stock.back();
}

TPiece& AddPart(TestJob& job, double length, double width, int quantity, int grain,
                double thickness, int species) {
  TPiece part(length, width, thickness, species);
  part.Grain = grain;
  part.Quantity = quantity;
  // Number and DesignationIndex both take the part's position among the job's parts.
  part.Number = static_cast<std::int32_t>(job.parts.size());
  part.DesignationIndex = part.Number;
  job.parts.push_back(part);
  return job.parts.back();
}

bool FitsSomeStockPanel(const TestJob& job, const TPiece& part) {
  // Where the stock holds panels of the part's own grain (and material), the part goes on one of
  // those only: a grained part is not moved to a panel of another grain behind the shop's back.
  auto sameMaterial = [&](const Panneau_p& stock) {
    return stock.Species == part.Species &&
           ThicknessMatches(stock.Thickness, part.Thickness, job.margins);
  };
  // First pass: is there any stock of the part's material and grain at all? The answer decides
  // which panels the second pass may try.
  bool ownGrainExists = false;
  for (const Panneau_p& stock : job.stock) {
    ownGrainExists = ownGrainExists || (sameMaterial(stock) && stock.Grain == part.Grain);
  }
  for (const Panneau_p& stock : job.stock) {
    // Example: for a grain-1 part with stock of grains 0 and 1 in its material, only the grain-1
    // panels are tried. With no grain-1 stock, every panel of the material is tried, each with its
    // own grain.
    if (!sameMaterial(stock) || (ownGrainExists && stock.Grain != part.Grain)) continue;
    if (PartFitsRect(part, stock.Rect, job.margins, stock.Grain)) return true;
  }
  return false;
}

namespace {

// Draws from a seeded generator.
struct Draws {
  explicit Draws(std::uint32_t seed) : rng(seed) {}
  // Both bounds are included.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  // chance(20) is true for 20 of the 100 equally likely values; chance(0) is never true and
  // chance(100) always is.
  bool chance(int percent) { return pick(1, 100) <= percent; }
  std::mt19937 rng;
};

// The settings of a random job, drawn in this order: kind (simple one time in `simple` hundred),
// criterion, new-panel choice, kerf, the length margin (none one time in `noMargin` hundred,
// else up to `halfSteps` half units), the width margin (the same one time in two), the
// thickness margin and thicker stock.
void DrawSettings(TestJob& job, Draws& draw, int simple, int noMargin, int halfSteps) {
  // Reordering or adding draws here changes every job built from an existing seed.
  job.kind = draw.chance(simple) ? 1 : 2;
  job.criterion = draw.pick(1, 3);
  job.choice = draw.pick(1, 2);
  // No kerf one time in five; otherwise 1 to 50.
  job.kerf = draw.chance(20) ? 0 : draw.pick(1, 50);
  job.margins.LengthMargin = draw.chance(noMargin) ? 0.0 : draw.pick(0, halfSteps) / 2.0;
  job.margins.WidthMargin =
      draw.chance(50) ? job.margins.LengthMargin : draw.pick(0, halfSteps) / 2.0;
  job.margins.ThicknessMargin = draw.chance(70) ? 0.0 : 20.0;
  job.margins.ThickerStockAllowed = draw.chance(30) ? 1 : 0;
}

}  // namespace

TestJob RandomJob(std::uint32_t seed) {
  Draws draw(seed);
  TestJob job;
  DrawSettings(job, draw, 25, 30, 80);
  const double thicknesses[] = {160.0, 190.0, 220.0};
  // A job of kind 1 uses a single material.
  const int materials = job.kind == 1 ? 1 : draw.pick(1, 3);
  // At least one stock entry per material, so s % materials gives every material a stock entry.
  const int stockCount = std::max(materials, draw.pick(1, 4));
  for (int s = 0; s < stockCount; ++s) {
    const int material = s % materials;
    double thickness = thicknesses[material] + job.margins.ThicknessMargin;
    // Thicker stock adds 10, 20 or 30 beyond the part's thickness plus the margin.
    if (job.margins.ThickerStockAllowed && draw.chance(30)) thickness += 10.0 * draw.pick(1, 3);
    const int length = draw.pick(6000, 30000);
    // A width never exceeds its length; the length also gets a random tenth from 0 to 0.9.
    const int width = std::min(length, draw.pick(3000, 20700));
    AddStock(job, length + draw.pick(0, 9) / 10.0, width, draw.pick(0, 3), draw.pick(0, 2), thickness, material);
  }
  const int partCount = draw.pick(1, 25);
  const bool oversize = draw.chance(8);  // one part longer than most stock
  for (int i = 0; i < partCount; ++i) {
    const int material = draw.pick(0, materials - 1);
    // Stock lengths run from 6000 to 30000, so an oversize first part of 20000 to 40000 may fit
    // none.
    const int length = oversize && i == 0 ? draw.pick(20000, 40000) : draw.pick(50, 7000);
    const int width = std::min(length, draw.chance(10) ? draw.pick(40, 200) : draw.pick(40, 4000));
    AddPart(job, length + draw.pick(0, 9) / 10.0, width + draw.pick(0, 9) / 10.0,
            draw.chance(10) ? 0 : draw.pick(1, 12), draw.pick(0, 2), thicknesses[material], material);
  }
  return job;
}

TestJob VariedJob(std::uint32_t seed) {
  Draws draw(seed);
  TestJob job;
  DrawSettings(job, draw, 20, 40, 60);
  const double thicknesses[] = {160.0, 185.0, 190.0, 220.0};
  const int species = draw.pick(1, 3);
  const int materials = draw.pick(1, 3);
  // The elements of a braced list are evaluated left to right, so thickness is always drawn before
  // species and the job does not depend on the compiler. The index reaches materials, so up to
  // four thicknesses are used.
  auto material = [&] { return std::pair{thicknesses[draw.pick(0, materials)], draw.pick(0, species - 1)}; };
  const int stockCount = draw.pick(1, 6);
  for (int s = 0; s < stockCount; ++s) {
    // Now and then the entry before it again, in another thickness or another species only.
    if (s > 0 && draw.chance(30)) {
      Panneau_p copy = job.stock.back();
      if (draw.chance(50)) {
        const double more[] = {10.0, 15.0, 5.5, 30.0};
        copy.Thickness += more[draw.pick(0, 3)];
      } else {
        // Adding 1 or 2 modulo 3 always changes the species, e.g. 2 + 1 gives 0. Size and grain
        // stay as in the entry copied.
        copy.Species = (copy.Species + draw.pick(1, 2)) % 3;
      }
      copy.Quantity = draw.pick(0, 30);
      // The copy bypasses AddStock, so its entry number is set here.
      copy.EntryIndex = static_cast<std::int32_t>(job.stock.size());
      job.stock.push_back(copy);
      continue;
    }
    const auto [thickness, kind] = material();
    const int length = draw.pick(8000, 28000);
    const int width = std::min(length, draw.pick(7000, 20700));
    // Out of 100 entries, about 25 get 0 or 1, about 52 get 2 to 30 (70 percent of the remaining
    // 75), and the rest get 31 to 120.
    const int quantity = draw.chance(25) ? draw.pick(0, 1) : draw.chance(70) ? draw.pick(2, 30) : draw.pick(31, 120);
    AddStock(job, length + (draw.chance(20) ? draw.pick(1, 9) / 10.0 : 0.0), width, quantity, draw.pick(0, 2),
             thickness + job.margins.ThicknessMargin, kind);
  }
  const int partCount = draw.pick(1, 30);
  const bool stray = draw.chance(8);     // one part of any material, maybe one no stock panel has
  const bool oversize = draw.chance(5);  // one part longer than most stock
  for (int i = 0; i < partCount; ++i) {
    // The parts of some stock entry's material.
    double thickness;
    int kind;
    if (!(stray && i == partCount - 1)) {
      const Panneau_p& stock = job.stock[static_cast<std::size_t>(draw.pick(0, stockCount - 1))];
      // Stock thickness already includes the margin (and any extra given to a copy), so it is
      // taken off to get the part's thickness.
      thickness = stock.Thickness - job.margins.ThicknessMargin;
      // Makes the part thinner than its stock by 10 to 30, which only thicker-stock jobs accept.
      if (job.margins.ThickerStockAllowed && draw.chance(30)) thickness -= 10.0 * draw.pick(1, 3);
      kind = stock.Species;
    } else {
      // Drawn freely, so this part may match no stock entry.
      std::tie(thickness, kind) = material();
    }
    const int length = oversize && i == 0 ? draw.pick(20000, 40000) : draw.chance(40) ? draw.pick(50, 1500) : draw.pick(50, 6500);
    const int width = std::min(length, draw.chance(15) ? draw.pick(40, 300) : draw.pick(40, 4000));
    const int quantity = draw.chance(5) ? 0 : draw.chance(70) ? draw.pick(1, 12) : draw.pick(13, 80);
    AddPart(job, length + (draw.chance(30) ? draw.pick(0, 9) / 10.0 : 0.0),
            width + (draw.chance(30) ? draw.pick(0, 9) / 10.0 : 0.0), quantity, draw.pick(0, 2), thickness, kind);
  }
  return job;
}

TestJob ShopJob(std::uint32_t seed, int copies, int distinct) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TestJob job;
  job.criterion = 1;
  job.choice = 2;
  job.kerf = 32;
  job.margins.LengthMargin = 5.0;
  job.margins.WidthMargin = 5.0;
  AddStock(job, 28000, 20700, 1, 0);
  for (int i = 0; i < distinct; ++i) {
    const int length = pick(1500, 20000);
    const int width = std::min(length, pick(500, 9000));
    // Shares the copies among the records, one extra to each of the first copies % distinct:
    // copies 10 and distinct 4 give 3, 3, 2, 2.
    const int quantity = copies / distinct + (i < copies % distinct ? 1 : 0);
    AddPart(job, length, width, quantity, pick(0, 2));
  }
  return job;
}

TestJob ShopMixJob(std::uint32_t seed, int copies, int distinct, MixGrain grains, int kerf) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TestJob job;
  job.criterion = 1;
  job.choice = 2;
  job.kerf = kerf;
  // The stock grain is 2 when parts are Indifferent and 0 otherwise.
  AddStock(job, 28000, 20700, 1, grains == MixGrain::Indifferent ? 2 : 0);
  for (int i = 0; i < distinct; ++i) {
    // Sizes are multiples of 10, and width is not capped by length here.
    const int length = 10 * pick(100, 1200);
    const int width = 10 * pick(100, 800);
    const int quantity = copies / distinct + (i < copies % distinct ? 1 : 0);
    // Horizontal gives grain 0, Mixed draws 0 to 2, and any other choice gives 2.
    const int grain = grains == MixGrain::Horizontal ? 0
                      : grains == MixGrain::Mixed    ? pick(0, 2)
                                                     : 2;
    AddPart(job, length, width, quantity, grain);
  }
  return job;
}

TestJob ComplexShopJob(std::uint32_t seed, int copies, int stockQuantity) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TestJob job;
  job.criterion = 1;
  job.choice = 2;
  job.kerf = 40;
  // The grain cycles 0,0,0,1,1,1,2,2,2 while the species cycles 0,1,2, so each run of nine entries
  // covers all nine grain and species pairs. Over 100 entries each pair appears 11 or 12 times.
  for (int s = 0; s < 100; ++s)
    AddStock(job, 10 * pick(2500, 3100), 10 * pick(1250, 2070), stockQuantity, (s / 3) % 3, 190.0,
             s % 3);
  // Draws from the same generator, so the parts continue the sequence that built the stock.
  AddShopParts(job, rng, 2500, copies, 190.0);
  return job;
}

void AddShopParts(TestJob& job, std::mt19937& rng, int records, int copies, double thickness) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < records; ++i) {
    const int length = 10 * pick(100, 2500);
    const int width = std::min(length, 10 * pick(50, 1200));
    // With fewer copies than records, the later records get quantity 0: copies 1000 over 2500
    // records gives 1 to the first 1000 and 0 to the rest.
    const int quantity = copies / records + (i < copies % records ? 1 : 0);
    AddPart(job, length, width, quantity, pick(0, 2), thickness, pick(0, 2));
  }
}

std::string DescribeJob(const TestJob& job) {
  std::ostringstream os;
  os << "kind " << job.kind << ", criterion " << job.criterion << ", choice " << job.choice
     << ", kerf " << job.kerf << ", margins " << job.margins.LengthMargin << "/"
     << job.margins.WidthMargin << "/" << job.margins.ThicknessMargin
     << (job.margins.ThickerStockAllowed ? " thicker stock allowed" : "") << "\n";
  for (const auto& s : job.stock) {
    os << "  stock " << s.Length << " x " << s.Width << " x " << s.Thickness << " species "
       << s.Species << " grain " << s.Grain << " qty " << s.Quantity << "\n";
  }
  for (const auto& p : job.parts) {
    os << "  part " << p.Number << ": " << p.Length << " x " << p.Width << " x " << p.Thickness
       << " species " << p.Species << " grain " << p.Grain << " qty " << p.Quantity << "\n";
  }
  return os.str();
}

}  // namespace tranchex::test
