// tranchex-engine-scaling [--full] [--only SHAPE]: how the optimiser's time grows at the
// product's limits, timed once each (not a test: the seconds depend on the machine, the ratios
// hold better). Each line gives the seconds the layout took, the processor seconds it used and
// the peak memory of its process; the ratios are of the processor seconds, which other work on a
// shared machine disturbs less.
//
// tranchex-engine-scaling --against OTHER [--runs N] [--full] [--only SHAPE]: the same jobs laid
// out by this build and by OTHER, another build of this tool over another engine (see
// docs/engine.md, "Two engines side by side"), in one run: N rounds (3 by default), each laying
// out every job once with each build, in turn, each layout in a process of its own. Prints per
// job the least processor seconds and the least peak memory of each build, their ratios (this
// one over OTHER) and whether the two layouts are the same; exits 2 when one is not.
//
// tranchex-engine-scaling --job NAME: lays out the named job in this process and prints one
// line: processor seconds, seconds, peak memory in kB, panels used, the layout's fingerprint.
//
// Shapes (SHAPE):
//   complex    the complex job (2,500 part records of three species and three grains on 100
//              stock records of 10,000 panels each) at 100,000, 200,000 and 400,000 copies (and
//              1,000,000 with --full), with the ratio of each doubling
//   thicker    the same with thicker stock allowed
//   distinct   1,000,000 copies of 10,000 distinct sizes against 1,000,000 copies of the
//              500-size shop mix, and their ratio; then that mix all of indifferent grain
//              (panels filled as grids)
//   two        thicker stock allowed on stock of two thicknesses (TwoThicknessJob) at 100,000,
//              200,000 and 400,000 copies (and 1,000,000 with --full), each against the same
//              job on stock of one thickness
//   sheets     sheets each taking one large part, then mid-size parts that fit none of their
//              offcuts (SheetsThenMidSizeJob), at 10,000 and 40,000 sheets (and 500,000, a
//              million copies, with --full), each against its control whose parts fit them
//   several    thicker stock allowed on one species stocked in seven thicknesses
//              (SeveralThicknessJob): 10,000, 20,000 and 40,000 copies on eight times as many
//              stock copies; 20,000 and 40,000 copies on two species with twice as many stock
//              copies; and (with --full) 500,000 and 1,000,000 copies on as many stock copies
//   species    2,000 species whose panels the engine adds (ManySpeciesJob) at 250,000 and
//              500,000 copies (and 1,000,000 with --full)
//   materials  a job that grows by materials (MaterialsJob: S species in two thicknesses, each
//              material one stock record of 8 copies and 4 part records of 4 copies) at S =
//              250, 500 (and 1,000, 2,000 with --full)
//   fixed      materials fixed, copies growing: 1,000 stock records (500 species in two
//              thicknesses) and 4,000 part records at 100,000 and 200,000 copies (500,000 and
//              1,000,000 with --full), each against the same copies on 10 stock records
//   stock      100,000 copies of 10,000 small parts on one stock record of 20,000 copies
//              (SmallPartsJob, the pipeline benchmark's job) against the same with a quantity
//              of 1
//   untouched  stock entered in quantity and mostly untouched (UntouchedStockJob): 20,000 copies
//              of 4 part records on one stock record of 100,000, 200,000, 400,000 and 800,000
//              copies; 15,000 copies of 2 part records on one record of 150,000 copies, and
//              20,000 copies of 6 part records on two records of 100,000 copies each; with
//              --full, 1,000,000 stock copies under those 4 part records, and the 500-size shop
//              mix (1,000,000 copies) along the length and of indifferent grain
//   indifferent the same stock of indifferent grain (the common case for panels without a
//              grain): 20,000 copies of 4 part records on one record of 100,000 to 800,000
//              copies (1,000,000 with --full); and with thicker stock allowed, 17,500 copies of
//              5 part records on 1 and on 4 records of 100,000 copies each (IndifferentStockJob)
// Build with optimisation (the default RelWithDebInfo), then: build/bin/tranchex-engine-scaling

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ScalingJobs.h"
#include "support/EngineRun.h"
#include "support/LayoutHash.h"

namespace {

using tranchex::test::MixGrain;
using tranchex::test::TestJob;

// A ratio printed after a job: its processor seconds over those of job `to`.
struct Ratio {
  std::string text;
  std::size_t to;
};

struct Job {
  std::string shape;
  std::string name;
  bool full;  // only with --full
  std::function<TestJob()> make;
  std::vector<Ratio> ratios;
};

const char* const kShapes[] = {"complex", "thicker", "distinct", "two",   "sheets", "several",
                               "species", "materials", "fixed", "stock", "untouched",
                               "indifferent"};

std::string Thousands(long long n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string Times(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "x%.1f", x);
  return text;
}

// Every job, in the order they are run.
std::vector<Job> Jobs() {
  std::vector<Job> jobs;
  const auto add = [&](const std::string& shape, const std::string& name, bool full,
                       std::function<TestJob()> make, std::vector<Ratio> ratios = {}) {
    jobs.push_back(Job{shape, name, full, std::move(make), std::move(ratios)});
    return jobs.size() - 1;
  };
  // A ratio to the job before it in a series that grows by `factor`.
  const auto growth = [](std::size_t previous, double factor, const std::string& what) {
    return previous == static_cast<std::size_t>(-1)
               ? std::vector<Ratio>{}
               : std::vector<Ratio>{{"for " + Times(factor) + " " + what, previous}};
  };
  constexpr std::size_t kNoJob = static_cast<std::size_t>(-1);

  for (const bool thicker : {false, true}) {
    std::size_t previous = kNoJob;
    int previousCopies = 0;
    for (const int copies : {100000, 200000, 400000, 1000000}) {
      const std::string name =
          (thicker ? "thicker allowed, " : "complex job, ") + Thousands(copies) + " copies";
      previous = add(thicker ? "thicker" : "complex", name, copies == 1000000,
                     [=] {
                       TestJob job = tranchex::test::ComplexShopJob(2042, copies, 10000);
                       job.margins.ThickerStockAllowed = thicker ? 1 : 0;
                       return job;
                     },
                     growth(previous, static_cast<double>(copies) / previousCopies, "copies"));
      previousCopies = copies;
    }
  }

  const std::size_t mix = add("distinct", "500-size mix, 1,000,000 copies", false, [] {
    return tranchex::test::ShopMixJob(2024, 1000000, 500, MixGrain::Horizontal, 40);
  });
  add("distinct", "10,000 distinct, 1,000,000 copies", false,
      [] { return tranchex::test::ShopMixJob(2024, 1000000, 10000, MixGrain::Horizontal, 40); },
      {{"10,000 distinct / 500-size mix", mix}});
  add("distinct", "500-size mix in grids, 1,000,000", false,
      [] { return tranchex::test::ShopMixJob(2024, 1000000, 500, MixGrain::Indifferent, 40); });

  {
    std::size_t previous = kNoJob;
    int previousCopies = 0;
    for (const int copies : {100000, 200000, 400000, 1000000}) {
      const bool full = copies == 1000000;
      const std::string copiesText = Thousands(copies) + " copies";
      const std::size_t one = add("two", "one thickness, " + copiesText, full, [=] {
        return tranchex::bench::TwoThicknessJob(2047, copies, 10000, false);
      });
      std::vector<Ratio> ratios{{"two / one thickness", one}};
      for (const Ratio& r : growth(previous, static_cast<double>(copies) / previousCopies,
                                   "copies, two thicknesses"))
        ratios.push_back(r);
      previous = add("two", "two thicknesses, " + copiesText, full,
                     [=] { return tranchex::bench::TwoThicknessJob(2047, copies, 10000, true); },
                     ratios);
      previousCopies = copies;
    }
  }

  for (const int sheets : {10000, 40000, 500000}) {
    const bool full = sheets == 500000;
    const std::string sheetsText = Thousands(sheets) + " sheets";
    const std::size_t fit = add("sheets", "offcuts fit, " + sheetsText, full, [=] {
      return tranchex::bench::SheetsThenMidSizeJob(2047, sheets, true);
    });
    add("sheets", "offcuts missed, " + sheetsText, full,
        [=] { return tranchex::bench::SheetsThenMidSizeJob(2047, sheets, false); },
        {{"missed / fit", fit}});
  }

  {
    // Each series doubles its copies and its stock copies from one step to the next.
    struct Series {
      int species;
      int stockPerCopy;
      std::vector<int> copies;
      bool full;
    };
    const Series series[] = {{1, 8, {10000, 20000, 40000}, false},
                             {2, 2, {20000, 40000}, false},
                             {1, 1, {500000, 1000000}, true}};
    for (const Series& s : series) {
      std::size_t previous = kNoJob;
      for (const int copies : s.copies) {
        const std::string name = "seven thicknesses, " + std::to_string(s.species) +
                                 " species, " + Thousands(copies) + " copies";
        const int species = s.species;
        const int stock = s.stockPerCopy * copies;
        previous = add("several", name, s.full,
                       [=] { return tranchex::bench::SeveralThicknessJob(3, copies, stock, species); },
                       growth(previous, 2, "copies and stock copies"));
      }
    }
  }

  {
    std::size_t previous = kNoJob;
    for (const int copies : {250000, 500000, 1000000}) {
      previous = add("species", "2,000 species, " + Thousands(copies) + " copies", copies == 1000000,
                     [=] { return tranchex::bench::ManySpeciesJob(2052, copies, 2000); },
                     growth(previous, 2, "copies"));
    }
  }

  {
    std::size_t previous = kNoJob;
    for (const int species : {250, 500, 1000, 2000}) {
      previous = add("materials", Thousands(species) + " species x 2 thicknesses", species > 500,
                     [=] { return tranchex::bench::MaterialsJob(2057, species, 4, 32 * species); },
                     growth(previous, 2, "materials and copies"));
    }
  }

  {
    std::size_t previous = kNoJob;
    for (const int copies : {100000, 200000, 500000, 1000000}) {
      const bool full = copies >= 500000;
      const std::string copiesText = Thousands(copies) + " copies";
      const std::size_t few = add("fixed", "10 stock records, " + copiesText, full, [=] {
        return tranchex::bench::MaterialsJob(2061, 5, 400, copies);
      });
      std::vector<Ratio> ratios{{"1,000 / 10 stock records", few}};
      // The doubling within each of the two series (100,000 to 200,000; 500,000 to 1,000,000).
      if (copies == 200000 || copies == 1000000)
        for (const Ratio& r : growth(previous, 2, "copies, 1,000 stock records")) ratios.push_back(r);
      previous = add("fixed", "1,000 stock records, " + copiesText, full,
                     [=] { return tranchex::bench::MaterialsJob(2061, 500, 4, copies); }, ratios);
    }
  }

  const std::size_t once =
      add("stock", "small parts, stock quantity 1", false, [] { return tranchex::bench::SmallPartsJob(1); });
  add("stock", "small parts, stock quantity 20,000", false,
      [] { return tranchex::bench::SmallPartsJob(20000); }, {{"quantity 20,000 / 1", once}});

  for (const std::int32_t grain : {tranchex::GrainHorizontal, tranchex::GrainIndifferent}) {
    const bool indifferent = grain == tranchex::GrainIndifferent;
    const std::string shape = indifferent ? "indifferent" : "untouched";
    const std::string what = indifferent ? "indifferent stock, " : "untouched stock, ";
    std::size_t previous = kNoJob;
    for (const int stock : {100000, 200000, 400000, 800000}) {
      previous = add(shape, what + Thousands(stock) + " copies", false,
                     [=] { return tranchex::bench::UntouchedStockJob(2063, stock, 1, 4, 20000, grain); },
                     growth(previous, 2, "stock copies"));
    }
    add(shape, what + "1,000,000 copies", true,
        [=] { return tranchex::bench::UntouchedStockJob(2063, 1000000, 1, 4, 20000, grain); });
  }
  for (const auto& [records, parts, copies, stock] :
       {std::array{1, 2, 15000, 150000}, std::array{2, 6, 20000, 100000}}) {
    add("untouched",
        std::to_string(records) + " x " + Thousands(stock) + " stock, " + std::to_string(parts) +
            " parts",
        false, [=] { return tranchex::bench::UntouchedStockJob(2067, stock, records, parts, copies); });
  }
  // 1,000,000 stock copies under the shop mix, for the peak memory (the complex job on as many
  // is the last of `complex`).
  for (const MixGrain grains : {MixGrain::Horizontal, MixGrain::Indifferent}) {
    add("untouched",
        grains == MixGrain::Horizontal ? "shop mix on 1,000,000 stock" : "mix in grids on 1,000,000 stock",
        true, [=] {
          TestJob job = tranchex::test::ShopMixJob(2024, 1000000, 500, grains, 40);
          job.stock[0].Quantity = 1000000;
          return job;
        });
  }
  for (const int records : {1, 4}) {
    add("indifferent", "thicker, " + std::to_string(records) + " x 100,000 indifferent stock", false,
        [=] { return tranchex::bench::IndifferentStockJob(2071, records); });
  }
  return jobs;
}

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What one layout of a job cost, in a process of its own.
struct Measure {
  double cpu = -1;   // processor seconds (user and system) of the layout
  double seconds = 0;
  long peakKb = 0;   // the process's peak memory
  long used = 0;     // panels that received a part
  std::string layout;  // the layout's fingerprint, "refused" added when a part was refused
};

// Lays the job out in this process and measures it.
Measure LayOut(const Job& job) {
  const TestJob input = job.make();
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessorSeconds();
  const tranchex::test::TestRun run = tranchex::test::RunJob(input);
  Measure m;
  m.cpu = ProcessorSeconds() - cpuStart;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& panel : run.panels) m.used += panel.PlacedParts.empty() ? 0 : 1;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  m.peakKb = usage.ru_maxrss;
  m.layout = tranchex::test::HashText(tranchex::test::LayoutHash(run)) + (run.failed ? "-refused" : "");
  return m;
}

// Runs `program --job NAME` and reads its line; cpu -1 when it failed.
Measure RunChild(const std::string& program, const std::string& name) {
  Measure m;
  std::fflush(stdout);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return m;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[1]);
    execl(program.c_str(), program.c_str(), "--job", name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return m;
  char layout[64] = {};
  if (std::sscanf(out.c_str(), "%lf %lf %ld %ld %63s", &m.cpu, &m.seconds, &m.peakKb, &m.used, layout) != 5)
    return Measure{};
  m.layout = layout;
  return m;
}

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

std::string ThisProgram() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  return std::string(path, static_cast<std::size_t>(n));
}

// Lays out each job in a child process of its own, as in a program just started, and prints its
// line and ratios. Jobs run one after the other in one process would find memory an earlier one
// touched already mapped, or not, as the allocator decides by size; on a virtual machine the
// first touch of memory costs about as much as the layout, so the ratio of two jobs would measure
// the allocator.
int Plain(const std::vector<Job>& jobs, const std::vector<bool>& chosen) {
  const std::string self = ThisProgram();
  std::vector<double> cpu(jobs.size(), -1);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!chosen[i]) continue;
    const Measure m = RunChild(self, jobs[i].name);
    cpu[i] = m.cpu;
    if (m.cpu < 0) {
      std::printf("%-40s failed\n", jobs[i].name.c_str());
      continue;
    }
    std::printf("%-40s %8.2f s  %8.2f s cpu  %5ld MB  %8ld panels used%s\n", jobs[i].name.c_str(),
                m.seconds, m.cpu, m.peakKb / 1024, m.used,
                m.layout.find("refused") != std::string::npos ? "  (REFUSED a part)" : "");
    for (const Ratio& r : jobs[i].ratios)
      if (cpu[r.to] > 0) std::printf("  x%.2f %s\n", m.cpu / cpu[r.to], r.text.c_str());
  }
  return 0;
}

// Both builds, job by job, in rounds; the order of the two alternates from round to round.
int Against(const std::vector<Job>& jobs, const std::vector<bool>& chosen, const std::string& other,
            int runs) {
  const std::string self = ThisProgram();
  struct Best {
    Measure mine;
    Measure theirs;
    bool differs = false;
    bool failed = false;
  };
  std::vector<Best> best(jobs.size());
  const std::string loadBefore = LoadAverage();
  std::printf("load average before: %s\n", loadBefore.c_str());
  const auto keep = [](Measure& kept, const Measure& m) {
    if (kept.cpu < 0 || m.cpu < kept.cpu) {
      kept.cpu = m.cpu;
      kept.seconds = m.seconds;
    }
    kept.peakKb = kept.peakKb == 0 ? m.peakKb : std::min(kept.peakKb, m.peakKb);
    kept.used = m.used;
    kept.layout = m.layout;
  };
  for (int round = 0; round < runs; ++round) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (!chosen[i]) continue;
      Measure mine;
      Measure theirs;
      if (round % 2 == 0) {
        mine = RunChild(self, jobs[i].name);
        theirs = RunChild(other, jobs[i].name);
      } else {
        theirs = RunChild(other, jobs[i].name);
        mine = RunChild(self, jobs[i].name);
      }
      Best& b = best[i];
      if (mine.cpu < 0 || theirs.cpu < 0) {
        b.failed = true;
        continue;
      }
      if (mine.layout != theirs.layout) b.differs = true;
      keep(b.mine, mine);
      keep(b.theirs, theirs);
    }
    std::fprintf(stderr, "round %d of %d done\n", round + 1, runs);
  }
  std::printf("least of %d runs: processor seconds and peak MB, this build / %s\n", runs, other.c_str());
  std::printf("%-44s %8s %8s %6s  %6s %6s %6s  %s\n", "job", "this s", "other s", "ratio", "this",
              "other", "ratio", "layout");
  double worstTime = 0;
  double worstMemory = 0;
  int differing = 0;
  int failed = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!chosen[i]) continue;
    const Best& b = best[i];
    if (b.failed) {
      std::printf("%-44s failed\n", jobs[i].name.c_str());
      ++failed;
      continue;
    }
    const double time = b.mine.cpu / b.theirs.cpu;
    const double memory = static_cast<double>(b.mine.peakKb) / static_cast<double>(b.theirs.peakKb);
    worstTime = std::max(worstTime, time);
    worstMemory = std::max(worstMemory, memory);
    differing += b.differs ? 1 : 0;
    std::printf("%-44s %8.3f %8.3f x%5.3f  %6.1f %6.1f x%5.3f  %s\n", jobs[i].name.c_str(),
                b.mine.cpu, b.theirs.cpu, time, b.mine.peakKb / 1024.0, b.theirs.peakKb / 1024.0,
                memory, b.differs ? "DIFFERS" : "same");
  }
  std::printf("highest ratios: x%.3f processor seconds, x%.3f peak memory; %d layouts differ, %d jobs failed\n",
              worstTime, worstMemory, differing, failed);
  std::printf("load average before: %s, after: %s\n", loadBefore.c_str(), LoadAverage().c_str());
  return differing > 0 || failed > 0 ? 2 : 0;
}

int Usage() {
  std::string shapes;
  for (const char* s : kShapes) shapes += (shapes.empty() ? "" : "|") + std::string(s);
  std::fprintf(stderr,
               "usage: tranchex-engine-scaling [--full] [--only %s]\n"
               "       tranchex-engine-scaling --against OTHER [--runs N] [--full] [--only SHAPE]\n"
               "       tranchex-engine-scaling --job NAME\n",
               shapes.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool full = false;
  std::string only;
  std::string other;
  std::string single;
  int runs = 3;
  for (int a = 1; a < argc; ++a) {
    const auto value = [&]() -> const char* { return a + 1 < argc ? argv[++a] : nullptr; };
    const char* v = nullptr;
    if (std::strcmp(argv[a], "--full") == 0) {
      full = true;
    } else if (std::strcmp(argv[a], "--only") == 0 && (v = value()) != nullptr) {
      only = v;
      if (std::find_if(std::begin(kShapes), std::end(kShapes),
                       [&](const char* s) { return only == s; }) == std::end(kShapes))
        return Usage();
    } else if (std::strcmp(argv[a], "--against") == 0 && (v = value()) != nullptr) {
      other = v;
    } else if (std::strcmp(argv[a], "--runs") == 0 && (v = value()) != nullptr) {
      runs = std::atoi(v);
      if (runs < 1) return Usage();
    } else if (std::strcmp(argv[a], "--job") == 0 && (v = value()) != nullptr) {
      single = v;
    } else {
      return Usage();
    }
  }
  const std::vector<Job> jobs = Jobs();
  if (!single.empty()) {
    const auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == single; });
    if (job == jobs.end()) {
      std::fprintf(stderr, "no job named \"%s\"\n", single.c_str());
      return 1;
    }
    const Measure m = LayOut(*job);
    std::printf("%.6f %.6f %ld %ld %s\n", m.cpu, m.seconds, m.peakKb, m.used, m.layout.c_str());
    return 0;
  }
  std::vector<bool> chosen(jobs.size());
  for (std::size_t i = 0; i < jobs.size(); ++i)
    chosen[i] = (only.empty() || jobs[i].shape == only) && (full || !jobs[i].full);
  return other.empty() ? Plain(jobs, chosen) : Against(jobs, chosen, other, runs);
}
