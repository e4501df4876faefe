/*
 * Designation text is normalised once, its first characters choose one parser, and that parser
 * returns a family number with its digits or nothing. The digit parsers move a cursor along the
 * normalised text and accept it only when the cursor reaches the end. They hand back numbers and
 * no views, so the normalised string may go when parsing ends. The family number decides how the
 * digit fields are read: digitP is 4 for 2412 but the family digit 5 for 65-212. The functions
 * that write a name or a digit list therefore switch on the family first.
 */
#include "engine/designation.h"

#include <cctype>
#include <cmath>

#include "core/number_text.h"
#include "driver/family_table.h"
#include "writers/number_format.h"

namespace kestrel {

const char* const kDesignationForms =
    "accepted designations (any letter case, \"NACA\" before them optional):\n"
    "  2412          4-digit\n"
    "  23012, 23112  5-digit, standard (third digit 0) or reflexed (1) mean line\n"
    "  0012-63       modified 4-digit\n"
    "  23012-63      modified 5-digit\n"
    "  16-212        16-series\n"
    "  65-212        6-series, families 63 to 67; also 65(2)-415, 65_2-415, 65-(2)415\n"
    "  64A210        6A-series, families 63A to 65A\n"
    "  biconvex:0.06 symmetrical biconvex, thickness as a fraction of the chord\n";

namespace {

// Family digits with tabulated thickness forms.
constexpr int kFirst6Family = 3, kLast6Family = 7, kLast6AFamily = 5;

/// Reads the text from left to right.
class Scanner {
 public:
  // Keeps a view only, so the scanned text must outlive the scanner.
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return at_ == text_.size(); }

  /// Takes `count` digits, or none when fewer stand here.
  std::optional<std::string_view> digits(std::size_t count) {
    // The subtraction cannot wrap: the cursor moves only over characters already matched, so it
    // never passes the end of the text.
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
    // substr shortens itself to what is left, so a word longer than the rest simply fails to
    // match. An empty word matches anywhere, which takeUnderscoredDigit relies on for its missing
    // closing mark.
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  /// Takes a low-drag range written as one digit in brackets, "(2)".
  bool takeBracketedDigit() { return takeDigitBetween("(", ")"); }
  /// Takes a low-drag range written as "_" and one digit.
  bool takeUnderscoredDigit() { return takeDigitBetween("_", ""); }

 private:
  // All or nothing: a partial match puts the cursor back, so the caller can try another form from
  // the same place. In "65_2-415" the bracket attempt fails and the underscore attempt starts
  // again at "_".
  bool takeDigitBetween(std::string_view open, std::string_view close) {
    const std::size_t start = at_;
    if (take(open) && digits(1) && take(close)) return true;
    at_ = start;
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Expects a decimal digit, which Scanner::digits has checked before any parser calls this.
float digitValue(char c) {
  return static_cast<float>(c - '0');
}
float twoDigitValue(std::string_view d) {
  return digitValue(d[0]) * 10.0f + digitValue(d[1]);
}

/// The upper-case text without the blanks around it and without a leading "NACA".
std::string normalised(std::string_view text) {
  std::string upper;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto trim = [](std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    s = first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
  };
  trim(upper);
  // The second trim removes the blank in "NACA 2412"; "NACA2412" gives the same result without it.
  if (upper.starts_with("NACA")) {
    upper.erase(0, 4);
    trim(upper);
  }
  return upper;
}

std::optional<ParsedDesignation> parseBiconvex(std::string_view ratioText) {
  const std::optional<float> value = parseNumberText(ratioText);
  if (!value) return std::nullopt;
  const float ratio = *value;
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
  // ratio is stored as a fraction, 0.06, where the other families store whole percents such as 12.
  if (!(ratio > 0.0f && ratio <= 1.0f)) return std::nullopt;
  ParsedDesignation parsed;
  parsed.family = 8.0f;
  parsed.digits.digitsTC = ratio;
  return parsed;
}

/// 4- and 5-digit sections, each with or without the appended number of the modified ones.
std::optional<ParsedDesignation> parseDigitFamilies(std::string_view text) {
  // The hyphen's place tells the lengths apart: "23012-63" has it at index 5, while "0012-63" has
  // a 6 there and is read as four digits. The size test comes first so that index 5 exists.
  const bool fiveDigit = text.size() == 5 || (text.size() > 5 && text[5] == '-');
  Scanner scan(text);
  const std::optional<std::string_view> number = scan.digits(fiveDigit ? 5 : 4);
  if (!number) return std::nullopt;
  ParsedDesignation parsed;
  DesignationDigits& d = parsed.digits;
  if (fiveDigit) {
    d.digitL = digitValue((*number)[0]);
    d.digitP = digitValue((*number)[1]);
    d.digitQ = digitValue((*number)[2]);
    d.digitsTC = twoDigitValue(number->substr(3));
    // Only 0 (standard) and 1 (reflexed) name a mean line. A cambered line needs its maximum
    // camber at 0 < P / 20 < 0.4226 for the break point to exist: P from 1 to 8.
    if (d.digitQ > 1.0f) return std::nullopt;
    if (d.digitL != 0.0f && (d.digitP < 1.0f || d.digitP > 8.0f)) return std::nullopt;
  } else {
    d.digitM = digitValue((*number)[0]);
    d.digitP = digitValue((*number)[1]);
    d.digitsTC = twoDigitValue(number->substr(2));
  }
  parsed.family = fiveDigit ? 2.0f : 1.0f;
  // Nothing after the number means an unmodified section, family 1 or 2; anything left must be a
  // hyphen and exactly two digits.
  if (scan.atEnd()) return parsed;

  std::optional<std::string_view> appended;
  // The order of the tests matters, since each take moves the cursor for the next one; "-63" gives
  // digitIP 6 and digitT 3.
  if (!scan.take("-") || !(appended = scan.digits(2)) || !scan.atEnd()) return std::nullopt;
  d.digitIP = digitValue((*appended)[0]);
  d.digitT = digitValue((*appended)[1]);
  // The position of the maximum thickness, T / 10, must lie inside the chord.
  if (d.digitT == 0.0f) return std::nullopt;
  parsed.family = fiveDigit ? 4.0f : 3.0f;
  return parsed;
}

std::optional<ParsedDesignation> parseSeries16(std::string_view text) {
  Scanner scan(text);
  std::optional<std::string_view> rest;
  if (!scan.take("16-") || !(rest = scan.digits(3)) || !scan.atEnd()) return std::nullopt;
  ParsedDesignation parsed;
  parsed.family = 5.0f;
  parsed.digits.seriesDigits = 16.0f;
  // "16-212" gives digitM 2 and digitsTC 12; the 16 is kept in seriesDigits for the name and the
  // digit list.
  parsed.digits.digitM = digitValue((*rest)[0]);
  parsed.digits.digitsTC = twoDigitValue(rest->substr(1));
  return parsed;
}

/// 6-series ("65-212" and its forms with a low-drag range) and 6A-series ("64A210").
std::optional<ParsedDesignation> parseSeries6(std::string_view text) {
  Scanner scan(text);
  std::optional<std::string_view> family, rest;
  if (!scan.take("6") || !(family = scan.digits(1))) return std::nullopt;
  ParsedDesignation parsed;
  // The 6A form has neither hyphen nor range: after the A, the three digits must follow at once.
  if (scan.take("A")) {
    parsed.family = 7.0f;
  } else {
    // The low-drag range ("65(2)-415", "65_2-415", "65-(2)415") does not enter the section.
    const bool rangeBefore = scan.takeBracketedDigit() || scan.takeUnderscoredDigit();
    if (!scan.take("-")) return std::nullopt;
    // The range is accepted on one side of the hyphen only, so "65(2)-(2)415" fails at the digits
    // below.
    if (!rangeBefore) scan.takeBracketedDigit();
    parsed.family = 6.0f;
  }
  if (!(rest = scan.digits(3)) || !scan.atEnd()) return std::nullopt;
  DesignationDigits& d = parsed.digits;
  d.digitL = 6.0f;
  d.digitP = digitValue((*family)[0]);
  d.digitM = digitValue((*rest)[0]);
  d.digitsTC = twoDigitValue(rest->substr(1));
  // The last tabulated family depends on the series: "66-212" is accepted, but "66A210" is refused
  // because 6A ends at 5.
  const int last = parsed.family == 7.0f ? kLast6AFamily : kLast6Family;
  if (d.digitP < static_cast<float>(kFirst6Family) || d.digitP > static_cast<float>(last)) {
    return std::nullopt;
  }
  return parsed;
}

std::string digitText(float value) {
  return std::to_string(static_cast<int>(value));
}
// Restores the leading zero lost when the two digits became a number: 6 gives "06", so 0006 is not
// written as 006.
std::string twoDigitText(float value) {
  const std::string text = digitText(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::optional<ParsedDesignation> parseDesignation(std::string_view text) {
  const std::string upper = normalised(text);
  // The rest is a view into the local string upper, which lives until the parser has returned its
  // numbers.
  if (upper.starts_with("BICONVEX:")) return parseBiconvex(std::string_view(upper).substr(9));
  if (upper.starts_with("16-")) return parseSeries16(upper);
  // The third character separates the low-drag series from plain digits: "65-212" and "64A210" go
  // to parseSeries6, "6412" to the 4-digit reading. The size test guards the access to index 2.
  if (upper.starts_with("6") && upper.size() > 2 &&
      !std::isdigit(static_cast<unsigned char>(upper[2]))) {
    return parseSeries6(upper);
  }
  return parseDigitFamilies(upper);
}

std::string designationName(const ParsedDesignation& p) {
  const DesignationDigits& d = p.digits;
  // The pieces are built for every family before the switch picks those that apply. For 65-212 the
  // tail is "212", digitM 2 followed by digitsTC 12, and it is joined to "65-".
  const std::string appended = "-" + digitText(d.digitIP) + digitText(d.digitT);
  const std::string fourDigit =
      digitText(d.digitM) + digitText(d.digitP) + twoDigitText(d.digitsTC);
  const std::string fiveDigit =
      digitText(d.digitL) + digitText(d.digitP) + digitText(d.digitQ) + twoDigitText(d.digitsTC);
  const std::string series6Tail = digitText(d.digitM) + twoDigitText(d.digitsTC);
  switch (static_cast<int>(p.family)) {
    case 1:
      return "NACA " + fourDigit;
    case 2:
      return "NACA " + fiveDigit;
    case 3:
      return "NACA " + fourDigit + appended;
    case 4:
      return "NACA " + fiveDigit + appended;
    case 5:
      return "NACA " + digitText(d.seriesDigits) + "-" + series6Tail;
    case 6:
      return "NACA " + digitText(d.digitL) + digitText(d.digitP) + "-" + series6Tail;
    case 7:
      return "NACA " + digitText(d.digitL) + digitText(d.digitP) + "A" + series6Tail;
    default:
      return "BICONVEX " + plainNumber(d.digitsTC).substr(1);
  }
}

// The modified families repeat the list of their plain family and add digitIP and digitT at the
// end. A family number outside 1 to 8 gives an empty list.
std::vector<float> designationDigitList(const ParsedDesignation& designation) {
  const DesignationDigits& d = designation.digits;
  switch (static_cast<int>(std::nearbyint(designation.family))) {
    case 1: return {d.digitM, d.digitP, d.digitsTC};
    case 2: return {d.digitL, d.digitP, d.digitQ, d.digitsTC};
    case 3: return {d.digitM, d.digitP, d.digitsTC, d.digitIP, d.digitT};
    case 4: return {d.digitL, d.digitP, d.digitQ, d.digitsTC, d.digitIP, d.digitT};
    case 5: return {d.seriesDigits, d.digitM, d.digitsTC};
    case 6:
    case 7: return {d.digitL, d.digitP, d.digitM, d.digitsTC};
    case 8: return {d.digitsTC};
    default: return {};
  }
}

std::string familyName(const ParsedDesignation& designation) {
  const FamilyRow* row = familyForNumber(designation.family);
  if (row == nullptr) return "";
  // "     1 - NACA 4 Digit Airfoil": the words between the number and "Airfoil".
  std::string_view line = row->menuLine;
  // In the line quoted above " - " stands at index 6, so 9 characters go from the front and the 8
  // of " Airfoil" from the end, leaving "NACA 4 Digit". A line without one of these parts keeps
  // that end unchanged.
  const std::size_t dash = line.find(" - ");
  if (dash != std::string_view::npos) line.remove_prefix(dash + 3);
  if (line.ends_with(" Airfoil")) line.remove_suffix(8);
  return std::string(line);
}

}  // namespace kestrel
