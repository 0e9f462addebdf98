#pragma once
// What the forms that edit the options take, in one place: each form holds what is typed or
// clicked to these, and the options file's reader judges what a file gives by the same, so an
// option read from a file is one its form could have given. Lengths in tenths of a millimetre.
// (The four words: CheckOptionWord, SettingsFiles.h. The import column map:
// ImportColumnsProblem, same file.)

#include <array>
#include <cstdint>

#include "job/NumberEntry.h"

namespace tranchex {

// ---- The options form ------------------------------------------------------------------------
// Largest length and width accepted in entry: above 0.1 mm, at most kMaxRecordSize.
EntryRange MaxSizeRange();
// Length or width proposed for a new stock panel: above 0.1 mm, at most the largest length or
// width (the form pulls the default down with a lowered maximum).
EntryRange DefaultPanelSizeRange(double maximum);
// The margins and kerf proposed for a new job, each a value some job will carry: the margin
// from 0 to under kMaxJobMargin, the thickness margin (added on both faces) under half of it,
// the kerf from 0 to under kMaxJobKerf.
EntryRange DefaultMarginRange();
EntryRange DefaultThicknessMarginRange();
EntryRange DefaultKerfRange();

// ---- The display options form ----------------------------------------------------------------
// How part dimensions are written on the panel plans: one value per button of the form.
enum DimensionDisplayModeValue : std::int32_t {
  DimensionsNetAndOuterSmallNet = 0,    // net and outer on large parts, net on small parts
  DimensionsNetAndOuterSmallOuter = 1,  // net and outer on large parts, outer on small parts
  DimensionsNetOnly = 10,
  DimensionsOuterOnly = 20,
};
inline constexpr std::array<std::int32_t, 4> kDimensionDisplayModes = {
    DimensionsOuterOnly, DimensionsNetOnly, DimensionsNetAndOuterSmallNet,
    DimensionsNetAndOuterSmallOuter};
// The unit of the job summary (SummaryInMetres).
enum SummaryUnitValue : std::int32_t {
  SummaryInMeasureUnit = 0,
  SummaryInSquareMetres = 1,  // metres and square metres
};
inline constexpr std::array<std::int32_t, 2> kSummaryUnits = {SummaryInMeasureUnit,
                                                              SummaryInSquareMetres};
// What the cut lines of the plans are labelled with.
enum CutLineLabelValue : std::int32_t {
  CutNumbersOnly = 0,
  CutNumbersAndLengths = 1,
};
inline constexpr std::array<std::int32_t, 2> kCutLineLabelModes = {CutNumbersOnly,
                                                                   CutNumbersAndLengths};

// ---- The offcut filter form ------------------------------------------------------------------
enum OffcutFilterModeValue : std::int32_t {
  OffcutFilterBySize = 0,     // a minimum length and width
  OffcutFilterBySurface = 1,  // a minimum surface
};
inline constexpr std::array<std::int32_t, 2> kOffcutFilterModes = {OffcutFilterBySize,
                                                                   OffcutFilterBySurface};
enum class FilterField { Length, Width, Surface };
// What a field takes, in stored units: a length or width when 0 <= value < maxLength, a surface
// when 0 <= value < maxLength² (maxLength: the largest length accepted in entry, for the width
// too).
EntryRange FilterRange(FilterField field, double maxLength);

// ---- The import options form -----------------------------------------------------------------
// The grain given to imported parts when the grain is automatic: one of the three grains, or
// kNoImportDefaultGrain (the form's grain box showing none).
EntryRange ImportDefaultGrainRange();

}  // namespace tranchex
