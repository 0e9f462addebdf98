// The layout tool: a job written with the job-file writer, laid out by the tool, its JSON read
// back; exit codes for files it cannot read and jobs it cannot lay out.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "job/FilesTestBytes.h"
#include "job/JobFile.h"
#include "job/MeasureUnit.h"
#include "job/SettingsFiles.h"
#include "support/Fifo.h"
#include "support/JobBuilder.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

#ifndef TRANCHEX_LAYOUT_TOOL
#error "TRANCHEX_LAYOUT_TOOL must name the tool"
#endif

namespace tranchex {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::JobBuilder;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

using test::RunTool;
using test::ToolRun;
const auto Quote = test::ShellQuote;

class LayoutToolTest : public ::testing::Test {
 protected:
  ToolRun Tool(const std::string& arguments) {
    return RunTool(Quote(TRANCHEX_LAYOUT_TOOL) + " " + arguments, dir_.path());
  }
  // Writes the job into the fixture's folder under the given name and returns its path already
  // quoted, so it can be appended directly to Tool's arguments.
  std::string SaveJob(const JobState& job, const char* name = "job.deb") {
    const fs::path path = dir_.path() / name;
    SaveJobFile(job, path);
    return Quote(path.string());
  }
  TempDir dir_;
};

TEST_F(LayoutToolTest, PrintsTheLayoutOfAJobFile) {
  Settings settings;
  settings.SpeciesNames = {"Chêne", "Hêtre"};
  SaveSpeciesFile(dir_.path(), settings);
  // The panel is 25000 by 12500, species 1, one copy. The parts are 3 of 6000 by 4000 and 2 of
  // 8000 by 3000. Part numbers 0 and 1 are the two part lines, and 3 + 2 = 5 placements are
  // expected below.
  const JobState job = JobBuilder()
                           .kind(2)
                           .kerf(30)
                           .margins(20, 10, 0)
                           .thickerStock()
                           .panel(25000, 12500, 1, GrainIndifferent, 190.0, 1)
                           .part(6000, 4000, 3, GrainIndifferent, 190.0, 1)
                           .part(8000, 3000, 2, GrainHorizontal, 190.0, 1)
                           .build();
  const ToolRun run = Tool("--data " + Quote(dir_.path().string()) + " " + SaveJob(job));
  ASSERT_EQ(run.Exit, 0) << run.Err;
  const json out = json::parse(run.Out);
  EXPECT_EQ(out["job"]["kind"], 2);
  EXPECT_EQ(out["job"]["kerf"], 30);
  EXPECT_EQ(out["job"]["margins"], json::array({20.0, 10.0, 0.0}));
  EXPECT_EQ(out["job"]["thickerStock"], true);
  ASSERT_FALSE(out["panels"].empty());
  int placed = 0;
  for (const json& panel : out["panels"]) {
    EXPECT_EQ(panel["length"], 25000.0);
    EXPECT_EQ(panel["width"], 12500.0);
    // Species 1 is the second name saved above, "Hêtre", which is why the summary key should
    // contain "hêtre".
    EXPECT_EQ(panel["species"], 1);
    for (const json& part : panel["parts"]) {
      ++placed;
      const int number = part["number"];
      EXPECT_TRUE(number == 0 || number == 1);
      const json& r = part["rect"];
      // Only the bounds against the panel are checked: r[0] and r[2] against the length, r[3] and
      // r[1] against the width. Where the parts land is left to the tool.
      EXPECT_GE(r[0].get<int>(), 0);
      EXPECT_LE(r[2].get<int>(), 25000);
      EXPECT_GE(r[3].get<int>(), 0);
      EXPECT_LE(r[1].get<int>(), 12500);
      EXPECT_TRUE(part["turned"].is_boolean());
      EXPECT_EQ(part["footprint"].size(), 4u);
    }
    EXPECT_TRUE(panel["free"].is_array());
    EXPECT_TRUE(panel["cuts"].is_array());
  }
  // Placements are counted across every panel, so each of the 5 parts must appear exactly once in
  // the whole output.
  EXPECT_EQ(placed, 5);
  ASSERT_FALSE(out["summary"].empty());
  // The species name comes from the data folder's list.
  EXPECT_NE(out["summary"][0]["key"].get<std::string>().find("hêtre"), std::string::npos)
      << out["summary"][0]["key"];
  EXPECT_TRUE(out["offcuts"].is_array());
}

// The tool reads the settings of the folder --data names and no other: not $TRANCHEX_HOME's,
// not the current folder's. Given a folder, its unit counts for a job file as for an import, so
// the summary of a folder in metres is in metres.
TEST_F(LayoutToolTest, ReadsTheSettingsOfTheDataFolderItIsGivenAndNoOther) {
  // Builds a settings folder holding a species file and, when metres is set, a unit file using
  // kMetreFactor.
  const auto settingsFolder = [&](const char* name, std::vector<std::string> species,
                                  bool metres) {
    const fs::path folder = dir_.path() / name;
    fs::create_directories(folder);
    Settings settings;
    settings.SpeciesNames = std::move(species);
    SaveSpeciesFile(folder, settings);
    if (metres) {
      settings.MeasureUnit = {kMetreFactor, "m", ""};
      SaveUnitFile(folder, settings);
    }
    return folder;
  };
  // Each folder has a different second species, so the key shows which folder was read: "hêtre",
  // "érable" or "sapin".
  const fs::path given = settingsFolder("donnees", {"Chêne", "Hêtre"}, true);
  const fs::path home = settingsFolder("maison", {"Chêne", "Érable"}, true);
  const fs::path current = settingsFolder("courant", {"Chêne", "Sapin"}, true);
  const JobState job = JobBuilder()
                           .kind(2)
                           .panel(25000, 12500, 1, GrainIndifferent, 190.0, 1)
                           .part(6000, 4000, 3, GrainIndifferent, 190.0, 1)
                           .build();
  const std::string file = SaveJob(job);
  // Parses without throwing and returns "(no summary)" on bad output, so the comparison at the end
  // reports a difference instead of aborting.
  const auto summaryKey = [&](const std::string& data) {
    const ToolRun run = Tool(file + data);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    const json out = json::parse(run.Out, nullptr, false);
    if (out.is_discarded() || out["summary"].empty()) return std::string("(no summary)");
    return out["summary"][0]["key"].get<std::string>();
  };
  // Runs the tool from the "courant" folder with TRANCHEX_HOME pointing at "maison". A tool that
  // read either folder would pick up its species and its metres.
  const auto inOtherFolders = [&](const std::string& arguments) {
    return "cd " + Quote(current.string()) + " && TRANCHEX_HOME=" + Quote(home.string()) + " " +
           Quote(TRANCHEX_LAYOUT_TOOL) + " " + arguments;
  };

  // No folder given: the factory settings, millimetres and no species list.
  ToolRun run = RunTool(inOtherFolders(file), dir_.path());
  ASSERT_EQ(run.Exit, 0) << run.Err;
  std::string key = json::parse(run.Out)["summary"][0]["key"];
  // With the factory unit, a factor of 10 labelled "mm", the panel's 25000 by 12500 by 190 reads
  // as 2500x1250x19mm. The rfind at position 0 checks that the key starts with this text.
  EXPECT_EQ(key.rfind("2500x1250x19mm", 0), 0u) << key;
  for (const char* name : {"hêtre", "érable", "sapin"})
    EXPECT_EQ(key.find(name), std::string::npos) << key;

  // The folder given, wherever the tool runs: its species and its unit.
  run = RunTool(inOtherFolders("--data " + Quote(given.string()) + " " + file), dir_.path());
  ASSERT_EQ(run.Exit, 0) << run.Err;
  key = json::parse(run.Out)["summary"][0]["key"];
  // The given folder is in metres, so "mm" must not appear, and the species follows the unit as "m
  // - hêtre".
  EXPECT_EQ(key.find("mm"), std::string::npos) << key;
  EXPECT_NE(key.find("m - hêtre"), std::string::npos) << key;
  // The same folder given from the fixture's own folder, without the cd or TRANCHEX_HOME, must
  // produce the identical key.
  EXPECT_EQ(summaryKey(" --data " + Quote(given.string())), key);
}

// Two panels and one part line of 4. Each option set must exit 0 with parsable JSON. Criterion 4
// and an empty command line both exit with 1.
TEST_F(LayoutToolTest, CriterionAndChoiceOverrideTheJob) {
  const JobState job = JobBuilder().panel(25000, 12500).panel(12000, 6000).part(5000, 3000, 4).build();
  const std::string file = SaveJob(job);
  for (const char* options : {"--criterion 2 --choice 1", "--criterion 3", "--choice 2"}) {
    const ToolRun run = Tool(std::string(options) + " " + file);
    EXPECT_EQ(run.Exit, 0) << options << ": " << run.Err;
    EXPECT_TRUE(json::accept(run.Out)) << options;
  }
  EXPECT_EQ(Tool("--criterion 4 " + file).Exit, 1);
  EXPECT_EQ(Tool("").Exit, 1);
}

TEST_F(LayoutToolTest, AFileItCannotReadExitsWith2) {
  // "bad.deb" exists but holds text, and "absent.deb" does not exist; both must give exit code 2.
  WriteBytes(dir_.path() / "bad.deb", "not a job file");
  for (const std::string& file : {Quote((dir_.path() / "absent.deb").string()),
                                 Quote((dir_.path() / "bad.deb").string())}) {
    const ToolRun run = Tool(file);
    EXPECT_EQ(run.Exit, 2) << file;
    EXPECT_TRUE(run.Out.empty());
    ASSERT_FALSE(run.Err.empty());
    // The first newline is the last character, so the error is exactly one line.
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;  // one line
  }
}

// A FIFO named as the job (offering a good job's bytes) is refused at once, as a file the tool
// cannot read, never waited on.
TEST_F(LayoutToolTest, AJobThatIsNotARegularFileIsRefusedAtOnce) {
  // The FIFO offers the bytes of a valid job, so exit code 2 with no output shows the tool refused
  // the FIFO rather than reading it.
  SaveJob(JobBuilder().panel(28000, 20700, 1).part(6000, 4000, 2).build(), "bon.deb");
  test::Fifo fifo(dir_.path() / "fifo.deb", ReadBytes(dir_.path() / "bon.deb"));
  ASSERT_TRUE(fifo.made());
  const ToolRun run = Tool(Quote(fifo.path().string()));
  EXPECT_EQ(run.Exit, 2);
  EXPECT_TRUE(run.Out.empty());
  EXPECT_NE(run.Err.find("n'est pas un fichier ordinaire"), std::string::npos) << run.Err;
}

TEST_F(LayoutToolTest, AJobItCannotLayOutExitsWith3) {
  // The part is 30000 long and the panel only 25000, so nothing can be placed and the tool exits
  // with 3.
  const JobState job = JobBuilder().panel(25000, 12500).part(30000, 5000).build();
  const ToolRun run = Tool(SaveJob(job));
  EXPECT_EQ(run.Exit, 3);
  EXPECT_TRUE(run.Out.empty());
  EXPECT_FALSE(run.Err.empty());
}

}  // namespace
}  // namespace tranchex
