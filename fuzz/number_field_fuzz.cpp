// Any float in any field: the text has the field's width unless it overflows with a "%", and the
// plain number text reads back as the number to seven significant digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/number_format.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  float value = 0.0f;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) return 0;
  kestrel::NumberField field{data[4] % 12, data[5] % 11, (data[5] & 0x80) != 0};
  const bool hasPoint = field.point || field.decimals > 0;
  // A field without a point has at least one position, as every "#" pattern does.
  if (!hasPoint && field.integerPositions == 0) field.integerPositions = 1;
  const std::string text = kestrel::formatField(value, field);
  const std::size_t width = static_cast<std::size_t>(field.integerPositions + field.decimals) +
                            (hasPoint ? 1 : 0);
  if (text.empty()) std::abort();
  if (text[0] != '%' && text.size() != width) std::abort();
  if (text[0] == '%' && text.size() <= width) std::abort();

  const std::string plain = kestrel::plainNumber(value);
  const std::optional<float> back = kestrel::parseNumberAnswer(plain);
  if (!back) std::abort();
  const double tolerance = std::fabs(static_cast<double>(value)) * 1e-6;
  if (std::fabs(static_cast<double>(*back) - value) > tolerance) std::abort();
  return 0;
}
