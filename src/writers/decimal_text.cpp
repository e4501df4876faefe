#include "writers/decimal_text.h"

#include <cstdio>
#include <cstdlib>

#include "writers/number_format.h"

namespace kestrel {
namespace {

/// Room before the point for any coordinate of a section in any unit.
constexpr NumberField kWideField{12, 7, true};

}  // namespace

void appendDecimal(std::string& out, float value, std::size_t width) {
  const std::size_t start = out.size();
  appendField(out, value, kWideField);
  // Only the field itself moves: it is the end of the text.
  const std::size_t blanks = out.find_first_not_of(' ', start) - start;
  const std::size_t length = out.size() - start - blanks;
  const std::size_t kept = length < width ? width - length : 0;
  if (blanks > kept) out.erase(start, blanks - kept);
}

void appendShortest(std::string& out, float value) {
  // The fewest significant digits that read back as the same float, in printf's %g form, so
  // that every build of the program (its standard libraries differ) writes the same bytes.
  char buffer[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (digits == 9 || std::strtof(buffer, nullptr) == value) break;
  }
  out += buffer;
}

}  // namespace kestrel
