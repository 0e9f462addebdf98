#pragma once
// The common A4 label sheets a shop buys, each entered two ways, and the labels a full sheet of
// paper takes, worked out by hand from the sheet's figures (tenths of a millimetre; A4 is
// W = 2100 by H = 2970). A column k is printed when bm + k*hp <= W - bm and k*hp + w <= W, a row
// r when tm + r*vp <= H - tm and r*vp + h <= H.
//
// "as sold": the sheet's own margins left out, the text 3 mm into the cell (tm = bm = 30), the
// grid then starting at the paper's corner; "margins in the insets": tm and bm are the sheet's
// top and side margins plus those 3 mm, so the text lands 3 mm into the label as it lies on the
// sheet.

#include <cstdint>
#include <vector>

#include "job/MeasureUnit.h"
#include "job/Settings.h"

namespace tranchex::test {

struct LabelSheet {
  const char* name;
  ETIQUETTE format;  // height, width, top margin, bottom margin, vertical and horizontal pitch
  // The labels of a full sheet of A4; 0 columns: refused (its text box holds no line).
  int columns = 0;
  int rows = 0;
};

inline const std::vector<LabelSheet>& CommonA4Sheets() {
  static const std::vector<LabelSheet> sheets = {
      // 3 x 8 of 70 x 37.1 mm, pitches 70 and 37.1, margins 0 at the side and 0.1 mm at the top.
      // As sold: columns 30 + 2*700 = 1430 <= 2070 with 1400 + 700 = 2100 <= 2100, the fourth
      // from 2100 + 700 > 2100; rows 30 + 7*371 = 2627 <= 2940 with 7*371 + 371 = 2968 <= 2970,
      // the ninth from 8*371 + 371 > 2970.
      {"3x8", {"3x8", 371, 700, 30, 30, 371, 700}, 3, 8},
      // Margins in the insets (tm 31, bm 30): rows 31 + 7*371 = 2628 <= 2939.
      {"3x8 marges", {"3x8 marges", 371, 700, 31, 30, 371, 700}, 3, 8},
      // The entry of it (tm 40, bm 50): 50 + 1400 = 1450 <= 2050, 40 + 2597 <= 2930.
      {"3x8 40/50", {"3x8 40/50", 371, 700, 40, 50, 371, 700}, 3, 8},
      // 3 x 7 of 63.5 x 38.1 mm, pitches 66 and 38.1, margins 7.25 at the side and 15.15 at the
      // top. As sold: a fourth column would start at 30 + 1980 = 2010 <= 2070 but end at
      // 1980 + 635 = 2615 > 2100; an eighth row would end at 7*381 + 381 = 3048 > 2970.
      {"3x7", {"3x7", 381, 635, 30, 30, 381, 660}, 3, 7},
      // Margins in the insets (tm 181, bm 102): 102 + 1320 = 1422 <= 1998 and
      // 102 + 1980 = 2082 > 1998; 181 + 6*381 = 2467 <= 2789 and 181 + 7*381 = 2848 > 2789.
      {"3x7 marges", {"3x7 marges", 381, 635, 181, 102, 381, 660}, 3, 7},
      // The entry (tm 40, bm 50): the fourth column and the eighth row run off the paper.
      {"3x7 40/50", {"3x7 40/50", 381, 635, 40, 50, 381, 660}, 3, 7},
      // 2 x 7 of 99.1 x 38.1 mm, pitches 101.6 and 38.1, margins 4.65 and 15.15. As sold: a third
      // column would start at 30 + 2032 = 2062 <= 2070 but end at 2032 + 991 > 2100.
      {"2x7", {"2x7", 381, 991, 30, 30, 381, 1016}, 2, 7},
      // Margins in the insets (tm 181, bm 76): 76 + 1016 = 1092 <= 2024; rows as the 3 x 7's.
      {"2x7 marges", {"2x7 marges", 381, 991, 181, 76, 381, 1016}, 2, 7},
      // 4 x 10 of 48.5 x 25.4 mm, pitches 48.5 and 25.4, margins 8 and 21.5. As sold the grid
      // starts at the paper's corner: 30 + 1455 = 1485 <= 2070 with 1455 + 485 = 1940 <= 2100,
      // a fifth column would end at 2425; an eleventh row starts at 30 + 2540 = 2570 <= 2940 and
      // ends at 2540 + 254 = 2794 <= 2970, a twelfth would end at 3048: 11 rows.
      {"4x10", {"4x10", 254, 485, 30, 30, 254, 485}, 4, 11},
      // Margins in the insets (tm 245, bm 110): the text would start 24.5 mm into a 25.4 mm
      // cell, a box 0.9 mm high that holds no line of 5 points: refused.
      {"4x10 marges", {"4x10 marges", 254, 485, 245, 110, 254, 485}, 0, 0},
      // 5 x 13 of 38.1 x 21.2 mm, pitches 40.6 and 21.2, margins 4.7 and 10.7. As sold:
      // 30 + 4*406 = 1654 <= 2070 with 1624 + 381 = 2005 <= 2100, a sixth column would end at
      // 2411; a fourteenth row starts at 30 + 2756 = 2786 <= 2940 and ends at 2968 <= 2970.
      {"5x13", {"5x13", 212, 381, 30, 30, 212, 406}, 5, 14},
      // Margins in the insets (tm 137, bm 77), the issue's: 77 + 1624 = 1701 <= 2023;
      // 137 + 12*212 = 2681 <= 2833, a fourteenth row would start at 2893 > 2833: 65.
      {"5x13 marges", {"5x13 marges", 212, 381, 137, 77, 212, 406}, 5, 13},
  };
  return sheets;
}

// The four units, with the abbreviations the program shows.
struct LabelUnit {
  const char* name;
  UNITE_MESURE unit;
};

inline const std::vector<LabelUnit>& LabelUnits() {
  static const std::vector<LabelUnit> units = {
      {"mm", {10.0, "mm", ""}},
      {"cm", {100.0, "cm", ""}},
      {"m", {10000.0, "m", ""}},
      {"inch", {254.0, "pouces", ""}},
  };
  return units;
}

}  // namespace tranchex::test
