/*
 * Converts offcut filter entries between typed text and stored units, both ways through one scale,
 * so a length and a surface share the same check and display path.
 */
#include "exchange/OffcutFilterEntry.h"

#include "job/Outils_debit.h"

namespace tranchex {

double FilterScale(FilterField field, double factor) {
  // A surface is typed in the unit's square: a factor of 10 gives 100.
  return field == FilterField::Surface ? factor * factor : factor;
}

std::optional<double> CheckFilterEntry(std::string_view text, FilterField field, double factor,
                                       double maxLength, char decimalSeparator) {
  const std::optional<WideEntry> entry = CheckWideEntry(
      text, FilterScale(field, factor), FilterRange(field, maxLength), decimalSeparator);
  if (!entry) return std::nullopt;
  return entry->Value;
}

std::string FilterValueText(double stored, FilterField field, double factor,
                            char decimalSeparator) {
  return FormatSize(stored, FilterScale(field, factor), decimalSeparator);
}

}  // namespace tranchex
