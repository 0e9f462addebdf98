// The stock panels derived for imported parts: one per material, sized from the parts, the
// default panel size and the allowance, and the job kind that follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Placement.h"
#include "exchange/ImportPanels.h"

namespace tranchex {
namespace {

// Sizes are in internal units; with the mm unit's factor of 10 a part of 30000 is 3000 mm. Grain
// is 0, 1 or 2 in these cases.
struct PartSpec {
  double Length, Width, Thickness;
  int Species, Grain;
};

// The panel a case expects; its sides must be whole units, because ExpectPanels builds the
// expected rectangle from them cast to integers.
struct PanelSpec {
  double Length, Width, Thickness;
  int Species, Grain;
};

// Builds one TPiece per spec, in order; Number is the part's 0-based position, which the fit test
// prints when a part fails.
PartList Parts(const std::vector<PartSpec>& specs) {
  PartList parts;
  for (const PartSpec& s : specs) {
    TPiece p(s.Length, s.Width, s.Thickness, s.Species);
    p.Grain = s.Grain;
    p.Number = static_cast<std::int32_t>(parts.size());
    parts.push_back(p);
  }
  return parts;
}

// Only the factor and the abbreviation are set, and the allowance cases show that the abbreviation
// counts: exactly "in" gives 201, while "In", "pouces" and an empty one give 200 at the same
// factor of 254.
UNITE_MESURE Unit(const char* name, double factor) {
  UNITE_MESURE unit;
  unit.Factor = factor;
  unit.Abbreviation = name;
  return unit;
}

// Each built panel: its sizes, material and grain, one copy, its own rectangle and area, the
// whole panel free, nothing placed.
void ExpectPanels(const PanelList& got, const std::vector<PanelSpec>& want, const std::string& name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const Panneau_p& p = got[i];
    const PanelSpec& w = want[i];
    EXPECT_EQ(p.Length, w.Length) << name << " panel " << i;
    EXPECT_EQ(p.Width, w.Width) << name << " panel " << i;
    EXPECT_EQ(p.Thickness, w.Thickness) << name << " panel " << i;
    EXPECT_EQ(p.Species, w.Species) << name << " panel " << i;
    EXPECT_EQ(p.Grain, w.Grain) << name << " panel " << i;
    EXPECT_EQ(p.Quantity, 1) << name << " panel " << i;
    // The expected rectangle is the whole panel from its integer sides, so a built side such as
    // 25200.5 could not match; the built sides are rounded up to whole units for this reason.
    const TRect whole(0, static_cast<std::int32_t>(w.Width), static_cast<std::int32_t>(w.Length), 0);
    EXPECT_EQ(p.Rect, whole) << name << " panel " << i;
    // The area is the product of the expected sides, for example 25000 x 12500 = 312500000.
    EXPECT_EQ(p.Area, w.Length * w.Width) << name << " panel " << i;
    ASSERT_EQ(p.FreeRects.size(), 1u) << name << " panel " << i;
    EXPECT_EQ(TRect(p.FreeRects[0]), whole) << name << " panel " << i;
    EXPECT_TRUE(p.PlacedParts.empty()) << name << " panel " << i;
    EXPECT_EQ(p.EntryIndex, 0) << name << " panel " << i;
  }
}

TEST(ImportPanelsTest, OnePanelPerMaterialSizedFromItsParts) {
  struct Case {
    const char* name;
    std::vector<PartSpec> parts;
    UNITE_MESURE unit;
    ImportPanelSizes sizes;
    std::vector<PanelSpec> panels;
    int kind;
    std::vector<int> partSpecies;  // after the call
  };
  // A factor of 10 turns millimetres into tenths: a 3000 mm part is given as 30000.
  const UNITE_MESURE mm = Unit("mm", 10.0);
  // Default panel of 25000 x 12500 with a default margin of 100, which gives an allowance of 200
  // in mm. A part fits the default panel when each side plus 200 stays within it: 24000 x 12000
  // becomes 24200 x 12200.
  const ImportPanelSizes factory{25000.0, 12500.0, 100.0};
  // A first part too long for the default panel stretches only that side (30000 + 200 = 30200,
  // width 12500 kept). A later part that fits neither way grows the panel to a square of its
  // padded side, 30200 x 30200. A fixed-grain part crossing the panel's grain is tried turned:
  // 20000 x 8000 turned asks for a width of 20200. Thicknesses are compared exactly, so 190.5 and
  // 190.50000001 make two materials. No side passes 10000000.
  const std::vector<Case> cases = {
      {"one species, one thickness: a simple job",
       {{20000, 8000, 190, 3, 0}, {6000, 4000, 190, 3, 2}}, mm, factory,
       {{25000, 12500, 190, 0, 0}}, 1, {0, 0}},
      {"two species", {{20000, 8000, 190, 1, 0}, {20000, 8000, 190, 2, 1}}, mm, factory,
       {{25000, 12500, 190, 1, 0}, {25000, 12500, 190, 2, 1}}, 2, {1, 2}},
      {"two thicknesses", {{20000, 8000, 190, 1, 0}, {6000, 4000, 220, 1, 2}}, mm, factory,
       {{25000, 12500, 190, 1, 0}, {25000, 12500, 220, 1, 2}}, 2, {1, 1}},
      {"a 3000 x 1000 mm part", {{30000, 10000, 190, 0, 0}}, mm, factory,
       {{30200, 12500, 190, 0, 0}}, 1, {0}},
      {"a part that fits leaves the panel", {{20000, 8000, 190, 0, 0}, {24000, 12000, 190, 0, 0}},
       mm, factory, {{25000, 12500, 190, 0, 0}}, 1, {0, 0}},
      {"a part that does not fit grows it square",
       {{20000, 8000, 190, 0, 0}, {30000, 10000, 190, 0, 0}}, mm, factory,
       {{30200, 30200, 190, 0, 0}}, 1, {0, 0}},
      {"a vertical part on a horizontal panel is tried turned",
       {{20000, 8000, 190, 0, 0}, {20000, 8000, 190, 0, 1}}, mm, factory,
       {{25000, 20200, 190, 0, 0}}, 1, {0, 0}},
      {"turned, it fits", {{20000, 8000, 190, 0, 0}, {12000, 11000, 190, 0, 1}}, mm, factory,
       {{25000, 12500, 190, 0, 0}}, 1, {0, 0}},
      {"a unit named in", {{30000, 10000, 190, 0, 0}}, Unit("in", 254.0), factory,
       {{30201, 12500, 190, 0, 0}}, 1, {0}},
      {"a unit named pouces", {{30000, 10000, 190, 0, 0}}, Unit("pouces", 254.0), factory,
       {{30200, 12500, 190, 0, 0}}, 1, {0}},
      {"the inch of the import dialogs", {{30000, 10000, 190, 0, 0}}, Unit("", 254.0), factory,
       {{30200, 12500, 190, 0, 0}}, 1, {0}},
      {"one thickness off whole units", {{20000, 8000, 190.5, 1, 0}, {6000, 4000, 190.5, 1, 0}},
       Unit("", 254.0), factory, {{25000, 12500, 190.5, 0, 0}}, 1, {0, 0}},
      {"thicknesses a fraction apart",
       {{20000, 8000, 190.5, 1, 0}, {6000, 4000, 190.50000001, 1, 0}}, Unit("", 254.0), factory,
       {{25000, 12500, 190.5, 1, 0}, {25000, 12500, 190.50000001, 1, 0}}, 2, {1, 1}},
      {"a default margin of 15 mm widens the allowance", {{30000, 10000, 190, 0, 0}}, mm,
       {25000.0, 12500.0, 150.0}, {{30300, 12500, 190, 0, 0}}, 1, {0}},
      {"small default panels", {{6000, 4000, 190, 0, 2}}, mm, {1000.0, 500.0, 100.0},
       {{6200, 4200, 190, 0, 2}}, 1, {0}},
      // Sides are whole units, rounded up: the rectangle is then the whole panel, and a part of
      // 2500,05 mm keeps its 20 mm of room.
      {"a part off whole units", {{25000.5, 13000, 190, 0, 1}}, mm, factory,
       {{25201, 13200, 190, 0, 1}}, 1, {0}},
      {"grown square from a part off whole units",
       {{20000, 8000, 190, 0, 0}, {30000.25, 10000, 190, 0, 0}}, mm, factory,
       {{30201, 30201, 190, 0, 0}}, 1, {0, 0}},
      // No side past the longest a job holds, 1 km.
      {"a 1 km part", {{10000000, 4000, 190, 0, 0}}, mm, factory,
       {{10000000, 12500, 190, 0, 0}}, 1, {0}},
      {"grown square to 1 km at most", {{20000, 8000, 190, 0, 0}, {9999900, 4000, 190, 0, 1}},
       mm, factory, {{10000000, 10000000, 190, 0, 0}}, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    PartList parts = Parts(c.parts);
    PanelList panels;
    // With the sheet flag false, one material gives kind 1 and the parts' species are rewritten to
    // 0 (species 3 in the first case becomes 0). Two materials give kind 2, and each part keeps
    // its species.
    std::int32_t kind = 0;
    // A sheet that gives no thickness and no species: the kind follows the panels built.
    CompleteImportedPanels(parts, panels, MarginsBlock{}, c.unit, c.sizes, false, kind);
    ExpectPanels(panels, c.panels, c.name);
    EXPECT_EQ(kind, c.kind) << c.name;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].Species, c.partSpecies[i]) << c.name << " part " << i;
    }
  }
}

// A sheet that gives a thickness or a species is a complex job's, even with one material: each
// part and its panel keep the species the sheet gave them (index 2 here, 19 mm).
TEST(ImportPanelsTest, OneMaterialTheSheetGivesMakesAComplexJob) {
  // Two copies of one material of species 2. 7200 x 5600 plus 200 fits the 25000 x 12500 panel
  // that the default ImportPanelSizes gives here.
  PartList parts = Parts({{7200, 5600, 190, 2, 1}, {7200, 5600, 190, 2, 1}});
  PanelList panels;
  std::int32_t kind = 0;
  CompleteImportedPanels(parts, panels, MarginsBlock{}, Unit("mm", 10.0), ImportPanelSizes{},
                         true, kind);
  EXPECT_EQ(kind, 2);
  ExpectPanels(panels, {{25000, 12500, 190, 2, 1}}, "one material given");
  for (const TPiece& part : parts) EXPECT_EQ(part.Species, 2);
}

TEST(ImportPanelsTest, BarsGetPanelsByLength) {
  struct Case {
    const char* name;
    std::vector<PartSpec> parts;
    double defaultMargin;
    std::vector<PanelSpec> panels;
  };
  // Bar panels take the longest bar plus twice the default margin as their length (15000 + 2 x 150
  // = 15300). Their width is the bar width with no allowance. A length off whole units rounds up:
  // 15000.5 + 200 = 15200.5 gives 15201.
  const std::vector<Case> cases = {
      {"one bar: a complex job all the same", {{15000, 100, 100, 0, 0}}, 100.0,
       {{15200, 100, 100, 0, 0}}},
      {"a longer bar lengthens the panel", {{15000, 100, 100, 0, 0}, {20000, 100, 100, 0, 0}},
       100.0, {{20200, 100, 100, 0, 0}}},
      {"a shorter bar leaves it", {{15000, 100, 100, 0, 2}, {10000, 100, 100, 0, 0}}, 100.0,
       {{15200, 100, 100, 0, 2}}},
      {"two species", {{15000, 100, 100, 1, 0}, {9000, 100, 100, 2, 1}}, 100.0,
       {{15200, 100, 100, 1, 0}, {9200, 100, 100, 2, 1}}},
      {"a default margin of 15 mm", {{15000, 100, 100, 0, 0}}, 150.0, {{15300, 100, 100, 0, 0}}},
      // A bar crossing a panel as narrow as itself would never fit: each fixed grain gets a
      // panel of its own, and an indifferent bar lies along the first.
      {"bars of the two fixed grains",
       {{15000, 100, 100, 0, 0}, {18000, 100, 100, 0, 1}, {20000, 100, 100, 0, 0}}, 100.0,
       {{20200, 100, 100, 0, 0}, {18200, 100, 100, 0, 1}}},
      {"an indifferent bar lies along a fixed panel",
       {{15000, 100, 100, 0, 1}, {18000, 100, 100, 0, 2}}, 100.0, {{18200, 100, 100, 0, 1}}},
      {"a fixed bar lies along an indifferent panel",
       {{15000, 100, 100, 0, 2}, {18000, 100, 100, 0, 0}, {9000, 100, 100, 0, 1}}, 100.0,
       {{18200, 100, 100, 0, 2}}},
      {"bar lengths off whole units", {{15000.5, 100, 100, 0, 0}}, 100.0,
       {{15201, 100, 100, 0, 0}}},
  };
  for (const Case& c : cases) {
    const PartList parts = Parts(c.parts);
    PanelList panels;
    std::int32_t kind = 0;
    // Only the default margin is passed, with no unit; every case here expects kind 2, the single
    // bar included.
    CompleteImportedPanelsByLength(parts, panels, MarginsBlock{}, c.defaultMargin, kind);
    ExpectPanels(panels, c.panels, c.name);
    EXPECT_EQ(kind, 2) << c.name;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // parts is const here, so this only confirms that species are neither reset nor merged
      // across materials.
      EXPECT_EQ(parts[i].Species, c.parts[i].Species) << c.name;
    }
  }
}

// Fitted with the default margin on each side, as the import fits them, every part fits the
// panel of its material with that margin: the one that sized it and the later ones, sizes off
// whole units and bars of every grain included.
TEST(ImportPanelsTest, EveryPartFitsItsPanelOnceTheDefaultMarginIsSet) {
  // Margins of 100, 150 and 400 give allowances of 200, 300 and 800. With the last, a 12000-wide
  // part no longer fits the default width of 12500 (12800).
  for (double margin : {100.0, 150.0, 400.0}) {
    PartList parts = Parts({{20000, 8000, 190, 0, 0},
                            {24000, 12000, 190, 0, 0},
                            {30000, 10000, 190, 0, 0},
                            {12000, 11000, 190, 0, 1},
                            {40000, 30000, 220, 1, 2},
                            {40000.7, 30000.3, 220, 1, 1}});
    PanelList panels;
    std::int32_t kind = 0;
    MarginsBlock margins;
    margins.LengthMargin = margin;
    margins.WidthMargin = margin;
    // The same margin goes to the margins block and to the sizes' default margin, so the sizing
    // and the fit check below use one value.
    CompleteImportedPanels(parts, panels, margins, Unit("mm", 10.0),
                           ImportPanelSizes{25000.0, 12500.0, margin}, true, kind);
    // Two panels in the order their materials first appear: thickness 190 with species 0, then
    // thickness 220 with species 1.
    ASSERT_EQ(panels.size(), 2u);
    for (const TPiece& part : parts) {
      const Panneau_p& panel = panels[part.Thickness == 190 ? 0 : 1];
      // The last two parts, grain 2 and grain 1 with sides off whole units, check that rounding up
      // and turning still leave the margin on both sides.
      EXPECT_TRUE(PartFitsRect(part, panel.Rect, margin, margin, panel.Grain))
          << "margin " << margin << " part " << part.Number;
    }
  }
  const PartList bars = Parts({{15000, 100, 100, 0, 0}, {25000, 100, 100, 0, 0},
                               {20000.5, 100, 100, 0, 1}, {30000, 100, 100, 0, 2}});
  PanelList panels;
  std::int32_t kind = 0;
  MarginsBlock barMargins;
  barMargins.LengthMargin = 300.0;
  // Only LengthMargin is set, so the check fits bars with 300 along their length and 0 across,
  // which matches a panel exactly as wide as the bars.
  CompleteImportedPanelsByLength(bars, panels, barMargins, 300.0, kind);
  ASSERT_EQ(panels.size(), 2u);
  for (const TPiece& bar : bars) {
    // The grain 0 and grain 1 bars each get a panel in first-appearance order. The grain 2 bar of
    // 30000 lies along the grain 0 panel, so only grain 1 maps to index 1.
    const Panneau_p& panel = panels[bar.Grain == 1 ? 1 : 0];
    EXPECT_TRUE(PartFitsRect(bar, panel.Rect, 300.0, 0.0, panel.Grain)) << bar.Number;
  }
}

TEST(ImportPanelsTest, NoPartsBuildNoPanel) {
  PartList parts;
  PanelList panels;
  // kind starts at 7 so the check can show that empty input leaves it as it was rather than
  // resetting it.
  std::int32_t kind = 7;
  CompleteImportedPanels(parts, panels, MarginsBlock{}, Unit("mm", 10.0), ImportPanelSizes{},
                         true, kind);
  // The same empty list then goes through the bar variant, with the same panels and kind.
  CompleteImportedPanelsByLength(parts, panels, MarginsBlock{}, 100.0, kind);
  EXPECT_TRUE(panels.empty());
  EXPECT_EQ(kind, 7);
}

TEST(ImportPanelsTest, TheAllowanceIsTwoHundredOrTwoHundredAndOneAndAtLeastTwoMargins) {
  // mm with a margin of 100: 2 x 100 = 200, equal to the base.
  EXPECT_EQ(ImportedPanelAllowance(Unit("mm", 10.0), 100.0), 200.0);
  // The abbreviation "in" exactly lifts the base to 201.
  EXPECT_EQ(ImportedPanelAllowance(Unit("in", 254.0), 100.0), 201.0);
  // "In" differs in case and gets the base of 200, with a zero margin adding nothing.
  EXPECT_EQ(ImportedPanelAllowance(Unit("In", 254.0), 0.0), 200.0);
  // Twice the margin wins when it is larger: 2 x 100.5 = 201 in cm.
  EXPECT_EQ(ImportedPanelAllowance(Unit("cm", 100.0), 100.5), 201.0);
  // 2 x 250 = 500 outweighs the 201 base of "in".
  EXPECT_EQ(ImportedPanelAllowance(Unit("in", 254.0), 250.0), 500.0);
}

}  // namespace
}  // namespace tranchex
