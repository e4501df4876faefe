// Any line typed at a question: the number and text rules never crash and keep their promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/number_text.h"
#include "dialogue/questions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (const std::optional<float> value = kestrel::parseNumberAnswer(line)) {
    if (!std::isfinite(*value)) std::abort();
    if (line.find(',') != std::string_view::npos) std::abort();
  }
  if (const std::optional<std::string> text = kestrel::parseTextAnswer(line)) {
    if (text->size() > line.size()) std::abort();
    const bool quoted = text->size() + 2 <= line.size() && line.find('"') != std::string_view::npos;
    if (!quoted && text->find(',') != std::string::npos) std::abort();
  }
  return 0;
}
