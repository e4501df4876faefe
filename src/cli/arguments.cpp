/*
 * Turns the words typed after the program's name into a filled CommandLine, or into one message
 * saying why they cannot be used. A table of options pairs each name with a small setter that
 * checks one value, stores it and answers "" or a refusal. parseArguments walks the words, runs
 * the setters and remembers which ones ran. Rules that depend on several options wait until the
 * walk is over, so options may come in any order: takeSweep comes first, since it may add
 * designations, then checkTogether, then checkApplicability. The first refusal ends the work.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "core/number_text.h"
#include "catalogue/families.h"
#include "core/visible_text.h"
#include "catalogue/spacings.h"
#include "operations/section_fits.h"

namespace kestrel {
namespace {

/// The most sections a sweep may list for a format of one file a section.
constexpr std::size_t kLargestListedSweep = 1'000'000;

using Setter = std::string (*)(CommandLine& line, std::string_view value);

// One row of the option table. The setter's address also serves as the option's identity: the list
// of given options holds setters, and wasGiven compares them, so two rows sharing a setter could
// not be told apart.
struct Option {
  const char* longName;
  char shortName;  ///< '\0' for none
  // When false, a value attached to the option is refused and the setter is called with empty
  // text.
  bool takesValue;
  Setter set;
};

// Reads digits and nothing else: from_chars skips no blanks and takes no sign for an unsigned
// type, so " 5", "+5" and "-5" all give nothing.
std::optional<std::size_t> wholeNumber(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Both tests are needed. The error code catches empty text and a number too large for size_t;
  // the end test catches leftovers, as in "12a", where reading stops without an error after 12.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<float> realNumber(std::string_view text) { return parseNumberText(text); }

std::string quoted(std::string_view text) { return "'" + visibleName(text) + "'"; }

/// Names of formats, spacings and frames are taken in any letter case, as designations are.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char comes first because tolower is undefined for a negative char, which
  // a byte above 127 can be where char is signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Stores the count only when it is usable and leaves it alone otherwise. The accepted range is
// decided by isUsablePointCount, while the message spells out its own bounds, so a change to one
// needs the same change in the other.
std::string pointCount(std::string_view name, std::string_view text, std::size_t& count) {
  const std::optional<std::size_t> value = wholeNumber(text);
  if (!value || !isUsablePointCount(static_cast<double>(*value))) {
    return std::string(name) + ": " + quoted(text) + " is not a whole number from 2 to " +
           std::to_string(kLargestPointCount);
  }
  count = *value;
  return "";
}

/// Whether the text is a number above every float (1e308, which no length can be).
bool isBeyondTheFloats(std::string_view text) {
  // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
  const std::string number(text);
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // The number must fill the whole text, so "1e308x" does not count. A value too large even for a
  // double comes back from strtod as infinity and does count; a large negative one such as -1e308
  // does not.
  return !number.empty() && end == number.c_str() + number.size() &&
         value > std::numeric_limits<float>::max();
}

// Sorts a refused length into two messages: text that is a number but too large for a float gets
// the one naming the limit, and the rest, such as "abc", 0 or -1, gets the plain one. `length`
// changes only on success.
std::string positiveLength(std::string_view name, std::string_view text, float& length) {
  const std::optional<float> value = realNumber(text);
  if (!value && isBeyondTheFloats(text)) {
    return std::string(name) + ": " + quoted(text) + " is longer than the longest length, " +
           compactNumber(std::numeric_limits<float>::max());
  }
  // Written as "not above 0" rather than "at most 0" so that a NaN, which fails every ordered
  // comparison, is refused as well.
  if (!value || !(*value > 0.0f))
    return std::string(name) + ": " + quoted(text) + " is not a length above 0";
  length = *value;
  return "";
}

// Checks only the general range. How many points the chosen format can write is checked in
// checkTogether, because -f may come later on the line.
std::string setPoints(CommandLine& line, std::string_view value) {
  return pointCount("--points", value, line.stations.count);
}

std::string setComputationalPoints(CommandLine& line, std::string_view value) {
  return pointCount("--computational-points", value, line.computationalPoints);
}

std::string setSpacing(CommandLine& line, std::string_view value) {
  if (const SpacingRow* row = distributionByName(lowerCase(value))) {
    line.stations.spacing = row->value;
    return "";
  }
  return "--spacing: " + quoted(value) + " is none of " + distributionNames(", ") +
         " (or 1 to " + std::to_string(lastDistributionNumber()) + ")";
}

// Keeps the name only; the file is not opened here. A non-empty name is what the later checks take
// as the sign that --stations was given.
std::string setStations(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--stations: no file name was given";
  line.stationsFile = value;
  return "";
}

std::string setNoRedistribution(CommandLine& line, std::string_view) {
  line.redistribute = false;
  return "";
}

// Held on the line for now. parseArguments copies it into the digits of the listed designations at
// the end, so the option works before or after the section it is meant for.
std::string setMeanLineA(CommandLine& line, std::string_view value) {
  const std::optional<float> a = realNumber(value);
  if (!a || *a < 0.0f || *a > 1.0f)
    return "--mean-line-a: " + quoted(value) + " is not from 0 to 1";
  line.meanLineA = *a;
  return "";
}

// The CAD names are tried first. A match sets cadFormat and leaves line.format as it was, and the
// later checks rely on that because they dereference line.format even when a CAD format is chosen.
std::string setFormat(CommandLine& line, std::string_view value) {
  if (const CadFormatRow* cad = cadFormatByName(lowerCase(value))) {
    if (!cadAvailable()) return "-f " + std::string(cad->name) + ": " + cadUnavailableMessage();
    line.cadFormat = cad;
    return "";
  }
  // An unknown name leaves a null pointer here, but the refusal below ends the parse before a
  // check can dereference it.
  line.format = formatByName(lowerCase(value));
  if (line.format != nullptr) return "";
  std::string names;
  for (const FormatRow& row : formatRows())
    names += std::string(names.empty() ? "" : ", ") + row.name;
  for (const CadFormatRow& row : cadFormatRows()) names += std::string(", ") + row.name;
  return "--format: " + quoted(value) + " is none of " + names + " (or 1 to " +
         std::to_string(lastFormatNumber()) + ")";
}

// The name "-" means standard output. It is accepted here, and checkTogether refuses it where
// several files or an HDF5 file would have to go there.
std::string setOutput(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--output: no file name was given";
  line.output = value;
  return "";
}

std::string setUpstream(CommandLine& line, std::string_view value) {
  return positiveLength("--upstream", value, line.ises.upstream);
}

std::string setDownstream(CommandLine& line, std::string_view value) {
  return positiveLength("--downstream", value, line.ises.downstream);
}

// The bound is strict on both sides: at M = 0.6 the width is 6 / 0.8 = 7.5, while at 1 or -1 the
// division would be by zero. The negated comparison also turns away a NaN.
std::string setMach(CommandLine& line, std::string_view value) {
  const std::optional<float> mach = realNumber(value);
  // The domain width 6 / sqrt(1 - M^2) needs |M| < 1.
  if (!mach || !(std::fabs(*mach) < 1.0f))
    return "--mach: " + quoted(value) + " is not between -1 and 1";
  line.ises.mach = *mach;
  return "";
}

std::string setEpplerCases(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--eppler-cases: no file name was given";
  line.epplerCasesFile = value;
  return "";
}

std::string setPlot(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--plot: no file name was given";
  line.plot = value;
  return "";
}

std::string setFrame(CommandLine& line, std::string_view value) {
  if (const std::optional<Frame> frame = frameByName(lowerCase(value))) {
    line.frame = *frame;
    return "";
  }
  return "--frame: " + quoted(value) + " is neither " + frameName(Frame::Chord) + " nor " +
         frameName(Frame::Naca);
}

// Takes either word in any letter case. Whether the choice has an effect depends on the frame and
// the sections, which checkApplicability judges once the line is complete.
std::string setMeanLineConstants(CommandLine& line, std::string_view value) {
  const std::string name = lowerCase(value);
  if (name == "published" || name == "computed") {
    line.meanLineConstants =
        name == "published" ? MeanLineConstants::Published : MeanLineConstants::Computed;
    return "";
  }
  return "--mean-line-constants: " + quoted(value) + " is neither published nor computed";
}

// Allowed for sections only: with --wing, checkCad refuses it, since each station brings its own
// chord.
std::string setChord(CommandLine& line, std::string_view value) {
  return positiveLength("--chord", value, line.placement.chord);
}

// Closed can be asked for in two ways, the word (in lower case only) or a thickness of zero, and
// both store the same setting. So "0" and "0.0" give Closed, "0.0025" gives Thickness with 0.0025,
// and "1" is refused.
std::string setTrailingEdge(CommandLine& line, std::string_view value) {
  const std::optional<float> thickness = realNumber(value);
  if (value == "closed" || (thickness && *thickness == 0.0f)) {
    line.trailingEdge = {TrailingEdge::Kind::Closed, 0.0f};
    return "";
  }
  // A trailing edge as thick as the chord is long leaves no section to speak of.
  if (!thickness || !(*thickness > 0.0f && *thickness < 1.0f)) {
    return "--te: " + quoted(value) + " is neither closed nor a thickness from 0 to 1 (x/c)";
  }
  line.trailingEdge = {TrailingEdge::Kind::Thickness, *thickness};
  return "";
}

/// A finite number into `number`; "" or the message.
std::string finiteNumber(std::string_view name, std::string_view text, const char* what,
                         float& number) {
  // A refusal leaves `number` as it was, so a caller may pass a field of the line directly.
  const std::optional<float> value = realNumber(text);
  if (!value || !std::isfinite(*value)) {
    return std::string(name) + ": " + quoted(text) + " is not " + what;
  }
  number = *value;
  return "";
}

std::string setRotate(CommandLine& line, std::string_view value) {
  return finiteNumber("--rotate", value, "an angle in degrees", line.placement.rotateDegrees);
}

std::string setPivot(CommandLine& line, std::string_view value) {
  return finiteNumber("--pivot", value, "an x/c on the chord", line.placement.pivot);
}

// The text is split at the first comma, so "0.25,-0.1" gives DX 0.25 and DY -0.1.
std::string setOffset(CommandLine& line, std::string_view value) {
  const std::size_t comma = value.find(',');
  const std::string message = "--offset: " + quoted(value) + " is not DX,DY";
  if (comma == std::string_view::npos) return message;
  Placement& p = line.placement;
  // The name and wording passed are empty because only whether a message came back matters here;
  // the user sees the message built above. DX is stored before DY is read, so a bad DY leaves a
  // new DX behind, but the refusal ends the parse and that line is not returned.
  if (!finiteNumber("", value.substr(0, comma), "", p.offsetX).empty() ||
      !finiteNumber("", value.substr(comma + 1), "", p.offsetY).empty()) {
    return message;
  }
  return "";
}

std::string setWing(CommandLine& line, std::string_view value) {
  // Availability is tested before the name, so a build without CAD gives that reason whatever
  // value was typed.
  if (!cadAvailable()) return "--wing: " + cadUnavailableMessage();
  if (value.empty()) return "--wing: no file name was given";
  // A non-empty wingFile is how the later checks know that a wing is being made.
  line.wingFile = value;
  return "";
}

std::string setLoft(CommandLine& line, std::string_view value) {
  if (value == "ruled" || value == "smooth") {
    line.cad.loft = value == "ruled" ? LoftKind::Ruled : LoftKind::Smooth;
    return "";
  }
  return "--loft: " + quoted(value) + " is neither ruled nor smooth";
}

// Zero is refused and 0.1 itself is accepted. The option also needs -f stl, which checkCad sees
// to.
std::string setStlTolerance(CommandLine& line, std::string_view value) {
  const std::optional<float> tolerance = realNumber(value);
  // Beyond a tenth of the chord the triangles no longer follow the section.
  if (!tolerance || !(*tolerance > 0.0f && *tolerance <= 0.1f)) {
    return "--stl-tolerance: " + quoted(value) + " is not a fraction of the chord above 0 "
           "and at most 0.1";
  }
  line.cad.stlTolerance = *tolerance;
  return "";
}

/// The numbers of a comma-separated list, exactly `count` of them and each finite.
std::optional<std::vector<double>> numberList(std::string_view text, std::size_t count) {
  std::vector<double> numbers;
  // Each turn takes the text up to the next comma. On the last piece find gives npos, and
  // substr(0, npos) is the whole remainder. A comma at the very end leaves one more, empty, piece,
  // which goes through the same number rule as the others.
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    // The program's number rule decides what is a number; the value is read in double, since
    // the operations work in double and 0.1 is meant as 0.1.
    if (!parseNumberText(piece)) return std::nullopt;
    numbers.push_back(std::strtod(std::string(piece).c_str(), nullptr));
    if (!std::isfinite(numbers.back())) return std::nullopt;
    // This must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and
    // the last piece would be read again without end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Too many pieces are refused as well as too few, so callers can index up to count - 1 without a
  // further test.
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// Takes the hinge height apart from the other two numbers because it alone may end in "t". For
// "0.7,0.5t,10" the commas are at 3 and 8, y is "0.5t", the mark is noted and removed, and
// numberList then reads "0.7,0.5,10".
std::string setFlap(CommandLine& line, std::string_view value) {
  const std::string rule = "--flap: " + quoted(value) +
                           " is not X,Y,DEG (hinge x/c, hinge y/c or a fraction of the local "
                           "thickness such as 0.5t, deflection in degrees, trailing edge down)";
  std::string text(value);
  // If there is no first comma, first + 1 wraps to 0 and the second search finds none either, so
  // the test below covers both cases.
  const std::size_t first = text.find(','), second = text.find(',', first + 1);
  if (first == std::string::npos || second == std::string::npos) return rule;
  FlapSetting flap;
  std::string y = text.substr(first + 1, second - first - 1);
  if (!y.empty() && (y.back() == 't' || y.back() == 'T')) {
    flap.yOfThickness = true;
    y.pop_back();
  }
  // The list is put together again so that one call checks all three numbers. A fourth value stays
  // in the part after the second comma, as "10,5" in "0.7,0,10,5", and the count of 3 refuses it.
  const std::optional<std::vector<double>> numbers =
      numberList(text.substr(0, first) + "," + y + "," + text.substr(second + 1), 3);
  if (!numbers) return rule;
  flap.hingeX = (*numbers)[0];
  flap.hingeY = (*numbers)[1];
  flap.degrees = (*numbers)[2];
  // The bounds apply only to the "t" form, and both ends are excluded: "0t" and "1t" are refused.
  // A hinge height given in y/c may be any finite number, negative ones included.
  if (flap.yOfThickness && !(flap.hingeY > 0.0 && flap.hingeY < 1.0)) {
    return "--flap: a hinge given as a fraction of the thickness lies above 0 (the lower "
           "surface) and below 1 (the upper)";
  }
  // Stored in one step after every test has passed, so the line never holds half a flap.
  line.operations.operations.flap = flap;
  return "";
}

// The shared check for the shape options. The upper bound is always allowed and the lower one only
// with lowIncluded: for --thickness, 0 is refused and 0.5 accepted. `into` stays empty unless the
// option succeeds, and checkApplicability uses that to notice two options that set the same
// quantity.
std::string shapeValue(std::string_view name, std::string_view value, double low, double high,
                       bool lowIncluded, std::optional<double>& into) {
  const std::optional<std::vector<double>> number = numberList(value, 1);
  const bool fits = number && ((*number)[0] > low || (lowIncluded && (*number)[0] == low)) &&
                    (*number)[0] <= high;
  if (!fits) {
    char range[96];
    // For --thickness this gives " is not a number from 0 (not included) to 0.5". The fixed words
    // take about 40 characters and %g at most 13 for each bound, so 96 leaves room.
    std::snprintf(range, sizeof range, " is not a number from %g%s to %g", low,
                  lowIncluded ? "" : " (not included)", high);
    return std::string(name) + ": " + quoted(value) + range;
  }
  into = (*number)[0];
  return "";
}

std::string setThickness(CommandLine& line, std::string_view value) {
  return shapeValue("--thickness", value, 0.0, 0.5, false, line.operations.operations.scaling.thickness);
}

// Negative values are allowed and both ends are included, so zero camber can be asked for, unlike
// zero thickness.
std::string setCamber(CommandLine& line, std::string_view value) {
  return shapeValue("--camber", value, -0.2, 0.2, true, line.operations.operations.scaling.camber);
}

std::string setThicknessScale(CommandLine& line, std::string_view value) {
  return shapeValue("--thickness-scale", value, 0.0, 10.0, false,
                    line.operations.operations.scaling.thicknessFactor);
}

// Zero and negative factors are accepted, while --thickness-scale insists on a factor above 0.
std::string setCamberScale(CommandLine& line, std::string_view value) {
  return shapeValue("--camber-scale", value, -10.0, 10.0, true,
                    line.operations.operations.scaling.camberFactor);
}

// The two numbers have different upper ends: a gap H of 0.5 is refused, while a blend length D of
// 1 is accepted. Zero is allowed for both, so "0,0" passes.
std::string setTeGap(CommandLine& line, std::string_view value) {
  const std::optional<std::vector<double>> numbers = numberList(value, 2);
  if (!numbers || !((*numbers)[0] >= 0.0 && (*numbers)[0] < 0.5) ||
      !((*numbers)[1] >= 0.0 && (*numbers)[1] <= 1.0)) {
    return "--te-gap: " + quoted(value) +
           " is not H,D (the gap from 0 to below 0.5 of the chord, blended over the last "
           "fraction D from 0 to 1)";
  }
  line.operations.operations.gap = GapSetting{(*numbers)[0], (*numbers)[1]};
  return "";
}

// Both numbers must be above 0, unlike those of --te-gap, and both upper ends are included: "10,1"
// is accepted and "1.5,0" refused.
std::string setLeRadius(CommandLine& line, std::string_view value) {
  const std::optional<std::vector<double>> numbers = numberList(value, 2);
  if (!numbers || !((*numbers)[0] > 0.0 && (*numbers)[0] <= 10.0) ||
      !((*numbers)[1] > 0.0 && (*numbers)[1] <= 1.0)) {
    return "--le-radius: " + quoted(value) +
           " is not F,D (the radius scale above 0 up to 10, blended over the first fraction D "
           "above 0 up to 1)";
  }
  line.operations.operations.radius = RadiusSetting{(*numbers)[0], (*numbers)[1]};
  return "";
}

std::string setBlend(CommandLine& line, std::string_view value) {
  // The split is at the last comma, so a designation with a comma of its own stays whole:
  // "65,3-218,0.5" divides into "65,3-218" and "0.5".
  const std::size_t comma = value.rfind(',');
  const std::string rule = "--blend: " + quoted(value) +
                           " is not B,F (a designation and a fraction from 0, this section, "
                           "to 1, section B)";
  if (comma == std::string_view::npos) return rule;
  const std::optional<ParsedDesignation> other = parseDesignation(std::string(value.substr(0, comma)));
  const std::optional<std::vector<double>> fraction = numberList(value.substr(comma + 1), 1);
  // One message covers a designation that does not parse and a fraction outside 0 to 1. Both ends
  // are allowed, so 0 and 1 are valid requests.
  if (!other || !fraction || !((*fraction)[0] >= 0.0 && (*fraction)[0] <= 1.0)) return rule;
  line.operations.blendWith = OperationsRequest::BlendWith{
      other->family, other->digits, (*fraction)[0], std::string(value.substr(0, comma))};
  return "";
}

std::string setUnitChord(CommandLine& line, std::string_view) {
  line.operations.operations.toUnitChord = true;
  return "";
}

// The two fits are stored in separate fields, so giving the option twice, once with naca and once
// with cst:N, asks for both.
std::string setFit(CommandLine& line, std::string_view value) {
  if (lowerCase(value) == "naca") {
    line.operations.fitNaca = true;
    return "";
  }
  const std::string lower = lowerCase(value);
  if (lower.starts_with("cst:")) {
    // Skips the four characters of "cst:" and needs a whole number in all that follows: "CST:6" is
    // lowered to "cst:6" and gives "6", while "cst:6.0" falls through to the refusal.
    const std::optional<std::size_t> order = wholeNumber(std::string_view(lower).substr(4));
    if (order && *order >= static_cast<std::size_t>(kSmallestCstOrder) &&
        *order <= static_cast<std::size_t>(kLargestCstOrder)) {
      line.operations.cstOrder = static_cast<int>(*order);
      return "";
    }
  }
  return "--fit: " + quoted(value) + " is neither naca nor cst:N with N a whole number from " +
         std::to_string(kSmallestCstOrder) + " to " + std::to_string(kLargestCstOrder);
}

// Depends on a CST order that may be given later on the line, so the pairing is tested in
// checkApplicability.
std::string setUseFit(CommandLine& line, std::string_view) {
  line.operations.useFit = true;
  return "";
}

std::string setPlotMeanLine(CommandLine& line, std::string_view) {
  line.plotMeanLine = true;
  return "";
}

std::string setMeshSize(CommandLine& line, std::string_view value) {
  return positiveLength("--mesh-size", value, line.mesh.size);
}

std::string setFarfield(CommandLine& line, std::string_view value) {
  // The outline alone, for a mesher that adds its own domain.
  if (lowerCase(value) == "none") {
    // Zero is the mark for "no far field". It cannot be typed as a number, because positiveLength
    // refuses 0, so --farfield 0 is an error and not another way to say none.
    line.mesh.farfield = 0.0f;
    return "";
  }
  return positiveLength("--farfield", value, line.mesh.farfield);
}

// Conflicts with --farfield none, but either may come first, so the clash is found in
// checkApplicability.
std::string setFarfieldBox(CommandLine& line, std::string_view) {
  line.mesh.box = true;
  return "";
}

std::string setDxfSpline(CommandLine& line, std::string_view) {
  line.dxfSpline = true;
  return "";
}

std::string setScriptSpline(CommandLine& line, std::string_view) {
  line.scriptSpline = true;
  return "";
}

// Compared exactly, with no change of letter case: "mm" is accepted and "MM" refused.
std::string setUnits(CommandLine& line, std::string_view value) {
  for (const char* unit : {"mm", "cm", "m", "in"}) {
    if (value == unit) {
      line.units = value;
      return "";
    }
  }
  return "--units: " + quoted(value) + " is none of mm, cm, m, in";
}

std::string setWithPoints(CommandLine& line, std::string_view) {
  line.withPoints = true;
  return "";
}

std::string setSummary(CommandLine& line, std::string_view) {
  line.summary = true;
  return "";
}

// Both ends are allowed: 0 seconds is a valid wait, and 86400 is one day.
std::string setLockWait(CommandLine& line, std::string_view value) {
  const std::optional<float> seconds = realNumber(value);
  if (!seconds || !(*seconds >= 0.0f && *seconds <= 86400.0f))
    return "--lock-wait: " + quoted(value) + " is not a number of seconds from 0 to 86400";
  line.lockWaitSeconds = *seconds;
  return "";
}

// Only the text is kept. takeSweep reads the grid when the whole line is known, because what it
// does depends on the format and on the other sweep options. Empty text has to be refused here,
// since takeSweep takes an empty field to mean that no grid was asked for.
std::string setSweep(CommandLine& line, std::string_view value) {
  line.sweepGrid = value;
  return value.empty() ? "--sweep: no grid was given; " + sweepForms() : "";
}

std::string setSample(CommandLine& line, std::string_view value) {
  line.sweepSample = value;
  return value.empty() ? "--sample: no sample was given; " + sweepForms() : "";
}

// Zero is refused for a second reason besides being useless: takeSweep reads a sampleCount of 0 as
// "no --count was given".
std::string setCount(CommandLine& line, std::string_view value) {
  const std::optional<std::size_t> count = wholeNumber(value);
  if (!count || *count == 0 || *count > kLargestSweep) {
    return "--count: " + quoted(value) + " is not a whole number from 1 to " +
           std::to_string(kLargestSweep);
  }
  line.sampleCount = *count;
  return "";
}

// Covers the full range of 64 bits without a sign. The seed is kept as an optional, so --seed 0
// can still be told from no seed at all, which matters when it is given without --sample.
std::string setSeed(CommandLine& line, std::string_view value) {
  std::uint64_t seed = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, seed);
  if (value.empty() || error != std::errc{} || stop != end) {
    return "--seed: " + quoted(value) + " is not a whole number from 0 to 18446744073709551615";
  }
  line.sampleSeed = seed;
  return "";
}

std::string setCompress(CommandLine& line, std::string_view) {
  line.compress = true;
  return "";
}

/// The grid or sample the options ask for, if any; "" or why they cannot be one. For a format
/// of one file a section, its designations are listed; a dataset makes each when it is due.
std::string takeSweep(CommandLine& line) {
  // Whether either option was typed: a count of 0 can only mean it was not, and the seed has its
  // own has_value.
  const bool countOrSeed = line.sampleCount != 0 || line.sampleSeed.has_value();
  if (line.sweepGrid.empty() && line.sweepSample.empty()) {
    return countOrSeed ? "--count and --seed are for --sample" : "";
  }
  if (!line.sweepGrid.empty() && !line.sweepSample.empty()) {
    return "--sweep and --sample: give one of them";
  }
  // Coordinate files are in the same list as typed designations, so they cannot be mixed with a
  // sweep either. The checks further on rely on this: a sweep that is kept whole always comes with
  // an empty list.
  if (!line.designations.empty()) {
    return "designations and a --sweep or --sample: give the one or the other";
  }
  SweepReading reading;
  if (!line.sweepGrid.empty()) {
    if (countOrSeed) return "--count and --seed are for --sample, not --sweep";
    reading = readGrid(line.sweepGrid);
    if (!reading.sweep) return "--sweep: " + reading.refusal;
  } else {
    if (line.sampleCount == 0) return "--sample draws --count N sections: give --count too";
    // Without --seed the sample is drawn with seed 0, not with one that changes from run to run.
    reading = readSample(line.sweepSample, line.sampleCount, line.sampleSeed.value_or(0));
    if (!reading.sweep) return "--sample: " + reading.refusal;
  }
  // A format that holds many sections keeps the sweep itself, and line.designations stays empty.
  // Code that looks for the sections asked for must therefore consult line.sweep as well.
  if (line.format->holdsManySections) {
    line.sweep = std::move(reading.sweep);
    return "";
  }
  // One file a section: the sections are listed as if they had been typed.
  const Sweep& sweep = *reading.sweep;
  // Tested before anything is reserved or made. The grid "4-digit m=0:9 p=1:9 t=6:24" gives 10 x 9
  // x 19 = 1710 sections and passes; a sweep of 1,000,001 does not, though kLargestSweep is a
  // hundred times the limit used here.
  if (sweep.size() > kLargestListedSweep) {
    return "the sweep gives " + std::to_string(sweep.size()) + " sections, more files than " +
           std::to_string(kLargestListedSweep) + ": write them into one file with -f hdf5";
  }
  line.designations.reserve(sweep.size());
  for (std::size_t i = 0; i < sweep.size(); ++i) {
    std::string text = sweep.designation(i);
    const std::optional<ParsedDesignation> parsed = parseDesignation(text);
    // One combination that does not parse refuses the whole sweep; it is not skipped.
    if (!parsed) return quoted(text) + " of the sweep makes no section of its family";
    // The input file is left empty, which marks the entry as a designation and not a coordinate
    // file.
    line.designations.push_back({std::move(text), *parsed});
  }
  return "";
}

std::string setQuiet(CommandLine& line, std::string_view) {
  line.quiet = true;
  return "";
}

// Adds the same kind of entry as a file named on its own, but without asking isCoordinateFileName.
// It is the way to give a file whose name has no slash and none of the known endings, such as
// "section.plt".
std::string setInput(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--input: no file name was given";
  line.designations.push_back({std::string(value), {}, std::string(value), nullptr});
  return "";
}

std::string setNormalise(CommandLine& line, std::string_view) {
  line.normalise = true;
  return "";
}

// Only sets the action. The words that follow are still read, so a bad option after --help is
// refused, but the rules about the line as a whole are not applied.
std::string setHelp(CommandLine& line, std::string_view) {
  line.action = CommandLine::Action::Help;
  return "";
}

std::string setVersion(CommandLine& line, std::string_view) {
  line.action = CommandLine::Action::Version;
  return "";
}

// Names are written without their dashes. A setter must be unique here and, if checkCad lists it,
// must be present, since checkCad finds an option's name by its setter. The setters spell their
// own names in their messages, so renaming an option means changing both places.
constexpr Option kOptions[] = {
    {"points", 'n', true, setPoints},
    {"computational-points", '\0', true, setComputationalPoints},
    {"spacing", 's', true, setSpacing},
    {"stations", '\0', true, setStations},
    {"no-redistribution", '\0', false, setNoRedistribution},
    {"mean-line-a", '\0', true, setMeanLineA},
    {"format", 'f', true, setFormat},
    {"output", 'o', true, setOutput},
    {"upstream", '\0', true, setUpstream},
    {"downstream", '\0', true, setDownstream},
    {"mach", '\0', true, setMach},
    {"eppler-cases", '\0', true, setEpplerCases},
    {"plot", '\0', true, setPlot},
    {"frame", '\0', true, setFrame},
    {"mean-line-constants", '\0', true, setMeanLineConstants},
    {"te", '\0', true, setTrailingEdge},
    {"chord", '\0', true, setChord},
    {"rotate", '\0', true, setRotate},
    {"pivot", '\0', true, setPivot},
    {"offset", '\0', true, setOffset},
    {"flap", '\0', true, setFlap},
    {"thickness", '\0', true, setThickness},
    {"camber", '\0', true, setCamber},
    {"thickness-scale", '\0', true, setThicknessScale},
    {"camber-scale", '\0', true, setCamberScale},
    {"te-gap", '\0', true, setTeGap},
    {"le-radius", '\0', true, setLeRadius},
    {"blend", '\0', true, setBlend},
    {"unit-chord", '\0', false, setUnitChord},
    {"fit", '\0', true, setFit},
    {"use-fit", '\0', false, setUseFit},
    {"plot-mean-line", '\0', false, setPlotMeanLine},
    {"wing", '\0', true, setWing},
    {"loft", '\0', true, setLoft},
    {"stl-tolerance", '\0', true, setStlTolerance},
    {"mesh-size", '\0', true, setMeshSize},
    {"farfield", '\0', true, setFarfield},
    {"farfield-box", '\0', false, setFarfieldBox},
    {"dxf-spline", '\0', false, setDxfSpline},
    {"scr-spline", '\0', false, setScriptSpline},
    {"units", '\0', true, setUnits},
    {"with-points", '\0', false, setWithPoints},
    {"summary", '\0', false, setSummary},
    {"sweep", '\0', true, setSweep},
    {"sample", '\0', true, setSample},
    {"count", '\0', true, setCount},
    {"seed", '\0', true, setSeed},
    {"compress", '\0', false, setCompress},
    {"quiet", 'q', false, setQuiet},
    {"lock-wait", '\0', true, setLockWait},
    {"input", '\0', true, setInput},
    {"normalise", '\0', false, setNormalise},
    {"help", 'h', false, setHelp},
    {"version", '\0', false, setVersion},
};

// The whole name must match, in the same letter case: "point" does not find "points". The pointer
// refers to the static table and stays valid.
const Option* findLong(std::string_view name) {
  for (const Option& option : kOptions) {
    if (name == option.longName) return &option;
  }
  return nullptr;
}

const Option* findShort(char name) {
  for (const Option& option : kOptions) {
    // The first test keeps rows without a short name out of the search; otherwise a zero character
    // would match the first of them.
    if (option.shortName != '\0' && name == option.shortName) return &option;
  }
  return nullptr;
}

/// The designation that starts at argument i: "NACA" typed apart from its digits, as in
/// `kestrel NACA 2412`, takes the next argument with it (and i moves on to it).
std::string joinedDesignation(const std::vector<std::string>& arguments, std::size_t& i,
                              bool optionsEnded) {
  const std::string& argument = arguments[i];
  if (lowerCase(argument) != "naca" || i + 1 == arguments.size()) return argument;
  const std::string& next = arguments[i + 1];
  // A word that looks like an option is left for the main loop, so in "NACA -f" the "-f" is still
  // read as an option. After "--" there are no options, and any word that is not empty is joined.
  if (next.empty() || (!optionsEnded && next.size() > 1 && next[0] == '-')) return argument;
  // Moves the caller's index past the word used here. The two references point into the vector and
  // are not affected.
  ++i;
  return argument + " " + next;
}

// Tells a typed option from a default. The line's own fields cannot do that, because a user may
// type the very value the default has.
bool wasGiven(const std::vector<Setter>& given, Setter set) {
  return std::find(given.begin(), given.end(), set) != given.end();
}

/// The formats whose row says yes, as "-f ises" or "-f a, b".
std::string formatsWhere(bool FormatRow::*takes) {
  std::string names;
  for (const FormatRow& row : formatRows()) {
    if (row.*takes) names += std::string(names.empty() ? "-f " : ", ") + row.name;
  }
  return names;
}

/// Whether some designation's family, with its digits, has a yes from `test` (a coordinate
/// file has no family).
template <typename Test>
bool anyDesignation(const CommandLine& line, Test test) {
  // The sections of a sweep made when they are due are of one family, and the first stands
  // for them all.
  if (line.sweep && line.sweep->size() > 0) {
    const std::optional<ParsedDesignation> first = parseDesignation(line.sweep->designation(0));
    const FamilyRow* family = first ? familyForNumber(first->family) : nullptr;
    // Returning here skips no typed sections: takeSweep refuses a line that has both a sweep and
    // designations.
    return family != nullptr && test(*family, first->digits);
  }
  return std::any_of(line.designations.begin(), line.designations.end(),
                     [&](const CommandLine::Designation& d) {
                       const FamilyRow* family = familyForNumber(d.parsed.family);
                       // The file test keeps a coordinate file's unfilled digits away from `test`,
                       // and the null test keeps an unknown family number from being dereferenced.
                       return d.inputFile.empty() && family != nullptr &&
                              test(*family, d.parsed.digits);
                     });
}

bool anyCoordinateFile(const CommandLine& line) {
  return std::any_of(line.designations.begin(), line.designations.end(),
                     [](const CommandLine::Designation& d) { return !d.inputFile.empty(); });
}

/// The CAD formats' rules: the options they take, and those of a wing.
std::string checkCad(const CommandLine& line, const std::vector<Setter>& given) {
  const bool wing = !line.wingFile.empty();
  // Without a CAD format only the options that need one are refused here. The empty answer lets
  // checkApplicability go on to the section formats' own rules.
  if (line.cadFormat == nullptr) {
    if (wing) return "--wing lofts a solid: give -f step, -f iges or -f stl too";
    if (wasGiven(given, setLoft)) return "--loft is for --wing";
    if (wasGiven(given, setStlTolerance)) return "--stl-tolerance is for --wing with -f stl";
    return "";
  }
  // The leading space suits the middle of a sentence; where the message begins with the format,
  // substr(1) takes it off.
  const std::string format = std::string(" -f ") + line.cadFormat->name;
  // The options of the section formats, which a CAD file has no use for.
  constexpr Setter kSectionFormatOptions[] = {
      setUpstream, setDownstream, setMach, setEpplerCases, setPlot, setPlotMeanLine,
      setMeshSize, setFarfield, setFarfieldBox, setDxfSpline, setScriptSpline, setWithPoints,
      setSummary};
  // With several such options the one named is the first in this array, not the first typed.
  for (const Setter set : kSectionFormatOptions) {
    if (wasGiven(given, set)) {
      // The result is used without comparing it with the end of the table, so a setter added to
      // the array above must also have a row in kOptions.
      const Option* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                          [&](const Option& o) { return o.set == set; });
      return "--" + std::string(option->longName) + " is not for" + format;
    }
  }
  if (!line.cadFormat->holdsSection && !wing) {
    return format.substr(1) + " holds a solid: give --wing FILE (one section has no volume)";
  }
  if (wasGiven(given, setUnits) && !line.cadFormat->takesUnits) {
    return "--units: an STL file names no unit";
  }
  if (wasGiven(given, setStlTolerance) && line.cadFormat->format != CadFormat::Stl) {
    return "--stl-tolerance is for -f stl, not" + format;
  }
  // From here on the rules concern a wing, so a single section in a CAD format is finished at this
  // point.
  if (!wing) return wasGiven(given, setLoft) ? "--loft is for --wing" : "";
  if (!line.designations.empty()) {
    return "--wing takes its sections from the table: leave out " +
           quoted(line.designations.front().text);
  }
  // These three would compete with values each station already has. --pivot is not among them.
  for (const auto& [set, name] : {std::pair<Setter, const char*>{setChord, "--chord"},
                                  {setRotate, "--rotate"}, {setOffset, "--offset"}}) {
    if (wasGiven(given, set)) return std::string(name) + " is given by each station of --wing";
  }
  return "";
}

/// An option given where it changes nothing: for a format, a frame or designations it does not
/// apply to. Such an option is an error, not silently dropped.
std::string checkApplicability(const CommandLine& line, const std::vector<Setter>& given) {
  // Goes first because it settles the options for the CAD formats, whose results from the table
  // below are then ignored.
  if (std::string problem = checkCad(line, given); !problem.empty()) return problem;
  const FormatRow& format = *line.format;
  // Answers "" when the option was not typed or the format takes it. Otherwise it names the
  // formats that do, found from the same flag, so the message follows the format table.
  const auto named = [&](Setter set, const char* option, bool FormatRow::*takes) -> std::string {
    if (!wasGiven(given, set) || format.*takes) return "";
    return std::string(option) + " is for " + formatsWhere(takes) + ", not -f " + format.name;
  };
  for (std::string problem :
       {named(setUpstream, "--upstream", &FormatRow::takesIsesDomain),
        named(setDownstream, "--downstream", &FormatRow::takesIsesDomain),
        named(setMach, "--mach", &FormatRow::takesIsesDomain),
        named(setEpplerCases, "--eppler-cases", &FormatRow::takesEpplerCases),
        named(setMeshSize, "--mesh-size", &FormatRow::takesMesh),
        named(setFarfield, "--farfield", &FormatRow::takesMesh),
        named(setFarfieldBox, "--farfield-box", &FormatRow::takesMesh),
        named(setDxfSpline, "--dxf-spline", &FormatRow::takesDxfSpline),
        named(setScriptSpline, "--scr-spline", &FormatRow::takesScriptSpline),
        named(setUnits, "--units", &FormatRow::takesUnits),
        named(setWithPoints, "--with-points", &FormatRow::takesPoints)}) {
    // With a CAD format, line.format is not what will be written, so its flags say nothing about
    // the options. checkCad has already judged them: --units, for one, is valid with a CAD format
    // that takes units.
    if (!problem.empty() && line.cadFormat == nullptr) return problem;
  }
  // The exact comparison with zero is sound because --farfield none stores that value as it is,
  // without arithmetic.
  if (line.mesh.box && line.mesh.farfield == 0.0f) {
    return "--farfield-box shapes the far field: not with --farfield none";
  }
  if (line.plotMeanLine && line.plot.empty()) {
    return "--plot-mean-line draws into the drawing: give --plot FILE too";
  }
  // A wing's sections are read from its table later; the engine checks them there.
  const bool wing = !line.wingFile.empty();
  // One section with a use for the value is enough, even among others that ignore it. A family
  // without the test function counts as having no use for it.
  if (wasGiven(given, setMeanLineA) && !wing &&
      !anyDesignation(line, [](const FamilyRow& family, const DesignationDigits& digits) {
        return family.usesMeanLineA != nullptr && family.usesMeanLineA(digits);
      })) {
    return "--mean-line-a is for 6-series sections with a mean line (65-212), and none is given";
  }
  // Two conditions must hold: a cambered 5-digit section here, and the textbook frame in the
  // branch further down. A line that breaks both gets the message about the section.
  if (wasGiven(given, setMeanLineConstants) &&
      !anyDesignation(line, [](const FamilyRow& family, const DesignationDigits& digits) {
        return family.usesFiveDigitMeanLine != nullptr && family.usesFiveDigitMeanLine(digits);
      })) {
    return "--mean-line-constants is for cambered 5-digit sections (23012), and none is given";
  }
  // The two frames refuse different options: the textbook frame those that steer the refit and its
  // computational stations, the chord frame the choice of mean-line constants.
  const bool textbook = line.frame == Frame::Naca;
  if (textbook) {
    if (wasGiven(given, setNoRedistribution)) {
      return "--no-redistribution is for --frame chord: the textbook frame has no refit";
    }
    if (wasGiven(given, setComputationalPoints)) {
      return "--computational-points is for --frame chord: the textbook frame computes at "
             "the stations asked for";
    }
  } else if (wasGiven(given, setMeanLineConstants)) {
    return "--mean-line-constants is for --frame naca: the chord frame keeps the dialogue's "
           "solved constants";
  }
  // Kept as computed, a cambered section stays at the computational stations: where every
  // section given is one, the output stations asked for change nothing. (A table's section in
  // the textbook frame is not silent about it: its report line says where its points stand.)
  const bool stationsAsked =
      wasGiven(given, setPoints) || wasGiven(given, setSpacing) || !line.stationsFile.empty();
  // A coordinate file is repanelled at them.
  const bool anyAtOutputStations =
      anyCoordinateFile(line) ||
      anyDesignation(line, [&](const FamilyRow& family, const DesignationDigits& digits) {
        return line.redistribute || family.lawStations(digits) != LawStations::Computational;
      });
  // Refused only when no section given would use the stations; one coordinate file among the
  // designations is enough to let the options through. A wing is let through because its sections
  // are not known yet.
  if (stationsAsked && !anyAtOutputStations && !wing) {
    return "--points, --spacing and --stations change nothing with --no-redistribution here: "
           "the points stay at the computational stations";
  }
  const bool onlyFiles = std::all_of(
      line.designations.begin(), line.designations.end(),
      [](const CommandLine::Designation& d) { return !d.inputFile.empty(); });
  for (auto [set, option] : {std::pair<Setter, const char*>{setFrame, "--frame"},
                             {setComputationalPoints, "--computational-points"},
                             {setNoRedistribution, "--no-redistribution"}}) {
    if (onlyFiles && wasGiven(given, set)) {
      return std::string(option) + " is for designations: a coordinate file's section keeps "
                                   "its points, or -n, -s or --stations repanel it";
    }
  }
  // One file among the sections is enough; designations may stand beside it.
  if (line.normalise && !anyCoordinateFile(line)) {
    return "--normalise puts a coordinate file's section on the unit chord, and no file is "
           "given";
  }
  // A wing is let through because checkCad refuses --rotate beside --wing, so the advice in this
  // message could not be followed.
  if (wasGiven(given, setPivot) && !wasGiven(given, setRotate) && !wing) {
    return "--pivot is the point --rotate turns about: give --rotate DEG too";
  }
  // Each pair sets one quantity in two ways, and nothing here decides which would win. The
  // optionals are empty unless their option was typed, so no defaults can set this off.
  const ShapeScaling& scaling = line.operations.operations.scaling;
  if (scaling.thickness && scaling.thicknessFactor) {
    return "--thickness and --thickness-scale both set the thickness: give one";
  }
  if (scaling.camber && scaling.camberFactor) {
    return "--camber and --camber-scale both set the camber: give one";
  }
  // An order of 0 means that no CST fit was asked for; --fit naca alone does not satisfy this.
  if (line.operations.useFit && line.operations.cstOrder == 0) {
    return "--use-fit writes the fitted CST outline: give --fit cst:N too";
  }
  return "";
}

/// The rules that concern several options or designations together.
std::string checkTogether(const CommandLine& line, bool pointsGiven, bool spacingGiven) {
  // The sections may come from three sources: the list, a sweep kept whole or a wing's table.
  // takeSweep has to run before this, or a line with only --sweep would be refused.
  if (line.designations.empty() && !line.sweep && line.wingFile.empty()) {
    return "no designation or coordinate file was given";
  }
  if (line.compress && !line.format->holdsManySections) {
    return "--compress is for -f hdf5, not -f " + std::string(line.format->name);
  }
  if (line.format->holdsManySections) {
    if (!line.plot.empty()) return "--plot draws one section a file: not with -f hdf5";
    if (line.output == "-") return "--output -: an HDF5 file is not written to standard output";
  }
  // The flags are needed because the stations hold default values even when neither option was
  // typed.
  if (!line.stationsFile.empty() && (pointsGiven || spacingGiven)) {
    return "--stations gives the stations itself: leave out --points and --spacing";
  }
  // A limit of 0 means the format has none. Only a typed count is refused; without one,
  // parseArguments puts in the format's own default after these checks.
  const std::size_t most = line.format->mostPoints;
  if (pointsGiven && most != 0 && line.stations.count > most) {
    return "--points: -f " + std::string(line.format->name) + " writes at most " +
           std::to_string(most) + " points per surface, not " +
           std::to_string(line.stations.count) + ": give -n " + std::to_string(most);
  }
  // A sweep that was listed for a format of one file a section is in this count too, so it cannot
  // go to standard output unless it gives a single section.
  if (line.designations.size() > 1 && line.output == "-") {
    return "--output -: standard output takes one file, not " +
           std::to_string(line.designations.size());
  }
  if (line.designations.size() > 1 && line.plot == "-") {
    return "--plot -: standard output takes one drawing, not " +
           std::to_string(line.designations.size());
  }
  if (line.output == "-" && line.plot == "-") return "--output and --plot cannot both be -";
  return "";
}

}  // namespace

// Decides by the spelling alone and never looks at the disk. A slash anywhere is enough, so
// "./2412" is a file where "2412" is a designation; without one the ending decides, in any letter
// case, as in "A.DAT".
bool isCoordinateFileName(std::string_view argument) {
  if (argument.find('/') != std::string_view::npos) return true;
  const std::string lower = lowerCase(argument);
  return lower.ends_with(".dat") || lower.ends_with(".csv") || lower.ends_with(".txt");
}

// Gives either a line and "", or no line and a message. When an option that stores a single value
// is repeated, the later value replaces the earlier one.
ParsedArguments parseArguments(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  // The setters that succeeded, in the order typed. A repeated option appears twice, which does
  // not matter because the list is only searched.
  std::vector<Setter> given;
  const auto fail = [](std::string message) {
    return ParsedArguments{std::nullopt, std::move(message)};
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" is too short to count as an option here, and after "--" nothing does, so a name
    // that begins with a dash can still be given.
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    // File names are recognised before designations are parsed, so "2412.dat" is taken as a file
    // and never reaches the designation rules.
    if (!isOption && isCoordinateFileName(argument)) {
      line.designations.push_back({argument, {}, argument, nullptr});
      continue;
    }
    if (!isOption) {
      // May use up the next word as well and move i on to it.
      const std::string designation = joinedDesignation(arguments, i, optionsEnded);
      const std::optional<ParsedDesignation> parsed = parseDesignation(designation);
      if (!parsed) {
        // A text close to a valid form gets the rule it breaks; when there is no such rule, the
        // message lists the forms instead.
        const std::string rule = nearMissRule(designation);
        if (!rule.empty()) return fail(quoted(designation) + " is not a designation: " + rule);
        return fail(quoted(designation) + " is not a designation; " + designationForms());
      }
      line.designations.push_back({designation, *parsed, "", nullptr});
      continue;
    }
    // Has to come before the option lookup, where "--" would be read as a long option with an
    // empty name and refused as unknown.
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }

    // "--name=value", "--name value", "-x value" or "-xvalue".
    const Option* option = nullptr;
    // An optional, because an empty value differs from none: "--output=" hands the setter empty
    // text, which it refuses, while "--output" goes on to take the next word.
    std::optional<std::string> value;
    std::string shown = argument;
    if (argument.starts_with("--")) {
      // Only the first "=" divides, so a value may contain others. "--te=0.01" gives the name
      // "--te" and the value "0.01"; without an "=" substr takes the whole word.
      const std::size_t equals = argument.find('=');
      shown = argument.substr(0, equals);
      option = findLong(std::string_view(shown).substr(2));
      if (equals != std::string::npos) value = argument.substr(equals + 1);
    } else {
      // Everything after the letter is the value: "-n80" gives "80". Short options therefore
      // cannot be bundled, and "-qn" is refused because -q takes no value.
      shown = argument.substr(0, 2);
      option = findShort(argument[1]);
      if (argument.size() > 2) value = argument.substr(2);
    }
    // Done after the lookup, which needs the text as typed; from here on it is used only in
    // messages.
    shown = visibleName(shown);
    if (option == nullptr) return fail("unknown option " + shown);
    if (!option->takesValue && value) return fail(shown + " takes no value");
    if (option->takesValue && !value) {
      if (i + 1 == arguments.size()) return fail(shown + " needs a value");
      // The next word is taken whatever it begins with, so "--camber -0.02" and "--output -" work
      // without an equals sign.
      value = arguments[++i];
    }
    const std::string problem = option->set(line, value.value_or(""));
    if (!problem.empty()) return fail(problem);
    // Reached only when the setter accepted the value, so later checks can rely on that option's
    // field being filled.
    given.push_back(option->set);
  }

  // Help and version leave before the rules for the whole line, which would otherwise ask for a
  // designation.
  if (line.action != CommandLine::Action::Write) return {line, ""};
  if (std::string problem = takeSweep(line); !problem.empty()) return fail(problem);
  // Its rules come before those of checkApplicability, so a line without any section gets that
  // message first and not one about an option that suits none.
  std::string problem = checkTogether(line, wasGiven(given, setPoints), wasGiven(given, setSpacing));
  if (problem.empty()) problem = checkApplicability(line, given);
  if (!problem.empty()) return fail(problem);
  // A format whose count field holds fewer points than the default takes the most it holds.
  if (!wasGiven(given, setPoints)) line.stations.count = defaultPointCount(*line.format);
  // Set from what was typed, not from the stations' values, which are filled in either way. The
  // condition is the same as stationsAsked in checkApplicability, and the two should change
  // together.
  line.repanel =
      wasGiven(given, setPoints) || wasGiven(given, setSpacing) || !line.stationsFile.empty();
  // Done last so that one value reaches every listed section, wherever --mean-line-a stood on the
  // line.
  for (CommandLine::Designation& designation : line.designations) {
    designation.parsed.digits.meanLineA = line.meanLineA;
  }
  return {line, ""};
}

}  // namespace kestrel
