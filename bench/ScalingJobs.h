#pragma once
// The job shapes of tranchex-engine-scaling that the complex job of the test support does not
// cover, shared with tranchex-layout-compare so that they are also laid out by two builds and
// compared.

#include <algorithm>
#include <random>

#include "support/EngineRun.h"

namespace tranchex::bench {

using tranchex::test::AddPart;
using tranchex::test::AddStock;
using tranchex::test::TestJob;

// Thicker stock allowed on a shop that stocks two thicknesses: 300 part records of 19 mm (three
// species, three grains, 100 x 50 to 2500 x 1200 mm) sharing `copies` copies, on 30 stock
// records (2500-3100 x 1250-2070 mm, every species and grain) of `stockQuantity` panels each,
// every other one 22 mm when `twoThicknesses` (else all 19 mm); a 4 mm kerf, criterion 1,
// largest new panel.
inline TestJob TwoThicknessJob(std::uint32_t seed, int copies, int stockQuantity,
                               bool twoThicknesses) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TestJob job;
  job.criterion = 1;
  job.choice = 2;
  job.kerf = 40;
  job.margins.ThickerStockAllowed = 1;
  for (int s = 0; s < 30; ++s) {
    const double thickness = twoThicknesses && s % 2 == 1 ? 220.0 : 190.0;
    AddStock(job, 10 * pick(2500, 3100), 10 * pick(1250, 2070), stockQuantity, (s / 3) % 3,
             thickness, s % 3);
  }
  tranchex::test::AddShopParts(job, rng, 300, copies, 190.0);
  return job;
}

// `sheets` stock panels of 2800 x 2070 mm (grain along the length) each taking one 2000 x 1400
// mm part, then `sheets` - 1 distinct parts of about 900 x 700 mm that fit neither offcut such a
// panel keeps (a strip about 2800 x 666 and one about 796 x 2070), so every one needs a new
// panel; or, when `fitOffcuts`, distinct parts of about 700 x 600 mm that fit them. A 4 mm
// kerf, no margin, criterion 1, largest new panel.
inline TestJob SheetsThenMidSizeJob(std::uint32_t seed, int sheets, bool fitOffcuts) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TestJob job;
  job.criterion = 1;
  job.choice = 2;
  job.kerf = 40;
  AddStock(job, 28000, 20700, sheets, 0);
  AddPart(job, 20000, 14000, sheets, 0);
  for (int i = 1; i < sheets; ++i) {
    // Distinct sizes: a tenth of a millimetre apart at most these many parts.
    const int length = fitOffcuts ? pick(6000, 7900) : pick(8000, 9990);
    const int width = fitOffcuts ? pick(5000, 6600) : pick(6700, 7900);
    AddPart(job, length, width, 1, 0);
  }
  return job;
}

// Thicker stock allowed on a shop that stocks each of its `species` species in seven
// thicknesses, 1.1 to 21.2 mm: 80 stock records per species (500-1500 x 400-1300 mm, every
// grain) sharing `stockCopies` copies; per species, most of the species' share of `copies` are
// copies of one small part of 109 x 66 x 1 mm (thinner than every panel: every thickness takes
// it), the rest spread over four other parts of 50-500 x 40-400 mm, two of them 1 mm thick and
// two as thick as some stock (groups of their own). A 2 mm kerf, criterion 3, largest new panel.
inline TestJob SeveralThicknessJob(std::uint32_t seed, int copies, int stockCopies, int species) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TestJob job;
  job.criterion = 3;
  job.choice = 2;
  job.kerf = 20;
  job.margins.ThickerStockAllowed = 1;
  const double thicknesses[] = {11.0, 16.0, 40.0, 86.0, 90.0, 169.0, 212.0};
  const int records = 80 * species;
  for (int s = 0; s < records; ++s) {
    const int length = 10 * pick(500, 1500);
    const int width = std::min(length, 10 * pick(400, 1300));
    const int quantity = stockCopies / records + (s < stockCopies % records ? 1 : 0);
    AddStock(job, length, width, quantity, pick(0, 2), thicknesses[pick(0, 6)], s % species);
  }
  for (int k = 0; k < species; ++k) {
    const int share = copies / species + (k < copies % species ? 1 : 0);
    const int others = share / 25;
    AddPart(job, 1090, 660, share - others, pick(0, 2), 10.0, k);
    for (int i = 0; i < 4; ++i) {
      const double thickness = i < 2 ? 10.0 : thicknesses[pick(1, 6)];
      AddPart(job, 10 * pick(50, 500), 10 * pick(40, 400), others / 4 + (i < others % 4 ? 1 : 0),
              pick(0, 2), thickness, k);
    }
  }
  return job;
}

// `species` species, each stocked as one record of 2800 x 2070 mm entered with no copy, so that
// the engine adds every panel; per species, five part records of shop sizes (100 x 50 to 1200 x
// 800 mm, every grain) sharing the species' share of `copies`. 19 mm, a 4 mm kerf, criterion 1,
// largest new panel.
inline TestJob ManySpeciesJob(std::uint32_t seed, int copies, int species) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TestJob job;
  job.criterion = 1;
  job.choice = 2;
  job.kerf = 40;
  for (int k = 0; k < species; ++k) AddStock(job, 28000, 20700, 0, pick(0, 2), 190.0, k);
  const int records = 5 * species;
  for (int i = 0; i < records; ++i) {
    const int length = 10 * pick(100, 1200);
    const int width = std::min(length, 10 * pick(50, 800));
    const int quantity = copies / records + (i < copies % records ? 1 : 0);
    AddPart(job, length, width, quantity, pick(0, 2), 190.0, i % species);
  }
  return job;
}

// `species` species each stocked in two thicknesses, 19 and 22 mm: per species and thickness one
// stock record of `stockQuantity` copies (2500-3100 x 1250-2070 mm, grain drawn) and `records`
// part records of shop sizes (100 x 50 to 1200 x 800 mm, grain drawn) sharing that material's
// share of `copies`; the materials one after the other. A 4 mm kerf, criterion 1, largest new
// panel. The parts of one material have no business with the stock of the others.
inline TestJob MaterialsJob(std::uint32_t seed, int species, int records, int copies,
                            int stockQuantity = 8) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TestJob job;
  job.criterion = 1;
  job.choice = 2;
  job.kerf = 40;
  const int materials = 2 * species;
  for (int m = 0; m < materials; ++m)
    AddStock(job, 10 * pick(2500, 3100), 10 * pick(1250, 2070), stockQuantity, pick(0, 2),
             m % 2 == 0 ? 190.0 : 220.0, m / 2);
  for (int m = 0; m < materials; ++m) {
    const int share = copies / materials + (m < copies % materials ? 1 : 0);
    for (int i = 0; i < records; ++i) {
      const int length = 10 * pick(100, 1200);
      const int width = std::min(length, 10 * pick(50, 800));
      AddPart(job, length, width, share / records + (i < share % records ? 1 : 0), pick(0, 2),
              m % 2 == 0 ? 190.0 : 220.0, m / 2);
    }
  }
  return job;
}

// 100,000 copies of 10,000 small parts (100-400 x 50-300 mm, 10 each) on one stock record of
// 2800 x 2070 mm entered `stockQuantity` times; grain along the length, a 4 mm kerf, criterion
// 1, largest new panel. With a quantity of 1 the engine adds the panels it needs.
inline TestJob SmallPartsJob(int stockQuantity) {
  TestJob job;
  job.kerf = 40;
  job.criterion = 1;
  job.choice = 2;
  AddStock(job, 28000, 20700, stockQuantity, GrainHorizontal);
  std::mt19937 rng(33);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 10000; ++i)
    AddPart(job, pick(100, 400) * 10.0, pick(50, 300) * 10.0, 10, GrainHorizontal);
  return job;
}

// Stock entered in its hundreds of thousands, most of it untouched: the shop's mix of
// `partRecords` sizes with grains drawn (ShopMixJob) sharing `copies` copies, its stock record
// of 2800 x 2070 mm entered `stockCopies` times, of grain `stockGrain` (along the length by
// default), and with `stockRecords` 2 a second such record of indifferent grain; a 4 mm kerf.
inline TestJob UntouchedStockJob(std::uint32_t seed, int stockCopies, int stockRecords = 1,
                                 int partRecords = 4, int copies = 20000,
                                 std::int32_t stockGrain = GrainHorizontal) {
  TestJob job = tranchex::test::ShopMixJob(seed, copies, partRecords,
                                           tranchex::test::MixGrain::Mixed, 40);
  job.stock[0].Quantity = stockCopies;
  job.stock[0].Grain = stockGrain;
  if (stockRecords > 1) AddStock(job, 28000, 20700, stockCopies, GrainIndifferent);
  return job;
}

// Stock of indifferent grain in quantity with thicker stock allowed, as a shop without grained
// panels enters it: `stockRecords` records (up to 4) of `stockCopies` copies each, 2800 x 2070
// mm in 19 mm, 2440 x 1220 in 19, 2800 x 2070 in 22 and 3050 x 1830 in 25 mm, all of
// indifferent grain; `copies` copies of 5 part records of the shop's sizes with grains drawn,
// 16 or 19 mm thick; a 4 mm kerf, criterion 1, largest new panel.
inline TestJob IndifferentStockJob(std::uint32_t seed, int stockRecords, int stockCopies = 100000,
                                   int copies = 17500) {
  TestJob job =
      tranchex::test::ShopMixJob(seed, copies, 5, tranchex::test::MixGrain::Mixed, 40);
  job.margins.ThickerStockAllowed = 1;
  for (std::size_t i = 0; i < job.parts.size(); ++i)
    job.parts[i].Thickness = i % 2 == 0 ? 190.0 : 160.0;
  job.stock.clear();
  const struct {
    double length, width, thickness;
  } records[] = {{28000, 20700, 190.0}, {24400, 12200, 190.0}, {28000, 20700, 220.0},
                 {30500, 18300, 250.0}};
  for (int r = 0; r < stockRecords && r < 4; ++r)
    AddStock(job, records[r].length, records[r].width, stockCopies, GrainIndifferent,
             records[r].thickness);
  return job;
}

}  // namespace tranchex::bench
