#include "writers/decimal_text.h"

#include <charconv>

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
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, error == std::errc{} ? end : buffer);
}

}  // namespace kestrel
