#pragma once
// The common drawing scale of the panels view and of the parts view: a single-precision divisor
// by which lengths in tenths of a millimetre are divided to give drawing units (tenths of a
// millimetre on the device), chosen so that the longest length fits the area's width and the
// widest width its height, with the margin reserved on every side.

#include <cstdint>

#include "engine/Records.h"

namespace tranchex {

// The scale for the result panels. The sizes are in drawing units; twice the margin is taken
// from each direction. Outside the sound domain the result is still safe and found in bounded
// time:
//   - an empty list, or records without a size, give 0: there is nothing to draw, and a view
//     handed 0 draws nothing;
//   - an area dimension not larger than twice the margin (a window dragged small) gives the
//     scale at which the largest records fill the whole area, margins left out.
float ComputePanelDrawScale(std::int32_t areaHeight, std::int32_t areaWidth, std::int32_t margin,
                            const PanelList& panels);

// The same over the job's parts (0 for a job without parts).
float ComputePartDrawScale(std::int32_t areaHeight, std::int32_t areaWidth, std::int32_t margin,
                           const PartList& parts);

// The scale a plan is printed at: the fitted scale raised to the next whole ratio, and at least
// 1. The printed label "1/n" is then the very scale of the drawing, so that a length measured on
// the paper times n is the real one; the drawing is at most one step of the ratio smaller than
// the fitted one (it still fits), and a plan the fit would enlarge is drawn at full size. 0 (no
// drawing) and a scale that is not a finite number are given back as they are.
float WholePrintScale(float fitted);

}  // namespace tranchex
