// The job file: fixtures built byte by byte from the layout, read, written and read again; every
// refusal leaves the job exactly as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "job/CuttingPipeline.h"
#include "job/FilesTestBytes.h"
#include "job/JobFile.h"
#include "support/JobBuilder.h"
#include "support/TempDir.h"

namespace tranchex {
namespace {

namespace fs = std::filesystem;
using test::JobBuilder;
using test::PutF64;
using test::PutI32;
using test::PutText;
using test::PutU16;
using test::PutU8;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The refusal cases put these in margins and record sizes, since a reader must reject NaN and both
// infinities as well as zero and negative sizes, and the writer must refuse a NaN panel width too.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Build starts the whole buffer with this byte, so any byte no Put call sets keeps it, and
// FixedBytes marks those spots free so a writer's own bytes there are never compared.
constexpr char kFiller = '\xCD';  // the bytes a reader must not look at

// ---- The fixture ------------------------------------------------------------------------------

struct RawRecord {
  // With these defaults a record is 28000 by 20700 at thickness 190; PutRecord stores them as
  // doubles and also derives the area and the truncated integer length and width from them.
  double Length = 28000.0;
  double Width = 20700.0;
  double Thickness = 190.0;
  std::int32_t Species = 0;
  // The reader accepts grains 0 to 2 and refuses -1 and 3.
  std::int32_t Grain = 2;
  // The reader accepts quantities from 0 to 100000 and refuses -1, 100001 and larger.
  std::int32_t Quantity = 1;
  std::int32_t DesignationIndex = 0;
};

// A stock panel fills 304 bytes: the 64-byte shared head, list areas holding counts at 112, 184
// and 256, grid fields at 280 to 292, then CutLength, LastPart and EntryIndex at 292, 296 and 300.
struct RawPanel : RawRecord {
  std::int32_t CutLength = 1234;
  std::int32_t LastPart = 55;  // ignored by the reader
  std::int32_t EntryIndex = 0;
  std::int32_t FreeCount = 7;  // list counts of the stored headers, ignored too
  // Offset 184 is the one list count FixedBytes keeps; the writer puts 0 there, so the tests that
  // compare written bytes reset this to 0 first.
  std::int32_t PlacedCount = 0;
  std::int32_t CutCount = 9;
};

// A part fills 88 bytes: the 64-byte shared head, Footprint at 64 to 80, Unused at 80 and Number
// at 84.
struct RawPart : RawRecord {
  TRect Footprint{1, 2, 3, 4};
  // The reader keeps this as stored, and a written file must carry it back byte for byte.
  std::int32_t Unused = 0x0BADF00D;
  // The reader does not keep this: parts are renumbered by their position in the file.
  std::int32_t Number = 0;
};

// A whole job file as plain values, before Build lays it out in bytes.
struct RawJob {
  // When set, the file opens with the four Tag bytes and every later offset moves by 4, as Base
  // gives.
  bool Tagged = true;
  // The explicit length keeps the NUL inside the string, so all four bytes, NUL included, reach
  // the file and the comparison.
  std::string Tag = std::string("1.6\0", 4);
  // The reader accepts kinds 1 and 2 and refuses 0, 3 and -1.
  std::int32_t Kind = 2;
  // The reader accepts kerfs from 0 to 500 and refuses -1 and 501.
  std::int32_t Kerf = 30;
  // Length, width and thickness margins in that order; zero is accepted, negative or non-finite
  // values are refused.
  double Margins[3] = {50.0, 25.5, 10.0};
  std::uint8_t Differentiated = 1;
  std::uint8_t ThickerStock = 1;
  // Padding and Reserved are read into JobMargins as they stand and must be written back
  // unchanged.
  std::uint16_t Padding = 0xBEEF;
  std::int32_t Reserved = 0x12345678;
  std::optional<std::int32_t> PanelCount;  // the stored N1 when it is not the list's size
  // Left empty, Build writes the list's size; set, it writes a count that disagrees with the
  // records, such as 3 with two parts.
  std::optional<std::int32_t> PartCount;
  std::vector<RawPanel> Panels;
  std::vector<RawPart> Parts;
  std::vector<std::string> Designations;  // Windows-1252 bytes
  // One per part, each in a 4-byte field, so a reference holds at most 3 bytes before its NUL.
  std::vector<std::string> References;
};

// Two panels and two parts; the second of each differs from the defaults in the fields the reading
// test checks, so a value taken from the wrong record shows.
RawJob SampleJob() {
  RawJob job;
  RawPanel a;
  RawPanel b;
  // A fractional length checks that Rect uses the truncated 24400 while Length keeps 24400.5.
  b.Length = 24400.5;
  b.Width = 12200.0;
  b.Species = 1;
  b.Grain = 0;
  b.Quantity = 3;
  b.EntryIndex = 1;
  b.PlacedCount = 3;  // a stored non-zero count is ignored
  job.Panels = {a, b};
  RawPart p;
  p.Length = 6000.0;
  p.Width = 4000.0;
  p.Quantity = 2;
  RawPart q;
  // 7000.9 and 350.2 truncate to 7000 and 350 in Rect, not round up to 7001 and 351.
  q.Length = 7000.9;
  q.Width = 350.2;
  q.Thickness = 190.0;
  q.Species = 1;
  q.Grain = 1;
  q.Quantity = 5;
  q.DesignationIndex = 1;
  // Number matches the part's position here, so renumbering leaves it at 1.
  q.Number = 1;
  job.Parts = {p, q};
  job.Designations = {"Montant", "\xC9tag\xE8re du haut"};  // "Étagère du haut"
  // The E9 byte is Windows-1252; the reader gives it back as the UTF-8 text "bé".
  job.References = {"a", "b\xE9"};
  return job;
}

// Writes the 64-byte head panels and parts share: area at 0, zero at 8, truncated width and length
// at 12 and 16, zero at 20, then length, width, thickness, species, grain, quantity and
// designation index. For 24400.5 by 12200 the ints are 12200 and 24400 and the area 297686100.
void PutRecord(std::string& buf, std::size_t off, const RawRecord& r) {
  PutF64(buf, off + 0, r.Length * r.Width);
  PutI32(buf, off + 8, 0);
  PutI32(buf, off + 12, TruncToInt(r.Width));
  PutI32(buf, off + 16, TruncToInt(r.Length));
  PutI32(buf, off + 20, 0);
  PutF64(buf, off + 24, r.Length);
  PutF64(buf, off + 32, r.Width);
  PutF64(buf, off + 40, r.Thickness);
  PutI32(buf, off + 48, r.Species);
  PutI32(buf, off + 52, r.Grain);
  PutI32(buf, off + 56, r.Quantity);
  PutI32(buf, off + 60, r.DesignationIndex);
}

// The header starts after the four tag bytes when there is a tag, otherwise at the file's first
// byte.
std::size_t Base(const RawJob& job) { return job.Tagged ? 4 : 0; }

// A 48-byte header, then 304 bytes per panel, 88 per part, 50 per designation and 4 per reference;
// SampleJob tagged gives 4 + 48 + 608 + 176 + 100 + 8 = 944 bytes.
std::size_t FileSize(const RawJob& job) {
  return Base(job) + 48 + 304 * job.Panels.size() + 88 * job.Parts.size() +
         50 * job.Designations.size() + 4 * job.References.size();
}

std::string Build(const RawJob& job) {
  std::string buf(FileSize(job), kFiller);
  if (job.Tagged) {
    // Copies exactly four bytes, so Tag must hold at least four and a tag with inner NULs is
    // written as given.
    for (std::size_t i = 0; i < 4; ++i) buf[i] = job.Tag[i];
  }
  const std::size_t h = Base(job);
  PutI32(buf, h + 0, job.Kind);
  PutI32(buf, h + 4, job.Kerf);
  PutF64(buf, h + 8, job.Margins[0]);
  PutF64(buf, h + 16, job.Margins[1]);
  PutF64(buf, h + 24, job.Margins[2]);
  PutU8(buf, h + 32, job.Differentiated);
  PutU8(buf, h + 33, job.ThickerStock);
  PutU16(buf, h + 34, job.Padding);
  PutI32(buf, h + 36, job.Reserved);
  // The counts are the only header fields Build may write false, to test counts that outrun the
  // records or the limits.
  PutI32(buf, h + 40, job.PanelCount.value_or(static_cast<std::int32_t>(job.Panels.size())));
  PutI32(buf, h + 44, job.PartCount.value_or(static_cast<std::int32_t>(job.Parts.size())));
  std::size_t off = h + 48;
  for (const RawPanel& p : job.Panels) {
    PutRecord(buf, off, p);
    PutI32(buf, off + 112, p.FreeCount);
    PutI32(buf, off + 184, p.PlacedCount);
    PutI32(buf, off + 256, p.CutCount);
    // The grid fields and the stored counts are non-zero so that the reader's reset to a fresh
    // stock panel can be seen.
    PutU8(buf, off + 280, 1);     // GridRotate
    PutI32(buf, off + 284, 42);   // GridCount
    PutU8(buf, off + 288, 1);     // GridMode
    PutI32(buf, off + 292, p.CutLength);
    PutI32(buf, off + 296, p.LastPart);
    PutI32(buf, off + 300, p.EntryIndex);
    off += 304;
  }
  for (const RawPart& p : job.Parts) {
    PutRecord(buf, off, p);
    PutI32(buf, off + 64, p.Footprint.left);
    PutI32(buf, off + 68, p.Footprint.top);
    PutI32(buf, off + 72, p.Footprint.right);
    PutI32(buf, off + 76, p.Footprint.bottom);
    PutI32(buf, off + 80, p.Unused);
    PutI32(buf, off + 84, p.Number);
    off += 88;
  }
  // Designations follow the parts in the same order, then references follow the designations.
  for (const std::string& d : job.Designations) {
    PutText(buf, off, d);
    off += 50;
  }
  for (const std::string& r : job.References) {
    PutText(buf, off, r);
    off += 4;
  }
  // Checks that the offsets add up to FileSize, so a field written past its slot or a wrong step
  // in a loop fails here.
  EXPECT_EQ(off, buf.size());
  return buf;
}

// 1 where the layout fixes the byte, 0 where a writer may put anything.
std::string FixedBytes(const RawJob& job) {
  // Every byte starts fixed; the loops walk the same offsets as Build and clear only what a writer
  // may choose.
  std::string mask(FileSize(job), '\1');
  std::size_t off = Base(job) + 48;
  // The range is relative to the record or field at the current off.
  auto free = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) mask[off + i] = '\0';
  };
  for (std::size_t n = 0; n < job.Panels.size(); ++n, off += 304) {
    free(60, 184);   // DesignationIndex, the free-rectangle list area
    free(188, 292);  // the rest of the list areas, the grid fields
    free(296, 300);  // LastPart
  }
  // Part records are skipped whole, since every one of their bytes is fixed, Unused included.
  off += 88 * job.Parts.size();
  for (const std::string& d : job.Designations) {
    // Only the text and its NUL are fixed; for "Montant", 7 bytes, bytes 8 to 49 of the field are
    // free.
    free(d.size() + 1, 50);
    off += 50;
  }
  for (const std::string& r : job.References) {
    // For "a", bytes 2 and 3 of the 4-byte field are free.
    free(r.size() + 1, 4);
    off += 4;
  }
  return mask;
}

// The sizes must match exactly; bytes are compared only where the mask is 1.
void ExpectSameWhereFixed(const std::string& written, const RawJob& fixture) {
  const std::string expected = Build(fixture);
  const std::string mask = FixedBytes(fixture);
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (mask[i]) {
      // Comparing as unsigned char reports a mismatch as 0 to 255 rather than as a negative char.
      EXPECT_EQ(static_cast<unsigned char>(written[i]), static_cast<unsigned char>(expected[i]))
          << "at byte " << i;
    }
  }
}

// ---- The job in memory ------------------------------------------------------------------------

void DescribeRecord(std::ostream& os, const TPanneau& r) {
  // Panels and parts are both passed here as TPanneau, so this prints the fields they share.
  os << r.Area << ' ' << r.Rect << ' ' << r.Length << ' ' << r.Width << ' ' << r.Thickness << ' '
     << r.Species << ' ' << r.Grain << ' ' << r.Quantity << ' ' << r.DesignationIndex << ' ';
}

// Every field of the job a load could change, as text.
std::string Digest(const JobState& job, bool withPathAndFlags = true) {
  std::ostringstream os;
  // Hexfloat prints doubles exactly, so a change in the last bit of a margin or size changes the
  // digest.
  os << std::hexfloat << job.JobKind << ' ' << job.JobKerf << ' ' << job.JobMargins.LengthMargin
     << ' ' << job.JobMargins.WidthMargin << ' ' << job.JobMargins.ThicknessMargin << ' '
     << int(job.JobMargins.DifferentiatedMargins) << ' ' << int(job.JobMargins.ThickerStockAllowed)
     << ' ' << job.JobMargins.Padding << ' ' << job.JobMargins.Reserved << '\n';
  for (const Panneau_p& p : job.JobPanels) {
    DescribeRecord(os, p);
    // Every free rectangle is printed, so an extra one, or one dropped by a save or a refused
    // load, shows.
    for (const MONRect& r : p.FreeRects) os << r;
    os << ' ' << p.PlacedParts.size() << ' ' << p.CutLines.size() << ' ' << int(p.GridRotate)
       << ' ' << p.GridCount << ' ' << int(p.GridMode) << ' ' << p.CutLength << ' ' << p.LastPart
       << ' ' << p.EntryIndex << '\n';
  }
  for (const TPiece& p : job.JobParts) {
    DescribeRecord(os, p);
    os << p.Footprint << ' ' << p.Unused << ' ' << p.Number << '\n';
  }
  for (const std::string& d : job.JobDesignations) os << '[' << d << ']';
  for (const std::string& r : job.JobReferences) os << '[' << r << ']';
  // The layout containers appear only by size, which is enough to see that a load emptied them or
  // a refusal kept them.
  os << '\n'
     << job.ResultPanels.size() << ' ' << job.PartGroups.size() << ' ' << job.SummaryLines.size()
     << ' ' << job.Offcuts.size() << ' ' << job.PanelPages.size() << ' '
     << job.Engine.PartCounts.size() << ' ' << job.Engine.PartCounter << ' '
     << job.Engine.OptimisationCriterion << ' ' << job.Engine.NewPanelChoice;
  // Included by default, so a refusal that renamed the job or changed its flags would change the
  // digest.
  if (withPathAndFlags) {
    os << ' ' << job.JobPath << ' ' << job.JobName << ' ' << int(job.JobLoaded) << ' '
       << int(job.JobUntitled) << ' ' << int(job.JobModified);
  }
  return os.str();
}

// A job already open, with its layout: what a refused load must leave as it is.
JobState CurrentJob() {
  // Kind, kerf, margins, panel and part all differ from SampleJob, so any part of a refused load
  // that reached the job shows in its digest.
  JobState job = JobBuilder()
                     .kind(1)
                     .kerf(40)
                     .margins(20, 20)
                     .panel(25000, 12500, 2)
                     .part(5000, 3000, 2, GrainIndifferent, 190.0, 0, "Côté", "a")
                     .build();
  // Computing the plan fills ResultPanels and the other layout lists, which a load must then
  // empty.
  ComputeCuttingPlan(job, test::TestSettings(), DrawingMeasures{}, PipelineVariant::New);
  job.JobPath = "/tmp/courant.deb";
  job.JobName = "courant.deb";
  // Set so that a load or a failed save that cleared the flag would show.
  job.JobModified = 1;
  return job;
}

class JobFileTest : public ::testing::Test {
 protected:
  // Each call writes over the same file unless a name is given, so a loop reuses one path.
  fs::path Write(const std::string& bytes, const char* name = "fixture.deb") {
    const fs::path path = dir_.path() / name;
    WriteBytes(path, bytes);
    return path;
  }
  // Loads into a default JobState; a refusal throws out of here.
  JobState Load(const RawJob& raw) {
    JobState job;
    LoadJobFile(job, Write(Build(raw)));
    return job;
  }
  TempDir dir_;
};

// ---- Reading ----------------------------------------------------------------------------------

TEST_F(JobFileTest, ReadsEveryFieldOfTheLayout) {
  const JobState job = Load(SampleJob());
  EXPECT_EQ(job.JobKind, 2);
  EXPECT_EQ(job.JobKerf, 30);
  EXPECT_EQ(job.JobMargins.LengthMargin, 50.0);
  EXPECT_EQ(job.JobMargins.WidthMargin, 25.5);
  EXPECT_EQ(job.JobMargins.ThicknessMargin, 10.0);
  EXPECT_EQ(job.JobMargins.DifferentiatedMargins, 1);
  EXPECT_EQ(job.JobMargins.ThickerStockAllowed, 1);
  EXPECT_EQ(job.JobMargins.Padding, 0xBEEF);
  EXPECT_EQ(job.JobMargins.Reserved, 0x12345678);

  ASSERT_EQ(job.JobPanels.size(), 2u);
  const Panneau_p& b = job.JobPanels[1];
  EXPECT_EQ(b.Length, 24400.5);
  EXPECT_EQ(b.Width, 12200.0);
  EXPECT_EQ(b.Area, 24400.5 * 12200.0);
  // The integer rectangle comes from the truncated sizes: 12200 and 24400, the .5 dropped.
  EXPECT_EQ(b.Rect, TRect(0, 12200, 24400, 0));
  EXPECT_EQ(b.Species, 1);
  EXPECT_EQ(b.Grain, 0);
  EXPECT_EQ(b.Quantity, 3);
  EXPECT_EQ(b.CutLength, 1234);
  EXPECT_EQ(b.EntryIndex, 1);
  // Rebuilt as a fresh stock panel whatever the list areas, counts and grid fields hold.
  for (const Panneau_p& p : job.JobPanels) {
    ASSERT_EQ(p.FreeRects.size(), 1u);
    EXPECT_EQ(p.FreeRects[0], p.Rect);
    EXPECT_TRUE(p.PlacedParts.empty());
    EXPECT_TRUE(p.CutLines.empty());
    // -1 whatever the file held; SampleJob stores 55.
    EXPECT_EQ(p.LastPart, -1);
    EXPECT_EQ(p.GridRotate, 0);
    EXPECT_EQ(p.GridCount, 0);
    EXPECT_EQ(p.GridMode, 0);
    EXPECT_EQ(p.DesignationIndex, 0);
  }

  ASSERT_EQ(job.JobParts.size(), 2u);
  const TPiece& q = job.JobParts[1];
  EXPECT_EQ(q.Length, 7000.9);
  EXPECT_EQ(q.Width, 350.2);
  // Truncated, not rounded: 7000.9 gives 7000 and 350.2 gives 350.
  EXPECT_EQ(q.Rect, TRect(0, 350, 7000, 0));
  EXPECT_EQ(q.Grain, 1);
  EXPECT_EQ(q.Quantity, 5);
  EXPECT_EQ(q.DesignationIndex, 1);
  EXPECT_EQ(q.Footprint, TRect(1, 2, 3, 4));
  EXPECT_EQ(q.Unused, 0x0BADF00D);
  EXPECT_EQ(q.Number, 1);
  // The Windows-1252 bytes of the file come back as UTF-8 text.
  EXPECT_EQ(job.JobDesignations, (std::vector<std::string>{"Montant", "Étagère du haut"}));
  EXPECT_EQ(job.JobReferences, (std::vector<std::string>{"a", "bé"}));
  // A load does not set JobLoaded; it stays 0 even when a load replaces an open job.
  EXPECT_EQ(job.JobLoaded, 0);
}

TEST_F(JobFileTest, TaggedAndUntaggedFormsLoadTheSameJob) {
  RawJob untagged = SampleJob();
  untagged.Tagged = false;
  // The untagged bytes are the tagged ones without their first four, so the tag is the only
  // difference.
  EXPECT_EQ(Build(untagged), Build(SampleJob()).substr(4));
  EXPECT_EQ(Digest(Load(SampleJob())), Digest(Load(untagged)));
}

TEST_F(JobFileTest, TagIsComparedOnItsFourBytes) {
  const struct {
    std::string tag;
    bool loads;
  } cases[] = {
      {std::string("1.6\0", 4), true},
      {std::string("1.7\0", 4), false},  // another version's tag: read as a job kind, refused
      {"1.6X", false},                   // no NUL: not the tag
      {std::string("1.\0\0", 4), false},
  };
  // Each case loads over an open job, so a refused tag can be checked against that job's digest.
  for (const auto& c : cases) {
    RawJob raw = SampleJob();
    raw.Tag = c.tag;
    JobState job = CurrentJob();
    const std::string before = Digest(job);
    const fs::path path = Write(Build(raw));
    if (c.loads) {
      EXPECT_NO_THROW(LoadJobFile(job, path)) << c.tag;
    } else {
      EXPECT_THROW(LoadJobFile(job, path), JobFileError) << c.tag;
      EXPECT_EQ(Digest(job), before);
    }
  }
}

TEST_F(JobFileTest, PartsAreRenumberedByPosition) {
  RawJob raw = SampleJob();
  RawPart third = raw.Parts[0];
  // Duplicate and out-of-order stored numbers check that the reader ignores them rather than
  // keeping or resolving them.
  raw.Parts[0].Number = 7;
  raw.Parts[1].Number = 7;  // two parts sharing a number
  third.Number = 3;
  raw.Parts.push_back(third);
  // One designation and one reference are added so each list keeps one entry per part.
  raw.Designations.push_back("Tablette");
  raw.References.push_back("c");
  JobState job = CurrentJob();
  LoadJobFile(job, Write(Build(raw)));
  ASSERT_EQ(job.JobParts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(job.JobParts[i].Number, static_cast<int>(i));
  // The counter ends at the number of parts read.
  EXPECT_EQ(job.Engine.PartCounter, 3);
  EXPECT_EQ(job.JobParts[1].Footprint, TRect(1, 2, 3, 4));  // everything else as stored
}

// Another writer may fill a text field to its end, with no NUL. The reader keeps what the field
// can hold, so the job that opens can be saved again.
TEST_F(JobFileTest, TextFieldsFilledToTheirEndOpenAndSaveAgain) {
  const RawJob raw = SampleJob();
  std::string bytes = Build(raw);
  // References sit at the file's end and designations just before them, so both offsets are
  // counted back from the size.
  const std::size_t references = bytes.size() - 4 * raw.References.size();
  const std::size_t designations = references - 50 * raw.Designations.size();
  // Fills the first designation field with 50 letters and no NUL; the reader keeps 49, leaving
  // room for the NUL a save needs.
  bytes.replace(designations, 50, std::string(50, 'D'));
  bytes.replace(references, 4, "abcd");
  JobState job = CurrentJob();
  LoadJobFile(job, Write(bytes));
  EXPECT_EQ(job.JobDesignations[0], std::string(49, 'D'));
  EXPECT_EQ(job.JobReferences[0], "abc");
  const std::filesystem::path again = dir_.path() / "encore.deb";
  // Saving succeeds because 49 and 3 bytes fit their fields; 50 and 4 are refused when writing.
  ASSERT_NO_THROW(SaveJobFile(job, again));
  JobState back = CurrentJob();
  LoadJobFile(back, again);
  EXPECT_EQ(back.JobDesignations, job.JobDesignations);
  EXPECT_EQ(back.JobReferences, job.JobReferences);
}

TEST_F(JobFileTest, LoadReplacesTheJobAndClearsItsLayout) {
  JobState job = CurrentJob();
  ASSERT_FALSE(job.ResultPanels.empty());
  RawJob raw = SampleJob();
  raw.Margins[2] = 0.0;  // parts as thick as the panels
  LoadJobFile(job, Write(Build(raw)));
  EXPECT_TRUE(job.ResultPanels.empty());
  EXPECT_TRUE(job.PartGroups.empty());
  EXPECT_TRUE(job.SummaryLines.empty());
  EXPECT_TRUE(job.PanelPages.empty());
  EXPECT_TRUE(job.Engine.PartCounts.empty());
  EXPECT_EQ(job.JobLoaded, 0);
  EXPECT_EQ(job.JobPath, "/tmp/courant.deb");  // the caller names the job
  // The loaded job lays out.
  EXPECT_NO_THROW(
      ComputeCuttingPlan(job, test::TestSettings(), DrawingMeasures{}, PipelineVariant::Open));
}

// With no path given, the file is read from JobPath.
TEST_F(JobFileTest, LoadJobFileReadsJobPath) {
  JobState job = CurrentJob();
  job.JobPath = Write(Build(SampleJob())).string();
  LoadJobFile(job);
  EXPECT_EQ(job.JobParts.size(), 2u);
}

// Values at the edge of what the file allows: all load.
TEST_F(JobFileTest, AcceptsValuesAtTheLimits) {
  const struct {
    const char* name;
    std::function<void(RawJob&)> change;
  } cases[] = {
      {"kerf 0", [](RawJob& j) { j.Kerf = 0; }},
      {"kerf 500", [](RawJob& j) { j.Kerf = 500; }},
      {"kind 1", [](RawJob& j) { j.Kind = 1; }},
      {"margins 0", [](RawJob& j) { j.Margins[0] = j.Margins[1] = j.Margins[2] = 0.0; }},
      {"no part",
       [](RawJob& j) {
         j.Parts.clear();
         j.Designations.clear();
         j.References.clear();
       }},
      {"677 parts",
       [](RawJob& j) {
         // 677 copies of the first part, each with its own designation and reference, keep the
         // three lists the same length.
         j.Parts.assign(677, j.Parts[0]);
         j.Designations.assign(677, "Montant");
         j.References.assign(677, "zz");
       }},
      {"quantity 0", [](RawJob& j) { j.Parts[0].Quantity = 0; j.Panels[0].Quantity = 0; }},
      {"quantity 100000", [](RawJob& j) { j.Parts[1].Quantity = 100000; j.Panels[1].Quantity = 100000; }},
      {"grain 0 to 2", [](RawJob& j) { j.Panels[0].Grain = 0; j.Parts[0].Grain = 2; }},
      {"tiny size", [](RawJob& j) { j.Parts[0].Thickness = 1e-9; }},
  };
  for (const auto& c : cases) {
    RawJob raw = SampleJob();
    c.change(raw);
    JobState job;
    EXPECT_NO_THROW(LoadJobFile(job, Write(Build(raw)))) << c.name;
    EXPECT_EQ(job.JobParts.size(), raw.Parts.size()) << c.name;
  }
}

// A species place the species list has no name at opens and is written back as read: past the
// list (a job from another machine), or -1 (a record whose species is -1: no species given),
// tagged or not.
TEST_F(JobFileTest, KeepsEverySpeciesPlaceAsRead) {
  const struct {
    const char* name;
    std::int32_t panel, part;
  } cases[] = {
      {"past the list", 99, 2000000},
      {"-1 on a panel and a part", -1, -1},
      {"-1 on a part, 0 on its panel", 0, -1},
      {"the lowest int32", std::numeric_limits<std::int32_t>::min(), -2},
  };
  for (const auto& c : cases) {
    for (const bool tagged : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (tagged ? ", tagged" : ", untagged"));
      RawJob raw = SampleJob();
      raw.Tagged = tagged;
      raw.Panels[0].Species = c.panel;
      raw.Parts[1].Species = c.part;
      const JobState job = Load(raw);
      EXPECT_EQ(job.JobPanels[0].Species, c.panel);
      EXPECT_EQ(job.JobParts[1].Species, c.part);
      // Writing the form the file was read in lets the fixture's own bytes serve as the expected
      // file.
      const std::string written =
          EncodeJobFile(job, tagged ? JobFileForm::Tagged : JobFileForm::Untagged);
      // The writer stores 0 as the placed-parts count, so the expected bytes must hold 0 there
      // too.
      for (RawPanel& p : raw.Panels) p.PlacedCount = 0;
      ExpectSameWhereFixed(written, raw);
    }
  }
}

TEST_F(JobFileTest, IgnoresBytesAfterTheLastReference) {
  std::string bytes = Build(SampleJob());
  const JobState plain = Load(SampleJob());
  // The trailing text follows the last reference field; the loaded job must match one loaded
  // without it.
  bytes += "trailing bytes";
  JobState job;
  LoadJobFile(job, Write(bytes));
  EXPECT_EQ(Digest(job), Digest(plain));
}

// Every refusal: JobFileError and the job exactly as it was.
TEST_F(JobFileTest, RefusesBadValuesAndLeavesTheJobUntouched) {
  using Change = std::function<void(RawJob&)>;
  // These change the second record only, so the first is read whole before the refusal, and a
  // reader that filled the job as it went would fail the digest check.
  auto panel = [](std::function<void(RawPanel&)> f) { return [f](RawJob& j) { f(j.Panels[1]); }; };
  auto part = [](std::function<void(RawPart&)> f) { return [f](RawJob& j) { f(j.Parts[1]); }; };
  const struct {
    const char* name;
    Change change;
  } cases[] = {
      {"kind 0", [](RawJob& j) { j.Kind = 0; }},
      {"kind 3", [](RawJob& j) { j.Kind = 3; }},
      {"kind -1", [](RawJob& j) { j.Kind = -1; }},
      {"kerf -1", [](RawJob& j) { j.Kerf = -1; }},
      {"kerf 501", [](RawJob& j) { j.Kerf = 501; }},
      {"margin NaN", [](RawJob& j) { j.Margins[0] = kNaN; }},
      {"margin -1", [](RawJob& j) { j.Margins[1] = -1.0; }},
      {"margin inf", [](RawJob& j) { j.Margins[2] = kInf; }},
      {"no panel", [](RawJob& j) { j.Panels.clear(); }},
      {"panel count -1", [](RawJob& j) { j.PanelCount = -1; }},
      {"panel count 10001", [](RawJob& j) { j.PanelCount = 10001; }},
      {"panel count huge", [](RawJob& j) { j.PanelCount = 0x7FFFFFFF; }},
      {"panel count past the records", [](RawJob& j) { j.PanelCount = 3; }},
      {"part count -1", [](RawJob& j) { j.PartCount = -1; }},
      {"part count huge", [](RawJob& j) { j.PartCount = 0x7FFFFFFF; }},
      {"part count 10001", [](RawJob& j) { j.PartCount = 10001; }},
      {"part count past the records", [](RawJob& j) { j.PartCount = 3; }},
      {"panel grain -1", panel([](RawPanel& p) { p.Grain = -1; })},
      {"panel grain 3", panel([](RawPanel& p) { p.Grain = 3; })},
      {"part grain 3", part([](RawPart& p) { p.Grain = 3; })},
      {"part grain -1", part([](RawPart& p) { p.Grain = -1; })},
      {"panel quantity -1", panel([](RawPanel& p) { p.Quantity = -1; })},
      {"panel quantity 100001", panel([](RawPanel& p) { p.Quantity = 100001; })},
      {"part quantity -1", part([](RawPart& p) { p.Quantity = -1; })},
      {"part quantity 100001", part([](RawPart& p) { p.Quantity = 100001; })},
      {"part quantity huge", part([](RawPart& p) { p.Quantity = 0x7FFFFFFF; })},
      {"panel length 0", panel([](RawPanel& p) { p.Length = 0.0; })},
      {"panel width -5", panel([](RawPanel& p) { p.Width = -5.0; })},
      {"panel thickness NaN", panel([](RawPanel& p) { p.Thickness = kNaN; })},
      {"panel length inf", panel([](RawPanel& p) { p.Length = kInf; })},
      {"part length NaN", part([](RawPart& p) { p.Length = kNaN; })},
      {"part width 0", part([](RawPart& p) { p.Width = 0.0; })},
      {"part thickness -inf", part([](RawPart& p) { p.Thickness = -kInf; })},
      {"part thickness 0", part([](RawPart& p) { p.Thickness = 0.0; })},
  };
  // Each case starts from a fresh open job and a fresh fixture, so one change never carries into
  // the next.
  for (const auto& c : cases) {
    RawJob raw = SampleJob();
    c.change(raw);
    JobState job = CurrentJob();
    const std::string before = Digest(job);
    EXPECT_THROW(LoadJobFile(job, Write(Build(raw))), JobFileError) << c.name;
    EXPECT_EQ(Digest(job), before) << c.name;
  }
}

TEST_F(JobFileTest, RefusesEveryTruncation) {
  for (bool tagged : {true, false}) {
    RawJob raw = SampleJob();
    raw.Tagged = tagged;
    const std::string bytes = Build(raw);
    JobState job = CurrentJob();
    const std::string before = Digest(job);
    // Every prefix shorter than the whole file is refused, the empty file included.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      EXPECT_THROW(LoadJobFile(job, Write(bytes.substr(0, cut))), JobFileError)
          << "cut at " << cut << (tagged ? " tagged" : " untagged");
      ASSERT_EQ(Digest(job), before) << "cut at " << cut;
      // The message says once that the file is cut short, wherever the cut falls.
      try {
        LoadJobFile(job, Write(bytes.substr(0, cut)));
      } catch (const JobFileError& e) {
        const std::string what = e.what();
        const std::size_t first = what.find("tronqué");
        if (first != std::string::npos) {
          // When the message mentions the cut, it does so once, so nested reads do not repeat it.
          EXPECT_EQ(what.find("tronqué", first + 1), std::string::npos) << what;
        }
      }
    }
  }
}

TEST_F(JobFileTest, RefusesAMissingFileAndALargeOne) {
  JobState job = CurrentJob();
  const std::string before = Digest(job);
  EXPECT_THROW(LoadJobFile(job, dir_.path() / "absent.deb"), JobFileError);
  // A folder path is refused like a missing file.
  EXPECT_THROW(LoadJobFile(job, dir_.path()), JobFileError);  // a folder
  std::string huge = Build(SampleJob());
  // Zero bytes pad a valid file past kMaxJobFileBytes, so the size alone is what makes it refused.
  huge.resize(kMaxJobFileBytes + 1, '\0');
  EXPECT_THROW(LoadJobFile(job, Write(huge)), JobFileError);
  EXPECT_EQ(Digest(job), before);
}

TEST_F(JobFileTest, ReadsTheMostPanelsAFileMayHold) {
  RawJob raw = SampleJob();
  // The most panels a file may hold load in full; the refusal cases show that 10001 is refused.
  raw.Panels.assign(kMaxJobPanels, raw.Panels[1]);
  JobState job;
  LoadJobFile(job, Write(Build(raw)));
  EXPECT_EQ(job.JobPanels.size(), static_cast<std::size_t>(kMaxJobPanels));
}

// ---- Writing ----------------------------------------------------------------------------------

TEST_F(JobFileTest, WritesTheBytesTheLayoutFixes) {
  for (bool tagged : {true, false}) {
    RawJob raw = SampleJob();
    raw.Tagged = tagged;
    const JobState job = Load(raw);
    const std::string written =
        EncodeJobFile(job, tagged ? JobFileForm::Tagged : JobFileForm::Untagged);
    // The placed-parts count of a stored stock panel is 0 whatever was read.
    for (RawPanel& p : raw.Panels) p.PlacedCount = 0;
    ExpectSameWhereFixed(written, raw);
    // A stored stock panel has no placed part: its count at offset 184 is 0.
    const std::size_t first = Base(raw) + 48;
    for (std::size_t n = 0; n < raw.Panels.size(); ++n) {
      // The four bytes at 184 in each panel record are zero in both forms.
      EXPECT_EQ(written.substr(first + 304 * n + 184, 4), std::string(4, '\0'));
    }
  }
}

TEST_F(JobFileTest, ReadWriteReadGivesTheSameJob) {
  const JobState first = Load(SampleJob());
  const fs::path path = dir_.path() / "copie.deb";
  SaveJobFile(first, path);
  JobState second;
  LoadJobFile(second, path);
  EXPECT_EQ(Digest(second), Digest(first));
  // And the same bytes again.
  const fs::path again = dir_.path() / "copie2.deb";
  SaveJobFile(second, again);
  // A second save of the reloaded job gives the same bytes, so no field drifts over a read and
  // write.
  EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

TEST_F(JobFileTest, SavedJobsWithoutPartsOrWithManyPartsOpenAgain) {
  for (int parts : {0, 677, 1000}) {
    JobBuilder builder;
    builder.panel(25000, 12500);
    // Lengths 100 + i keep each part distinct.
    for (int i = 0; i < parts; ++i) builder.part(100 + i, 50, 1, GrainIndifferent, 190.0, 0, "P", "x");
    const JobState job = builder.build();
    const fs::path path = dir_.path() / "parts.deb";
    SaveJobFile(job, path);
    JobState back;
    LoadJobFile(back, path);
    EXPECT_EQ(back.JobParts.size(), static_cast<std::size_t>(parts));
  }
}

TEST_F(JobFileTest, LongestTextsSurviveAndTextsAreWindows1252) {
  // 51 UTF-8 bytes but 49 Windows-1252 bytes, which with the NUL fill the 50-byte field exactly.
  const std::string designation = "É" + std::string(47, 'x') + "é";  // 49 characters
  JobState job = JobBuilder().panel(25000, 12500).part(5000, 3000, 1, 2, 190.0, 0, designation, "€é1").build();
  const fs::path path = dir_.path() / "textes.deb";
  SaveJobFile(job, path);
  const std::string bytes = ReadBytes(path);
  // Tag 4, header 48, one panel 304 and one part 88 put the first designation at byte 444.
  const std::size_t texts = 4 + 48 + 304 + 88;
  EXPECT_EQ(bytes.substr(texts, 50), "\xC9" + std::string(47, 'x') + "\xE9" + std::string(1, '\0'));
  // The three characters become three Windows-1252 bytes and the NUL, filling the 4-byte field.
  EXPECT_EQ(bytes.substr(texts + 50, 4), std::string("\x80\xE9" "1\0", 4));
  JobState back;
  LoadJobFile(back, path);
  EXPECT_EQ(back.JobDesignations[0], designation);
  EXPECT_EQ(back.JobReferences[0], "€é1");
}

// A job the reader would refuse is not written: the old file stays, the job is unchanged.
TEST_F(JobFileTest, RefusesToWriteWhatCannotBeReadBack) {
  const struct {
    const char* name;
    std::function<void(JobState&)> change;
  } cases[] = {
      {"designation of 50 characters", [](JobState& j) { j.JobDesignations[0] = std::string(50, 'd'); }},
      {"reference of 4 characters", [](JobState& j) { j.JobReferences[0] = "abcd"; }},
      {"character outside Windows-1252", [](JobState& j) { j.JobDesignations[0] = "日本"; }},
      {"no stock panel", [](JobState& j) { j.JobPanels.clear(); }},
      {"kind 0", [](JobState& j) { j.JobKind = 0; }},
      {"kerf 501", [](JobState& j) { j.JobKerf = 501; }},
      {"one designation short", [](JobState& j) { j.JobDesignations.pop_back(); }},
      {"one reference too many", [](JobState& j) { j.JobReferences.push_back("z"); }},
      {"part quantity -1", [](JobState& j) { j.JobParts[0].Quantity = -1; }},
      {"panel width NaN", [](JobState& j) { j.JobPanels[0].Width = kNaN; }},
  };
  const fs::path path = dir_.path() / "ancien.deb";
  // Each refused case must leave these bytes as they are.
  WriteBytes(path, "old content");
  for (const auto& c : cases) {
    JobState job = JobBuilder().panel(25000, 12500).part(5000, 3000).build();
    c.change(job);
    // Set so that a refused save which cleared the flag would change the digest.
    job.JobModified = 1;
    const std::string before = Digest(job);
    EXPECT_THROW(SaveJobFile(job, path), JobFileError) << c.name;
    EXPECT_EQ(ReadBytes(path), "old content") << c.name;
    EXPECT_EQ(Digest(job), before) << c.name;
  }
}

TEST_F(JobFileTest, AFailedWriteIsReportedAndChangesNothing) {
  JobState job = CurrentJob();
  // The folder does not exist, so the write fails, and no folder is created for it.
  job.JobPath = (dir_.path() / "absent" / "job.deb").string();
  const std::string before = Digest(job);
  EXPECT_THROW(SaveJobFile(job), JobFileError);
  EXPECT_EQ(Digest(job), before);
  EXPECT_EQ(job.JobModified, 1);
  EXPECT_FALSE(fs::exists(dir_.path() / "absent"));
}

TEST_F(JobFileTest, SavingLeavesTheJobAndItsLayoutAsTheyWere) {
  JobState job = CurrentJob();
  // An extra free rectangle checks that saving does not rebuild the layout.
  job.JobPanels[0].FreeRects.push_back(MONRect(TRect(1, 2, 3, 0)));
  const std::string before = Digest(job);
  job.JobPath = (dir_.path() / "courant.deb").string();
  const std::string withPath = Digest(job);
  SaveJobFile(job);
  EXPECT_EQ(Digest(job), withPath);
  // The two digests differ only in JobPath, which shows the path is part of the digest.
  EXPECT_NE(before, withPath);
  EXPECT_TRUE(fs::exists(job.JobPath));
}

TEST_F(JobFileTest, ReplacesAnExistingFileWhole) {
  const fs::path path = dir_.path() / "job.deb";
  // The old file is longer than the new encoding; the exact compare shows no tail of it remains.
  WriteBytes(path, std::string(10000, 'x'));
  const JobState job = JobBuilder().panel(25000, 12500).part(5000, 3000).build();
  SaveJobFile(job, path);
  EXPECT_EQ(ReadBytes(path), EncodeJobFile(job));
  // The folder holds only the saved file after the save.
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().filename(), "job.deb");  // no temporary file left behind
  }
}

}  // namespace
}  // namespace tranchex
