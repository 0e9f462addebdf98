#pragma once
// The values of the offcut filter form: a minimum length or width in the unit of measure, a
// minimum surface in its square, each turned into stored units and checked, and shown again.

#include <optional>
#include <string>
#include <string_view>

#include "job/NumberEntry.h"
#include "job/OptionBounds.h"

namespace tranchex {

// Stored units per unit the field is typed in: the unit's factor, its square for a surface.
double FilterScale(FilterField field, double factor);

// What a field takes: FilterRange (job/OptionBounds.h).

// The typed text in stored units, rounded half away from zero. The surface is rounded in 64 bits:
// the square of the largest length is beyond 32 bits. Nothing for a text that is no number or a
// value out of bounds.
std::optional<double> CheckFilterEntry(std::string_view text, FilterField field, double factor,
                                       double maxLength, char decimalSeparator);

// The text the field shows for a stored value: as sizes are shown, so each stored unit has a
// text of its own and reads back as itself (an inch needs three decimals, a square metre eight).
std::string FilterValueText(double stored, FilterField field, double factor,
                            char decimalSeparator);

}  // namespace tranchex
