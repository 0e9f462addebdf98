// Imported parts put into an emptied job: the job lists, the reference lists and their dirty
// flags, the panels, margins and kerf; and a cutting sheet exported then imported again.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Placement.h"
#include "exchange/ImportReader.h"
#include "exchange/JobExport.h"
#include "job/JobRecordChecks.h"
#include "job/MeasureUnit.h"
#include "job/SettingsFiles.h"
#include "job/SpeciesList.h"
#include "platform/Texts.h"

namespace tranchex {
namespace {

ImportedPart Part(std::string reference, std::string designation, bool designationGiven,
                  std::string species, std::int32_t quantity, double length, double width,
                  double thickness, std::int32_t grain) {
  ImportedPart p;
  p.Reference = std::move(reference);
  p.Designation = std::move(designation);
  p.DesignationGiven = designationGiven;
  p.SpeciesGiven = !species.empty();
  p.Species = std::move(species);
  p.Quantity = quantity;
  p.Length = length;
  p.Width = width;
  p.Thickness = thickness;
  // As the reader reads a sheet: a cell of 0 (no thickness) gives 100.0.
  p.ThicknessGiven = thickness != 100.0;
  p.Grain = grain;
  return p;
}

Settings ImportSettings() {
  Settings s;
  s.SpeciesNames = {"Chêne", "Hêtre"};
  s.DesignationNames = {"Etagère"};
  s.PartSizes = {{12000, 4000, 100, 1}};
  s.DefaultKerf = 45;
  s.DefaultMargin = 100.0;
  return s;
}

const UNITE_MESURE kMillimetres{10.0, "mm", ""};

TEST(ImportCommitTest, FillsTheJobListsTheReferenceListsAndThePanels) {
  Settings settings = ImportSettings();
  JobState job;
  ClearJobLists(job);
  const std::vector<ImportedPart> parts = {
      Part("A", "Etagère", true, "Hêtre", 2, 12000, 4000, 190, 1),
      Part("B", "Côté", true, "Noyer", 1, 7200, 3505, 220, 0),
      Part("c", "Piece2", false, "", 3, 5000, 5000, 190, 2),
  };
  const ImportListChanges changes = CommitImportedParts(parts, kMillimetres, settings, job);

  ASSERT_EQ(job.JobParts.size(), 3u);
  EXPECT_EQ(job.JobReferences, (std::vector<std::string>{"A", "B", "c"}));
  EXPECT_EQ(job.JobDesignations, (std::vector<std::string>{"Etagère", "Côté", "Piece2"}));
  const struct {
    double length, width, thickness;
    int species, grain, quantity;
  } expected[] = {{12000, 4000, 190, 1, 1, 2}, {7200, 3505, 220, 2, 0, 1}, {5000, 5000, 190, 0, 2, 3}};
  for (std::size_t i = 0; i < 3; ++i) {
    const TPiece& p = job.JobParts[i];
    EXPECT_EQ(p.Number, static_cast<int>(i));
    EXPECT_EQ(p.DesignationIndex, static_cast<int>(i));
    EXPECT_EQ(p.Length, expected[i].length) << i;
    EXPECT_EQ(p.Width, expected[i].width) << i;
    EXPECT_EQ(p.Thickness, expected[i].thickness) << i;
    EXPECT_EQ(p.Species, expected[i].species) << i;
    EXPECT_EQ(p.Grain, expected[i].grain) << i;
    EXPECT_EQ(p.Quantity, expected[i].quantity) << i;
    EXPECT_EQ(p.Rect, TRect(0, static_cast<int>(expected[i].width),
                            static_cast<int>(expected[i].length), 0))
        << i;
    EXPECT_EQ(p.Area, expected[i].length * expected[i].width) << i;
  }
  EXPECT_EQ(job.Engine.PartCounter, 3);

  // The window hands every species the sheet names to the species file first (a dry run appends
  // the new one to its own list); with the options' switches off (their factory value), the
  // designations and sizes lists take nothing of the sheet.
  EXPECT_EQ(SpeciesTheSheetNames(parts, ImportSettings()),
            (std::vector<std::string>{"Hêtre", "Noyer"}));
  EXPECT_EQ(settings.SpeciesNames, (std::vector<std::string>{"Chêne", "Hêtre", "Noyer"}));
  EXPECT_EQ(settings.DesignationNames, ImportSettings().DesignationNames);
  EXPECT_EQ(settings.DesignationsFileDirty, 0);
  EXPECT_EQ(settings.PartSizes, ImportSettings().PartSizes);
  EXPECT_EQ(settings.PartSizesDirty, 0);
  EXPECT_TRUE(changes.SpeciesAdded);
  EXPECT_FALSE(changes.DesignationsAdded);
  EXPECT_FALSE(changes.PartSizesAdded);

  // Three materials: three panels, a complex job.
  EXPECT_EQ(job.JobKind, 2);
  ASSERT_EQ(job.JobPanels.size(), 3u);
  EXPECT_EQ(job.JobPanels[0].Species, 1);
  EXPECT_EQ(job.JobPanels[1].Species, 2);
  EXPECT_EQ(job.JobPanels[2].Species, 0);
  EXPECT_EQ(job.JobPanels[0].Length, 25000.0);
  EXPECT_EQ(job.JobPanels[0].Width, 12500.0);
  EXPECT_EQ(job.JobKerf, 45);
  EXPECT_EQ(job.JobMargins.LengthMargin, 100.0);
  EXPECT_EQ(job.JobMargins.WidthMargin, 0.0);
  EXPECT_EQ(job.JobMargins.ThicknessMargin, 0.0);
  EXPECT_EQ(job.JobMargins.DifferentiatedMargins, 0);
  EXPECT_EQ(job.JobMargins.ThickerStockAllowed, 0);
  EXPECT_EQ(job.MarginsAllZero, 0);
  // A sound job: the pipeline, the job file and the dialogs take it.
  const std::optional<JobRecordFault> fault = CheckJobRecords(job);
  EXPECT_FALSE(fault.has_value()) << (fault ? fault->message : "");
}

// Each switch of the import options decides alone whether its list takes the sheet's names or
// sizes (and its file is marked); switched off, its list is not touched at all. An empty
// designation, or an automatic one, is no name of the list.
TEST(ImportCommitTest, EachSwitchDecidesWhatJoinsItsList) {
  const std::vector<ImportedPart> parts = {
      Part("A", "Tablette", true, "Chêne", 1, 6000, 3000, 190, 2),
      Part("B", "", true, "Chêne", 1, 6000, 3000, 190, 2),
      Part("C", "Etagère", true, "Chêne", 1, 12000, 4000, 100, 2),
      Part("d", "Piece3", false, "Chêne", 1, 5000, 2000, 190, 2),
  };
  const std::vector<std::string> withTablette = {"Etagère", "Tablette"};
  const std::vector<DIMENSIONS> withSizes = {{12000, 4000, 100, 1}, {6000, 3000, 100, 1},
                                             {6000, 3000, 190, 2},  {12000, 4000, 100, 2},
                                             {5000, 2000, 100, 1},  {5000, 2000, 190, 2}};
  const struct {
    const char* name;
    std::uint8_t designations, dimensions;
  } cases[] = {{"both off", 0, 0}, {"designations on", 1, 0}, {"sizes on", 0, 1}, {"both on", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings = ImportSettings();
    settings.ImportAddDesignations = c.designations;
    settings.ImportAddDimensions = c.dimensions;
    JobState job;
    const ImportListChanges changes = CommitImportedParts(parts, kMillimetres, settings, job);
    EXPECT_EQ(settings.DesignationNames,
              c.designations ? withTablette : ImportSettings().DesignationNames);
    EXPECT_EQ(settings.DesignationsFileDirty, c.designations);
    EXPECT_EQ(changes.DesignationsAdded, c.designations != 0);
    EXPECT_EQ(settings.PartSizes, c.dimensions ? withSizes : ImportSettings().PartSizes);
    EXPECT_EQ(settings.PartSizesDirty, c.dimensions);
    EXPECT_EQ(changes.PartSizesAdded, c.dimensions != 0);
    EXPECT_EQ(settings.SpeciesNames, ImportSettings().SpeciesNames);  // Chêne was there
    // The job has every part's own designation either way.
    EXPECT_EQ(job.JobDesignations,
              (std::vector<std::string>{"Tablette", "", "Etagère", "Piece3"}));
  }

  // Everything already listed: nothing appended, nothing marked.
  Settings known = ImportSettings();
  known.ImportAddDesignations = 1;
  known.ImportAddDimensions = 1;
  known.PartSizes = {{6000, 3000, 100, 1}, {6000, 3000, 190, 2}};
  known.DesignationNames = {"Tablette"};
  JobState again;
  const ImportListChanges changes = CommitImportedParts(
      {Part("A", "Tablette", true, "Chêne", 1, 6000, 3000, 190, 2)}, kMillimetres, known, again);
  EXPECT_FALSE(changes.SpeciesAdded || changes.DesignationsAdded || changes.PartSizesAdded);
  EXPECT_EQ(known.PartSizes.size(), 2u);
  EXPECT_EQ(known.DesignationNames.size(), 1u);
  EXPECT_EQ(known.DesignationsFileDirty + known.PartSizesDirty, 0);
}

// Without a species, a part takes the first species the lists show (by name; never a retired or
// empty place; none shown: no species) and no name is added, not even to an empty list; the word
// the export writes for no species names none unless the lists show it: in a complex job such a
// part is of no species, never the first of the list.
TEST(ImportCommitTest, APartWithoutSpeciesAddsNoName) {
  const std::string notSpecified = LoadString(148);
  struct Case {
    const char* name;
    std::vector<std::string> list;
    std::vector<std::uint8_t> retired;
    std::string species;
    int index;
    std::size_t listSize;
  };
  const std::vector<Case> cases = {
      {"empty list, no species", {}, {}, "", kNoSpecies, 0},
      {"a list, no species: the first shown", {"Hêtre", "", "Chêne"}, {}, "", 2, 3},
      {"the first by name is retired", {"Hêtre", "Aulne"}, {0, 1}, "", 0, 2},
      {"every name retired", {"Hêtre"}, {1}, "", kNoSpecies, 1},
      {"the export's word", {"Chêne", "Hêtre"}, {}, notSpecified, kNoSpecies, 2},
      {"the export's word, empty list", {}, {}, notSpecified, kNoSpecies, 0},
      {"a species of that name", {"Chêne", notSpecified}, {}, notSpecified, 1, 2},
      {"a retired species of that name", {"Chêne", notSpecified}, {0, 1}, notSpecified,
       kNoSpecies, 2},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.SpeciesNames = c.list;
    settings.SpeciesRetired = c.retired;
    JobState job;
    // Two materials, so the complex job keeps the indexes.
    CommitImportedParts({Part("A", "x", true, c.species, 1, 6000, 3000, 190, 2),
                         Part("B", "y", true, "", 1, 6000, 3000, 220, 2)},
                        kMillimetres, settings, job);
    EXPECT_EQ(job.JobParts[0].Species, c.index) << c.name;
    EXPECT_EQ(settings.SpeciesNames.size(), c.listSize) << c.name;
    Settings before;
    before.SpeciesNames = c.list;
    before.SpeciesRetired = c.retired;
    // Only a name that is a species goes to the species file.
    const std::vector<std::string> named =
        c.index == kNoSpecies || c.species.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.species};
    EXPECT_EQ(SpeciesTheSheetNames({Part("A", "x", true, c.species, 1, 6000, 3000, 190, 2)},
                                   before),
              named)
        << c.name;
  }
}

// A sheet exported with a part of no species, between a Chêne line and a Pin line, read back: in
// a complex job that part has a stock panel of its own, shares none with Chêne, reads and exports
// as "Non spécifié". A sheet whose parts all say "Non spécifié" is a simple job: species 0.
TEST(ImportCommitTest, NotSpecifiedIsNoSpeciesInAComplexJob) {
  const std::string notSpecified = LoadString(148);
  Settings settings;
  settings.SpeciesNames = {"Chêne", "Hêtre"};
  const std::vector<ImportedPart> parts = {
      Part("A", "Montant", true, "Chêne", 2, 7000, 5000, 190, 0),
      Part("B", "Cote", true, notSpecified, 2, 7000, 5000, 190, 0),
      Part("C", "Tablette", true, "Pin", 2, 7000, 5000, 190, 0),
  };
  EXPECT_EQ(SpeciesTheSheetNames(parts, settings),
            (std::vector<std::string>{"Chêne", "Pin"}));
  JobState job;
  CommitImportedParts(parts, kMillimetres, settings, job);
  ASSERT_EQ(job.JobKind, 2);
  EXPECT_EQ(job.JobParts[0].Species, 0);
  EXPECT_EQ(job.JobParts[1].Species, kNoSpecies);
  EXPECT_EQ(job.JobParts[2].Species, 2);
  ASSERT_EQ(job.JobPanels.size(), 3u);
  EXPECT_EQ(job.JobPanels[1].Species, kNoSpecies);
  EXPECT_FALSE(CheckJobRecords(job).has_value());
  const ExportTexts texts = LoadExportTexts();
  const ExportSource source{job, settings.SpeciesNames, 10.0, texts, ','};
  EXPECT_EQ(ExportSpecies(source, job.JobParts[1].Species), notSpecified);
  EXPECT_EQ(ExportSpecies(source, job.JobParts[0].Species), "Chêne");

  // What a simple job's export writes: no thickness (0, read as 100.0) and "Non spécifié".
  JobState simple;
  Settings alone;
  alone.SpeciesNames = {"Chêne"};
  CommitImportedParts({Part("A", "x", true, notSpecified, 1, 6000, 3000, 100, 2),
                       Part("B", "y", true, notSpecified, 1, 6000, 3000, 100, 2)},
                      kMillimetres, alone, simple);
  EXPECT_EQ(simple.JobKind, 1);
  EXPECT_EQ(simple.JobParts[0].Species, 0);
  EXPECT_EQ(simple.JobPanels[0].Species, 0);
  EXPECT_EQ(alone.SpeciesNames, std::vector<std::string>{"Chêne"});
}

// A sheet of one material that it gives (19 mm walnut on every line) is a complex job: every
// record keeps the thickness and the species the sheet gives it.
TEST(ImportCommitTest, OneMaterialTheSheetGivesMakesAComplexJob) {
  Settings settings = ImportSettings();
  JobState job;
  CommitImportedParts({Part("A", "x", true, "Noyer", 1, 6000, 3000, 190, 2),
                       Part("B", "y", true, "Noyer", 2, 30000, 10000, 190, 0)},
                      kMillimetres, settings, job);
  EXPECT_EQ(job.JobKind, 2);
  ASSERT_EQ(job.JobPanels.size(), 1u);
  // Chêne, Hêtre, then the walnut the sheet names.
  EXPECT_EQ(settings.SpeciesNames.back(), "Noyer");
  EXPECT_EQ(job.JobParts[0].Species, 2);
  EXPECT_EQ(job.JobParts[1].Species, 2);
  EXPECT_EQ(job.JobPanels[0].Species, 2);
  EXPECT_EQ(job.JobPanels[0].Thickness, 190.0);
  // The first part sized the panel, the second grew it square (margin 10 mm on each side).
  EXPECT_EQ(job.JobPanels[0].Length, 30200.0);
  EXPECT_EQ(job.JobPanels[0].Width, 30200.0);
}

// Whether a sheet gives a material: a thickness cell other than 0 on some line, or a species
// cell other than "Non spécifié"; a sheet that gives neither is a simple job's, whose one stock
// panel and parts take species 0.
TEST(ImportCommitTest, ASheetThatGivesNoMaterialIsASimpleJob) {
  const std::string notSpecified = LoadString(148);
  const struct {
    const char* name;
    std::vector<ImportedPart> parts;
    int kind;
  } cases[] = {
      {"no thickness, no species column",
       {Part("A", "x", true, "", 1, 6000, 3000, 100, 2), Part("B", "y", true, "", 1, 6000, 3000, 100, 2)},
       1},
      {"no thickness, Non spécifié",
       {Part("A", "x", true, notSpecified, 1, 6000, 3000, 100, 2),
        Part("B", "y", true, notSpecified, 1, 6000, 3000, 100, 2)},
       1},
      {"one thickness, no species column",
       {Part("A", "x", true, "", 1, 6000, 3000, 190, 2), Part("B", "y", true, "", 1, 6000, 3000, 190, 2)},
       2},
      {"a thickness of 10 mm, as the simple job's own",
       {[&] {
         ImportedPart p = Part("A", "x", true, "", 1, 6000, 3000, 100, 2);
         p.ThicknessGiven = true;
         return p;
       }()},
       2},
      {"one species, no thickness",
       {Part("A", "x", true, "Hêtre", 1, 6000, 3000, 100, 2),
        Part("B", "y", true, "Hêtre", 1, 6000, 3000, 100, 2)},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings = ImportSettings();
    JobState job;
    CommitImportedParts(c.parts, kMillimetres, settings, job);
    EXPECT_EQ(SheetGivesMaterial(c.parts), c.kind == 2);
    EXPECT_EQ(job.JobKind, c.kind);
    if (c.kind == 1) {
      ASSERT_EQ(job.JobPanels.size(), 1u);
      EXPECT_EQ(job.JobPanels[0].Species, 0);
      for (const TPiece& part : job.JobParts) EXPECT_EQ(part.Species, 0);
    }
  }
}

// A part that fits a panel without margin but not with the default margin grows the panel: the
// margins step then accepts the margin it proposes.
TEST(ImportCommitTest, PanelsTakeEveryPartWithTheProposedMargin) {
  Settings settings = ImportSettings();
  settings.DefaultMargin = 400.0;
  JobState job;
  CommitImportedParts({Part("A", "x", true, "", 1, 20000, 8000, 190, 0),
                       Part("B", "y", true, "", 1, 24000, 12000, 190, 0)},
                      kMillimetres, settings, job);
  ASSERT_EQ(job.JobPanels.size(), 1u);
  EXPECT_EQ(job.JobPanels[0].Length, 25000.0);
  EXPECT_EQ(job.JobPanels[0].Width, 24800.0);
  for (const TPiece& part : job.JobParts) {
    EXPECT_TRUE(PartFitsRect(part, job.JobPanels[0].Rect, 400.0, 400.0, job.JobPanels[0].Grain));
  }
}

TEST(ImportCommitTest, BarsGetDifferentiatedMarginsAndPanelsByLength) {
  Settings settings = ImportSettings();
  JobState job;
  CommitImportedParts({Part("A", "x", true, "", 2, 15000, 100, 100, 0),
                       Part("B", "y", true, "", 1, 18000, 100, 100, 0)},
                      kMillimetres, settings, job);
  EXPECT_EQ(job.MarginsAllZero, 1);
  EXPECT_EQ(job.JobMargins.DifferentiatedMargins, 1);
  EXPECT_EQ(job.JobMargins.LengthMargin, 100.0);
  EXPECT_EQ(job.JobMargins.WidthMargin, 0.0);
  EXPECT_EQ(job.JobKind, 2);
  ASSERT_EQ(job.JobPanels.size(), 1u);
  EXPECT_EQ(job.JobPanels[0].Length, 18200.0);
  EXPECT_EQ(job.JobPanels[0].Width, 100.0);
  EXPECT_EQ(job.JobKerf, 45);
}

// ---- Export, then import ------------------------------------------------------------------------

JobState ExportedJob(int kind) {
  JobState job;
  job.JobKind = kind;
  const struct {
    double length, width, thickness;
    int species, grain, quantity;
    const char* designation;
  } parts[] = {{3965, 1200, 190, 0, 0, 2, "Tiroir; façade"},
               {7200, 500, 190, 1, 2, 1, "Pied 2\" rond"},
               {3000, 2000, 220, 1, 1, 5, "\"Cœur\" de chêne"},
               {12345, 12345, 185, 0, 2, 1, "Plateau"},
               // A "/" in a designation and a species name, and an empty designation, as the
               // part form and the two managers accept them.
               {4000, 3000, 190, 2, 1, 1, "Porte 1/2"},
               {2500, 800, 220, 0, 0, 4, ""}};
  for (const auto& p : parts) {
    TPiece part(p.length, p.width, p.thickness, p.species);
    part.Grain = p.grain;
    part.Quantity = p.quantity;
    part.Number = static_cast<std::int32_t>(job.JobParts.size());
    part.DesignationIndex = part.Number;
    job.JobParts.push_back(part);
    job.JobDesignations.push_back(p.designation);
    job.JobReferences.push_back("r" + std::to_string(part.Number));
  }
  return job;
}

// A sheet as the export writes it: a title line, every column given, in the unit of `factor`.
ImportRequest SheetRequest(std::string_view bytes, double factor) {
  ImportRequest request;
  request.Bytes = bytes;
  request.Columns = DefaultImportColumns();
  request.HeaderLine = true;
  request.UnitFactor = factor;
  return request;
}

TEST(ImportCommitTest, AnExportedCuttingSheetImportsAsTheSameParts) {
  const ExportTexts texts = LoadExportTexts();
  const std::vector<std::string> species = {"Chêne", "Hêtre", "Chêne 1/2 débit"};
  const struct {
    const char* name;
    int kind;
    double factor;
    char separator;
  } runs[] = {{"complex, millimetres, comma", 2, 10.0, ','},
              {"complex, centimetres, point", 2, 100.0, '.'},
              {"complex, inches", 2, 254.0, ','},
              {"simple", 1, 10.0, ','}};
  for (const auto& run : runs) {
    const JobState original = ExportedJob(run.kind);
    const ExportSource source{original, species, run.factor, texts, run.separator};
    const std::string bytes =
        ExportFileBytes(ExportLayout::CuttingSheet, ExportFormat::Lines, source);
    const ImportReadResult read = ReadCuttingSheet(SheetRequest(bytes, run.factor));
    if (const auto* error = std::get_if<ImportError>(&read)) {
      ADD_FAILURE() << run.name << ": " << ImportErrorText(*error, true);
      continue;
    }
    Settings settings;
    settings.SpeciesNames = species;
    JobState job;
    CommitImportedParts(std::get<std::vector<ImportedPart>>(read), {run.factor, "", ""}, settings,
                        job);
    ASSERT_EQ(job.JobParts.size(), original.JobParts.size()) << run.name;
    EXPECT_EQ(job.JobDesignations, original.JobDesignations) << run.name;
    // The references the job's parts had come back.
    EXPECT_EQ(job.JobReferences, original.JobReferences) << run.name;
    EXPECT_EQ(settings.SpeciesNames, species) << run.name;
    EXPECT_EQ(job.JobKind, run.kind) << run.name;
    for (std::size_t i = 0; i < job.JobParts.size(); ++i) {
      const TPiece& got = job.JobParts[i];
      const TPiece& want = original.JobParts[i];
      // Two decimals in the unit: 0.005 inch is 1.27 units.
      const double tolerance = run.factor == 254.0 ? 1.27 : 1e-9;
      EXPECT_NEAR(got.Length, want.Length, tolerance) << run.name << " part " << i;
      EXPECT_NEAR(got.Width, want.Width, tolerance) << run.name << " part " << i;
      // A simple job writes no thickness: it comes back as 100, the simple job's own.
      EXPECT_NEAR(got.Thickness, run.kind == 1 ? 100.0 : want.Thickness, tolerance)
          << run.name << " part " << i;
      EXPECT_EQ(got.Quantity, want.Quantity) << run.name << " part " << i;
      EXPECT_EQ(got.Grain, want.Grain) << run.name << " part " << i;
      EXPECT_EQ(got.Species, run.kind == 1 ? 0 : want.Species) << run.name << " part " << i;
    }
  }
}

// Names with blanks at their ends, as an earlier version's forms kept them and its lists hold
// them: the export quotes each, in every unit, and the import reads each back as it was written,
// on its own species place (even where the list also holds the same name without the blank, as
// an earlier import made it), with nothing added to the species list. The designations list
// takes the names it lacks without their end blanks.
TEST(ImportCommitTest, NamesWithBlanksAtTheirEndsComeBackAsTheyWereWritten) {
  const ExportTexts texts = LoadExportTexts();
  const std::vector<std::string> species = {"Chêne", "Hêtre ", " Pin", "Hêtre"};
  JobState original;
  original.JobKind = 2;
  const struct {
    const char* reference;
    const char* designation;
    int species;
  } parts[] = {{"x ", "Fond ", 1}, {" y", " Socle", 2}, {"z", "  Dos  ", 3}, {"w", "Côté", 0}};
  for (const auto& p : parts) {
    TPiece part(6000, 4000, 190, p.species);
    part.Grain = 2;
    part.Quantity = 3;
    part.Number = static_cast<std::int32_t>(original.JobParts.size());
    part.DesignationIndex = part.Number;
    original.JobParts.push_back(part);
    original.JobDesignations.push_back(p.designation);
    original.JobReferences.push_back(p.reference);
  }
  const std::string titles =
      "Référence;Désignation;Nombre;Longueur;Largeur;Epaisseur;Essence;Sens du fil\n";
  const struct {
    const char* unit;
    double factor;
    const char* sizes;  // 600 x 400 x 19 mm in the unit, as the export writes them
  } runs[] = {{"mm", kMillimetreFactor, "600;400;19"},
              {"cm", kCentimetreFactor, "60;40;1,9"},
              {"m", kMetreFactor, "0,6;0,4;0,019"},
              // 600 mm = 23,622 in, 400 mm = 15,748 in, 19 mm = 0,748 in, to the nearest tenth.
              {"inch", kInchFactor, "23,622;15,748;0,748"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.unit);
    const ExportSource source{original, species, run.factor, texts, ','};
    const std::string bytes =
        ExportFileBytes(ExportLayout::CuttingSheet, ExportFormat::Lines, source);
    const std::string sizes = run.sizes;
    EXPECT_EQ(bytes, std::string(kUtf8Bom) + titles +
                         "\"x \";\"Fond \";3;" + sizes + ";\"Hêtre \";2\n"
                         "\" y\";\" Socle\";3;" + sizes + ";\" Pin\";2\n"
                         "z;\"  Dos  \";3;" + sizes + ";Hêtre;2\n"
                         "w;Côté;3;" + sizes + ";Chêne;2\n");
    const ImportReadResult read = ReadCuttingSheet(SheetRequest(bytes, run.factor));
    const auto* readParts = std::get_if<std::vector<ImportedPart>>(&read);
    ASSERT_NE(readParts, nullptr) << ImportErrorText(std::get<ImportError>(read), true);
    Settings settings;
    settings.SpeciesNames = species;
    settings.DesignationNames = {"Fond "};
    settings.ImportAddDesignations = 1;
    JobState job;
    const ImportListChanges changes =
        CommitImportedParts(*readParts, {run.factor, "", ""}, settings, job);
    EXPECT_FALSE(changes.SpeciesAdded);
    EXPECT_EQ(settings.SpeciesNames, species);
    EXPECT_EQ(job.JobDesignations, original.JobDesignations);
    EXPECT_EQ(job.JobReferences, original.JobReferences);
    ASSERT_EQ(job.JobParts.size(), std::size(parts));
    for (std::size_t i = 0; i < std::size(parts); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(job.JobParts[i].Species, parts[i].species);
      EXPECT_EQ(job.JobParts[i].Length, 6000.0);
      EXPECT_EQ(job.JobParts[i].Width, 4000.0);
      EXPECT_EQ(job.JobParts[i].Thickness, 190.0);
    }
    // "Fond " is the list's own; the others join it as names, without their end blanks.
    EXPECT_EQ(settings.DesignationNames,
              (std::vector<std::string>{"Fond ", "Socle", "Dos", "Côté"}));
  }
}

// A sheet from elsewhere whose cells carry blanks at their ends, unseen: each name is read
// without them and found in the lists as the same name, blanks at the ends of the lists' entries
// left out too, so that no look-alike joins a list; a name the list lacks joins it without them.
TEST(ImportCommitTest, BlanksAtTheEndsOfAnUnquotedCellAreNoPartOfTheName) {
  const std::string bytes =
      "x ;Fond ;1;600;400;19;Hêtre ;2\n"
      " y; Fond;1;600;400;19;Hêtre;2\n"
      "z;\tDos;1;600;400;19;  Noyer\t;2\n";
  ImportRequest request = SheetRequest(bytes, kMillimetreFactor);
  request.HeaderLine = false;
  const ImportReadResult read = ReadCuttingSheet(request);
  const auto* parts = std::get_if<std::vector<ImportedPart>>(&read);
  ASSERT_NE(parts, nullptr) << ImportErrorText(std::get<ImportError>(read), false);
  Settings settings;
  // As an earlier version's forms kept them.
  settings.SpeciesNames = {"Chêne", "Hêtre "};
  settings.DesignationNames = {" Fond"};
  settings.ImportAddDesignations = 1;
  JobState job;
  CommitImportedParts(*parts, kMillimetres, settings, job);
  EXPECT_EQ(settings.SpeciesNames, (std::vector<std::string>{"Chêne", "Hêtre ", "Noyer"}));
  EXPECT_EQ(settings.DesignationNames, (std::vector<std::string>{" Fond", "Dos"}));
  ASSERT_EQ(job.JobParts.size(), 3u);
  EXPECT_EQ(job.JobParts[0].Species, 1);
  EXPECT_EQ(job.JobParts[1].Species, 1);
  EXPECT_EQ(job.JobParts[2].Species, 2);
  EXPECT_EQ(job.JobDesignations, (std::vector<std::string>{"Fond", "Fond", "Dos"}));
  EXPECT_EQ(job.JobReferences, (std::vector<std::string>{"x", "y", "z"}));
}

// The shop's one-material sheet, 19 mm pine on every line, in millimetres, metres and inches:
// imported, it is a complex job whose parts and panel are 19 mm pine; its export writes 19 and
// Pin again (in the unit), and that imports as the same parts.
TEST(ImportCommitTest, AOneMaterialSheetComesBackWholeFromItsExport) {
  const ExportTexts texts = LoadExportTexts();
  const std::vector<std::string> species = {"Chêne", "Hêtre", "Pin"};
  const std::string titles =
      "Référence;Désignation;Nombre;Longueur;Largeur;Epaisseur;Essence;Sens du fil\n";
  const struct {
    const char* name;
    double factor;
    std::string sheet;  // the two lines, in the unit
  } runs[] = {
      {"millimetres", 10.0, "a;Côté;2;720;560;19;Pin;1\nb;Dos;1;720;560;19;Pin;1\n"},
      {"metres", 10000.0, "a;Côté;2;0,72;0,56;0,019;Pin;1\nb;Dos;1;0,72;0,56;0,019;Pin;1\n"},
      // 720 mm = 28,346 in, 560 mm = 22,047 in, 19 mm = 0,748 in, to the nearest tenth of a mm.
      {"inches", 254.0, "a;Côté;2;28,346;22,047;0,748;Pin;1\nb;Dos;1;28,346;22,047;0,748;Pin;1\n"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    std::string bytes = titles + run.sheet;
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass == 1 ? "the shop's sheet" : "its export");
      const ImportReadResult read = ReadCuttingSheet(SheetRequest(bytes, run.factor));
      const auto* parts = std::get_if<std::vector<ImportedPart>>(&read);
      ASSERT_NE(parts, nullptr) << ImportErrorText(std::get<ImportError>(read), true);
      Settings settings;
      settings.SpeciesNames = species;
      JobState job;
      CommitImportedParts(*parts, {run.factor, "", ""}, settings, job);
      EXPECT_EQ(settings.SpeciesNames, species);
      ASSERT_EQ(job.JobKind, 2);
      ASSERT_EQ(job.JobParts.size(), 2u);
      for (const TPiece& part : job.JobParts) {
        EXPECT_EQ(part.Length, 7200.0);
        EXPECT_EQ(part.Width, 5600.0);
        EXPECT_EQ(part.Thickness, 190.0);
        EXPECT_EQ(part.Species, 2);
      }
      ASSERT_EQ(job.JobPanels.size(), 1u);
      EXPECT_EQ(job.JobPanels[0].Thickness, 190.0);
      EXPECT_EQ(job.JobPanels[0].Species, 2);
      const ExportSource source{job, settings.SpeciesNames, run.factor, texts, ','};
      bytes = CuttingSheetLines(source);
      if (run.factor == 10.0) {
        EXPECT_EQ(bytes, std::string(kUtf8Bom) + titles +
                             "a;Côté;2;720;560;19;Pin;1\nb;Dos;1;720;560;19;Pin;1\n");
      }
    }
  }
}

}  // namespace
}  // namespace tranchex
