#include "sections/coordinate_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/number_text.h"
#include "core/visible_text.h"

namespace kestrel {
namespace {

/// The most numbers a line is read for: one more than a point has tells that it has too many.
constexpr std::size_t kMostLineNumbers = 4;

/// What one line of the file holds (no allocation per line: a file has millions).
struct LineValues {
  float numbers[kMostLineNumbers] = {};
  std::size_t count = 0;
  /// The first word that is no number, or "" where every word is one.
  std::string_view word;
  /// A word that names a value no float is: nan, inf, a number beyond the float range.
  bool notFinite = false;
};

/// The first line of an OpenVSP airfoil file, which names the kind of file, not the section.
constexpr std::string_view kOpenVspKind = "DEMO GEOM AIRFOIL FILE";

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';';
}

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  return line;
}

bool isComment(std::string_view line) {
  return line.starts_with('#') || line.starts_with('!') || line.starts_with('%') ||
         line.starts_with("//");
}

/// Whether a word that is no number spells one the floats cannot hold: "nan", "-inf",
/// "Infinity", or digits whose value is beyond the float range.
bool namesNonFinite(std::string_view word) {
  std::string lower;
  for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!lower.empty() && (lower[0] == '+' || lower[0] == '-')) lower.erase(0, 1);
  if (lower.starts_with("nan") || lower.starts_with("inf")) return true;
  // A number by the program's rule that only overflows: the leading part reads as one.
  return !lower.empty() &&
         (std::isdigit(static_cast<unsigned char>(lower[0])) || lower[0] == '.') &&
         lower.find_first_not_of("0123456789.ed+-") == std::string::npos;
}

/// The number a word is by the program's number rule. Most words of a file are plain decimals,
/// which from_chars reads (correctly rounded, as the rule's reading is) far faster; whatever it
/// does not take whole (a + sign, a D exponent, a value beyond the floats, nan) goes to the rule.
std::optional<float> wordNumber(std::string_view word) {
#if defined(__cpp_lib_to_chars)
  float value = 0.0f;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (error == std::errc{} && stop == end && std::isfinite(value)) return value;
#endif
  return parseNumberText(word);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

/// The powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
/// The largest whole number up to which every one is a double.
constexpr std::uint64_t kLargestExactWhole = std::uint64_t{1} << 53;

/// The common words of a coordinate file read at once: "0.1234567", "-1.2e-3" and the like
/// (digits, a point, an exponent, a minus sign before them), ending at a separator or the end of
/// the line. The digits and the power of ten are each a double exactly, so their quotient or
/// product is the correctly rounded double of the word; rounded again to a float it is the
/// correctly rounded float too, unless the double falls exactly halfway between two floats
/// (where the word itself may lie to either side). That case, too many digits, a large
/// exponent and every other form give nullptr, and the word is read by wordNumber.
const char* scanPlainDecimal(const char* p, const char* end, float& value) {
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  int exponent = 0;
  bool anyDigit = false;
  const auto take = [&](char c) {
    anyDigit = true;
    if (digits == 0 && c == '0') return true;  // a leading zero
    if (digits >= kLargestExactWhole / 10) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
  };
  for (; p < end && isDigit(*p); ++p) {
    if (!take(*p)) return nullptr;
  }
  if (p < end && *p == '.') {
    for (++p; p < end && isDigit(*p); ++p) {
      if (!take(*p)) return nullptr;
      --exponent;
    }
  }
  if (!anyDigit) return nullptr;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool down = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    int power = 0;
    const char* first = p;
    for (; p < end && isDigit(*p); ++p) {
      if (power > 1000) return nullptr;
      power = power * 10 + (*p - '0');
    }
    if (p == first) return nullptr;
    exponent += down ? -power : power;
  }
  if (p < end && !isSeparator(*p)) return nullptr;
  if (digits == 0) {
    value = negative ? -0.0f : 0.0f;
    return p;
  }
  if (exponent < -kLargestExactPower || exponent > kLargestExactPower) return nullptr;
  const double whole = static_cast<double>(digits);
  const double rounded = exponent < 0 ? whole / kExactPowers[-exponent]
                                      : whole * kExactPowers[exponent];
  // Halfway between two floats: the 29 bits a float drops are a one and 28 zeros.
  constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 29) - 1;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &rounded, sizeof bits);
  if ((bits & kDroppedBits) == std::uint64_t{1} << 28) {
    return nullptr;
  }
  const float narrowed = static_cast<float>(rounded);
  value = negative ? -narrowed : narrowed;
  return p;
}

LineValues lineValues(std::string_view line) {
  LineValues values;
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p < end) {
    while (p < end && isSeparator(*p)) ++p;
    if (p == end) break;
    float number = 0.0f;
    const char* stop = scanPlainDecimal(p, end, number);
    if (stop == nullptr) {
      stop = p;
      while (stop < end && !isSeparator(*stop)) ++stop;
      const std::string_view word(p, static_cast<std::size_t>(stop - p));
      if (const std::optional<float> read = wordNumber(word)) {
        number = *read;
      } else {
        if (values.word.empty()) {
          values.word = word;
          values.notFinite = namesNonFinite(word);
        }
        p = stop;
        continue;
      }
    }
    if (values.count < kMostLineNumbers) values.numbers[values.count] = number;
    ++values.count;
    p = stop;
  }
  return values;
}

std::string atLine(std::size_t line, const std::string& message) {
  return "line " + std::to_string(line) + ": " + message;
}

bool isWholeCount(float value) {
  return value >= 2.0f && value == std::floor(value);
}

/// The points read so far and the text around them.
struct Reader {
  CoordinatePoints points;
  std::size_t countLine = 0;
  float counts[2] = {0.0f, 0.0f};
  bool seenHeader = false;
  std::size_t lastLine = 0;
  /// The point counts at which a blank line parted the points (each once).
  std::vector<std::size_t> breaks;
};

/// Takes one line; "" or why the file is refused there.
std::string takeLine(Reader& reader, std::string_view line, std::size_t number) {
  line = trimmed(line);
  CoordinatePoints& points = reader.points;
  if (line.empty()) {
    const std::size_t at = points.size();
    if (at > 0 && (reader.breaks.empty() || reader.breaks.back() != at)) {
      reader.breaks.push_back(at);
    }
    return "";
  }
  if (isComment(line)) return "";
  const LineValues values = lineValues(line);
  if (values.count == 0 && values.word.empty()) return "";  // separators alone
  const bool started = points.size() > 0 || reader.countLine != 0;
  if (!values.word.empty()) {
    if (values.notFinite && values.count > 0) {
      return atLine(number, "'" + visibleName(values.word) + "' is not a finite number");
    }
    if (started) {
      return atLine(number, "'" + visibleName(values.word) + "' is not a number");
    }
    // Text before the first number: the name line, a CSV header or further header lines. An
    // OpenVSP file names its kind first and the section on the next line.
    if (!reader.seenHeader || points.name == kOpenVspKind) {
      const bool csvHeader = (line.starts_with('x') || line.starts_with('X')) &&
                             line.find(',') != std::string_view::npos;
      if (csvHeader) {
        points.layout = CoordinateLayout::Csv;
      } else {
        points.name = std::string(line);
      }
      reader.seenHeader = true;
    }
    return "";
  }
  const float* v = values.numbers;
  const std::size_t count = values.count;
  if (!started && count == 2 && isWholeCount(v[0]) && isWholeCount(v[1])) {
    // Two whole numbers of two or more before any point are the Lednicer counts: no point of a
    // section in chord units or in percent of the chord begins that way.
    reader.countLine = number;
    reader.counts[0] = v[0];
    reader.counts[1] = v[1];
    points.layout = CoordinateLayout::Lednicer;
    return "";
  }
  if (count == 1 && !started && !reader.seenHeader) {
    // A name line of digits alone ("4412"): no point is one number.
    points.name = std::string(line);
    reader.seenHeader = true;
    return "";
  }
  if (count == 1) return atLine(number, "one number where a point's x and y are expected");
  if (count > 3) {
    return atLine(number, std::to_string(count) +
                              " numbers where a point's x and y are "
                              "expected");
  }
  if (count == 3 && v[2] != 0.0f) {
    return atLine(number, "z is " + compactNumber(v[2]) + ": a section lies in the plane z = 0");
  }
  points.x.push_back(v[0]);
  points.y.push_back(v[1]);
  points.lines.push_back(number);
  reader.lastLine = number;
  return "";
}

/// Takes a line that is a point's x and y in plain decimals once the points have begun, as
/// takeLine takes it, without looking at the line as anything else; false for any other line
/// (which takeLine reads). The common line of a large file.
bool takePlainPoint(Reader& reader, std::string_view line, std::size_t number) {
  CoordinatePoints& points = reader.points;
  if (points.size() == 0 && reader.countLine == 0) return false;
  const char* p = line.data();
  const char* end = p + line.size();
  while (end > p && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r')) --end;
  float v[2];
  for (float& value : v) {
    while (p < end && isSeparator(*p)) ++p;
    p = p < end ? scanPlainDecimal(p, end, value) : nullptr;
    if (p == nullptr) return false;
  }
  while (p < end && isSeparator(*p)) ++p;
  if (p != end) return false;
  points.x.push_back(v[0]);
  points.y.push_back(v[1]);
  points.lines.push_back(number);
  reader.lastLine = number;
  return true;
}

/// Twice the signed area of the closed outline: positive when it runs anticlockwise, as the
/// Selig order does (back over the upper surface, forward under the lower).
double signedArea(const CoordinatePoints& p) {
  double area = 0.0;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    area += static_cast<double>(p.x[i]) * p.y[j] - static_cast<double>(p.x[j]) * p.y[i];
  }
  return area;
}

void reverseRange(CoordinatePoints& p, std::size_t from, std::size_t to) {
  std::reverse(p.x.begin() + static_cast<std::ptrdiff_t>(from),
               p.x.begin() + static_cast<std::ptrdiff_t>(to));
  std::reverse(p.y.begin() + static_cast<std::ptrdiff_t>(from),
               p.y.begin() + static_cast<std::ptrdiff_t>(to));
  std::reverse(p.lines.begin() + static_cast<std::ptrdiff_t>(from),
               p.lines.begin() + static_cast<std::ptrdiff_t>(to));
}

double meanY(const CoordinatePoints& p, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += p.y[i];
  return sum / static_cast<double>(to - from);
}

/// Where a blank line parts the points into two runs that go the same way along x (both from
/// the nose, or both to it), the two surfaces of a Lednicer file without its counts, as an
/// OpenVSP file gives them: the points of the first run; 0 for none. (A Selig run parted at
/// the nose goes back, then forward.)
std::size_t surfacesWithoutCounts(const CoordinatePoints& p,
                                  const std::vector<std::size_t>& breaks) {
  const std::size_t n = p.size();
  std::size_t first = 0;
  for (std::size_t at : breaks) {
    if (at >= n) continue;  // blank lines after the last point
    if (first != 0) return 0;
    first = at;
  }
  if (first < 2 || first + 2 > n) return 0;
  const bool firstForward = p.x[0] < p.x[first - 1];
  const bool secondForward = p.x[first] < p.x[n - 1];
  return firstForward == secondForward ? first : 0;
}

/// The Lednicer surfaces, each from the leading edge, joined into the Selig order: each block
/// is turned to run from its nose (the end with the smaller x), the block with the higher
/// points is the upper one.
std::size_t joinLednicerSurfaces(CoordinatePoints& p, std::size_t first) {
  const std::size_t n = p.size();
  if (p.x[0] > p.x[first - 1]) reverseRange(p, 0, first);
  if (p.x[first] > p.x[n - 1]) reverseRange(p, first, n);
  if (meanY(p, 0, first) >= meanY(p, first, n)) {
    reverseRange(p, 0, first);  // upper now from the trailing edge to the nose
  } else {
    // The lower block came first: the upper (second) one is turned to end at the nose and put
    // before it.
    reverseRange(p, first, n);
    std::rotate(p.x.begin(), p.x.begin() + static_cast<std::ptrdiff_t>(first), p.x.end());
    std::rotate(p.y.begin(), p.y.begin() + static_cast<std::ptrdiff_t>(first), p.y.end());
    std::rotate(p.lines.begin(), p.lines.begin() + static_cast<std::ptrdiff_t>(first),
                p.lines.end());
    return n - first - 1;
  }
  return first - 1;
}

/// The line ends of a text, eight bytes at a time: a byte of the word that is '\n' becomes 0
/// after the exclusive or, and the carry trick marks each zero byte with its top bit.
std::size_t lineEnds(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kTops = 0x8080808080808080u;
  constexpr std::uint64_t kNewlines = kOnes * static_cast<unsigned char>('\n');
  std::size_t count = 0, i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t x = word ^ kNewlines;
    // Exact for every byte: the low seven bits cannot carry into the top one.
    const std::uint64_t zero = ~(((x & ~kTops) + ~kTops) | x) & kTops;
    // A one in each marked byte, summed into the top byte by the multiplication.
    count += static_cast<std::size_t>(((zero >> 7) * kOnes) >> 56);
  }
  for (; i < text.size(); ++i) count += text[i] == '\n';
  return count;
}

}  // namespace

const char* layoutName(CoordinateLayout layout) {
  switch (layout) {
    case CoordinateLayout::Lednicer:
      return "Lednicer";
    case CoordinateLayout::Csv:
      return "CSV";
    case CoordinateLayout::Selig:
      break;
  }
  return "Selig";
}

CoordinateReading parseCoordinateText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Reader reader;
  const std::size_t lines = lineEnds(text);
  reader.points.x.reserve(lines + 1);
  reader.points.y.reserve(lines + 1);
  reader.points.lines.reserve(lines + 1);
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (takePlainPoint(reader, line, number)) continue;
    std::string problem = takeLine(reader, line, number);
    if (!problem.empty()) return {std::nullopt, std::move(problem)};
  }
  CoordinatePoints& points = reader.points;
  const std::size_t count = points.size();
  if (count < kFewestFilePoints) {
    return {std::nullopt, "the file holds " + std::to_string(count) + " point" +
                              (count == 1 ? "" : "s") + "; a section needs at least " +
                              std::to_string(kFewestFilePoints)};
  }
  if (reader.countLine != 0) {
    // Compared as read: a count may be any whole float, far beyond the file's points.
    const double upper = reader.counts[0], lower = reader.counts[1];
    if (upper + lower != static_cast<double>(count)) {
      return {std::nullopt,
              atLine(reader.countLine, "the counts give " + compactNumber(reader.counts[0]) +
                                           " + " + compactNumber(reader.counts[1]) +
                                           " points, the file holds " + std::to_string(count))};
    }
    points.nose = joinLednicerSurfaces(points, static_cast<std::size_t>(upper));
  } else if (const std::size_t first = surfacesWithoutCounts(points, reader.breaks); first != 0) {
    points.layout = CoordinateLayout::Lednicer;
    points.nose = joinLednicerSurfaces(points, first);
  } else if (signedArea(points) < 0.0) {
    // The lower surface first, or the run the other way round.
    reverseRange(points, 0, count);
  }
  return {std::move(points), ""};
}

}  // namespace kestrel
