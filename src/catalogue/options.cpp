/*
 * Turns option names and texts into one checked request for a run, and that request into the
 * request of a single section. A table of rows ties an option's name, help and limits to the
 * function that stores its value, and the same rows drive the lookups, the help words and the
 * rules. RequestBuilder writes accepted values into the request it holds, and finish() checks the
 * combinations and hands it over. designationAt() then gives the i-th section and requestFor()
 * what its writer gets. The builder only names a stations file: takeStationText() must read its
 * text before section requests are made.
 */
#include "catalogue/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "catalogue/spacings.h"
#include "core/limits.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "core/visible_text.h"
#include "operations/section_fits.h"
#include "stations/station_text.h"

namespace kestrel {
namespace {

// ----- Reading values

std::optional<std::size_t> wholeNumber(std::string_view text) {
  // std::from_chars takes no leading space and no sign for an unsigned type, reports an overflow
  // as an error, and stops at the first character that is not a digit. Comparing stop with end
  // therefore refuses "12x", where it stops after the 2. An empty text comes back as an error too.
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<float> realNumber(std::string_view text) { return parseNumberText(text); }

std::string quoted(std::string_view text) { return "'" + visibleName(text) + "'"; }

/// Names of formats, spacings and frames are taken in any letter case, as designations are.
std::string lowerCase(std::string_view text) {
  // std::tolower is undefined for a negative argument other than EOF, and a plain char may be
  // negative for a byte above 127. The cast to unsigned char keeps such bytes, as in UTF-8 file
  // names, within its range.
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Stores the count and returns "", or returns the reason and leaves count as it was. The range
// itself is held by isUsablePointCount(); the 2 in the message and in pointCounts() is written by
// hand and must follow that function if its lower end moves.
std::string pointCount(std::string_view text, std::size_t& count) {
  const std::optional<std::size_t> value = wholeNumber(text);
  if (!value || !isUsablePointCount(static_cast<double>(*value))) {
    return "is not a whole number from 2 to " + std::to_string(kLargestPointCount);
  }
  count = *value;
  return "";
}

/// Whether the text is a number above every float (1e308, which no length can be).
bool isBeyondTheFloats(std::string_view text) {
  // strtod needs a terminated string, which a string_view need not be, so the text is copied. The
  // value is compared in double: 1e39 is an ordinary double above the largest float, about 3.4e38,
  // and a text beyond double as well comes back as infinity, which is also greater.
  const std::string number(text);
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  return !number.empty() && end == number.c_str() + number.size() &&
         value > std::numeric_limits<float>::max();
}

// Shared by the options whose value must be above 0. It stores into length only on success, so a
// refused text leaves the default in place.
std::string positiveLength(std::string_view text, float& length) {
  const std::optional<float> value = realNumber(text);
  // Tested before the general refusal, so that a number too large for a float gets a message
  // naming the largest length instead of being told that it is not above 0.
  if (!value && isBeyondTheFloats(text)) {
    return "is longer than the longest length, " +
           compactNumber(std::numeric_limits<float>::max());
  }
  // Written as !(value > 0) rather than value <= 0, because a NaN fails every comparison and is
  // refused this way as well.
  if (!value || !(*value > 0.0f)) return "is not a length above 0";
  length = *value;
  return "";
}

// The text in what completes the sentence "is not ...". setOffset() passes an empty one, since it
// only asks whether the result is empty and words its own message.
std::string finiteNumber(std::string_view text, const char* what, float& number) {
  const std::optional<float> value = realNumber(text);
  if (!value || !std::isfinite(*value)) return std::string("is not ") + what;
  number = *value;
  return "";
}

// The one list of units: unitNames() builds the help from it and setUnits() both checks a value
// and words its refusal with it, so a unit added here reaches all three.
constexpr const char* kUnits[] = {"mm", "cm", "m", "in"};

// ----- The words of the help texts

std::string pointCounts() { return "2 to " + std::to_string(kLargestPointCount); }
std::string spacingNames() {
  return distributionNames("|") + ", 1-" + std::to_string(lastDistributionNumber());
}
// Builds the help's list, the section formats first and the CAD formats after them, followed by
// the number range. The range covers the section formats alone, as the CAD formats are looked up
// by name in setFormat(). The second loop writes its separator without a test, which relies on the
// first having added a name.
std::string formatNames() {
  std::string names;
  for (const FormatRow& row : formatRows()) names += std::string(names.empty() ? "" : "|") + row.name;
  for (const CadFormatRow& row : cadFormatRows()) names += std::string("|") + row.name;
  return names + ", 1-" + std::to_string(lastFormatNumber());
}
std::string frameNames() {
  return std::string(frameName(Frame::Chord)) + "|" + frameName(Frame::Naca);
}
std::string unitNames() {
  std::string names;
  for (const char* unit : kUnits) names += std::string(names.empty() ? "" : "|") + unit;
  return names;
}
std::string zeroToOne() { return "0 to 1"; }
std::string belowOne() { return "|M| < 1"; }

std::string defaultPoints() { return std::to_string(kDefaultPointCount); }
std::string defaultComputationalPoints() { return std::to_string(kDefaultComputationalPointCount); }
// The pointer is used unchecked, so kDefaultSpacing must stay the number of a row in the spacing
// table that has a name.
std::string defaultSpacing() { return spacingForNumber(kDefaultSpacing)->name; }
std::string defaultFormatName() { return defaultFormat().name; }
std::string defaultFrame() { return frameName(kDefaultFrame); }
std::string defaultUpstream() { return compactNumber(kDefaultIsesDomain.upstream); }
std::string defaultDownstream() { return compactNumber(kDefaultIsesDomain.downstream); }
std::string defaultMach() { return compactNumber(kDefaultIsesDomain.mach); }
// The default is read from a freshly made object here and in the placement functions below, so the
// help follows the initial values of those structs without a second copy of the number.
std::string defaultMeanLineA() { return compactNumber(DesignationDigits{}.meanLineA); }
std::string defaultChord() { return compactNumber(Placement{}.chord); }
std::string defaultRotate() { return compactNumber(Placement{}.rotateDegrees); }
std::string defaultPivot() { return compactNumber(Placement{}.pivot); }
std::string defaultOffset() {
  return compactNumber(Placement{}.offsetX) + "," + compactNumber(Placement{}.offsetY);
}

// Typed out rather than read from the request, so a change of the default constants has to be made
// here too. The same holds for defaultLoft().
std::string defaultMeanLineConstants() { return "published"; }
std::string defaultFarfield() { return compactNumber(kDefaultMesh.farfield); }
std::string defaultLoft() { return "ruled"; }
std::string defaultStlTolerance() { return compactNumber(static_cast<float>(kDefaultStlTolerance)); }
std::string defaultLockWait() { return compactNumber(static_cast<float>(kDefaultLockWaitSeconds)); }

// A family without the predicate has no such mean line, hence the null test before the call. The
// table hands this function and takesMeanLineA() to applicability(), which runs them over the
// designations given.
bool takesFiveDigitMeanLine(const FamilyRow& family, const DesignationDigits& digits) {
  return family.usesFiveDigitMeanLine != nullptr && family.usesFiveDigitMeanLine(digits);
}

bool takesMeanLineA(const FamilyRow& family, const DesignationDigits& digits) {
  return family.usesMeanLineA != nullptr && family.usesMeanLineA(digits);
}

// ----- Where the values land

using Request = SweepRequest;

// The functions from here to the table share one contract, on which take() relies. They store the
// value and return "", or return the rest of a sentence that follows the quoted value: "is not a
// whole number from 2 to ...". A reason that begins with ':' speaks of the option itself, and the
// value is then left out of the message.
std::string setPoints(Request& r, std::string_view v) { return pointCount(v, r.stations.count); }
std::string setComputationalPoints(Request& r, std::string_view v) {
  return pointCount(v, r.computationalPoints);
}
// The request keeps the row's number, not its name. settingsOf() goes back from the number to the
// name with spacingForNumber().
std::string setSpacing(Request& r, std::string_view v) {
  if (const SpacingRow* row = distributionByName(lowerCase(v))) {
    r.stations.spacing = row->value;
    return "";
  }
  return "is none of " + distributionNames(", ") + " (or 1 to " +
         std::to_string(lastDistributionNumber()) + ")";
}
// Only the name is kept here. The x/c values themselves arrive through takeStationText(), which
// fills stations.given.
std::string setStations(Request& r, std::string_view v) {
  r.stationsFile = v;
  return "";
}
std::string setNoRedistribution(Request& r, std::string_view) {
  r.redistribute = false;
  return "";
}
std::string setMeanLineA(Request& r, std::string_view v) {
  const std::optional<float> a = realNumber(v);
  if (!a || *a < 0.0f || *a > 1.0f) return "is not from 0 to 1";
  r.digitOptions.meanLineA = *a;
  return "";
}
// The CAD names are looked up before the section formats, and a CAD format lands in a field of its
// own. r.format keeps what it held, and finish() goes on reading it through the pointer even for a
// CAD file, so it must stay non-null.
std::string setFormat(Request& r, std::string_view v) {
  if (const CadFormatRow* cad = cadFormatByName(lowerCase(v))) {
    // A known CAD name in a build without the CAD library is refused for that reason, not as an
    // unknown format. The leading ':' keeps the quoted value out of the message.
    if (!cadAvailable()) return ": " + cadUnavailableMessage();
    r.cadFormat = cad;
    return "";
  }
  if (const FormatRow* row = formatByName(lowerCase(v))) {
    r.format = row;
    return "";
  }
  std::string names;
  for (const FormatRow& row : formatRows()) names += std::string(names.empty() ? "" : ", ") + row.name;
  for (const CadFormatRow& row : cadFormatRows()) names += std::string(", ") + row.name;
  return "is none of " + names + " (or 1 to " + std::to_string(lastFormatNumber()) + ")";
}
std::string setOutput(Request& r, std::string_view v) {
  r.output = v;
  return "";
}
std::string setUpstream(Request& r, std::string_view v) { return positiveLength(v, r.ises.upstream); }
std::string setDownstream(Request& r, std::string_view v) {
  return positiveLength(v, r.ises.downstream);
}
// For M = 0.6 the domain width is 6 / sqrt(1 - 0.36) = 7.5. It grows without bound as |M| nears 1,
// so both ends are left out. The sign does not enter the width, and negative numbers are accepted.
std::string setMach(Request& r, std::string_view v) {
  const std::optional<float> mach = realNumber(v);
  // The domain width 6 / sqrt(1 - M^2) needs |M| < 1.
  if (!mach || !(std::fabs(*mach) < 1.0f)) return "is not between -1 and 1";
  r.ises.mach = *mach;
  return "";
}
std::string setEpplerCases(Request& r, std::string_view v) {
  r.epplerCasesFile = v;
  return "";
}
std::string setPlot(Request& r, std::string_view v) {
  r.plot = v;
  return "";
}
std::string setFrame(Request& r, std::string_view v) {
  if (const std::optional<Frame> frame = frameByName(lowerCase(v))) {
    r.frame = *frame;
    return "";
  }
  return "is neither " + std::string(frameName(Frame::Chord)) + " nor " + frameName(Frame::Naca);
}
std::string setTrailingEdge(Request& r, std::string_view v) {
  const std::optional<float> thickness = realNumber(v);
  // The word closed is not a number, so thickness is empty for it and the word has to be tested by
  // itself. A thickness of 0, however it is written ("0", "0.0"), means the same and is stored as
  // Closed, so the Thickness kind carries a value above 0.
  if (lowerCase(v) == "closed" || (thickness && *thickness == 0.0f)) {
    r.trailingEdge = {TrailingEdge::Kind::Closed, 0.0f};
    return "";
  }
  // A trailing edge as thick as the chord is long leaves no section to speak of.
  if (!thickness || !(*thickness > 0.0f && *thickness < 1.0f)) {
    return "is neither closed nor a thickness from 0 to 1 (x/c)";
  }
  r.trailingEdge = {TrailingEdge::Kind::Thickness, *thickness};
  return "";
}
std::string setChord(Request& r, std::string_view v) { return positiveLength(v, r.placement.chord); }
std::string setRotate(Request& r, std::string_view v) {
  return finiteNumber(v, "an angle in degrees", r.placement.rotateDegrees);
}
// Any finite number is accepted, so the pivot may lie ahead of the nose or behind the trailing
// edge. That it needs a rotation is checked later, from the row's needs field.
std::string setPivot(Request& r, std::string_view v) {
  return finiteNumber(v, "an x/c on the chord", r.placement.pivot);
}
std::string setOffset(Request& r, std::string_view v) {
  const std::size_t comma = v.find(',');
  // The conditions run left to right and the order matters: without a comma the two substr calls
  // would split at npos. For "0.25,-0.1" the comma is at 4, offsetX becomes 0.25 and offsetY -0.1.
  if (comma == std::string_view::npos ||
      !finiteNumber(v.substr(0, comma), "", r.placement.offsetX).empty() ||
      !finiteNumber(v.substr(comma + 1), "", r.placement.offsetY).empty()) {
    return "is not DX,DY";
  }
  return "";
}
std::string setPlotMeanLine(Request& r, std::string_view) {
  r.plotMeanLine = true;
  return "";
}
std::string setMeshSize(Request& r, std::string_view v) { return positiveLength(v, r.mesh.size); }
std::string setFarfield(Request& r, std::string_view v) {
  // The outline alone, for a mesher that adds its own domain.
  if (lowerCase(v) == "none") {
    // Zero is the mark for "no far field". positiveLength() below refuses 0, so no radius given as
    // a number can be mistaken for it, and togetherRule() may compare with 0 exactly.
    r.mesh.farfield = 0.0f;
    return "";
  }
  return positiveLength(v, r.mesh.farfield);
}
std::string setFarfieldBox(Request& r, std::string_view) {
  r.mesh.box = true;
  return "";
}
std::string setDxfSpline(Request& r, std::string_view) {
  r.dxfSpline = true;
  return "";
}
std::string setScriptSpline(Request& r, std::string_view) {
  r.scriptSpline = true;
  return "";
}
// Units are compared as typed, unlike the names of formats, spacings and frames: "mm" is taken and
// "MM" is refused.
std::string setUnits(Request& r, std::string_view v) {
  for (const char* unit : kUnits) {
    if (v == unit) {
      r.units = v;
      return "";
    }
  }
  std::string names;
  for (const char* unit : kUnits) names += std::string(names.empty() ? "" : ", ") + unit;
  return "is none of " + names;
}
std::string setWithPoints(Request& r, std::string_view) {
  r.withPoints = true;
  return "";
}
std::string setSummary(Request& r, std::string_view) {
  r.summary = true;
  return "";
}
std::string setQuiet(Request& r, std::string_view) {
  r.quiet = true;
  return "";
}
std::string setMeanLineConstants(Request& r, std::string_view v) {
  const std::string name = lowerCase(v);
  if (name == "published" || name == "computed") {
    r.meanLineConstants =
        name == "published" ? MeanLineConstants::Published : MeanLineConstants::Computed;
    return "";
  }
  return "is neither published nor computed";
}
// The file is neither opened nor read here. An unavailable CAD library is reported before the name
// is kept, so that the run stops at the option and not after its other work.
std::string setWing(Request& r, std::string_view v) {
  if (!cadAvailable()) return ": " + cadUnavailableMessage();
  r.wingFile = v;
  return "";
}
// The two words are matched as typed, so "Ruled" is refused, whereas setMeanLineConstants() lowers
// its value first.
std::string setLoft(Request& r, std::string_view v) {
  if (v == "ruled" || v == "smooth") {
    r.cad.loft = v == "ruled" ? LoftKind::Ruled : LoftKind::Smooth;
    return "";
  }
  return "is neither ruled nor smooth";
}
std::string setStlTolerance(Request& r, std::string_view v) {
  // The bounds stand inside a negation so that a NaN is refused too. The upper end belongs to the
  // range: 0.1 is accepted and 0.11 is not.
  const std::optional<float> tolerance = realNumber(v);
  // Beyond a tenth of the chord the triangles no longer follow the section.
  if (!tolerance || !(*tolerance > 0.0f && *tolerance <= 0.1f)) {
    return "is not a fraction of the chord above 0 and at most 0.1";
  }
  r.cad.stlTolerance = *tolerance;
  return "";
}

/// The numbers of a comma-separated list, exactly `count` of them and each finite.
std::optional<std::vector<double>> numberList(std::string_view text, std::size_t count) {
  std::vector<double> numbers;
  while (true) {
    // For the last piece comma is npos, and substr(0, npos) takes the rest of the text, so the
    // last number goes through the same checks before the loop ends. "0.7,0.5,10" gives the three
    // pieces 0.7, 0.5 and 10.
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    // The program's number rule decides what is a number; the value is read in double, since
    // the operations work in double and 0.1 is meant as 0.1.
    if (!parseNumberText(piece)) return std::nullopt;
    // The piece is copied to a string because strtod reads up to a terminator. Reading the view
    // directly would run on into the rest of the list.
    numbers.push_back(std::strtod(std::string(piece).c_str(), nullptr));
    if (!std::isfinite(numbers.back())) return std::nullopt;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // The count is compared after the whole text was read, so a list that is too long is refused
  // like one that is too short, and callers may index up to count - 1 without a test.
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// Reads the value in two steps: the letter t is taken off the middle part, then the three parts
// are joined again and read by numberList(). For "0.7,0.5t,10" the commas are at 3 and 8, the
// middle part is "0.5t", and "0.7,0.5,10" is what numberList() gets.
std::string setFlap(Request& r, std::string_view value) {
  const std::string rule =
      "is not X,Y,DEG (hinge x/c, hinge y/c or a fraction of the local thickness such as "
      "0.5t, deflection in degrees, trailing edge down)";
  std::string text(value);
  // With no comma at all first is npos and first + 1 wraps to 0. The second search then finds
  // nothing either, and the test below refuses the text before a substr uses these positions.
  const std::size_t first = text.find(','), second = text.find(',', first + 1);
  if (first == std::string::npos || second == std::string::npos) return rule;
  FlapSetting flap;
  std::string y = text.substr(first + 1, second - first - 1);
  if (!y.empty() && (y.back() == 't' || y.back() == 'T')) {
    flap.yOfThickness = true;
    y.pop_back();
  }
  // The part after the second comma is passed on whole, so "0.7,0,10,5" becomes a list of four and
  // fails the count of 3.
  const std::optional<std::vector<double>> numbers =
      numberList(text.substr(0, first) + "," + y + "," + text.substr(second + 1), 3);
  if (!numbers) return rule;
  flap.hingeX = (*numbers)[0];
  flap.hingeY = (*numbers)[1];
  flap.degrees = (*numbers)[2];
  // The limits apply to the fraction form alone. A hinge given as a plain y/c is not bounded here
  // and may be negative, below the chord line.
  if (flap.yOfThickness && !(flap.hingeY > 0.0 && flap.hingeY < 1.0)) {
    return ": a hinge given as a fraction of the thickness lies above 0 (the lower surface) "
           "and below 1 (the upper)";
  }
  // The setting is built in a local and stored in one go after its checks, so a refused value
  // leaves an earlier flap as it was.
  r.operations.operations.flap = flap;
  return "";
}

// One number between low and high, where high belongs to the range and low does so only with
// lowIncluded. The value goes into an optional, which stays empty when the option is not given,
// and that is how the later code tells "not asked" from a value.
std::string shapeValue(std::string_view value, double low, double high, bool lowIncluded,
                       std::optional<double>& into) {
  const std::optional<std::vector<double>> number = numberList(value, 1);
  // The equality with low is exact and meant to be: for the camber -0.2 is read by strtod into the
  // same double as the literal and is accepted. The test of number comes first, as the others read
  // through it.
  const bool fits = number && ((*number)[0] > low || (lowIncluded && (*number)[0] == low)) &&
                    (*number)[0] <= high;
  if (!fits) {
    char range[96];
    // For a thickness of 0 this gives "is not a number from 0 (not included) to 0.5". The text is
    // returned as a std::string, so the local buffer does not outlive the call.
    std::snprintf(range, sizeof range, "is not a number from %g%s to %g", low,
                  lowIncluded ? "" : " (not included)", high);
    return range;
  }
  into = (*number)[0];
  return "";
}
// Setting a value and scaling it are stored in separate fields, here as for the camber. Giving
// both is found in fileAndOperationRules(), since a setter sees one option at a time.
std::string setThickness(Request& r, std::string_view v) {
  return shapeValue(v, 0.0, 0.5, false, r.operations.operations.scaling.thickness);
}
std::string setCamber(Request& r, std::string_view v) {
  return shapeValue(v, -0.2, 0.2, true, r.operations.operations.scaling.camber);
}
// A factor of 0 would leave no thickness at all, so the lower end is excluded. The camber's factor
// below may be 0, which removes the camber, or negative, which turns it over.
std::string setThicknessScale(Request& r, std::string_view v) {
  return shapeValue(v, 0.0, 10.0, false, r.operations.operations.scaling.thicknessFactor);
}
std::string setCamberScale(Request& r, std::string_view v) {
  return shapeValue(v, -10.0, 10.0, true, r.operations.operations.scaling.camberFactor);
}
// H may be 0, which closes the gap, and stays below 0.5. D may be both 0 and 1. "0.01,0.8" asks
// for a gap of 0.01 of the chord blended over the last 0.8 of it.
std::string setTeGap(Request& r, std::string_view v) {
  const std::optional<std::vector<double>> n = numberList(v, 2);
  if (!n || !((*n)[0] >= 0.0 && (*n)[0] < 0.5) || !((*n)[1] >= 0.0 && (*n)[1] <= 1.0)) {
    return "is not H,D (the gap from 0 to below 0.5 of the chord, blended over the last "
           "fraction D from 0 to 1)";
  }
  r.operations.operations.gap = GapSetting{(*n)[0], (*n)[1]};
  return "";
}
// Unlike the gap above, both numbers exclude 0 here: a radius scale of 0 would leave no radius. At
// their upper ends 10 and 1 are accepted.
std::string setLeRadius(Request& r, std::string_view v) {
  const std::optional<std::vector<double>> n = numberList(v, 2);
  if (!n || !((*n)[0] > 0.0 && (*n)[0] <= 10.0) || !((*n)[1] > 0.0 && (*n)[1] <= 1.0)) {
    return "is not F,D (the radius scale above 0 up to 10, blended over the first fraction D "
           "above 0 up to 1)";
  }
  r.operations.operations.radius = RadiusSetting{(*n)[0], (*n)[1]};
  return "";
}
std::string setBlend(Request& r, std::string_view value) {
  // The search runs from the end, because the fraction is the last part and a file name may hold
  // commas of its own: "a,b.dat,0.5" gives the name "a,b.dat" and the fraction 0.5.
  const std::size_t comma = value.rfind(',');
  const std::string rule =
      "is not B,F (a designation or a coordinate file, and a fraction from 0, this section, "
      "to 1, section B)";
  if (comma == std::string_view::npos) return rule;
  const std::string named(value.substr(0, comma));
  const std::optional<std::vector<double>> fraction = numberList(value.substr(comma + 1), 1);
  if (!fraction || !((*fraction)[0] >= 0.0 && (*fraction)[0] <= 1.0)) return rule;
  OperationsRequest::BlendWith with;
  with.fraction = (*fraction)[0];
  with.designation = named;
  // The name is judged by the same test as an argument on its own. A file is marked here and not
  // opened, so with.family and with.digits keep their initial values for it. A designation is
  // parsed at once, and a bad one is refused with the option.
  if (isCoordinateFileName(named)) {
    with.namesFile = true;
  } else {
    const std::optional<ParsedDesignation> other = parseDesignation(named);
    if (!other) return rule;
    with.family = other->family;
    with.digits = other->digits;
  }
  r.operations.blendWith = std::move(with);
  return "";
}
std::string setUnitChord(Request& r, std::string_view) {
  r.operations.operations.toUnitChord = true;
  return "";
}
// The two fits are independent fields: giving the option twice, once with naca and once with
// cst:8, asks for both. The lower-case copy makes "CST:8" work as well.
std::string setFit(Request& r, std::string_view value) {
  const std::string lower = lowerCase(value);
  if (lower == "naca") {
    r.operations.fitNaca = true;
    return "";
  }
  if (lower.starts_with("cst:")) {
    // The four characters of "cst:" are skipped and the rest must be a whole number, so "cst:" and
    // "cst:8x" fall through to the refusal. Both ends of the range are accepted.
    const std::optional<std::size_t> order = wholeNumber(std::string_view(lower).substr(4));
    if (order && *order >= static_cast<std::size_t>(kSmallestCstOrder) &&
        *order <= static_cast<std::size_t>(kLargestCstOrder)) {
      r.operations.cstOrder = static_cast<int>(*order);
      return "";
    }
  }
  return "is neither naca nor cst:N with N a whole number from " +
         std::to_string(kSmallestCstOrder) + " to " + std::to_string(kLargestCstOrder);
}
std::string setUseFit(Request& r, std::string_view) {
  r.operations.useFit = true;
  return "";
}
std::string setLockWait(Request& r, std::string_view v) {
  const std::optional<float> seconds = realNumber(v);
  if (!seconds || !(*seconds >= 0.0f && *seconds <= 86400.0f)) {
    return "is not a number of seconds from 0 to 86400";
  }
  r.lockWaitSeconds = *seconds;
  return "";
}
// The grid is kept as text. takeSweep() reads it in finish(), when it is known whether
// designations, a sample or a count were given beside it. An empty text has to be refused here,
// because there an empty grid means that none was asked for.
std::string setSweep(Request& r, std::string_view v) {
  r.sweepGrid = v;
  return v.empty() ? ": no grid was given; " + sweepForms() : "";
}
std::string setSample(Request& r, std::string_view v) {
  r.sweepSample = v;
  return v.empty() ? ": no sample was given; " + sweepForms() : "";
}
std::string setCount(Request& r, std::string_view v) {
  const std::optional<std::size_t> count = wholeNumber(v);
  // Zero is refused for a second reason: takeSweep() reads a sampleCount of 0 as "no count was
  // given".
  if (!count || *count == 0 || *count > kLargestSweep) {
    return "is not a whole number from 1 to " + std::to_string(kLargestSweep);
  }
  r.sampleCount = *count;
  return "";
}
std::string setSeed(Request& r, std::string_view v) {
  // The seed has the full range of an unsigned 64-bit number, so it is read as one and not through
  // a float, which would round large seeds. A minus sign or a larger number is refused by
  // from_chars. The field is an optional, so that a seed of 0 still counts as given.
  std::uint64_t seed = 0;
  const char* end = v.data() + v.size();
  const auto [stop, error] = std::from_chars(v.data(), end, seed);
  if (v.empty() || error != std::errc{} || stop != end) {
    return "is not a whole number from 0 to 18446744073709551615";
  }
  r.sampleSeed = seed;
  return "";
}
std::string setCompress(Request& r, std::string_view) {
  r.compress = true;
  return "";
}
// Does the same as RequestBuilder::takeCoordinateFile(). The file's name fills both the text and
// the input file, and a non-empty inputFile is what later code tells a file from a designation by.
// The parsed part stays empty and must not be read for such an entry.
std::string setInput(Request& r, std::string_view v) {
  r.designations.push_back({std::string(v), {}, std::string(v), nullptr});
  return "";
}
std::string setNormalise(Request& r, std::string_view) {
  r.normalise = true;
  return "";
}
std::string setHelp(Request& r, std::string_view v) {
  std::string topics = "all";
  for (const char* group : kOptionGroups) topics += std::string(", ") + group;
  // An empty value is plain help and is accepted like "all". Other words must equal a group's name
  // exactly. The action is switched after this test, so a misspelt topic is reported as a bad
  // value.
  if (!v.empty() && v != "all" &&
      std::none_of(std::begin(kOptionGroups), std::end(kOptionGroups),
                   [&](const char* group) { return v == group; })) {
    return "is none of " + topics;
  }
  // With an action other than Write, finish() returns the request without its checks, so help
  // works without a designation or beside options that do not go together.
  r.action = Request::Action::Help;
  r.helpTopic = v;
  return "";
}
std::string setVersion(Request& r, std::string_view) {
  r.action = Request::Action::Version;
  return "";
}

using K = OptionKind;

}  // namespace

// The table. A new option is one row here (and, when it reaches the section, the field of
// the request it lands in and the law or writer that reads it). Rows that apply to a format
// name the format row's yes; rules of several options together stand in the builder below.
const std::vector<OptionRow>& optionRows() {
  // Built on the first call and unchanged afterwards, so the addresses of the rows stay good for
  // the whole run. The request's given list holds such addresses and applicability() compares
  // them, so a row must be passed on by reference and not copied. C++ wants the named fields in
  // the order in which the struct declares them.
  static const std::vector<OptionRow> rows = {
      {.name = "points", .shortName = 'n', .kind = K::Count, .valueName = "N",
       .help = "points per surface", .values = pointCounts, .defaultValue = defaultPoints,
       .outputStations = true, .id = OptionId::Points, .set = setPoints},
      {.name = "spacing", .shortName = 's', .kind = K::Choice, .valueName = "S",
       .values = spacingNames, .defaultValue = defaultSpacing,
       .outputStations = true, .id = OptionId::Spacing, .set = setSpacing},
      {.name = "stations", .kind = K::File, .valueName = "FILE",
       .help = "x/c values from a file instead of -n and -s", .outputStations = true,
       .id = OptionId::Stations, .set = setStations},
      {.name = "no-redistribution", .group = kSection, .help = "keep the computed points, no refit",
       .frame = Frame::Chord, .frameReason = "the textbook frame has no refit",
       .keyword = "redistribution", .negatedKeyword = true, .id = OptionId::NoRedistribution,
       .set = setNoRedistribution},
      {.name = "computational-points", .kind = K::Count, .valueName = "C",
       .group = kSection, .help = "stations before the refit", .values = pointCounts,
       .defaultValue = defaultComputationalPoints, .frame = Frame::Chord,
       .frameReason = "the textbook frame computes at the stations asked for",
       .id = OptionId::ComputationalPoints, .set = setComputationalPoints},
      {.name = "mean-line-a", .kind = K::Number, .valueName = "A",
       .group = kSection, .help = "a of the 6-series mean line", .values = zeroToOne,
       .defaultValue = defaultMeanLineA, .families = takesMeanLineA,
       .familiesText = "6-series sections with a mean line (65-212)", .set = setMeanLineA,
       .digit = &DesignationDigits::meanLineA},
      {.name = "mean-line-constants", .kind = K::Choice, .valueName = "published|computed",
       .group = kSection, .help = "a 5-digit mean line's constants in the textbook frame",
       .defaultValue = defaultMeanLineConstants, .families = takesFiveDigitMeanLine,
       .familiesText = "cambered 5-digit sections (23012)", .frame = Frame::Naca,
       .frameReason = "the chord frame keeps the dialogue's solved constants",
       .set = setMeanLineConstants},
      {.name = "frame", .kind = K::Choice, .valueName = "F",
       .help = "refit, or the textbook construction", .values = frameNames,
       .defaultValue = defaultFrame, .id = OptionId::Frame, .set = setFrame},
      {.name = "te", .kind = K::Number, .valueName = "closed|H",
       .help = "trailing edge closed, or H thick (x/c)", .defaultWords = "as designed",
       .word = "closed",
       .set = setTrailingEdge},
      {.name = "chord", .kind = K::Number, .valueName = "L", .help = "chord length",
       .defaultValue = defaultChord, .id = OptionId::Chord, .set = setChord},
      {.name = "rotate", .kind = K::Number, .valueName = "DEG",
       .group = kSection, .help = "twist in degrees, nose up", .defaultValue = defaultRotate,
       .id = OptionId::Rotate, .set = setRotate},
      {.name = "pivot", .kind = K::Number, .valueName = "X", .group = kSection, .help = "x/c the twist turns about",
       .defaultValue = defaultPivot, .needs = OptionId::Rotate,
       .needsReason = "is the point {} turns about", .id = OptionId::Pivot, .set = setPivot},
      {.name = "offset", .kind = K::Pair, .valueName = "DX,DY",
       .group = kSection, .help = "shift of the placed section", .defaultValue = defaultOffset, .id = OptionId::Offset, .set = setOffset},
      {.name = "flap", .kind = K::Choice, .valueName = "X,Y,DEG", .group = kOperations,
       .help = "a plain flap: hinge x/c, y/c (or 0.5t of the thickness), degrees down",
       .set = setFlap},
      {.name = "thickness", .kind = K::Number, .valueName = "T", .group = kOperations,
       .help = "the thickness set to T of the chord", .id = OptionId::Thickness,
       .set = setThickness},
      {.name = "camber", .kind = K::Number, .valueName = "C", .group = kOperations,
       .help = "the camber set to C of the chord", .id = OptionId::Camber, .set = setCamber},
      {.name = "thickness-scale", .kind = K::Number, .valueName = "F", .group = kOperations,
       .help = "the thickness scaled by F", .id = OptionId::ThicknessScale,
       .set = setThicknessScale},
      {.name = "camber-scale", .kind = K::Number, .valueName = "F", .group = kOperations,
       .help = "the camber scaled by F", .id = OptionId::CamberScale, .set = setCamberScale},
      {.name = "te-gap", .kind = K::Choice, .valueName = "H,D", .group = kOperations,
       .help = "a trailing-edge gap H, blended over the last D of the chord", .set = setTeGap},
      {.name = "le-radius", .kind = K::Choice, .valueName = "F,D", .group = kOperations,
       .help = "the leading-edge radius scaled by F, over the first D", .set = setLeRadius},
      {.name = "blend", .kind = K::Choice, .valueName = "B,F", .group = kOperations,
       .help = "blended with section B by the fraction F", .set = setBlend},
      {.name = "unit-chord", .group = kOperations, .help = "the operated section on the unit chord",
       .set = setUnitChord},
      {.name = "fit", .kind = K::Choice, .valueName = "cst:N|naca", .group = kOperations,
       .help = "a CST fit of order N, or the nearest NACA sections", .id = OptionId::Fit,
       .set = setFit},
      {.name = "use-fit", .group = kOperations, .help = "the fitted CST outline in place of the points",
       .id = OptionId::UseFit, .set = setUseFit},
      {.name = "format", .shortName = 'f', .kind = K::Choice, .valueName = "F",
       .help = "format", .values = formatNames, .defaultValue = defaultFormatName,
       .id = OptionId::Format, .set = setFormat},
      {.name = "output", .shortName = 'o', .kind = K::File, .valueName = "PATH",
       .help = "the file, - for standard output, a folder for several",
       .frontEnds = kCommandLine, .id = OptionId::Output, .set = setOutput},
      {.name = "upstream", .kind = K::Number, .valueName = "L", .group = kFormats, .help = "ISES domain",
       .defaultValue = defaultUpstream, .formats = &FormatRow::takesIsesDomain,
       .sectionFileOnly = true, .set = setUpstream},
      {.name = "downstream", .kind = K::Number, .valueName = "L",
       .group = kFormats, .help = "ISES domain", .defaultValue = defaultDownstream,
       .formats = &FormatRow::takesIsesDomain, .sectionFileOnly = true, .set = setDownstream},
      {.name = "mach", .kind = K::Number, .valueName = "M", .group = kFormats, .help = "ISES Mach number",
       .values = belowOne, .defaultValue = defaultMach, .formats = &FormatRow::takesIsesDomain,
       .sectionFileOnly = true, .set = setMach},
      {.name = "eppler-cases", .kind = K::File, .valueName = "FILE",
       .group = kFormats, .help = "answers to the Eppler case questions",
       .formats = &FormatRow::takesEpplerCases, .id = OptionId::EpplerCases,
       .sectionFileOnly = true, .set = setEpplerCases},
      {.name = "wing", .kind = K::File, .valueName = "FILE", .group = kCad,
       .help = "a wing lofted through the stations of FILE (-f step|iges|stl)",
       .frontEnds = kCommandLine, .id = OptionId::Wing, .set = setWing},
      {.name = "loft", .kind = K::Choice, .valueName = "ruled|smooth", .group = kCad,
       .help = "the wing's loft between stations", .defaultValue = defaultLoft,
       .frontEnds = kCommandLine, .id = OptionId::Loft, .set = setLoft},
      {.name = "stl-tolerance", .kind = K::Number, .valueName = "T", .group = kCad,
       .help = "the STL's largest deviation, a fraction of the chord",
       .defaultValue = defaultStlTolerance, .frontEnds = kCommandLine,
       .id = OptionId::StlTolerance, .set = setStlTolerance},
      {.name = "mesh-size", .kind = K::Number, .valueName = "H", .group = kFormats, .help = "Gmsh mesh size",
       .defaultWords = "chord/50", .formats = &FormatRow::takesMesh, .sectionFileOnly = true, .set = setMeshSize},
      {.name = "farfield", .kind = K::Number, .valueName = "R|none",
       .group = kFormats, .help = "Gmsh far field radius in chords, or none",
       .defaultValue = defaultFarfield, .formats = &FormatRow::takesMesh,
       .id = OptionId::Farfield, .sectionFileOnly = true, .set = setFarfield},
      {.name = "farfield-box", .group = kFormats, .help = "a box for the far field",
       .formats = &FormatRow::takesMesh, .id = OptionId::FarfieldBox, .sectionFileOnly = true,
       .set = setFarfieldBox},
      {.name = "dxf-spline", .group = kFormats, .help = "a spline through the points",
       .formats = &FormatRow::takesDxfSpline, .sectionFileOnly = true, .set = setDxfSpline},
      {.name = "scr-spline", .group = kFormats, .help = "a spline through the points",
       .formats = &FormatRow::takesScriptSpline, .sectionFileOnly = true, .set = setScriptSpline},
      {.name = "units", .kind = K::Choice, .valueName = "U", .group = kFormats, .help = "unit named in the file",
       .values = unitNames, .formats = &FormatRow::takesUnits, .id = OptionId::Units, .set = setUnits},
      {.name = "with-points", .group = kFormats, .help = "the points too", .formats = &FormatRow::takesPoints,
       .sectionFileOnly = true, .set = setWithPoints},
      {.name = "sweep", .kind = K::Choice, .valueName = "GRID", .group = kDatasets,
       .help = "every section of a grid of designations", .frontEnds = kCommandLine,
       .id = OptionId::Sweep, .set = setSweep},
      {.name = "sample", .kind = K::Choice, .valueName = "RANGES", .group = kDatasets,
       .help = "--count sections drawn from ranges of digits", .frontEnds = kCommandLine,
       .id = OptionId::Sample, .set = setSample},
      {.name = "count", .kind = K::Count, .valueName = "N", .group = kDatasets,
       .help = "the sample's sections", .frontEnds = kCommandLine, .id = OptionId::Count,
       .set = setCount},
      {.name = "seed", .kind = K::Count, .valueName = "S", .group = kDatasets,
       .help = "the sample's seed", .defaultWords = "0", .frontEnds = kCommandLine,
       .id = OptionId::Seed, .set = setSeed},
      {.name = "compress", .group = kDatasets, .help = "the dataset's columns compressed",
       .formats = &FormatRow::holdsManySections, .frontEnds = kCommandLine, .set = setCompress},
      {.name = "input", .kind = K::File, .valueName = "FILE", .group = kFiles,
       .help = "a coordinate file as a section (or an argument with / or .dat)",
       .frontEnds = kCommandLine, .id = OptionId::Input, .set = setInput},
      {.name = "normalise", .group = kFiles, .help = "a coordinate file's section on the unit chord",
       .frontEnds = kCommandLine, .id = OptionId::Normalise, .set = setNormalise},
      {.name = "lock-wait", .kind = K::Number, .valueName = "S", .group = kFiles,
       .help = "seconds to wait for another run writing the same file",
       .defaultValue = defaultLockWait, .frontEnds = kCommandLine, .set = setLockWait},
      {.name = "plot", .kind = K::File, .valueName = "FILE",
       .help = "also an SVG drawing of the section, like -o", .frontEnds = kCommandLine,
       .id = OptionId::Plot, .sectionFileOnly = true, .set = setPlot},
      {.name = "plot-mean-line", .group = kFormats, .help = "the drawing with the mean line",
       .needs = OptionId::Plot, .needsReason = "draws into the drawing",
       .frontEnds = kCommandLine, .id = OptionId::PlotMeanLine, .sectionFileOnly = true, .set = setPlotMeanLine},
      {.name = "summary", .help = "the measured properties on standard error",
       .frontEnds = kCommandLine, .id = OptionId::Summary, .sectionFileOnly = true, .set = setSummary},
      {.name = "quiet", .shortName = 'q', .help = "no line on standard error per file",
       .frontEnds = kCommandLine, .id = OptionId::Quiet, .set = setQuiet},
      // One help for both, so that they share the usage text's line.
      {.name = "help", .shortName = 'h', .help = "this text, or the program's version",
       .frontEnds = kCommandLine, .id = OptionId::Help, .set = setHelp},
      {.name = "version", .help = "this text, or the program's version",
       .frontEnds = kCommandLine, .id = OptionId::Version, .set = setVersion},
  };
  return rows;
}

const OptionRow* optionByName(std::string_view name) {
  for (const OptionRow& row : optionRows()) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

const OptionRow* optionByShortName(char name) {
  for (const OptionRow& row : optionRows()) {
    // A row without a short name holds '\0'. Without the first test, asking for '\0' would find
    // the first such row.
    if (row.shortName != '\0' && name == row.shortName) return &row;
  }
  return nullptr;
}

const OptionRow* optionByKeyword(std::string_view keyword) {
  for (const OptionRow& row : optionRows()) {
    // Rows that Python does not offer are passed over, so their keywords count as unknown there.
    // keywordOf() builds the keyword for each row tried, which is fine for a table of this length.
    if ((row.frontEnds & kPython) != 0 && keyword == keywordOf(row)) return &row;
  }
  return nullptr;
}

const OptionRow& optionRow(OptionId id) {
  for (const OptionRow& row : optionRows()) {
    // The first row with the id wins. Rows that name no id share the struct's initial one, so this
    // function can find a single option only for an id that one row has to itself.
    if (row.id == id) return row;
  }
  return optionRows().front();  // every id names a row: the table test holds it
}

std::string keywordOf(const OptionRow& row) {
  // A keyword in the row takes the place of the one made from the name: no-redistribution is
  // "redistribution" in Python, with its sense turned round by negatedKeyword. Other names only
  // swap the sign, as in "mesh-size" to "mesh_size".
  if (row.keyword != nullptr) return row.keyword;
  std::string keyword = row.name;
  std::replace(keyword.begin(), keyword.end(), '-', '_');
  return keyword;
}

namespace {

std::string dashed(const OptionRow& row) { return std::string("--") + row.name; }

std::string commandLineSetting(const OptionRow& row, std::string_view value) {
  // The short form is preferred where the row has one: the format with the value step reads "-f
  // step", while the fit reads "--fit cst:8".
  const std::string option =
      row.shortName != '\0' ? std::string("-") + row.shortName : dashed(row);
  return option + " " + std::string(value);
}

std::string commandLinePlaceholder(const OptionRow& row) {
  // A flag has an empty valueName and gives just "--summary", while an option with a value gives
  // "--rotate DEG". The pointer itself must not be null, as its first character is read.
  return dashed(row) + (*row.valueName != '\0' ? " " + std::string(row.valueName) : "");
}

std::string commandLineFile(const OptionRow& row, std::string_view name) {
  return dashed(row) + " " + visibleName(name);
}

}  // namespace

const Spelling& commandLineSpelling() {
  // The functions are matched to Spelling's members by position, so their order here must follow
  // the struct. The rules below speak through these functions alone, which lets another front-end
  // word the same refusals in its own way.
  static const Spelling spelling{dashed, dashed, commandLineSetting, commandLinePlaceholder,
                                 commandLineFile};
  return spelling;
}

bool SweepRequest::wasGiven(OptionId id) const {
  // Asks whether the option was accepted by take(), not whether its field differs from the
  // default. "-n" with the default count still counts as given, which is what the rules and the
  // repanelling need.
  return std::any_of(given.begin(), given.end(),
                     [id](const OptionRow* row) { return row->id == id; });
}

namespace {

/// The digits the sweep's family options set.
void takeDigitOptions(const SweepRequest& sweep, DesignationDigits& digits) {
  for (const OptionRow& row : optionRows()) {
    // The row's pointer to member picks the digit, and the same member is copied from
    // digitOptions. A later option of this kind needs the digit field in its row and no change
    // here. Copying twice does no harm, since the source stays the same.
    if (row.digit != nullptr) digits.*row.digit = sweep.digitOptions.*row.digit;
  }
}

/// The i-th designation as given or as the sweep makes it, without the family options' digits;
/// nullopt for a sweep's designation that makes no section.
std::optional<GivenDesignation> givenAt(const SweepRequest& sweep, std::size_t i) {
  // A list gives back its stored entry, and a sweep makes the text of number i and parses it on
  // the spot. The work is repeated for each call, in exchange for not holding the designations of
  // a large sweep. The index is not checked and must be below designationCount().
  if (!sweep.sweep) return sweep.designations[i];
  GivenDesignation at{sweep.sweep->designation(i), {}, {}, nullptr};
  const std::optional<ParsedDesignation> parsed = parseDesignation(at.text);
  if (!parsed) return std::nullopt;
  at.parsed = *parsed;
  return at;
}

/// Numbers as an option takes them: "0.7,0.5t,10".
std::string optionText(std::initializer_list<double> values, const char* suffixAfterSecond = "") {
  std::string text;
  int index = 0;
  for (double value : values) {
    char number[32];
    // Nine significant digits hide the rounding of a double, so 0.1 is written as "0.1", and the
    // longest such number fits the 32 characters. The suffix follows the number at index 1: {0.7,
    // 0.5, 10} with "t" gives "0.7,0.5t,10", the form that setFlap() reads.
    std::snprintf(number, sizeof number, "%.9g", value);
    text += (index > 0 ? "," : "") + std::string(number) + (index == 1 ? suffixAfterSecond : "");
    ++index;
  }
  return text;
}

/// The operations and fits asked for, each under its option's name, as its value reads.
void appendOperationSettings(const OperationsRequest& asked, std::vector<Setting>& settings) {
  const Operations& o = asked.operations;
  // An optional without a value adds no line, so the list holds what was asked for and not the
  // defaults of the rest.
  const auto number = [&](const char* name, const std::optional<double>& value) {
    if (value) settings.push_back({name, static_cast<float>(*value)});
  };
  number("thickness", o.scaling.thickness);
  number("camber", o.scaling.camber);
  number("thickness_scale", o.scaling.thicknessFactor);
  number("camber_scale", o.scaling.camberFactor);
  if (o.radius) settings.push_back({"le_radius", optionText({o.radius->factor, o.radius->blend})});
  if (o.gap) settings.push_back({"te_gap", optionText({o.gap->gap, o.gap->blend})});
  if (asked.blendWith) {
    settings.push_back({"blend", asked.blendWith->designation + "," +
                                     optionText({asked.blendWith->fraction})});
  }
  if (o.flap) {
    settings.push_back({"flap", optionText({o.flap->hingeX, o.flap->hingeY, o.flap->degrees},
                                           o.flap->yOfThickness ? "t" : "")});
  }
  if (o.toUnitChord) settings.push_back({"unit_chord", true});
  // Both fits share one setting, joined by a comma: "cst:8", "naca" or "cst:8,naca". An order of 0
  // means that no CST fit was asked for.
  std::string fits = asked.cstOrder > 0 ? "cst:" + std::to_string(asked.cstOrder) : "";
  if (asked.fitNaca) fits += fits.empty() ? "naca" : ",naca";
  if (!fits.empty()) settings.push_back({"fit", fits});
  if (asked.useFit) settings.push_back({"use_fit", true});
}

}  // namespace

std::vector<Setting> settingsOf(const SweepRequest& sweep, const GivenDesignation& designation) {
  std::vector<Setting> settings;
  // A coordinate file starts with its name and whether it was normalised, since it has no frame of
  // its own. Unless it is repanelled it keeps its points, and there is then no count or spacing to
  // record.
  if (!designation.inputFile.empty()) {
    settings.push_back({"input", designation.inputFile});
    settings.push_back({"normalise", sweep.normalise});
    if (!sweep.repanel) return settings;
  } else {
    settings.push_back({"frame", std::string(frameName(sweep.frame))});
  }
  // Whether stations were given is read from the values, not from the file's name, so
  // takeStationText() has to run before this for a stations file to be recorded as one.
  if (sweep.stations.given.empty()) {
    const SpacingRow* spacing = spacingForNumber(sweep.stations.spacing);
    settings.push_back({"points", static_cast<float>(sweep.stations.count)});
    // The number may have no row, or the row no name. The setting is then written with an empty
    // text instead of reading through a null pointer.
    settings.push_back({"spacing", std::string(spacing && spacing->name ? spacing->name : "")});
  } else {
    settings.push_back({"stations", std::string(sweep.stationsFile)});
  }
  if (!designation.inputFile.empty()) return settings;
  // These two describe the refit, which the textbook frame does not have.
  if (sweep.frame == Frame::Chord) {
    settings.push_back({"computational_points", static_cast<float>(sweep.computationalPoints)});
    settings.push_back({"redistribution", sweep.redistribute});
  }
  // Recorded for every section of a family whose mean line takes an a.
  const FamilyRow* family = familyForNumber(designation.parsed.family);
  if (family != nullptr && family->usesMeanLineA != nullptr) {
    settings.push_back({"mean_line_a", sweep.digitOptions.meanLineA});
  }
  appendOperationSettings(sweep.operations, settings);
  return settings;
}

std::size_t designationCount(const SweepRequest& sweep) {
  return sweep.sweep ? sweep.sweep->size() : sweep.designations.size();
}

std::string designationText(const SweepRequest& sweep, std::size_t i) {
  return sweep.sweep ? sweep.sweep->designation(i) : sweep.designations[i].text;
}

std::optional<GivenDesignation> designationAt(const SweepRequest& sweep, std::size_t i) {
  std::optional<GivenDesignation> at = givenAt(sweep, i);
  // A listed designation took the family options' digits when the request was finished.
  if (at && sweep.sweep) takeDigitOptions(sweep, at->parsed.digits);
  return at;
}

SectionRequest requestFor(const SweepRequest& sweep, const ParsedDesignation& designation,
                          const FormatRow* formatAsked) {
  // Wraps the bare designation with no file name and no file section, so both overloads build the
  // request in one place.
  return requestFor(sweep, GivenDesignation{"", designation, "", nullptr}, formatAsked);
}

SectionRequest requestFor(const SweepRequest& sweep, const GivenDesignation& designation,
                          const FormatRow* formatAsked) {
  SectionRequest request;
  request.fileSection = designation.fileSection;
  request.repanel = sweep.repanel;
  request.normalise = sweep.normalise;
  request.family = designation.parsed.family;
  request.digits = designation.parsed.digits;
  // Copied again even when finish() or designationAt() has done it, because a caller may pass a
  // designation it parsed itself. The result is the same either way.
  takeDigitOptions(sweep, request.digits);
  request.stations = sweep.stations;
  request.computationalPoints = sweep.computationalPoints;
  request.redistribute = sweep.redistribute;
  request.frame = sweep.frame;
  request.meanLineConstants = sweep.meanLineConstants;
  request.trailingEdge = sweep.trailingEdge;
  request.placement = sweep.placement;
  request.operations = sweep.operations;
  // A caller may ask for another format than the sweep's, for the same section. The request keeps
  // a pointer to the row, so the row must outlive it, as the rows of formatRows() do. Without
  // formatAsked, sweep.format must not be null.
  const FormatRow& format = formatAsked != nullptr ? *formatAsked : *sweep.format;
  request.format = &format;
  // From here on a value is passed on only if the format's row takes it. Otherwise the request
  // keeps the initial value of the option, so a writer is not handed settings meant for another
  // format.
  if (format.takesIsesDomain) request.options.ises = sweep.ises;
  // An empty list is not copied over, so that the request keeps the cases it starts with.
  if (format.takesEpplerCases && !sweep.epplerCases.empty()) {
    request.options.epplerCases = sweep.epplerCases;
  }
  if (format.takesMesh) request.options.mesh = sweep.mesh;
  request.options.dxfSpline = format.takesDxfSpline && sweep.dxfSpline;
  request.options.scriptSpline = format.takesScriptSpline && sweep.scriptSpline;
  if (format.takesUnits) request.options.units = sweep.units;
  request.options.withPoints = format.takesPoints && sweep.withPoints;
  if (format.takesSettings) request.options.settings = settingsOf(sweep, designation);
  return request;
}

// ----- The builder

std::optional<Refusal> RequestBuilder::take(const OptionRow& row, std::string_view value) {
  std::string reason;
  // The empty name is refused here for the File options together, so their setters can store the
  // text without a check. It also keeps an empty string free to mean "not given" in fields such as
  // stationsFile, wingFile and plot.
  if (row.kind == OptionKind::File && value.empty()) {
    return Refusal{RefusalKind::BadValue, row.name,
                   spelling_.subject(row) + ": no file name was given"};
  }
  reason = row.set(request_, value);
  // A reason that begins with ':' is about the option, not its value.
  if (reason.starts_with(":")) return Refusal{RefusalKind::BadValue, row.name, spelling_.subject(row) + reason};
  if (!reason.empty()) {
    return Refusal{RefusalKind::BadValue, row.name,
                   spelling_.subject(row) + ": " + quoted(value) + " " + reason};
  }
  // The row is noted after its value was accepted, and by address. It must therefore be a row of
  // optionRows(), not a copy. An option given twice is listed twice, which the rules do not mind.
  request_.given.push_back(&row);
  return std::nullopt;
}

void RequestBuilder::takeCoordinateFile(std::string_view name) {
  request_.designations.push_back({std::string(name), {}, std::string(name), nullptr});
}

bool isCoordinateFileName(std::string_view argument) {
  if (argument.find('/') != std::string_view::npos) return true;
  const std::string lower = lowerCase(argument);
  // The ending is compared in lower case, so "WING.DAT" is a file. A slash alone is enough
  // whatever the ending. A file in the current folder with another ending has to be given as
  // "./name" or with --input.
  return lower.ends_with(".dat") || lower.ends_with(".csv") || lower.ends_with(".txt");
}

std::optional<Refusal> RequestBuilder::takeDesignation(std::string_view text) {
  const std::optional<ParsedDesignation> parsed = parseDesignation(text);
  if (!parsed) {
    // A near miss names the rule it breaks rather than every form.
    const std::string rule = nearMissRule(text);
    return Refusal{RefusalKind::BadDesignation, kDesignationSubject,
                   quoted(text) + " is not a designation" +
                       (rule.empty() ? "; " + designationForms() : ": " + rule)};
  }
  // The inputFile stays empty, which marks the entry as a designation. The digits of the family
  // options are added in finish(), because those options may still follow on the command line.
  request_.designations.push_back({std::string(text), *parsed, "", nullptr});
  return std::nullopt;
}

namespace {

/// Whether some designation's family, with its digits, has a yes from `test` (a coordinate
/// file has no family). A sweep's designations are made one at a time, none of them held.
template <typename Test>
bool anyDesignation(const SweepRequest& request, Test test) {
  const std::size_t count = designationCount(request);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<GivenDesignation> d = givenAt(request, i);
    // Entries without a family are passed over rather than ending the search, so a list mixing
    // files and designations is judged by its designations. With nothing but files the answer is
    // no.
    if (!d || !d->inputFile.empty()) continue;
    const FamilyRow* family = familyForNumber(d->parsed.family);
    if (family != nullptr && test(*family, d->parsed.digits)) return true;
  }
  return false;
}

bool anyCoordinateFile(const SweepRequest& request) {
  return std::any_of(request.designations.begin(), request.designations.end(),
                     [](const GivenDesignation& d) { return !d.inputFile.empty(); });
}

/// The most sections a sweep may give for a format of one file a section.
constexpr std::size_t kLargestListedSweep = 1'000'000;

/// The grid or sample the options ask for, if any; nothing or why they cannot be one. Its
/// designations are made when they are due.
std::optional<std::string> takeSweep(SweepRequest& request, const Spelling& spell) {
  const auto option = [&](OptionId id) { return spell.option(optionRow(id)); };
  const std::string countAndSeed = option(OptionId::Count) + " and " + option(OptionId::Seed);
  // A seed of 0 is a seed given, so the optional is asked and not its value. The count needs no
  // optional, as setCount() refuses 0.
  const bool countOrSeed = request.sampleCount != 0 || request.sampleSeed.has_value();
  // Without a grid or a sample nothing is stored and the request goes on as a plain list. A count
  // or seed left over then has nothing to act on and is refused.
  if (request.sweepGrid.empty() && request.sweepSample.empty()) {
    if (countOrSeed) return countAndSeed + " are for " + option(OptionId::Sample);
    return std::nullopt;
  }
  if (!request.sweepGrid.empty() && !request.sweepSample.empty()) {
    return option(OptionId::Sweep) + " and " + option(OptionId::Sample) + ": give one of them";
  }
  if (!request.designations.empty()) {
    return "designations and a " + option(OptionId::Sweep) + " or " + option(OptionId::Sample) +
           ": give the one or the other";
  }
  SweepReading reading;
  if (!request.sweepGrid.empty()) {
    if (countOrSeed) {
      return countAndSeed + " are for " + option(OptionId::Sample) + ", not " +
             option(OptionId::Sweep);
    }
    reading = readGrid(request.sweepGrid);
    if (!reading.sweep) return option(OptionId::Sweep) + ": " + reading.refusal;
  } else {
    if (request.sampleCount == 0) {
      return option(OptionId::Sample) + " draws " + spell.withPlaceholder(optionRow(OptionId::Count)) +
             " sections: give " + option(OptionId::Count) + " too";
    }
    // Without a seed the sample is drawn with 0, which the help names as the default, so the same
    // command gives the same sections again.
    reading = readSample(request.sweepSample, request.sampleCount, request.sampleSeed.value_or(0));
    if (!reading.sweep) return option(OptionId::Sample) + ": " + reading.refusal;
  }
  // One file a section: every designation must make a section before any is written. A
  // dataset checks its own in the same way when it starts.
  const Sweep& sweep = *reading.sweep;
  if (!request.format->holdsManySections) {
    // The size is compared before the loop, so a grid with far too many sections is refused
    // without making its designations.
    if (sweep.size() > kLargestListedSweep) {
      return "the sweep gives " + std::to_string(sweep.size()) + " sections, more files than " +
             std::to_string(kLargestListedSweep) + ": write them into one file with " +
             spell.setting(optionRow(OptionId::Format), "hdf5");
    }
    // The parsed designations are dropped again and made anew in givenAt(). The pass costs time
    // but no memory, and it ensures that a sweep written one file a section does not stop halfway
    // at a designation that makes none.
    for (std::size_t i = 0; i < sweep.size(); ++i) {
      std::string text = sweep.designation(i);
      if (!parseDesignation(text)) return quoted(text) + " of the sweep makes no section of its family";
    }
  }
  // Moved in last, after the checks. The reference sweep above points into reading and must not be
  // used beyond this line.
  request.sweep = std::move(reading.sweep);
  return std::nullopt;
}

/// The CAD formats' rules: the options they take, and those of a wing.
std::optional<Refusal> cadRule(const SweepRequest& request, const Spelling& spell) {
  const auto option = [&](OptionId id) { return spell.option(optionRow(id)); };
  const auto refused = [](const OptionRow& row, std::string message) {
    return Refusal{RefusalKind::DoesNotApply, row.name, std::move(message)};
  };
  const OptionRow& formatRow = optionRow(OptionId::Format);
  const std::string solids = spell.setting(formatRow, "step") + ", " +
                             spell.setting(formatRow, "iges") + " or " +
                             spell.setting(formatRow, "stl");
  const bool wing = !request.wingFile.empty();
  const OptionRow& loft = optionRow(OptionId::Loft);
  const OptionRow& tolerance = optionRow(OptionId::StlTolerance);
  const bool loftGiven = request.wasGiven(OptionId::Loft);
  // Without a CAD format, the options that belong to a solid are refused. The wing is tested
  // first, so that a wing with a loft but no format is told about the missing format and not about
  // the loft.
  if (request.cadFormat == nullptr) {
    if (wing) {
      return refused(optionRow(OptionId::Wing),
                     option(OptionId::Wing) + " lofts a solid: give " + solids + " too");
    }
    if (loftGiven) return refused(loft, option(OptionId::Loft) + " is for " + option(OptionId::Wing));
    if (request.wasGiven(OptionId::StlTolerance)) {
      return refused(tolerance, option(OptionId::StlTolerance) + " is for " +
                                    option(OptionId::Wing) + " with " +
                                    spell.setting(formatRow, "stl"));
    }
    return std::nullopt;
  }
  const std::string format = spell.setting(formatRow, request.cadFormat->name);
  // The section writers' own options mean nothing to a CAD file. The rows are taken in the order
  // given, so the message names the first such option of the command line.
  for (const OptionRow* row : request.given) {
    if (row->sectionFileOnly) return refused(*row, spell.option(*row) + " is not for " + format);
  }
  // A format that can hold a plain section goes on without a wing. One that holds only solids
  // needs the wing, because an outline encloses no volume.
  if (!request.cadFormat->holdsSection && !wing) {
    return refused(formatRow, format + " holds a solid: give " +
                                  spell.withPlaceholder(optionRow(OptionId::Wing)) +
                                  " (one section has no volume)");
  }
  if (request.wasGiven(OptionId::Units) && !request.cadFormat->takesUnits) {
    return refused(optionRow(OptionId::Units), option(OptionId::Units) + ": an STL file names no unit");
  }
  if (request.wasGiven(OptionId::StlTolerance) && request.cadFormat->format != CadFormat::Stl) {
    return refused(tolerance, option(OptionId::StlTolerance) + " is for " +
                                  spell.setting(formatRow, "stl") + ", not " + format);
  }
  if (!wing) {
    if (loftGiven) return refused(loft, option(OptionId::Loft) + " is for " + option(OptionId::Wing));
    return std::nullopt;
  }
  if (designationCount(request) > 0) {
    return refused(optionRow(OptionId::Wing), option(OptionId::Wing) +
                                                  " takes its sections from the table: leave out " +
                                                  quoted(designationText(request, 0)));
  }
  // The table gives these for each station, so a value for the whole wing would contradict it. The
  // pivot is not in the list: with a wing it may stand without --rotate, and applicability() lets
  // it through for that reason.
  for (const OptionId id : {OptionId::Chord, OptionId::Rotate, OptionId::Offset}) {
    if (request.wasGiven(id)) {
      return refused(optionRow(id), option(id) + " is given by each station of " +
                                        option(OptionId::Wing));
    }
  }
  return std::nullopt;
}

/// "{}" in the text replaced by the name.
std::string filledIn(std::string text, const std::string& name) {
  // Replaces the first "{}" and leaves a text without one as it is. With the pivot's reason the
  // command line reads "--pivot is the point --rotate turns about: give --rotate DEG too".
  if (const std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

/// The formats whose row says yes, in the front-end's words ("-f geo, dxf").
std::string formatsWhere(bool FormatRow::*takes, const Spelling& spelling) {
  std::string names;
  for (const FormatRow& row : formatRows()) {
    if (row.*takes) names += std::string(names.empty() ? "" : ", ") + row.name;
  }
  return spelling.setting(optionRow(OptionId::Format), names);
}

/// The rules of several options or designations together.
std::optional<std::string> togetherRule(const SweepRequest& request, const Spelling& spell) {
  const auto option = [&](OptionId id) { return spell.option(optionRow(id)); };
  const std::size_t count = designationCount(request);
  // A wing brings its sections in its table, so an empty list is accepted with one.
  if (count == 0 && !request.sweep && request.wingFile.empty()) {
    return "no designation or coordinate file was given";
  }
  // Stands before the general rules for "-" below, so that a dataset gets its own reason even when
  // it holds a single section. They would let that case pass, because they count sections.
  if (request.format->holdsManySections) {
    const std::string format = spell.setting(optionRow(OptionId::Format), request.format->name);
    if (!request.plot.empty()) {
      return option(OptionId::Plot) + " draws one section a file: not with " + format;
    }
    if (request.output == "-") {
      return option(OptionId::Output) + " -: an HDF5 file is not written to standard output";
    }
  }
  // Compares with exactly 0, the mark that setFarfield() stores for none. A radius given as a
  // number is above 0.
  if (request.mesh.box && request.mesh.farfield == 0.0f) {
    return option(OptionId::FarfieldBox) + " shapes the far field: not with " +
           option(OptionId::Farfield) + " none";
  }
  // The options given are asked, because count and spacing hold a default in any case and their
  // values would not show a conflict. The file is known here by its name, as its text may not have
  // been read yet.
  if (!request.stationsFile.empty() &&
      (request.wasGiven(OptionId::Points) || request.wasGiven(OptionId::Spacing))) {
    return option(OptionId::Stations) + " gives the stations itself: leave out " +
           option(OptionId::Points) + " and " + option(OptionId::Spacing);
  }
  if (count > 1 && request.output == "-") {
    return option(OptionId::Output) + " -: standard output takes one file, not " +
           std::to_string(count);
  }
  if (count > 1 && request.plot == "-") {
    return option(OptionId::Plot) + " -: standard output takes one drawing, not " +
           std::to_string(count);
  }
  // Reached with a single section too, where the two rules above do not apply: the section and its
  // drawing would run into each other in one stream.
  if (request.output == "-" && request.plot == "-") {
    return option(OptionId::Output) + " and " + option(OptionId::Plot) + " cannot both be -";
  }
  return std::nullopt;
}

/// A count given beyond what the format's count field holds (two digits: 99): the message
/// names the count that fits, and the field marked is the count's.
std::optional<Refusal> countRule(const SweepRequest& request, const Spelling& spell) {
  const std::size_t most = request.format->mostPoints;
  // Looks at a count that was given and nothing else. Without one, finish() takes a count that
  // fits the format by itself. With a bound of 99, "-n 120" is refused with the advice to give "-n
  // 99", and "-n 99" passes.
  if (!request.wasGiven(OptionId::Points) || most == 0 || request.stations.count <= most) {
    return std::nullopt;
  }
  const OptionRow& points = optionRow(OptionId::Points);
  return Refusal{RefusalKind::DoesNotApply, points.name,
                 spell.subject(points) + ": " +
                     spell.setting(optionRow(OptionId::Format), request.format->name) +
                     " writes at most " + std::to_string(most) + " points per surface, not " +
                     std::to_string(request.stations.count) + ": give " +
                     spell.setting(points, std::to_string(most))};
}

/// The rules of coordinate files, and of the operations that set one thing twice.
std::optional<Refusal> fileAndOperationRules(const SweepRequest& request, const Spelling& spell) {
  const auto option = [&](OptionId id) { return spell.option(optionRow(id)); };
  const auto refused = [](OptionId id, std::string message) {
    return Refusal{RefusalKind::DoesNotApply, optionRow(id).name, std::move(message)};
  };
  // A wing's table names its sections itself: none is given here, and none is a file.
  const bool onlyFiles =
      !request.designations.empty() && !request.sweep &&
      std::all_of(request.designations.begin(), request.designations.end(),
                  [](const GivenDesignation& d) { return !d.inputFile.empty(); });
  for (const OptionId id :
       {OptionId::Frame, OptionId::ComputationalPoints, OptionId::NoRedistribution}) {
    if (onlyFiles && request.wasGiven(id)) {
      return refused(id, option(id) + " is for designations: a coordinate file's section keeps "
                                      "its points, or -n, -s or --stations repanel it");
    }
  }
  if (request.normalise && !anyCoordinateFile(request)) {
    return refused(OptionId::Normalise, option(OptionId::Normalise) +
                                            " puts a coordinate file's section on the unit "
                                            "chord, and no file is given");
  }
  const ShapeScaling& scaling = request.operations.operations.scaling;
  if (scaling.thickness && scaling.thicknessFactor) {
    return refused(OptionId::ThicknessScale, option(OptionId::Thickness) + " and " +
                                                 option(OptionId::ThicknessScale) +
                                                 " both set the thickness: give one");
  }
  if (scaling.camber && scaling.camberFactor) {
    return refused(OptionId::CamberScale, option(OptionId::Camber) + " and " +
                                              option(OptionId::CamberScale) +
                                              " both set the camber: give one");
  }
  // Order 0 means that no CST fit was asked for. With --fit naca alone there is a fit but no CST
  // outline to write, so that case is refused as well.
  if (request.operations.useFit && request.operations.cstOrder == 0) {
    return refused(OptionId::UseFit, option(OptionId::UseFit) +
                                         " writes the fitted CST outline: give " +
                                         spell.setting(optionRow(OptionId::Fit), "cst:N") +
                                         " too");
  }
  return std::nullopt;
}

/// An option given where it changes nothing: for a format, a family, a frame or stations it
/// does not apply to. Such an option is refused, not silently dropped.
std::optional<Refusal> applicability(const SweepRequest& request, const Spelling& spell) {
  const auto refused = [](const OptionRow& row, std::string message) {
    return Refusal{RefusalKind::DoesNotApply, row.name, std::move(message)};
  };
  const auto given = [&](const OptionRow& row) {
    return std::find(request.given.begin(), request.given.end(), &row) != request.given.end();
  };
  const FormatRow& format = *request.format;
  // A CAD format's own rules have had their say about the section formats' options.
  const bool cad = request.cadFormat != nullptr;
  // A wing's sections are read from its table later; the engine checks them there.
  const bool wing = !request.wingFile.empty();
  // This loop and the three after it run over the table, not over the options given, so the first
  // row in table order decides the message when several options do not apply.
  for (const OptionRow& row : optionRows()) {
    if (cad || row.formats == nullptr || !given(row) || format.*row.formats) continue;
    return refused(row, spell.option(row) + " is for " + formatsWhere(row.formats, spell) +
                            ", not " + spell.setting(optionRow(OptionId::Format), format.name));
  }
  for (const OptionRow& row : optionRows()) {
    if (row.needs == OptionId::Other || !given(row) || request.wasGiven(row.needs)) continue;
    // A wing's twist comes from its stations and --rotate is refused with it, so the pivot may not
    // demand that option here.
    if (wing && row.needs == OptionId::Rotate) continue;
    const OptionRow& needed = optionRow(row.needs);
    return refused(row, spell.option(row) + " " +
                            filledIn(row.needsReason, spell.option(needed)) + ": give " +
                            spell.withPlaceholder(needed) + " too");
  }
  for (const OptionRow& row : optionRows()) {
    // One matching designation among several is enough to accept the option. The search is the
    // last condition, since it may have to make and parse a whole sweep, and the others settle the
    // matter for most rows.
    if (wing || row.families == nullptr || !given(row) || anyDesignation(request, row.families)) {
      continue;
    }
    return refused(row, spell.option(row) + " is for " + row.familiesText + ", and none is given");
  }
  for (const OptionRow& row : optionRows()) {
    // A row without a frame applies to both. The frame compared is the one in force, given or
    // default, so an option for the textbook frame needs --frame beside it whenever the default is
    // the other one.
    if (!row.frame || !given(row) || request.frame == *row.frame) continue;
    return refused(row, spell.option(row) + " is for " +
                            spell.setting(optionRow(OptionId::Frame), frameName(*row.frame)) +
                            ": " + row.frameReason);
  }
  // Kept as computed, a cambered section stays at the computational stations: where every
  // section given is one, the output stations asked for change nothing. (A table's section in
  // the textbook frame is not silent about it: its report line says where its points stand.)
  // A coordinate file is repanelled at them.
  const bool anyAtOutputStations =
      wing || anyCoordinateFile(request) ||
      anyDesignation(request, [&](const FamilyRow& family, const DesignationDigits& digits) {
        // With redistribution on, the first designation of a known family answers yes, so a long
        // sweep is not walked through. Without it the search goes on until a family is found whose
        // law does not keep to the computational stations.
        return request.redistribute || family.lawStations(digits) != LawStations::Computational;
      });
  const OptionRow* first = nullptr;
  std::vector<std::string> names;
  for (const OptionRow& row : optionRows()) {
    if (!row.outputStations) continue;
    // The names of the three options that choose output stations are all collected, while first is
    // the one given that comes first in the table and that the refusal marks.
    names.push_back(spell.option(row));
    if (first == nullptr && given(row)) first = &row;
  }
  if (first != nullptr && !anyAtOutputStations) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Joins the names as a sentence does: with three of them the command line reads "--points,
      // --spacing and --stations". The last name gets " and " and those between get a comma.
      list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return refused(*first, list + " change nothing with " +
                               spell.option(optionRow(OptionId::NoRedistribution)) +
                               " here: the points stay at the computational stations");
  }
  return fileAndOperationRules(request, spell);
}

}  // namespace

BuiltRequest RequestBuilder::finish() {
  // Help and version need none of the rules. The request is moved out here as at the end, so a
  // builder is used up once finish() has returned one.
  if (request_.action != SweepRequest::Action::Write) return {std::move(request_), std::nullopt};
  // The order of the checks matters. takeSweep() comes first, because the later rules count and
  // read the sweep's designations through request.sweep. cadRule() comes before applicability(),
  // which leaves the section formats' options to it when a CAD format is set.
  if (std::optional<std::string> message = takeSweep(request_, spelling_)) {
    return {std::nullopt, Refusal{RefusalKind::DoesNotApply, "", std::move(*message)}};
  }
  if (std::optional<std::string> message = togetherRule(request_, spelling_)) {
    const RefusalKind kind = request_.designations.empty() ? RefusalKind::BadDesignation
                                                           : RefusalKind::DoesNotApply;
    const std::string subject = request_.designations.empty() ? kDesignationSubject : "";
    return {std::nullopt, Refusal{kind, subject, std::move(*message)}};
  }
  if (std::optional<Refusal> refusal = countRule(request_, spelling_)) {
    return {std::nullopt, std::move(refusal)};
  }
  if (std::optional<Refusal> refusal = cadRule(request_, spelling_)) {
    return {std::nullopt, std::move(refusal)};
  }
  if (std::optional<Refusal> refusal = applicability(request_, spelling_)) {
    return {std::nullopt, std::move(refusal)};
  }
  // Taken from the options given and not from the count, which has a value either way. Repanelling
  // is thus something the user asked for, and a coordinate file otherwise keeps its own points.
  request_.repanel = request_.wasGiven(OptionId::Points) || request_.wasGiven(OptionId::Spacing) ||
                     !request_.stationsFile.empty();
  // A format whose count field holds fewer points than the default takes the most it holds.
  if (!request_.wasGiven(OptionId::Points)) {
    request_.stations.count = defaultPointCount(*request_.format);
  }
  // The digits are copied when no option can follow any more, so the place of --mean-line-a on the
  // command line does not matter. A sweep has nothing in this list and gets its digits in
  // designationAt().
  for (GivenDesignation& designation : request_.designations) {
    takeDigitOptions(request_, designation.parsed.digits);
  }
  return {std::move(request_), std::nullopt};
}

BuiltRequest sweepFrom(const Settings& settings, const std::vector<std::string>& designations,
                         const Spelling& spelling) {
  RequestBuilder builder(spelling);
  for (const auto& [name, value] : settings) {
    // The names are those of the table, with hyphens, not the Python keywords. The settings are
    // taken in their order and the first refusal ends the work. If a name with a single value
    // comes twice, the later value overwrites the earlier one.
    const OptionRow* row = optionByName(name);
    if (row == nullptr) {
      return {std::nullopt, Refusal{RefusalKind::UnknownOption, name, "unknown option " + name}};
    }
    if (std::optional<Refusal> refusal = builder.take(*row, value)) return {std::nullopt, refusal};
  }
  for (const std::string& designation : designations) {
    // The texts are read as designations without a look at whether they name a file. A coordinate
    // file comes in through the "input" setting instead.
    if (std::optional<Refusal> refusal = builder.takeDesignation(designation)) {
      return {std::nullopt, refusal};
    }
  }
  return builder.finish();
}

OneRequest requestFrom(const Settings& settings, std::string_view designation,
                       const Spelling& spelling) {
  // Goes through the same builder and rules as a whole run, so one section is refused for the same
  // reasons and in the same words.
  BuiltRequest built = sweepFrom(settings, {std::string(designation)}, spelling);
  if (!built.request) return {std::nullopt, std::move(built.refusal)};
  // The designation was accepted by then, so the list has an entry and front() may be called. The
  // request is made for the sweep's own format, as no other is passed.
  return {requestFor(*built.request, built.request->designations.front().parsed), std::nullopt};
}

std::optional<Refusal> takeStationText(SweepRequest& request, std::string_view name,
                                       std::string_view text, const Spelling& spelling) {
  // The x/c values go straight into stations.given, which from then on marks the stations as given
  // for settingsOf(). Call this after finish(), which returns the request by value, and before
  // requestFor(), which copies the stations. The caller reads the file: name serves the message
  // and nothing is opened here.
  const std::string reason = parseStationText(text, kLargestPointCount, request.stations.given);
  if (reason.empty()) return std::nullopt;
  const OptionRow& row = optionRow(OptionId::Stations);
  return Refusal{RefusalKind::FileProblem, row.name, spelling.file(row, name) + ": " + reason};
}

}  // namespace kestrel
