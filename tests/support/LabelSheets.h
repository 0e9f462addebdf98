#pragma once
// The common A4 label sheets a shop buys, and the labels a full sheet of paper takes, worked out
// by hand from the sheet's figures (tenths of a millimetre; A4 is W = 2100 by H = 2970). A
// column k is printed when bm + k*hp <= W - bm and k*hp + w <= W, a row r when its text's first
// line (20 high on the recording target, about as much in 5 points on a PDF file) lies whole
// tm above the paper's bottom, tm + r*vp + 20 <= H - tm, and r*vp + h <= H.
//
// CommonA4Sheets: grids laid from the paper's corner. "as sold": the sheet's own margins left
// out, the text 3 mm into the cell (tm = bm = 30); "margins in the insets": tm and bm are the
// sheet's top and side margins plus those 3 mm, the label's height and width left alone.
//
// PackagedA4Sheets: each sheet as its packaging describes it, in millimetres, and the format a
// shop types from those figures as the form and its help say: every value from the sheet's top
// and left edges, "Hauteur" and "Largeur" to the first label's bottom and right edges (margin
// plus label), "Marge haut" and "Marge bas" to its text's start (margin plus a 3 mm inset), the
// pitches as printed; a figure in hundredths rounded towards the inside of the label.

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

// A sheet of labels as its packaging gives it, in millimetres.
struct PackagedSheet {
  const char* name;
  int columns, rows;               // its labels
  double labelWidth, labelHeight;  // one label
  double pitchX, pitchY;           // label to label
  double marginLeft, marginTop;    // from the sheet's edges to its first label
  ETIQUETTE format;                // as typed into the form
};

inline const std::vector<PackagedSheet>& PackagedA4Sheets() {
  static const std::vector<PackagedSheet> sheets = {
      // 3 x 7 of 63.5 x 38.1: 2 x 7.25 + 2 x 66 + 63.5 = 210, 2 x 15.15 + 7 x 38.1 = 297.
      // Hauteur 151.5 + 381 = 532.5 -> 532, Largeur 72.5 + 635 = 707.5 -> 707, Marge haut
      // 151.5 + 30 -> 182, Marge bas 72.5 + 30 -> 103. Rows: 6 x 381 + 532 = 2818 <= 2970, a
      // eighth would end at 3199; columns: 2 x 660 + 707 = 2027 <= 2100, a fourth at 2687.
      {"3x7", 3, 7, 63.5, 38.1, 66.0, 38.1, 7.25, 15.15, {"3x7", 532, 707, 182, 103, 381, 660}},
      // 3 x 8 of 70 x 37: no side margin, 2 x 0.5 + 8 x 37 = 297. Hauteur 5 + 370 = 375,
      // Largeur 700, Marge haut 35, Marge bas 30. Rows: 7 x 370 + 375 = 2965 <= 2970 (35 +
      // 2590 + 20 <= 2935), a ninth would end at 3335; columns: 2 x 700 + 700 = 2100.
      {"3x8", 3, 8, 70.0, 37.0, 70.0, 37.0, 0.0, 0.5, {"3x8", 375, 700, 35, 30, 370, 700}},
      // 2 x 7 of 99.1 x 38.1: 2 x 4.65 + 101.6 + 99.1 = 210. Hauteur 532, Largeur 46.5 + 991 =
      // 1037.5 -> 1037, Marge haut 182, Marge bas 46.5 + 30 -> 77. Columns: 1016 + 1037 = 2053
      // <= 2100, a third would end at 3069; rows as the 3 x 7's.
      {"2x7", 2, 7, 99.1, 38.1, 101.6, 38.1, 4.65, 15.15, {"2x7", 532, 1037, 182, 77, 381, 1016}},
      // 4 x 10 of 48.5 x 25.4: 2 x 8 + 4 x 48.5 = 210, 2 x 21.5 + 10 x 25.4 = 297. Hauteur
      // 215 + 254 = 469, Largeur 80 + 485 = 565, Marge haut 245, Marge bas 110. Rows:
      // 9 x 254 + 469 = 2755 <= 2970, an eleventh would end at 3009; columns: 3 x 485 + 565 =
      // 2020 <= 2100, a fifth would end at 2505.
      {"4x10", 4, 10, 48.5, 25.4, 48.5, 25.4, 8.0, 21.5, {"4x10", 469, 565, 245, 110, 254, 485}},
      // The same sheet entered from the box: the label's own height and width, the sheet's
      // margins as the insets. Its text lies in the top 3.9 mm of each label. Rows: the tenth's
      // first line ends at 215 + 2286 + 20 = 2521 <= 2755; an eleventh's would start at
      // 215 + 2540 = 2755, on the sheet's bottom margin, and end 20 lower: 10 rows.
      {"4x10 boîte", 4, 10, 48.5, 25.4, 48.5, 25.4, 8.0, 21.5,
       {"4x10 boîte", 254, 485, 215, 80, 254, 485}},
      // 5 x 13 of 38.1 x 21.2: 2 x 4.7 + 4 x 40.6 + 38.1 = 209.9, 2 x 10.7 + 13 x 21.2 = 297.
      // Hauteur 107 + 212 = 319, Largeur 47 + 381 = 428, Marge haut 137, Marge bas 77. Rows:
      // 12 x 212 + 319 = 2863 <= 2970, a fourteenth would end at 3075; columns: 4 x 406 + 428 =
      // 2052 <= 2100, a sixth would end at 2458.
      {"5x13", 5, 13, 38.1, 21.2, 40.6, 21.2, 4.7, 10.7, {"5x13", 319, 428, 137, 77, 212, 406}},
      // From the box: a fourteenth row's text would start at 107 + 2756 = 2863 = 2970 - 107,
      // its first line below that: 13 rows. Columns: 47 + 4 x 406 = 1671 <= 2053 and
      // 1624 + 381 = 2005 <= 2100, a sixth would start at 2077 > 2053.
      {"5x13 boîte", 5, 13, 38.1, 21.2, 40.6, 21.2, 4.7, 10.7,
       {"5x13 boîte", 212, 381, 107, 47, 212, 406}},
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
