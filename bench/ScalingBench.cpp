// tranchex-engine-scaling [--full]
// [--only complex|thicker|distinct|two|sheets|several|species|materials|fixed|stock|untouched]:
// how the optimiser's time grows at the product's limits, timed once each (not a test: the
// seconds depend on the machine, the ratios hold better). Each line gives the seconds the layout took, the
// processor seconds it used and the peak memory of its process; the ratios are of the processor
// seconds, which other work on a shared machine disturbs less. Prints:
//   - the complex job (2,500 part records of three species and three grains on 100 stock
//     records of 10,000 panels each) at 100,000, 200,000 and 400,000 copies (and 1,000,000 with
//     --full), with the ratio of each doubling, and the same with thicker stock allowed;
//   - 1,000,000 copies of 10,000 distinct sizes against 1,000,000 copies of the 500-size shop
//     mix, and their ratio; then that mix all of indifferent grain (panels filled as grids);
//   - thicker stock allowed on stock of two thicknesses (TwoThicknessJob) at 100,000, 200,000
//     and 400,000 copies (and 1,000,000 with --full), each against the same job on stock of one
//     thickness;
//   - sheets each taking one large part, then mid-size parts that fit none of their offcuts
//     (SheetsThenMidSizeJob), at 10,000 and 40,000 sheets (and 500,000, a million copies, with
//     --full), each against its control whose parts fit the offcuts;
//   - thicker stock allowed on one species stocked in seven thicknesses (SeveralThicknessJob):
//     10,000, 20,000 and 40,000 copies on eight times as many stock copies; 20,000 and 40,000
//     copies on two species with twice as many stock copies; and (with --full) 500,000 and
//     1,000,000 copies on as many stock copies; with the ratio of each doubling;
//   - 2,000 species whose panels the engine adds (ManySpeciesJob) at 250,000 and 500,000 copies
//     (and 1,000,000 with --full), with the ratio of each doubling;
//   - a job that grows by materials (MaterialsJob: S species in two thicknesses, each material
//     one stock record of 8 copies and 4 part records of 4 copies) at S = 250, 500 (and 1,000,
//     2,000 with --full), with the ratio of each doubling;
//   - materials fixed, copies growing: 1,000 stock records (500 species in two thicknesses) and
//     4,000 part records at 100,000 and 200,000 copies (500,000 and 1,000,000 with --full),
//     each against the same copies on 10 stock records (5 species, 400 part records each);
//   - 100,000 copies of 10,000 small parts on one stock record of 20,000 copies (SmallPartsJob,
//     the pipeline benchmark's job) against the same with a quantity of 1;
//   - stock entered in quantity and mostly untouched (UntouchedStockJob): 20,000 copies of 4
//     part records on one stock record of 100,000, 200,000, 400,000 and 800,000 copies, with the
//     ratio of each doubling; 15,000 copies of 2 part records on one record of 150,000 copies,
//     and 20,000 copies of 6 part records on two records of 100,000 copies each; with --full,
//     1,000,000 stock copies under those 4 part records, the 500-size shop mix (1,000,000
//     copies) along the length and of indifferent grain, and the complex job.
// Build with optimisation (the default RelWithDebInfo), then: build/bin/tranchex-engine-scaling

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ScalingJobs.h"
#include "support/EngineRun.h"

namespace {

using tranchex::test::TestJob;

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Lays out the job in a child process of its own, as in a program just started, prints its line
// and returns the processor seconds (-1 when the child failed). Jobs run one after the other in
// one process would find memory an earlier one touched already mapped, or not, as the allocator
// decides by size; on a virtual machine the first touch of memory costs about as much as the
// layout, so the ratio of two jobs would measure the allocator.
double Seconds(const TestJob& job, const char* name) {
  std::fflush(stdout);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessorSeconds();
    const tranchex::test::TestRun run = tranchex::test::RunJob(job);
    const double seconds = ProcessorSeconds() - cpuStart;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::size_t used = 0;
    for (const auto& panel : run.panels) used += panel.PlacedParts.empty() ? 0 : 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-34s %8.2f s  %8.2f s cpu  %5ld MB  %8zu panels used%s\n", name, took.count(),
                seconds, usage.ru_maxrss / 1024, used, run.failed ? "  (REFUSED a part)" : "");
    std::fflush(stdout);
    const bool written = write(pipeEnds[1], &seconds, sizeof seconds) == sizeof seconds;
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  double seconds = -1;
  if (child < 0 || read(pipeEnds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  bool full = false;
  std::string only;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--full") == 0) {
      full = true;
    } else if (std::strcmp(argv[a], "--only") == 0 && a + 1 < argc) {
      only = argv[++a];
    } else {
      std::fprintf(stderr,
                   "usage: tranchex-engine-scaling [--full] "
                   "[--only complex|thicker|distinct|two|sheets|several|species|materials|fixed|stock|untouched]\n");
      return 1;
    }
  }
  for (const bool thicker : {false, true}) {
    if (!only.empty() && only != (thicker ? "thicker" : "complex")) continue;
    double previous = 0;
    int previousCopies = 0;
    for (const int copies : {100000, 200000, 400000, 1000000}) {
      if (copies == 1000000 && !full) break;
      const std::string name =
          (thicker ? "thicker allowed, " : "complex job, ") + std::to_string(copies) + " copies";
      TestJob job = tranchex::test::ComplexShopJob(2042, copies, 10000);
      job.margins.ThickerStockAllowed = thicker ? 1 : 0;
      const double t = Seconds(job, name.c_str());
      if (previous > 0)
        std::printf("  x%.2f for x%.1f copies\n", t / previous,
                    static_cast<double>(copies) / previousCopies);
      previous = t;
      previousCopies = copies;
    }
  }
  if (only.empty() || only == "distinct") {
    using tranchex::test::MixGrain;
    const double mix = Seconds(tranchex::test::ShopMixJob(2024, 1000000, 500, MixGrain::Horizontal, 40),
                               "500-size mix, 1,000,000 copies");
    const double distinct =
        Seconds(tranchex::test::ShopMixJob(2024, 1000000, 10000, MixGrain::Horizontal, 40),
                "10,000 distinct, 1,000,000 copies");
    std::printf("  10,000 distinct / 500-size mix: x%.2f\n", distinct / mix);
    Seconds(tranchex::test::ShopMixJob(2024, 1000000, 500, MixGrain::Indifferent, 40),
            "500-size mix in grids, 1,000,000");
  }
  if (only.empty() || only == "two") {
    double previous = 0;
    int previousCopies = 0;
    for (const int copies : {100000, 200000, 400000, 1000000}) {
      if (copies == 1000000 && !full) break;
      const std::string copiesText = std::to_string(copies) + " copies";
      const double one = Seconds(tranchex::bench::TwoThicknessJob(2047, copies, 10000, false),
                                 ("one thickness, " + copiesText).c_str());
      const double two = Seconds(tranchex::bench::TwoThicknessJob(2047, copies, 10000, true),
                                 ("two thicknesses, " + copiesText).c_str());
      std::printf("  two / one thickness: x%.2f", two / one);
      if (previous > 0)
        std::printf(", two thicknesses x%.2f for x%.1f copies", two / previous,
                    static_cast<double>(copies) / previousCopies);
      std::printf("\n");
      previous = two;
      previousCopies = copies;
    }
  }
  if (only.empty() || only == "sheets") {
    for (const int sheets : {10000, 40000, 500000}) {
      if (sheets == 500000 && !full) break;
      const std::string sheetsText = std::to_string(sheets) + " sheets";
      const double control = Seconds(tranchex::bench::SheetsThenMidSizeJob(2047, sheets, true),
                                     ("offcuts fit, " + sheetsText).c_str());
      const double missed = Seconds(tranchex::bench::SheetsThenMidSizeJob(2047, sheets, false),
                                    ("offcuts missed, " + sheetsText).c_str());
      std::printf("  missed / fit: x%.2f\n", missed / control);
    }
  }
  if (only.empty() || only == "several") {
    // Each series doubles its copies and its stock copies from one step to the next.
    struct Series {
      int species;
      int stockPerCopy;
      std::vector<int> copies;
      bool full;  // only with --full
    };
    const Series series[] = {{1, 8, {10000, 20000, 40000}, false},
                             {2, 2, {20000, 40000}, false},
                             {1, 1, {500000, 1000000}, true}};
    for (const Series& s : series) {
      if (s.full && !full) continue;
      double previous = 0;
      for (const int copies : s.copies) {
        const std::string name = "seven thicknesses, " + std::to_string(s.species) +
                                 " species, " + std::to_string(copies) + " copies";
        const TestJob job =
            tranchex::bench::SeveralThicknessJob(3, copies, s.stockPerCopy * copies, s.species);
        const double t = Seconds(job, name.c_str());
        if (previous > 0) std::printf("  x%.2f for x2 copies and stock copies\n", t / previous);
        previous = t;
      }
    }
  }
  if (only.empty() || only == "species") {
    double previous = 0;
    for (const int copies : {250000, 500000, 1000000}) {
      if (copies == 1000000 && !full) break;
      const std::string name = "2,000 species, " + std::to_string(copies) + " copies";
      const double t = Seconds(tranchex::bench::ManySpeciesJob(2052, copies, 2000), name.c_str());
      if (previous > 0) std::printf("  x%.2f for x2 copies\n", t / previous);
      previous = t;
    }
  }
  if (only.empty() || only == "materials") {
    double previous = 0;
    for (const int species : {250, 500, 1000, 2000}) {
      if (species > 500 && !full) break;
      const std::string name = std::to_string(species) + " species x 2 thicknesses";
      const double t = Seconds(tranchex::bench::MaterialsJob(2057, species, 4, 32 * species), name.c_str());
      if (previous > 0) std::printf("  x%.2f for x2 materials and copies\n", t / previous);
      previous = t;
    }
  }
  if (only.empty() || only == "fixed") {
    double previous = 0;
    const std::vector<int> steps = full ? std::vector<int>{500000, 1000000} : std::vector<int>{100000, 200000};
    for (const int copies : steps) {
      const std::string copiesText = std::to_string(copies) + " copies";
      const double few = Seconds(tranchex::bench::MaterialsJob(2061, 5, 400, copies),
                                 ("10 stock records, " + copiesText).c_str());
      const double many = Seconds(tranchex::bench::MaterialsJob(2061, 500, 4, copies),
                                  ("1,000 stock records, " + copiesText).c_str());
      std::printf("  1,000 / 10 stock records: x%.2f", many / few);
      if (previous > 0) std::printf(", 1,000 stock records x%.2f for x2 copies", many / previous);
      std::printf("\n");
      previous = many;
    }
  }
  if (only.empty() || only == "stock") {
    const double one = Seconds(tranchex::bench::SmallPartsJob(1), "small parts, stock quantity 1");
    const double many = Seconds(tranchex::bench::SmallPartsJob(20000), "small parts, stock quantity 20,000");
    std::printf("  quantity 20,000 / 1: x%.2f\n", many / one);
  }
  if (only.empty() || only == "untouched") {
    double previous = 0;
    for (const int stock : {100000, 200000, 400000, 800000}) {
      const std::string name = "untouched stock, " + std::to_string(stock) + " copies";
      const double t = Seconds(tranchex::bench::UntouchedStockJob(2063, stock), name.c_str());
      if (previous > 0) std::printf("  x%.2f for x2 stock copies\n", t / previous);
      previous = t;
    }
    for (const auto& [records, parts, copies, stock] :
         {std::array{1, 2, 15000, 150000}, std::array{2, 6, 20000, 100000}}) {
      const std::string name = std::to_string(records) + " x " + std::to_string(stock) + " stock, " +
                               std::to_string(parts) + " parts";
      Seconds(tranchex::bench::UntouchedStockJob(2067, stock, records, parts, copies), name.c_str());
    }
    if (full) {
      // 1,000,000 stock copies under four kinds of part list, for the peak memory.
      using tranchex::test::MixGrain;
      Seconds(tranchex::bench::UntouchedStockJob(2063, 1000000), "untouched stock, 1,000,000");
      for (const MixGrain grains : {MixGrain::Horizontal, MixGrain::Indifferent}) {
        TestJob job = tranchex::test::ShopMixJob(2024, 1000000, 500, grains, 40);
        job.stock[0].Quantity = 1000000;
        Seconds(job, grains == MixGrain::Horizontal ? "shop mix on 1,000,000 stock"
                                                    : "mix in grids on 1,000,000 stock");
      }
      Seconds(tranchex::test::ComplexShopJob(2042, 1000000, 10000), "complex job, 1,000,000");
    }
  }
  return 0;
}
