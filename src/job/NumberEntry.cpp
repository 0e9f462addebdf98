#include "job/NumberEntry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "job/Outils_debit.h"
#include "platform/Blanks.h"

namespace tranchex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a field shows once it took a value: the value as sizes are shown when that reads
// differently from the number typed in general form, else the typed text.
std::string EnteredText(std::string_view typed, double number, double value, double factor,
                        char decimalSeparator) {
  const std::string stored = FormatSize(value, factor, decimalSeparator);
  if (stored != FormatGeneral(number, decimalSeparator)) return stored;
  return std::string(typed);
}

// A number as it was typed: (-1 if Negative) x Digits x 10^Exponent. Nothing when its
// significant digits do not fit 64 bits. Read from a text ParseRegionalNumber accepts.
struct TypedDecimal {
  bool Negative = false;
  std::uint64_t Digits = 0;
  std::int64_t Exponent = 0;
};

std::optional<TypedDecimal> ReadTypedDecimal(std::string_view text, char decimalSeparator) {
  constexpr std::uint64_t kRoomForADigit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
  text = TrimBlanks(text);
  TypedDecimal d;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.Negative = text[i++] == '-';
  bool fraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == decimalSeparator) {
      fraction = true;
    } else if (!IsDigit(c)) {
      break;
    } else if (d.Digits <= kRoomForADigit) {
      d.Digits = d.Digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (fraction) --d.Exponent;
    } else if (c != '0') {
      return std::nullopt;
    } else if (!fraction) {
      ++d.Exponent;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool down = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::int64_t exponent = 0;
    // Past a million the value is 0 or past every bound all the same.
    for (; i < text.size() && IsDigit(text[i]); ++i)
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1000000);
    d.Exponent += down ? -exponent : exponent;
  }
  return d;
}

// The typed number times factor, rounded half away from zero to a whole number, worked out on
// the decimal digits typed when the factor is a whole number (every unit's, and its square): a
// value half-way between two whole numbers then rounds away from zero even where its nearest
// double lies below the half (0,145 cm is 14,5 tenths, its double times 100 is 14,4999...).
// From the double otherwise. Nothing past 63 bits.
std::optional<std::int64_t> RoundTypedTimes(std::string_view typed, char decimalSeparator,
                                            double number, double factor) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::optional<TypedDecimal> d = ReadTypedDecimal(typed, decimalSeparator);
  if (!d || !(factor >= 1.0 && factor <= 1e15 && std::floor(factor) == factor))
    return RoundDouble(number * factor);
  const auto whole = static_cast<std::uint64_t>(factor);
  if (d->Digits > kMax / whole) return RoundDouble(number * factor);
  std::uint64_t scaled = d->Digits * whole;
  std::int64_t exponent = d->Exponent;
  for (; exponent > 0 && scaled != 0; --exponent) {
    if (scaled > kMax / 10) return std::nullopt;
    scaled *= 10;
  }
  if (exponent < -19) {
    scaled = 0;  // below 2^64 / 10^20: under a half
  } else if (exponent < 0) {
    std::uint64_t divisor = 1;
    for (; exponent < 0; ++exponent) divisor *= 10;
    const std::uint64_t rest = scaled % divisor;
    scaled = scaled / divisor + (rest >= divisor / 2 ? 1 : 0);
  }
  if (scaled > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  const auto magnitude = static_cast<std::int64_t>(scaled);
  return d->Negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<std::int64_t> ScaleWrittenNumber(std::string_view text, char decimalSeparator,
                                               double factor) {
  const std::optional<double> number = ParseRegionalNumber(text, decimalSeparator);
  if (!number) return std::nullopt;
  return RoundTypedTimes(text, decimalSeparator, *number, factor);
}

std::optional<double> ParseRegionalNumber(std::string_view text, char decimalSeparator) {
  text = TrimBlanks(text);
  // Rewritten with a point for the standard conversion, after checking every character.
  std::string plain;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false;
  bool separator = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits = true;
      plain += c;
    } else if (c == decimalSeparator && !separator) {
      separator = true;
      plain += '.';
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool exponentDigits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      exponentDigits = true;
      plain += text[i];
    }
    if (!exponentDigits) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0.0;
  const char* first = plain.data();
  if (!plain.empty() && plain.front() == '-' && plain.size() > 1 && plain[1] == '.') {
    plain.insert(1, "0");
    first = plain.data();
  } else if (!plain.empty() && plain.front() == '.') {
    plain.insert(0, "0");
    first = plain.data();
  }
  const auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool EntryRange::Holds(double value) const {
  const bool aboveLower = LowerIncluded ? value >= Lower : value > Lower;
  const bool belowUpper = UpperIncluded ? value <= Upper : value < Upper;
  return aboveLower && belowUpper;
}

std::optional<WideEntry> CheckWideEntry(std::string_view typed, double factor,
                                        const EntryRange& range, char decimalSeparator) {
  const std::optional<double> number = ParseRegionalNumber(typed, decimalSeparator);
  if (!number) return std::nullopt;
  const std::optional<std::int64_t> rounded =
      RoundTypedTimes(typed, decimalSeparator, *number, factor);
  if (!rounded) return std::nullopt;
  const double value = static_cast<double>(*rounded);
  if (!range.Holds(value)) return std::nullopt;
  return WideEntry{value, EnteredText(typed, *number, value, factor, decimalSeparator)};
}

std::optional<AcceptedEntry> CheckLengthEntry(std::string_view typed, double factor,
                                              const EntryRange& range, char decimalSeparator) {
  // The same rule as a wide value, whose whole number must also fit 32 bits.
  std::optional<WideEntry> entry = CheckWideEntry(typed, factor, range, decimalSeparator);
  if (!entry || entry->Value > std::numeric_limits<std::int32_t>::max() ||
      entry->Value < std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  return AcceptedEntry{static_cast<std::int32_t>(entry->Value), std::move(entry->Text)};
}

std::optional<AcceptedEntry> CheckCountEntry(std::string_view typed, const EntryRange& range) {
  std::string_view text = TrimBlanks(typed);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 0x7FFFFFFFLL) return std::nullopt;
  }
  if (negative) value = -value;
  if (!range.Holds(static_cast<double>(value))) return std::nullopt;
  return AcceptedEntry{static_cast<std::int32_t>(value), std::string(typed)};
}

std::string UpperBoundText(double upperBound, bool upperIncluded, double factor,
                           char decimalSeparator) {
  const double shown = upperBound / factor;
  std::string text = FormatTwoDecimals(shown, decimalSeparator);
  if (!upperIncluded || !std::isfinite(shown) || std::fabs(shown) > 1e12) return text;
  const auto readsBackWithin = [&](const std::string& candidate) {
    const std::optional<double> number = ParseRegionalNumber(candidate, decimalSeparator);
    if (!number) return true;
    const std::optional<std::int64_t> value =
        RoundTypedTimes(candidate, decimalSeparator, *number, factor);
    return !value || static_cast<double>(*value) <= upperBound;
  };
  // The hundredths below the bound, one step further down at most for a value a hair under a
  // hundredth.
  double hundredths = std::floor(shown * 100.0);
  for (int step = 0; step < 3 && !readsBackWithin(text); ++step) {
    text = FormatTwoDecimals(hundredths / 100.0, decimalSeparator);
    hundredths -= 1.0;
  }
  return text;
}

std::string RangeRefusalMessage(std::string_view fieldText, std::string_view rangeText,
                                double upperBound, const UNITE_MESURE& unit,
                                char decimalSeparator, bool upperIncluded) {
  const std::string upper =
      UpperBoundText(upperBound, upperIncluded, unit.Factor, decimalSeparator) + " " +
      unit.Abbreviation;
  return std::string(fieldText) + "\n" + ReplaceVal1Val2Placeholders(rangeText, "0", upper, "");
}

}  // namespace tranchex
