#include "core/number_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <system_error>
#include <type_traits>
#include <vector>

namespace kestrel {
namespace {

/// Decimal digits of |value| rounded half away from zero to `decimals` places, as the integer
/// digits ("" for zero) and the fraction digits. Works on the float's exact binary value.
struct RoundedDigits {
  std::string integerDigits;
  std::string fractionDigits;
};

/// Splits rounded digits into integer digits without leading zeros and `decimals` fraction digits.
RoundedDigits splitDigits(std::string digits, int decimals) {
  const std::size_t fractionLength = static_cast<std::size_t>(decimals);
  if (digits.size() <= fractionLength) digits.insert(0, fractionLength + 1 - digits.size(), '0');
  RoundedDigits result;
  const std::size_t integerLength = digits.size() - fractionLength;
  result.fractionDigits = digits.substr(integerLength);
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  result.integerDigits =
      firstNonZero >= integerLength ? "" : digits.substr(firstNonZero, integerLength - firstNonZero);
  return result;
}

/// The slow exact way: prints the float's whole decimal expansion (at most 150 digits after
/// the point; a double's to 160 places, rounded there) and rounds the digit string.
RoundedDigits roundByExpansion(double magnitude, int decimals) {
  // Room for the largest double's 309 digits before the point and the 160 after it.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.160f", magnitude);
  const std::string text(buffer);
  const std::size_t point = text.find('.');
  std::string digits =
      text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
  if (text[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  return splitDigits(digits, decimals);
}

std::string stripTrailingZeros(std::string mantissa) {
  if (mantissa.find('.') == std::string::npos) return mantissa;
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  return mantissa;
}

/// Text for a value that is not a number or is infinite, so that no such value can crash a
/// formatter; the dialogue keeps such values out of the files.
std::string nonFiniteText(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0.0f ? "-Inf" : "Inf";
}

}  // namespace

namespace {

/// The decimals that seven significant digits of `magnitude` (from 1e-4 up to 1e7) take in
/// fixed notation: 6 for [1, 10), one less for each decade above, one more for each below.
/// Found by comparison with the decades, which is floor(log10(magnitude)) exactly.
int sevenDigitDecimals(double magnitude) {
  constexpr double kDecades[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  int decade = 0;  // the decades at or below the magnitude
  while (decade < 11 && magnitude >= kDecades[decade]) ++decade;
  // decade 1 is [1e-4, 1e-3): 10 decimals; decade 11 is [1e6, 1e7): none.
  return 11 - decade;
}

/// "%.*f" of `magnitude` with `decimals` (at most 10) and the zeros after the point dropped,
/// without the C library's printing: magnitude times 10^decimals is exact in a double (a
/// float's 24-bit mantissa times 5^10 fits 53 bits), so its whole part and fraction decide the
/// rounding exactly, to nearest and a half to even, as printf rounds.
std::string fixedWithoutTrailingZeros(double magnitude, int decimals) {
  constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  const double scaled = magnitude * kScales[decimals];
  auto rounded = static_cast<unsigned long long>(scaled);  // the floor: scaled >= 0
  const double fraction = scaled - static_cast<double>(rounded);
  if (fraction > 0.5 || (fraction == 0.5 && rounded % 2 == 1)) ++rounded;
  char digits[32];
  char* const end = digits + sizeof digits;
  char* begin = end;
  // The fraction's digits, last first, without the zeros at its end.
  bool anyShown = false;
  for (int d = 0; d < decimals; ++d) {
    const auto digit = static_cast<char>('0' + rounded % 10);
    rounded /= 10;
    if (digit != '0' || anyShown) {
      *--begin = digit;
      anyShown = true;
    }
  }
  if (anyShown) *--begin = '.';
  // The whole part, at least its 0.
  do {
    *--begin = static_cast<char>('0' + rounded % 10);
    rounded /= 10;
  } while (rounded > 0);
  return std::string(begin, end);
}

}  // namespace

std::string plainNumber(float value) {
  if (!std::isfinite(value)) return std::string(value < 0.0f ? "" : " ") + nonFiniteText(value);
  const std::string sign = value < 0.0f ? "-" : " ";
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0.0) return " 0";
  if (magnitude >= 1.0e7 || magnitude < 1.0e-4) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6E", magnitude);
    std::string text(buffer);
    const std::size_t e = text.find('E');
    return sign + stripTrailingZeros(text.substr(0, e)) + text.substr(e);
  }
  // Seven significant digits in fixed notation. Rounding may carry into an eighth digit
  // (9999999.5 -> 10000000); that is still exact. The console shows a few such numbers in
  // every run, which this way take neither printf's nor log10's code and tables.
  return sign + fixedWithoutTrailingZeros(magnitude, sevenDigitDecimals(magnitude));
}

std::string consoleNumber(float value) { return plainNumber(value) + " "; }

namespace {

/// Appends the field text of a finite value from its rounded digits: `integer` without leading
/// zeros ("" when the rounded value is below 1), `fraction` exactly the field's decimals long.
void appendDigits(std::string& out, bool negative, std::string_view integer,
                  std::string_view fraction, NumberField field) {
  const bool hasFraction = field.point || field.decimals > 0;
  // Without a fraction the field must show at least one digit.
  if (!hasFraction && integer.empty()) integer = "0";
  const int needed = static_cast<int>(integer.size()) + (negative ? 1 : 0);
  const bool overflow = needed > field.integerPositions;
  // A 0 before the point only when a position is left free for it; on overflow, always.
  const bool leadingZero = integer.empty() && (overflow || needed < field.integerPositions);
  const std::size_t body = (negative ? 1u : 0u) + (leadingZero ? 1u : integer.size());
  const std::size_t padding =
      overflow ? 0 : static_cast<std::size_t>(field.integerPositions) - body;
  const std::size_t size =
      (overflow ? 1u : 0u) + padding + body + (hasFraction ? 1 + fraction.size() : 0u);
  // The whole field in one piece: the text grows once, however many parts it has.
  const std::size_t start = out.size();
  out.resize(start + size);
  char* p = out.data() + start;
  if (overflow) *p++ = '%';
  for (std::size_t i = 0; i < padding; ++i) *p++ = ' ';
  if (negative) *p++ = '-';
  if (leadingZero) {
    *p++ = '0';
  } else {
    for (const char c : integer) *p++ = c;
  }
  if (hasFraction) {
    *p++ = '.';
    for (const char c : fraction) *p++ = c;
  }
}

/// A value that is not a number or is infinite, many decimals, a large value or a wide field:
/// the slow exact way, kept out of line so that the fast path stays small.
[[gnu::noinline]] void appendSlowly(std::string& out, double value, NumberField field) {
  if (!std::isfinite(value)) {
    out += '%';
    out += nonFiniteText(static_cast<float>(value));
    return;
  }
  const double magnitude = std::fabs(value);
  const RoundedDigits digits = roundByExpansion(magnitude, field.decimals);
  appendDigits(out, value < 0.0, digits.integerDigits, digits.fractionDigits, field);
}

/// "00" to "99": two decimal digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

/// Writes the two digits of `pair` (below 100) just before `end`; returns where they begin.
char* pairBefore(char* end, unsigned pair) {
  end -= 2;
  end[0] = kDigitPairs[2 * pair];
  end[1] = kDigitPairs[2 * pair + 1];
  return end;
}

/// Writes the decimal digits of `value` so that they end just before `end`; returns where they
/// begin. Nothing is written for 0. Below 2^32 the digits come from 32-bit divisions.
char* digitsBefore(char* end, unsigned long long value) {
  while (value > 0xFFFFFFFFull) {
    end = pairBefore(end, static_cast<unsigned>(value % 100));
    value /= 100;
  }
  auto small = static_cast<unsigned>(value);
  while (small >= 100) {
    end = pairBefore(end, small % 100);
    small /= 100;
  }
  if (small >= 10) return pairBefore(end, small);
  if (small > 0) *--end = static_cast<char>('0' + small);
  return end;
}

/// Writes exactly `count` decimal digits of `value` (below 10^count), zeros in front, so that
/// they end just before `end`; returns where they begin.
char* fixedDigitsBefore(char* end, unsigned long long value, int count) {
  for (; count > 9; count -= 2) {
    end = pairBefore(end, static_cast<unsigned>(value % 100));
    value /= 100;
  }
  auto small = static_cast<unsigned>(value);
  for (; count >= 2; count -= 2) {
    end = pairBefore(end, small % 100);
    small /= 100;
  }
  if (count == 1) *--end = static_cast<char>('0' + small);
  return end;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
constexpr unsigned long long kUnits[] = {1ull,         10ull,         100ull,       1000ull,
                                         10000ull,     100000ull,     1000000ull,   10000000ull,
                                         100000000ull, 1000000000ull, 10000000000ull};

/// The widest field the fast path takes: the positions before the point.
constexpr int kFastPositions = 24;
/// Room for any field the fast path writes: 24 positions, the point and 10 decimals; or on
/// overflow "%", the sign, 16 digits, the point and 10 decimals.
constexpr std::size_t kFastFieldRoom = 40;

/// |value| times 10^decimals (0 to 10 decimals), rounded half away from zero: the digits a
/// field of that many decimals writes, without the point. False, and nothing set, when the
/// product is too large for the fast way or the value is not finite.
template <typename Real>
bool roundScaled(Real value, int decimals, unsigned long long& rounded) {
  if (!std::isfinite(value)) return false;
  // A float's 24-bit mantissa times 10^d (5^d fits 24 bits for d <= 10) is exact in a double,
  // so the scaled value splits exactly into a whole part and a fraction; the fraction decides
  // the rounding, halves away from zero. Below 4e15 the whole part converts exactly.
  const double magnitude = std::fabs(static_cast<double>(value));
  const double scaled = magnitude * kPowersOfTen[decimals];
  if (!(scaled < 4.0e15)) return false;
  const auto whole = static_cast<unsigned long long>(scaled);  // the floor: scaled >= 0
  if constexpr (std::is_same_v<Real, float>) {
    rounded = whole + (scaled - static_cast<double>(whole) >= 0.5 ? 1u : 0u);
  } else {
    // A double's product is rounded: its error, exactly, decides where the fraction lies
    // against the half. The fraction less the half is exact wherever the sum's sign could
    // depend on it, and a rounded sum keeps the sign (and the zero) of the exact one.
    const double error = std::fma(magnitude, kPowersOfTen[decimals], -scaled);
    const double fraction = (scaled - static_cast<double>(whole)) - 0.5;
    rounded = whole + (fraction + error >= 0.0 ? 1u : 0u);
  }
  return true;
}

/// Writes the field at `text` (kFastFieldRoom characters of room) and returns its length, or
/// returns 0 and writes nothing when the value is for the slow exact way. Every field this
/// writes has at least one character. The fields that overflow, or of more than 9 decimals.
template <typename Real>
std::size_t writeWideField(char* text, Real value, NumberField field) {
  const int decimals = field.decimals;
  const int positions = field.integerPositions;
  if (!std::isfinite(value) || decimals < 0 || decimals > 10 || positions < 0 ||
      positions > kFastPositions) {
    return 0;
  }
  unsigned long long rounded = 0;
  if (!roundScaled(value, decimals, rounded)) return 0;
  const unsigned long long unit = kUnits[decimals];
  const bool negative = value < Real{0};
  const bool hasFraction = field.point || decimals > 0;

  // The digits before the point, none for a rounded value below 1.
  char integer[24];
  char* const integerEnd = integer + sizeof integer;
  char* integerBegin = digitsBefore(integerEnd, rounded / unit);
  // Without a fraction the field must show at least one digit.
  if (!hasFraction && integerBegin == integerEnd) *--integerBegin = '0';
  const int integerDigits = static_cast<int>(integerEnd - integerBegin);
  const int needed = integerDigits + (negative ? 1 : 0);

  char* p = text;
  if (needed > positions) {
    // Too wide: "%", the sign and the value in full.
    *p++ = '%';
    if (negative) *p++ = '-';
    if (integerDigits == 0) *p++ = '0';
  } else {
    // Right-justified; a 0 before the point only when a position is left free for it.
    const bool leadingZero = integerDigits == 0 && needed < positions;
    for (int blank = needed + (leadingZero ? 1 : 0); blank < positions; ++blank) *p++ = ' ';
    if (negative) *p++ = '-';
    if (leadingZero) *p++ = '0';
  }
  for (const char* digit = integerBegin; digit < integerEnd; ++digit) *p++ = *digit;
  if (hasFraction) {
    *p++ = '.';
    p += decimals;
    fixedDigitsBefore(p, rounded % unit, decimals);
  }
  return static_cast<std::size_t>(p - text);
}

/// 10^0 to 10^15.
constexpr std::uint64_t kWholeUnits[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull};

/// What the fixed-width path needs of a field, worked out once: its width, and the bound of the
/// rounded integer part that still fits (for a value that is not negative, and for one that is,
/// whose sign takes a position).
struct FixedShape {
  std::uint64_t bound[2];  // [negative]: the integer part fits when below it
  std::uint32_t width;
  bool hasFraction;  // a point, and the decimals after it
};

/// The shape of a field of at most kFastPositions positions.
constexpr FixedShape shapeOf(NumberField field) {
  const bool hasFraction = field.point || field.decimals > 0;
  const auto boundFor = [&](int digitRoom) -> std::uint64_t {
    // No position for a digit: only a value below 1 that shows no digit (it has a fraction).
    if (digitRoom < 0) return 0;
    if (digitRoom == 0) return hasFraction ? 1 : 0;
    // Every integer part the fast path meets is below 4e15: 16 digits always fit.
    return digitRoom < 16 ? kWholeUnits[digitRoom] : ~std::uint64_t{0};
  };
  return {{boundFor(field.integerPositions), boundFor(field.integerPositions - 1)},
          static_cast<std::uint32_t>(field.integerPositions) +
              (hasFraction ? 1u + static_cast<std::uint32_t>(field.decimals) : 0u),
          hasFraction};
}

/// The digits of a number below 10^D as a 32.32 fixed-point fraction y of 10^k (k = D - 2, or
/// D - 1 for odd D): the whole part of y is the first two digits (one for odd D), and each
/// multiplication of its fraction by 100 brings the next two into the whole part. y is
/// (value * multiplier >> shift) + add, with multiplier = ceil(2^(32 + shift) / 10^k); the
/// shifts and additions are the smallest for which every value below 10^D gives its digits
/// (checked for all of them), so no digit costs a division.
struct FixedPointDigits {
  std::uint64_t multiplier;
  int shift;
  std::uint64_t add;
};
constexpr FixedPointDigits kFixedPointDigits[] = {
    {0, 0, 0},          {1ull << 32, 0, 0},  {1ull << 32, 0, 0}, {42949673, 0, 0},
    {42949673, 0, 0},   {429497, 0, 0},      {429497, 0, 0},     {17592187, 12, 1},
    {140737489, 15, 1}, {720575941, 24, 1}};

/// The eight digits of `value` (below 10^8), zeros in front, as one word whose bytes, in the
/// order a little-endian machine stores them, are the digits' characters: split without a
/// division into halves of four, pairs and single digits, each step a multiply-shift on every
/// lane at once.
constexpr std::uint64_t eightDigits(std::uint32_t value) {
  const std::uint64_t high = value / 10000;
  const std::uint64_t low = value % 10000;
  std::uint64_t v = high | (low << 32);  // two lanes of four digits
  // x * 10486 >> 20 is x / 100 for x below 10^4; x * 103 >> 10 is x / 10 below 100.
  std::uint64_t q = ((v * 10486) >> 20) & 0x0000007F0000007Full;
  v = q | ((v - q * 100) << 16);  // four lanes of two digits
  q = ((v * 103) >> 10) & 0x000F000F000F000Full;
  v = q | ((v - q * 10) << 8);  // eight lanes of one digit
  return v + 0x3030303030303030ull;
}

/// eightDigits with its first character made the point: ".ddddddd" for a value below 10^7.
constexpr std::uint64_t pointAndSevenDigits(std::uint32_t value) {
  return (eightDigits(value) & ~std::uint64_t{0xFF}) | '.';
}

/// Whether the point and seven decimals are written as one word (pointAndSevenDigits).
constexpr bool kWordDecimals = std::endian::native == std::endian::little;

/// Writes exactly D decimal digits of `value` (below 10^D, D from 1 to 9), zeros in front, at
/// `begin`, two at a time from the pair table.
template <int D>
[[gnu::always_inline]] inline void writeDecimals(char* begin, std::uint32_t value) {
  static_assert(D >= 1 && D <= 9);
  constexpr FixedPointDigits digits = kFixedPointDigits[D];
  std::uint64_t y = ((value * digits.multiplier) >> digits.shift) + digits.add;
  char* p = begin;
  if constexpr (D % 2 == 1) {
    *p++ = static_cast<char>('0' + (y >> 32));
  } else {
    std::memcpy(p, kDigitPairs + 2 * (y >> 32), 2);
    p += 2;
  }
#pragma GCC unroll 8
  for (int left = D - 2 + D % 2; left > 0; left -= 2) {
    y = (y & 0xFFFFFFFFu) * 100;
    std::memcpy(p, kDigitPairs + 2 * (y >> 32), 2);
    p += 2;
  }
}

/// |value| times 10^D rounded half away from zero, as the field's digits without the point:
/// false for a value too large for the fast way (or not finite). A float's product is exact
/// in a double (see roundScaled) with at most 45 significant bits, so adding the half is exact
/// too wherever it can matter (from 2^-12 up) and the sum's whole part is the rounding; the
/// bound keeps that whole part exact and excludes NaN and Inf. A double's product is rounded,
/// so it is rounded as roundScaled rounds it, from its exact error.
template <int D, typename Real>
[[gnu::always_inline]] inline bool scaledDigits(Real value, std::uint64_t& rounded) {
  if constexpr (std::is_same_v<Real, float>) {
    const double scaled = std::fabs(static_cast<double>(value)) * kPowersOfTen[D];
    if (!(scaled < 4.0e15)) return false;
    // Converted as a signed integer (it is below 2^52): one instruction.
    rounded = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled + 0.5));
    return true;
  } else {
    unsigned long long digits = 0;
    if (!roundScaled(value, D, digits)) return false;
    rounded = digits;
    return true;
  }
}

/// The field of D decimals (at most 9) in one pass: the value scaled to an integer and
/// rounded, the check that it fits made on that integer, and the text written from its right
/// end. 0, with nothing written, when the value overflows the field or is for the slow exact
/// way; the caller then writes it by writeWideField.
template <int D, typename Real>
[[gnu::always_inline]] inline std::size_t writeFixedField(char* text, Real value,
                                                          const FixedShape& shape) {
  static_assert(D >= 0 && D <= 9);
  constexpr std::uint64_t kUnit = kUnits[D];
  std::uint64_t rounded = 0;
  if (!scaledDigits<D>(value, rounded)) return 0;
  const std::uint64_t integer = rounded / kUnit;
  const bool negative = value < Real{0};
  // The shape read before the text is written: a character written may alias it.
  const std::uint64_t bound = shape.bound[negative];
  const std::uint32_t width = shape.width;
  if (integer >= bound) return 0;
  char* p = text + width;
  if constexpr (D == 7 && kWordDecimals) {
    p -= 8;
    const std::uint64_t word =
        pointAndSevenDigits(static_cast<std::uint32_t>(rounded - integer * kUnit));
    std::memcpy(p, &word, 8);
  } else if (D > 0 || shape.hasFraction) {
    if constexpr (D > 0) {
      p -= D;
      writeDecimals<D>(p, static_cast<std::uint32_t>(rounded - integer * kUnit));
    }
    *--p = '.';
  }
  if (integer != 0) {
    p = digitsBefore(p, integer);
  } else if (bound != 1) {
    // Below 1: a 0 before the point when a position is left free for it (or when the field
    // has no point, which must show a digit).
    *--p = '0';
  }
  if (negative) *--p = '-';
  while (p > text) *--p = ' ';
  return width;
}

/// The field of P positions (1 or 2) and seven decimals, P + 8 characters, as writeFixedField
/// writes it: false, with nothing written, where writeFixedField would return 0. The rounded
/// digits fit where they are below 10^(7 + P), 10^(6 + P) for a negative value whose sign
/// takes a position; their last eight are one word (eightDigits) whose first character, the
/// digit before the point, is put in front of the point, so that nothing is divided by 10^7.
template <int P, typename Real>
[[gnu::always_inline]] inline bool writeSevenDecimalField(char* text, Real value) {
  static_assert(P == 1 || P == 2);
  static constexpr std::uint64_t kFits[2] = {kWholeUnits[7 + P], kWholeUnits[6 + P]};
  static constexpr double kScaledFits[2] = {static_cast<double>(kFits[0]),
                                            static_cast<double>(kFits[1])};
  const bool negative = value < Real{0};
  std::uint64_t rounded = 0;
  if constexpr (std::is_same_v<Real, float>) {
    // As scaledDigits rounds it; the bound, compared in double, also refuses NaN and Inf.
    const double scaled = std::fabs(static_cast<double>(value)) * kPowersOfTen[7] + 0.5;
    if (!(scaled < kScaledFits[negative])) return false;
    rounded = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));
  } else {
    if (!scaledDigits<7>(value, rounded) || rounded >= kFits[negative]) return false;
  }
  const auto last8 = static_cast<std::uint32_t>(P == 1 ? rounded : rounded % 100000000);
  const std::uint64_t digits = eightDigits(last8);
  const auto ones = static_cast<char>(digits & 0xFF);
  if constexpr (P == 1) {
    // A negative value fits only below 1, whose 0 has no position.
    text[0] = negative ? '-' : ones;
  } else {
    const auto tens = static_cast<unsigned>(rounded / 100000000);
    text[0] = negative ? '-' : tens != 0 ? static_cast<char>('0' + tens) : ' ';
    text[1] = ones;
  }
  const std::uint64_t word = (digits & ~std::uint64_t{0xFF}) | '.';
  std::memcpy(text + P, &word, 8);
  return true;
}

/// writeFixedField as a function of its own, for the table of each field's writer.
template <int D, typename Real>
std::size_t fixedFieldWriter(char* text, Real value, const FixedShape& shape) {
  return writeFixedField<D>(text, value, shape);
}

/// A field with what its writers need: its shape and the fixed-width writers of its decimals
/// for floats and doubles, or none where only the general way writes it.
struct FieldForm {
  template <typename Real>
  using Writer = std::size_t (*)(char*, Real, const FixedShape&);
  NumberField field;
  FixedShape shape;
  Writer<float> fixed;
  Writer<double> preciseFixed;

  template <typename Real>
  Writer<Real> writer() const {
    if constexpr (std::is_same_v<Real, float>) {
      return fixed;
    } else {
      return preciseFixed;
    }
  }
};

template <typename Real>
constexpr FieldForm::Writer<Real> kFixedWriters[] = {
    fixedFieldWriter<0, Real>, fixedFieldWriter<1, Real>, fixedFieldWriter<2, Real>,
    fixedFieldWriter<3, Real>, fixedFieldWriter<4, Real>, fixedFieldWriter<5, Real>,
    fixedFieldWriter<6, Real>, fixedFieldWriter<7, Real>, fixedFieldWriter<8, Real>,
    fixedFieldWriter<9, Real>};

/// Whether the fixed-width writers take the field: at most 9 decimals and kFastPositions.
constexpr bool isFixedField(NumberField field) {
  return field.decimals >= 0 && field.decimals <= 9 && field.integerPositions >= 0 &&
         field.integerPositions <= kFastPositions;
}

constexpr FieldForm formOf(NumberField field) {
  if (!isFixedField(field)) return {field, {{0, 0}, 0, false}, nullptr, nullptr};
  return {field, shapeOf(field), kFixedWriters<float>[field.decimals],
          kFixedWriters<double>[field.decimals]};
}

/// Writes the field at `text` (kFastFieldRoom characters of room) and returns its length, or
/// 0 when the value is for the slow exact way.
template <typename Real>
std::size_t writeFastField(char* text, Real value, const FieldForm& form) {
  if (const FieldForm::Writer<Real> fixed = form.writer<Real>(); fixed != nullptr) {
    if (const std::size_t length = fixed(text, value, form.shape); length != 0) return length;
  }
  return writeWideField(text, value, form.field);
}

/// One field of either number type: the fast writer, or the general way where it cannot.
template <typename Real>
void appendFieldOf(std::string& out, Real value, NumberField field) {
  char text[kFastFieldRoom];
  const std::size_t length = writeFastField(text, value, formOf(field));
  if (length == 0) {
    appendSlowly(out, value, field);
  } else {
    out.append(text, length);
  }
}

}  // namespace

void appendField(std::string& out, float value, NumberField field) {
  appendFieldOf(out, value, field);
}

void appendPreciseField(std::string& out, double value, NumberField field) {
  appendFieldOf(out, value, field);
}

double withoutNegativeZero(double value, NumberField field) {
  if (!std::signbit(value) || std::isnan(value)) return value;
  unsigned long long rounded = 0;
  if (field.decimals >= 0 && field.decimals <= 10 && roundScaled(value, field.decimals, rounded)) {
    return rounded == 0 ? 0.0 : value;
  }
  std::string text;
  appendPreciseField(text, value, field);
  return text.find_first_of("123456789") == std::string::npos ? 0.0 : value;
}

float withoutNegativeZero(float value, NumberField field) {
  if (!std::signbit(value) || std::isnan(value)) return value;
  return fieldValue(value, field) == 0.0 ? 0.0f : value;
}

std::string formatField(float value, NumberField field) {
  std::string text;
  appendField(text, value, field);
  return text;
}

/// fieldValue of either number type: the field rounded exactly, or its text read back.
namespace {

template <typename Real>
double readBackValue(Real value, NumberField field) {
  unsigned long long rounded = 0;
  if (field.decimals >= 0 && field.decimals <= 10 && roundScaled(value, field.decimals, rounded)) {
    // Both the digits (below 2^53) and the power of ten are exact doubles, so their quotient is
    // the double nearest the decimal, as a reader of the text finds it; "-0.0000000" reads -0.
    const double magnitude = static_cast<double>(rounded) / kPowersOfTen[field.decimals];
    return value < Real{0} ? -magnitude : magnitude;
  }
  if (!std::isfinite(value)) return value;
  std::string text;
  if constexpr (std::is_same_v<Real, float>) {
    appendField(text, value, field);
  } else {
    appendPreciseField(text, value, field);
  }
  const char* begin = text.data() + text.find_first_not_of(" %");
  const char* const stop = text.data() + text.size();
  double read = 0.0;
#if defined(__cpp_lib_to_chars)
  // from_chars reads the point as '.' whatever locale a host program (Python) has set.
  const auto [end, error] = std::from_chars(begin, stop, read);
  if (error != std::errc{} || end != stop) return std::numeric_limits<double>::quiet_NaN();
#else
  // The page's standard library reads no floating-point text with from_chars; the page sets
  // no locale, so strtod's point is '.'.
  char* end = nullptr;
  read = std::strtod(begin, &end);
  if (end != stop) return std::numeric_limits<double>::quiet_NaN();
#endif
  return read;
}

}  // namespace

double fieldValue(float value, NumberField field) { return readBackValue(value, field); }

double preciseFieldValue(double value, NumberField field) { return readBackValue(value, field); }

namespace {

/// fieldValues of either number type. A double's product is rounded, so its exact error takes
/// part in the comparison with the half, as in roundScaled.
template <typename Real>
void fieldValuesOf(const Real* values, std::size_t count, NumberField field, double* out,
                   std::ptrdiff_t step) {
  const auto at = [&](std::size_t i) -> double& {
    return out[static_cast<std::ptrdiff_t>(i) * step];
  };
  if (field.decimals < 0 || field.decimals > 10) {
    for (std::size_t i = 0; i < count; ++i) at(i) = readBackValue(values[i], field);
    return;
  }
  // roundScaled and the quotient of readBackValue, with the whole part taken by floor (exact
  // below 2^53) so that the loop has no call and no branch; the values beyond the fast way
  // (and those that are not finite) are done again one by one.
  const double scale = kPowersOfTen[field.decimals];
  bool slow = false;
  for (std::size_t i = 0; i < count; ++i) {
    const double magnitude = std::fabs(static_cast<double>(values[i]));
    const double scaled = magnitude * scale;
    const double whole = std::floor(scaled);
    bool up = false;
    if constexpr (std::is_same_v<Real, float>) {
      up = scaled - whole >= 0.5;
    } else {
      up = (scaled - whole) - 0.5 + std::fma(magnitude, scale, -scaled) >= 0.0;
    }
    const double rounded = (whole + (up ? 1.0 : 0.0)) / scale;
    at(i) = values[i] < Real{0} ? -rounded : rounded;
    slow |= !(scaled < 4.0e15);
  }
  if (!slow) return;
  for (std::size_t i = 0; i < count; ++i) {
    if (!(std::fabs(static_cast<double>(values[i])) * scale < 4.0e15)) {
      at(i) = readBackValue(values[i], field);
    }
  }
}

}  // namespace

void fieldValues(const float* values, std::size_t count, NumberField field, double* out,
                 std::ptrdiff_t step) {
  fieldValuesOf(values, count, field, out, step);
}

void fieldValues(const double* values, std::size_t count, NumberField field, double* out,
                 std::ptrdiff_t step) {
  fieldValuesOf(values, count, field, out, step);
}

namespace {

/// A pattern split into its pieces, each some text to copy and then a field, or only text.
/// Plain data without initialisers, so that a thread's table of them needs no guarded start.
struct PatternPiece {
  std::uint16_t textBegin;
  std::uint16_t fieldBegin;  // the end of the text
  bool hasField;
  FieldForm form;
  /// The text's length: to the field, or to the pattern's end for the last piece.
  std::size_t textLength() const;
};

/// A split pattern with its own copy of the pattern, so that it is found again by its text.
struct SplitPattern {
  static constexpr std::size_t kLongest = 120;
  static constexpr std::size_t kMostPieces = 12;
  /// Room after the text, so that a short piece of it is copied 8 bytes at a time.
  static constexpr std::size_t kSlack = 8;
  std::size_t size;
  std::size_t pieceCount;  // 0: nothing held
  std::size_t fieldCount;
  /// The decimals of every field where all have the same and are fixed-width, and no text
  /// is longer than kSlack; otherwise -1.
  int uniformDecimals;
  char text[kLongest + kSlack];
  PatternPiece pieces[kMostPieces];
};

std::size_t PatternPiece::textLength() const {
  return static_cast<std::size_t>(fieldBegin - textBegin);
}

/// The decimals all fields share where a line of the pattern can be written by a writer of
/// those decimals alone (see SplitPattern::uniformDecimals).
int uniformDecimalsOf(const SplitPattern& split) {
  int decimals = -1;
  for (std::size_t k = 0; k < split.pieceCount; ++k) {
    const PatternPiece& piece = split.pieces[k];
    if (piece.textLength() > SplitPattern::kSlack) return -1;
    if (!piece.hasField) continue;
    if (piece.form.fixed == nullptr) return -1;
    if (decimals != -1 && piece.form.field.decimals != decimals) return -1;
    decimals = piece.form.field.decimals;
  }
  return decimals;
}

/// Splits the pattern: a field starts at "#", or at "." followed by "#"; it is the run of "#",
/// then an optional point and the run of "#" after it. False when it does not fit.
bool splitPattern(std::string_view pattern, SplitPattern& split) {
  if (pattern.size() > SplitPattern::kLongest) return false;
  std::size_t count = 0;
  std::size_t i = 0;
  const std::size_t size = pattern.size();
  while (i < size) {
    if (count == SplitPattern::kMostPieces) return false;
    PatternPiece& piece = split.pieces[count++];
    piece.textBegin = static_cast<std::uint16_t>(i);
    const auto fieldStart = [&] {
      return pattern[i] == '#' || (pattern[i] == '.' && i + 1 < size && pattern[i + 1] == '#');
    };
    while (i < size && !fieldStart()) ++i;
    piece.fieldBegin = static_cast<std::uint16_t>(i);
    piece.hasField = i < size;
    if (!piece.hasField) break;
    NumberField field{0, 0, false};
    while (i < size && pattern[i] == '#') {
      ++field.integerPositions;
      ++i;
    }
    if (i < size && pattern[i] == '.') {
      field.point = true;
      ++i;
      while (i < size && pattern[i] == '#') {
        ++field.decimals;
        ++i;
      }
    }
    piece.form = formOf(field);
  }
  std::memcpy(split.text, pattern.data(), size);
  std::memset(split.text + size, 0, SplitPattern::kSlack);
  split.size = size;
  split.pieceCount = count;
  split.fieldCount = count > 0 && split.pieces[count - 1].hasField ? count : count - 1;
  split.uniformDecimals = uniformDecimalsOf(split);
  return true;
}

/// The patterns split last in this thread: a writer fills every line from the same one or two.
const SplitPattern* findSplitPattern(std::string_view pattern) {
  constexpr std::size_t kHeld = 4;
  constinit thread_local SplitPattern held[kHeld] = {};
  constinit thread_local std::size_t nextSlot = 0;
  for (const SplitPattern& split : held) {
    if (split.pieceCount != 0 && split.size == pattern.size() &&
        std::memcmp(split.text, pattern.data(), pattern.size()) == 0) {
      return &split;
    }
  }
  SplitPattern& slot = held[nextSlot];
  if (!splitPattern(pattern, slot)) {
    slot.pieceCount = 0;
    return nullptr;
  }
  nextSlot = (nextSlot + 1) % kHeld;
  return &slot;
}

bool isFieldStart(std::string_view pattern, std::size_t i) {
  return pattern[i] == '#' || (pattern[i] == '.' && i + 1 < pattern.size() && pattern[i + 1] == '#');
}

/// The field that starts at i: the run of "#", then an optional point and the run after it.
NumberField readField(std::string_view pattern, std::size_t& i) {
  NumberField field{0, 0, false};
  while (i < pattern.size() && pattern[i] == '#') {
    ++field.integerPositions;
    ++i;
  }
  if (i < pattern.size() && pattern[i] == '.') {
    field.point = true;
    ++i;
    while (i < pattern.size() && pattern[i] == '#') {
      ++field.decimals;
      ++i;
    }
  }
  return field;
}

/// The pattern filled piece by piece, without a split pattern: for one too long to hold.
template <typename Real>
void appendPatternDirectly(std::string& out, std::string_view pattern,
                           std::span<const Real> values) {
  auto next = values.begin();
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (!isFieldStart(pattern, i) || next == values.end()) {
      out += pattern[i++];
      continue;
    }
    if constexpr (std::is_same_v<Real, float>) {
      appendField(out, *next++, readField(pattern, i));
    } else {
      appendPreciseField(out, *next++, readField(pattern, i));
    }
  }
}

}  // namespace

namespace {

/// What writeSplitLine returns for a line it leaves to the piece-by-piece way.
constexpr std::size_t kSlowLine = ~std::size_t{0};

/// Room for a line of any split pattern, with the slack of its last copy.
constexpr std::size_t kLineRoom =
    SplitPattern::kLongest + SplitPattern::kMostPieces * kFastFieldRoom + SplitPattern::kSlack;

/// A piece's text copied to `p`, 8 bytes at once where it is that short (the pattern's text
/// and the line both have the room); returns the end of the text written.
[[gnu::always_inline]] inline char* copyPieceText(char* p, const SplitPattern& split,
                                                  const PatternPiece& piece) {
  const std::size_t length = piece.textLength();
  if (length <= SplitPattern::kSlack) {
    std::memcpy(p, split.text + piece.textBegin, SplitPattern::kSlack);
  } else {
    std::memcpy(p, split.text + piece.textBegin, length);
  }
  return p + length;
}

/// A line of a pattern whose fields all have D decimals (SplitPattern::uniformDecimals), a
/// value for each: every field's writer is the same and written in line here.
template <int D, typename Real>
std::size_t writeUniformLine(char* line, const SplitPattern& split, const Real* values) {
  char* p = line;
  for (std::size_t k = 0; k < split.pieceCount; ++k) {
    const PatternPiece& piece = split.pieces[k];
    std::memcpy(p, split.text + piece.textBegin, SplitPattern::kSlack);
    p += piece.textLength();
    if (!piece.hasField) break;
    std::size_t length = writeFixedField<D>(p, values[k], piece.form.shape);
    if (length == 0) length = writeWideField(p, values[k], piece.form.field);
    if (length == 0) return kSlowLine;
    p += length;
  }
  return static_cast<std::size_t>(p - line);
}

template <typename Real>
using UniformLineWriter = std::size_t (*)(char*, const SplitPattern&, const Real*);

template <typename Real>
constexpr UniformLineWriter<Real> kUniformLines[] = {
    writeUniformLine<0, Real>, writeUniformLine<1, Real>, writeUniformLine<2, Real>,
    writeUniformLine<3, Real>, writeUniformLine<4, Real>, writeUniformLine<5, Real>,
    writeUniformLine<6, Real>, writeUniformLine<7, Real>, writeUniformLine<8, Real>,
    writeUniformLine<9, Real>};

/// A line of the split pattern at `line` (kLineRoom of room), a value for every field: its
/// length, or kSlowLine when a value is for the slow exact way.
template <typename Real>
[[gnu::always_inline]] inline std::size_t writeSplitLine(char* line, const SplitPattern& split,
                                                         const Real* values) {
  if (split.uniformDecimals >= 0) {
    return kUniformLines<Real>[split.uniformDecimals](line, split, values);
  }
  char* p = line;
  for (std::size_t k = 0; k < split.pieceCount; ++k) {
    const PatternPiece& piece = split.pieces[k];
    p = copyPieceText(p, split, piece);
    if (!piece.hasField) break;
    const std::size_t length = writeFastField(p, values[k], piece.form);
    if (length == 0) return kSlowLine;
    p += length;
  }
  return static_cast<std::size_t>(p - line);
}

/// The split pattern filled with the values: the line gathered on the stack (a split pattern
/// and its fields fit) and appended once.
template <typename Real>
void appendSplitPattern(std::string& out, const SplitPattern& split,
                        std::span<const Real> values) {
  char line[kLineRoom];
  // A value for every field, as the writers give them: the line in one piece.
  if (values.size() >= split.fieldCount) {
    if (const std::size_t length = writeSplitLine(line, split, values.data());
        length != kSlowLine) {
      out.append(line, length);
      return;
    }
  }
  char* p = line;
  auto next = values.begin();
  for (std::size_t k = 0; k < split.pieceCount; ++k) {
    const PatternPiece& piece = split.pieces[k];
    // Past the last value, the rest of the pattern is copied as it is.
    const std::size_t textEnd =
        piece.hasField && next != values.end() ? piece.fieldBegin : split.size;
    // Mostly a blank or two, or the line end: 8 bytes copied at once where they are that few.
    const std::size_t textLength = textEnd - piece.textBegin;
    if (textLength <= SplitPattern::kSlack) {
      std::memcpy(p, split.text + piece.textBegin, SplitPattern::kSlack);
    } else {
      std::memcpy(p, split.text + piece.textBegin, textLength);
    }
    p += textLength;
    if (textEnd == split.size) break;
    const Real value = *next++;
    const std::size_t length = writeFastField(p, value, piece.form);
    if (length == 0) {
      out.append(line, static_cast<std::size_t>(p - line));
      p = line;
      appendSlowly(out, value, piece.form.field);
    }
    p += length;
  }
  out.append(line, static_cast<std::size_t>(p - line));
}

}  // namespace

namespace {

template <typename Real>
using LineWriter = std::size_t (*)(char*, const void*, const Real*, std::size_t);

/// The line writers of NumberPattern, each given its split pattern.
template <typename Real>
std::size_t unsplitLine(char*, const void*, const Real*, std::size_t) {
  return kSlowLine;
}

template <typename Real>
std::size_t anySplitLine(char* line, const void* split, const Real* values, std::size_t count) {
  const auto& pattern = *static_cast<const SplitPattern*>(split);
  if (count < pattern.fieldCount) return kSlowLine;
  return writeSplitLine(line, pattern, values);
}

/// A line of two fields of D decimals, each after a short text, and a short text to end it
/// (the coordinate lines): writeUniformLine with its three pieces written one after another.
template <int D, typename Real>
std::size_t pairLine(char* line, const void* split, const Real* values, std::size_t count) {
  const auto& pattern = *static_cast<const SplitPattern*>(split);
  if (count < 2) return kSlowLine;
  char* p = line;
#pragma GCC unroll 2
  for (std::size_t k = 0; k < 2; ++k) {
    const PatternPiece& piece = pattern.pieces[k];
    std::memcpy(p, pattern.text + piece.textBegin, SplitPattern::kSlack);
    p += piece.textLength();
    std::size_t length = writeFixedField<D>(p, values[k], piece.form.shape);
    if (length == 0) length = writeWideField(p, values[k], piece.form.field);
    if (length == 0) return kSlowLine;
    p += length;
  }
  const PatternPiece& end = pattern.pieces[2];
  std::memcpy(p, pattern.text + end.textBegin, SplitPattern::kSlack);
  return static_cast<std::size_t>(p + end.textLength() - line);
}

/// A line of two fields of P positions and seven decimals after texts of L0 and L1
/// characters, ended by a text of L2: every offset in the line is a constant. A value for the
/// general way has the line written again by pairLine.
template <int P, std::size_t L0, std::size_t L1, std::size_t L2, typename Real>
std::size_t shapedPairLine(char* line, const void* split, const Real* values, std::size_t count) {
  static_assert(L0 <= SplitPattern::kSlack && L1 <= SplitPattern::kSlack &&
                L2 <= SplitPattern::kSlack);
  constexpr int D = 7;
  constexpr std::size_t kWidth = shapeOf({P, D, true}).width;
  constexpr std::size_t kSecond = L0 + kWidth + L1;
  constexpr std::size_t kEnd = kSecond + kWidth;
  if (count < 2) return kSlowLine;
  const char* text = static_cast<const SplitPattern*>(split)->text;
  // The texts first (each 8 bytes, the fields written over what runs past them), so that the
  // pattern's text, which a character written might alias, is read before any field.
  std::memcpy(line, text, SplitPattern::kSlack);
  std::memcpy(line + L0 + kWidth, text + L0 + kWidth, SplitPattern::kSlack);
  std::memcpy(line + kEnd, text + kEnd, SplitPattern::kSlack);
  const Real x = values[0];
  const Real y = values[1];
  if (!writeSevenDecimalField<P>(line + L0, x) || !writeSevenDecimalField<P>(line + kSecond, y)) {
    return pairLine<D, Real>(line, split, values, count);
  }
  return kEnd + L2;
}

/// The shapes of line that shapedPairLine writes, each with its writers: the coordinate lines,
/// Selig's points and the vertices of an AutoCAD script.
struct PairLineShape {
  NumberField field;
  std::size_t texts[3];
  LineWriter<float> line;
  LineWriter<double> preciseLine;
};

template <int P, std::size_t L0, std::size_t L1, std::size_t L2>
constexpr PairLineShape pairLineShape() {
  return {{P, 7, true},
          {L0, L1, L2},
          shapedPairLine<P, L0, L1, L2, float>,
          shapedPairLine<P, L0, L1, L2, double>};
}

constexpr PairLineShape kPairLineShapes[] = {pairLineShape<1, 1, 1, 2>(),
                                             pairLineShape<2, 0, 1, 1>(),
                                             pairLineShape<1, 0, 1, 2>()};

/// The shapedPairLine of a split pattern of two fields and a text to end, if it has one (on
/// a little-endian machine, whose words eightDigits makes).
const PairLineShape* pairLineShapeOf(const SplitPattern& split) {
  if (!kWordDecimals) return nullptr;
  const auto same = [](NumberField a, NumberField b) {
    return a.integerPositions == b.integerPositions && a.decimals == b.decimals &&
           a.point == b.point;
  };
  for (const PairLineShape& shape : kPairLineShapes) {
    bool matches = true;
    for (std::size_t k = 0; k < 3; ++k) {
      matches = matches && split.pieces[k].textLength() == shape.texts[k];
    }
    if (matches && same(split.pieces[0].form.field, shape.field) &&
        same(split.pieces[1].form.field, shape.field)) {
      return &shape;
    }
  }
  return nullptr;
}

template <typename Real>
constexpr LineWriter<Real> kPairLines[] = {
    pairLine<0, Real>, pairLine<1, Real>, pairLine<2, Real>, pairLine<3, Real>,
    pairLine<4, Real>, pairLine<5, Real>, pairLine<6, Real>, pairLine<7, Real>,
    pairLine<8, Real>, pairLine<9, Real>};

/// The writer for the pattern's shape: the pair of fields of the coordinate lines, or any.
template <typename Real>
LineWriter<Real> lineWriterOf(const SplitPattern& split) {
  const bool pair = split.uniformDecimals >= 0 && split.pieceCount == 3 &&
                    split.pieces[0].hasField && split.pieces[1].hasField &&
                    !split.pieces[2].hasField;
  if (!pair) return anySplitLine<Real>;
  if (const PairLineShape* shape = pairLineShapeOf(split); shape != nullptr) {
    if constexpr (std::is_same_v<Real, float>) {
      return shape->line;
    } else {
      return shape->preciseLine;
    }
  }
  return kPairLines<Real>[split.uniformDecimals];
}

}  // namespace

struct NumberPattern::Split : SplitPattern {};

NumberPattern::NumberPattern(std::string_view pattern)
    : text_(pattern), line_(unsplitLine<float>), preciseLine_(unsplitLine<double>) {
  auto split = std::make_unique<Split>();
  if (!splitPattern(pattern, *split)) return;
  line_ = lineWriterOf<float>(*split);
  preciseLine_ = lineWriterOf<double>(*split);
  split_ = std::move(split);
}

NumberPattern::~NumberPattern() = default;


namespace {

/// The pattern filled from its split form, or piece by piece where it has none.
template <typename Real>
void appendPatternOf(std::string& out, const SplitPattern* split, std::string_view text,
                     std::span<const Real> values) {
  if (split == nullptr) {
    appendPatternDirectly(out, text, values);
  } else {
    appendSplitPattern(out, *split, values);
  }
}

}  // namespace

void appendPattern(std::string& out, const NumberPattern& pattern,
                   std::initializer_list<float> values) {
  appendPatternOf(out, pattern.split_.get(), pattern.text_,
                  std::span(values.begin(), values.size()));
}

void appendPrecisePattern(std::string& out, const NumberPattern& pattern,
                          std::initializer_list<double> values) {
  appendPatternOf(out, pattern.split_.get(), pattern.text_,
                  std::span(values.begin(), values.size()));
}

void appendPattern(std::string& out, std::string_view pattern,
                   std::initializer_list<float> values) {
  appendPatternOf(out, findSplitPattern(pattern), pattern,
                  std::span(values.begin(), values.size()));
}

PatternLines::PatternLines(std::string& out, const NumberPattern& pattern)
    : out_(out),
      pattern_(pattern),
      split_(static_cast<const SplitPattern*>(pattern.split_.get())),
      line_(pattern.line_),
      preciseLine_(pattern.preciseLine_) {}

static_assert(PatternLines::kLineRoom == kLineRoom);
static_assert(PatternLines::kSlowLine == kSlowLine);

template <typename Real>
void PatternLines::addSlowly(const Real* values, std::size_t count) {
  finish();
  appendPatternOf(out_, pattern_.split_.get(), pattern_.text_, std::span(values, count));
}

template void PatternLines::addSlowly(const float*, std::size_t);
template void PatternLines::addSlowly(const double*, std::size_t);

void PatternLines::finish() {
  out_.append(buffer_, used_);
  used_ = 0;
}

std::string formatPattern(std::string_view pattern, std::initializer_list<float> values) {
  std::string out;
  appendPattern(out, pattern, values);
  return out;
}

std::vector<NumberField> patternFields(std::string_view pattern) {
  std::vector<NumberField> fields;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (isFieldStart(pattern, i)) {
      fields.push_back(readField(pattern, i));
    } else {
      ++i;
    }
  }
  return fields;
}

bool fitsField(float value, NumberField field) { return formatField(value, field).front() != '%'; }

std::string largestInField(NumberField field) {
  std::string text = field.integerPositions > 0
                         ? std::string(static_cast<std::size_t>(field.integerPositions), '9')
                         : "0";
  if (field.decimals > 0) text += "." + std::string(static_cast<std::size_t>(field.decimals), '9');
  return text;
}

std::string smallestInField(NumberField field) {
  if (field.integerPositions < 1) return "0";
  std::string text = "-" + std::string(static_cast<std::size_t>(field.integerPositions - 1), '9');
  if (field.decimals > 0) text += "." + std::string(static_cast<std::size_t>(field.decimals), '9');
  return text == "-" ? "0" : text;
}

}  // namespace kestrel
