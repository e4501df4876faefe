#include "catalogue/designation_forms.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/number_format.h"
#include "core/number_text.h"
#include "core/numbers.h"

namespace kestrel {
namespace {

/// Reads the text from left to right.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return at_ == text_.size(); }

  /// Takes `count` digits, or none when fewer stand here.
  std::optional<std::string_view> digits(std::size_t count) {
    if (text_.size() - at_ < count) return std::nullopt;
    for (std::size_t i = at_; i < at_ + count; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text_[i]))) return std::nullopt;
    }
    const std::string_view taken = text_.substr(at_, count);
    at_ += count;
    return taken;
  }

  /// Takes `word` when it stands here.
  bool take(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  /// Takes a low-drag range written as one digit in brackets, "(2)".
  std::optional<char> takeBracketedDigit() { return takeDigitBetween("(", ")"); }
  /// Takes a low-drag range written as "_" and one digit.
  std::optional<char> takeUnderscoredDigit() { return takeDigitBetween("_", ""); }

 private:
  std::optional<char> takeDigitBetween(std::string_view open, std::string_view close) {
    const std::size_t start = at_;
    std::optional<std::string_view> digit;
    if (take(open) && (digit = digits(1)) && take(close)) return (*digit)[0];
    at_ = start;
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

float digitValue(char c) { return static_cast<float>(c - '0'); }
float twoDigitValue(std::string_view d) { return digitValue(d[0]) * 10.0f + digitValue(d[1]); }

void readFourDigits(std::string_view number, DesignationDigits& d) {
  d.digitM = digitValue(number[0]);
  d.digitP = digitValue(number[1]);
  d.digitsTC = twoDigitValue(number.substr(2));
}

void readFiveDigits(std::string_view number, DesignationDigits& d) {
  d.digitL = digitValue(number[0]);
  d.digitP = digitValue(number[1]);
  d.digitQ = digitValue(number[2]);
  d.digitsTC = twoDigitValue(number.substr(3));
}

/// The appended number of a modified section, "-63", up to the end.
bool readAppendedNumber(Scanner& scan, DesignationDigits& d) {
  std::optional<std::string_view> appended;
  if (!scan.take("-") || !(appended = scan.digits(2)) || !scan.atEnd()) return false;
  d.digitIP = digitValue((*appended)[0]);
  d.digitT = digitValue((*appended)[1]);
  return true;
}

/// `count` digits read by `read`, then the appended number when `appended`, then the end.
template <typename Read>
std::optional<DesignationDigits> readDigitForm(std::string_view text, std::size_t count,
                                               bool appended, Read read) {
  Scanner scan(text);
  const std::optional<std::string_view> number = scan.digits(count);
  if (!number) return std::nullopt;
  DesignationDigits d;
  read(*number, d);
  if (appended ? !readAppendedNumber(scan, d) : !scan.atEnd()) return std::nullopt;
  return d;
}

/// The third digit and the thickness of a 6- or 6A-series designation, "212", up to the end.
std::optional<DesignationDigits> readSeries6Tail(Scanner& scan, std::string_view family) {
  const std::optional<std::string_view> rest = scan.digits(3);
  if (!rest || !scan.atEnd()) return std::nullopt;
  DesignationDigits d;
  d.digitL = 6.0f;
  d.digitP = digitValue(family[0]);
  d.digitM = digitValue((*rest)[0]);
  d.digitsTC = twoDigitValue(rest->substr(1));
  return d;
}

/// The continuous 4-digit form names its parameters as fractions of the chord, where the
/// digits hold percent (m, t) and tenths (p): "4-DIGIT:M=0.0237,P=0.4,T=0.12".
constexpr std::string_view kContinuousFourDigitPrefix = "4-DIGIT:";

/// One "NAME=VALUE" of the continuous form, up to the next comma or the end.
std::optional<float> namedFraction(std::string_view name, std::string_view text, std::size_t& at) {
  if (text.substr(at, name.size()) != name) return std::nullopt;
  at += name.size();
  const std::size_t comma = text.find(',', at);
  const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
  const std::optional<float> value = parseNumberText(text.substr(at, end - at));
  at = comma == std::string_view::npos ? end : end + 1;
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

/// m from 0 to 9.5 % of the chord at p from 5 % to 95 %, t above 0 and at most 50 %: the
/// law's own ranges, outside which the mean line or the thickness stops being a section.
std::optional<DesignationDigits> readContinuousFourDigitForm(std::string_view text) {
  if (text.ends_with(',')) return std::nullopt;
  std::size_t at = kContinuousFourDigitPrefix.size();
  const std::optional<float> m = namedFraction("M=", text, at);
  if (!m) return std::nullopt;
  const std::optional<float> p = namedFraction("P=", text, at);
  if (!p) return std::nullopt;
  const std::optional<float> t = namedFraction("T=", text, at);
  if (!t || at != text.size()) return std::nullopt;
  const bool cambered = *m > 0.0f;
  if (*m < 0.0f || *m > 0.095f || (cambered && (*p < 0.05f || *p > 0.95f)) ||
      (!cambered && *p != 0.0f && (*p < 0.05f || *p > 0.95f)) || !(*t > 0.0f) || *t > 0.5f) {
    return std::nullopt;
  }
  DesignationDigits d;
  d.digitM = toFloat(static_cast<double>(*m) * 100.0);
  d.digitP = toFloat(static_cast<double>(*p) * 10.0);
  d.digitsTC = toFloat(static_cast<double>(*t) * 100.0);
  return d;
}

bool isWhole(float value) { return value == std::nearbyint(value); }

bool hasWholeFourDigits(const DesignationDigits& d) {
  return isWhole(d.digitM) && isWhole(d.digitP) && isWhole(d.digitsTC) && d.digitM <= 9.0f &&
         d.digitP <= 9.0f && d.digitsTC <= 99.0f;
}

/// A digit given as a fraction of `scale`, as the shortest text that reads back as it.
std::string fraction(float digit, float scale) {
  return compactNumber(toFloat(static_cast<double>(digit) / static_cast<double>(scale)));
}

/// A digit's whole part. The dialogue takes any finite number for a digit, so a typed digit of
/// ten figures is shown in full rather than converted to an int it does not fit.
std::string digitText(float value) {
  if (std::fabs(value) < 2147483648.0f) return std::to_string(static_cast<int>(value));
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", std::trunc(static_cast<double>(value)));
  return text;
}
std::string twoDigitText(float value) {
  const std::string text = digitText(value);
  return text.size() < 2 ? "0" + text : text;
}
std::string fourDigitText(const DesignationDigits& d) {
  return digitText(d.digitM) + digitText(d.digitP) + twoDigitText(d.digitsTC);
}
std::string fiveDigitText(const DesignationDigits& d) {
  return digitText(d.digitL) + digitText(d.digitP) + digitText(d.digitQ) +
         twoDigitText(d.digitsTC);
}
std::string appendedText(const DesignationDigits& d) {
  return "-" + digitText(d.digitIP) + digitText(d.digitT);
}
std::string series6Tail(const DesignationDigits& d) {
  return digitText(d.digitM) + twoDigitText(d.digitsTC);
}

}  // namespace

std::optional<DesignationDigits> readFourDigitForm(std::string_view text) {
  if (text.starts_with(kContinuousFourDigitPrefix)) return readContinuousFourDigitForm(text);
  return readDigitForm(text, 4, false, readFourDigits);
}

std::optional<DesignationDigits> readFiveDigitForm(std::string_view text) {
  return readDigitForm(text, 5, false, readFiveDigits);
}

std::optional<DesignationDigits> readModifiedFourDigitForm(std::string_view text) {
  return readDigitForm(text, 4, true, readFourDigits);
}

std::optional<DesignationDigits> readModifiedFiveDigitForm(std::string_view text) {
  return readDigitForm(text, 5, true, readFiveDigits);
}

std::optional<DesignationDigits> readSeries16Form(std::string_view text) {
  Scanner scan(text);
  std::optional<std::string_view> rest;
  if (!scan.take("16-") || !(rest = scan.digits(3)) || !scan.atEnd()) return std::nullopt;
  DesignationDigits d;
  d.seriesDigits = 16.0f;
  d.digitM = digitValue((*rest)[0]);
  d.digitsTC = twoDigitValue(rest->substr(1));
  return d;
}

std::optional<DesignationDigits> readSeries6Form(std::string_view text) {
  Scanner scan(text);
  std::optional<std::string_view> family;
  if (!scan.take("6") || !(family = scan.digits(1))) return std::nullopt;
  // The low-drag range ("65(2)-415", "65_2-415", "65-(2)415") names the section but does not
  // enter its laws.
  std::optional<char> range = scan.takeBracketedDigit();
  if (!range) range = scan.takeUnderscoredDigit();
  if (!scan.take("-")) return std::nullopt;
  if (!range) range = scan.takeBracketedDigit();
  std::optional<DesignationDigits> d = readSeries6Tail(scan, *family);
  if (d && range) d->lowDragRange = digitValue(*range);
  return d;
}

std::optional<DesignationDigits> readSeries6AForm(std::string_view text) {
  Scanner scan(text);
  std::optional<std::string_view> family;
  if (!scan.take("6") || !(family = scan.digits(1)) || !scan.take("A")) return std::nullopt;
  return readSeries6Tail(scan, *family);
}

std::optional<DesignationDigits> readBiconvexForm(std::string_view text) {
  Scanner scan(text);
  if (!scan.take("BICONVEX:")) return std::nullopt;
  const std::optional<float> ratio = parseNumberText(text.substr(9));
  if (!ratio) return std::nullopt;
  DesignationDigits d;
  d.digitsTC = *ratio;
  return d;
}

std::string fourDigitName(const DesignationDigits& d) {
  if (!hasWholeFourDigits(d)) {
    return "NACA 4-digit m=" + fraction(d.digitM, 100.0f) + " p=" + fraction(d.digitP, 10.0f) +
           " t=" + fraction(d.digitsTC, 100.0f);
  }
  return "NACA " + fourDigitText(d);
}

std::string fiveDigitName(const DesignationDigits& d) { return "NACA " + fiveDigitText(d); }

std::string modifiedFourDigitName(const DesignationDigits& d) {
  return "NACA " + fourDigitText(d) + appendedText(d);
}

std::string modifiedFiveDigitName(const DesignationDigits& d) {
  return "NACA " + fiveDigitText(d) + appendedText(d);
}

std::string series16Name(const DesignationDigits& d) {
  return "NACA " + digitText(d.seriesDigits) + "-" + series6Tail(d);
}

std::string series6Name(const DesignationDigits& d) {
  const std::string range = d.lowDragRange != 0.0f ? "(" + digitText(d.lowDragRange) + ")" : "";
  // The mean line's a is part of the name whenever it is not the uniform-load line's 1.
  const std::string a = d.meanLineA != 1.0f ? " a=" + compactNumber(d.meanLineA) : "";
  return "NACA " + digitText(d.digitL) + digitText(d.digitP) + range + "-" + series6Tail(d) + a;
}

std::string series6AName(const DesignationDigits& d) {
  return "NACA " + digitText(d.digitL) + digitText(d.digitP) + "A" + series6Tail(d);
}

std::string biconvexName(const DesignationDigits& d) {
  return "BICONVEX " + plainNumber(d.digitsTC).substr(1);
}

}  // namespace kestrel
