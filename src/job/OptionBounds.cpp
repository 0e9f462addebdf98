/*
 * Builds the ranges the option forms accept as EntryRange values: lower bound, whether it is
 * included, upper bound, whether it is included. The options file reader checks each field it
 * reads against these same ranges.
 */
#include "job/OptionBounds.h"

#include "engine/Records.h"
#include "job/JobRecordChecks.h"
#include "job/Settings.h"

namespace tranchex {

// A size of 0.1 mm is refused: the smallest sizes accepted are two tenths.
EntryRange MaxSizeRange() { return EntryRange{1.0, false, kMaxRecordSize, true}; }

EntryRange DefaultPanelSizeRange(double maximum) { return EntryRange{1.0, false, maximum, true}; }

EntryRange DefaultMarginRange() { return EntryRange{0.0, true, kMaxJobMargin, false}; }

EntryRange DefaultThicknessMarginRange() {
  return EntryRange{0.0, true, kMaxJobMargin / 2, false};
}

EntryRange DefaultKerfRange() {
  return EntryRange{0.0, true, static_cast<double>(kMaxJobKerf), false};
}

EntryRange FilterRange(FilterField field, double maxLength) {
  // A surface is bounded by the square of the largest length. With maxLength 60000, a surface
  // stays under 3.6e9, while a length or width stays under 60000.
  const double upper = field == FilterField::Surface ? maxLength * maxLength : maxLength;
  return EntryRange{0.0, true, upper, false};
}

EntryRange ImportDefaultGrainRange() {
  return EntryRange{static_cast<double>(kNoImportDefaultGrain), true,
                    static_cast<double>(GrainIndifferent), true};
}

}  // namespace tranchex
