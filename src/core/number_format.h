#pragma once
// Text forms of numbers shared by the console, the laws and every writer: the plain number
// text and the "#.###" number fields with their % overflow.

#include <initializer_list>
#include <memory>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kestrel {

/// A blank (or the minus sign), then the shortest decimal with at most 7 significant digits:
/// " 12", "-0.25", " 1.5E+08", " 2.5E-05". No trailing blank.
std::string plainNumber(float value);

/// The plain number text as the console prints it: followed by one blank.
std::string consoleNumber(float value);

/// One numeric field of a pattern: positions before the point, decimals after it, and whether
/// the point is written (a "###." field has a point but no decimals).
struct NumberField {
  int integerPositions = 1;
  int decimals = 0;
  bool point = false;
};

/// The value rounded to the field's decimals and right-justified in its positions; a 0 before
/// the point only when a position is free; "%" and the value in full when it does not fit.
std::string formatField(float value, NumberField field);

/// formatField's text appended to `out`, with no text of its own made on the way: the form for
/// writing many numbers into one reserved buffer.
void appendField(std::string& out, float value, NumberField field);

/// appendField for a double: the same field text, rounded from the double's exact value
/// (halves away from zero, as a float's are).
void appendPreciseField(std::string& out, double value, NumberField field);

/// The number formatField's text reads back as (as strtod reads a text with a digit), without
/// writing the text: the value rounded as the field rounds it, exactly. A field too narrow for
/// the value changes nothing (its text is "%" and the value in full); a value that is not
/// finite stays as it is.
double fieldValue(float value, NumberField field);

/// fieldValue of each of `count` values into every `step`-th place of `out` from its first
/// (a negative step runs back from it), in one pass without a call: the form for the arrays of
/// a whole section.
void fieldValues(const float* values, std::size_t count, NumberField field, double* out,
                 std::ptrdiff_t step = 1);
/// The same for doubles, each as preciseFieldValue gives it.
void fieldValues(const double* values, std::size_t count, NumberField field, double* out,
                 std::ptrdiff_t step = 1);

/// fieldValue of a double, as appendPreciseField rounds it.
double preciseFieldValue(double value, NumberField field);

/// The value to write in the field where a file shows no signed zero: 0 where the field rounds
/// a negative value (or -0) to zero, which would read "-0.0000000", otherwise the value.
float withoutNegativeZero(float value, NumberField field);
double withoutNegativeZero(double value, NumberField field);

/// Fills each run of "#" (with an optional point) in the pattern with the next value; every
/// other character is copied. Fields beyond the values given are copied unchanged.
std::string formatPattern(std::string_view pattern, std::initializer_list<float> values);

/// formatPattern's text appended to `out`.
void appendPattern(std::string& out, std::string_view pattern, std::initializer_list<float> values);

/// A pattern split once into its texts and fields: for a writer that fills every line of a
/// file from it, which then neither looks the pattern up nor splits it again.
class NumberPattern {
 public:
  explicit NumberPattern(std::string_view pattern);
  ~NumberPattern();
  NumberPattern(const NumberPattern&) = delete;
  NumberPattern& operator=(const NumberPattern&) = delete;

  /// The pattern as given.
  const std::string& text() const { return text_; }

 private:
  friend void appendPattern(std::string& out, const NumberPattern& pattern,
                            std::initializer_list<float> values);
  friend void appendPrecisePattern(std::string& out, const NumberPattern& pattern,
                                   std::initializer_list<double> values);
  friend class PatternLines;
  /// Writes a line of the split pattern (given as `split`) with `count` values at `line`
  /// (PatternLines::kLineRoom of room): its length, or PatternLines::kSlowLine where the
  /// piece-by-piece way must write it. Chosen once for the pattern's shape.
  template <typename Real>
  using LineWriter = std::size_t (*)(char* line, const void* split, const Real* values,
                                     std::size_t count);
  struct Split;
  std::string text_;
  std::unique_ptr<const Split> split_;  // none for a pattern too long to split
  LineWriter<float> line_;
  LineWriter<double> preciseLine_;
};

/// The pattern filled with the values, appended to `out`, as appendPattern of its text.
void appendPattern(std::string& out, const NumberPattern& pattern,
                   std::initializer_list<float> values);

/// appendPattern of doubles, each field rounded from the double's exact value
/// (appendPreciseField).
void appendPrecisePattern(std::string& out, const NumberPattern& pattern,
                          std::initializer_list<double> values);

/// Lines of one pattern gathered in a buffer of their own and appended to the text some
/// thousands of bytes at a time: for a writer that writes a line for every point, which then
/// neither grows its text nor copies into it a line at a time. Each line is the text
/// appendPattern (or appendPrecisePattern, for doubles) appends. finish() appends the lines
/// not yet appended; a writer calls it after its last line (nothing is appended on
/// destruction, so that a text left by an exception stays as it was).
class PatternLines {
 public:
  PatternLines(std::string& out, const NumberPattern& pattern);
  PatternLines(const PatternLines&) = delete;
  PatternLines& operator=(const PatternLines&) = delete;

  void add(std::initializer_list<float> values) { addLine(values.begin(), values.size()); }
  void add(std::initializer_list<double> values) { addLine(values.begin(), values.size()); }
  void finish();

  /// Room for any line of a pattern split once, and what NumberPattern::writeLine returns
  /// for one it leaves to the piece-by-piece way.
  static constexpr std::size_t kLineRoom = 608;
  static constexpr std::size_t kSlowLine = ~std::size_t{0};

 private:
  template <typename Real>
  void addLine(const Real* values, std::size_t count) {
    if (kRoom - used_ < kLineRoom) finish();
    std::size_t length = 0;
    if constexpr (std::is_same_v<Real, float>) {
      length = line_(buffer_ + used_, split_, values, count);
    } else {
      length = preciseLine_(buffer_ + used_, split_, values, count);
    }
    if (length == kSlowLine) {
      addSlowly(values, count);
    } else {
      used_ += length;
    }
  }
  template <typename Real>
  void addSlowly(const Real* values, std::size_t count);

  static constexpr std::size_t kRoom = 8192;
  std::string& out_;
  const NumberPattern& pattern_;
  const void* split_;
  NumberPattern::LineWriter<float> line_;
  NumberPattern::LineWriter<double> preciseLine_;
  std::size_t used_ = 0;
  char buffer_[kRoom];
};

/// The fields of a pattern in order, as formatPattern fills them.
std::vector<NumberField> patternFields(std::string_view pattern);

/// Whether the field holds the value, with no "%" overflow.
bool fitsField(float value, NumberField field);

/// The largest value the field holds, as text: "99" for "##.", "9.9999999" for "#.#######".
std::string largestInField(NumberField field);

/// The most negative value the field holds, as text: the minus sign takes a position before
/// the point, "-.9999999" for "#.#######", "-9" for "##."; "0" where no position is left for it.
std::string smallestInField(NumberField field);

}  // namespace kestrel
