// Any station file: read without crashing, never more values than asked for, and only whole
// successes count: an accepted list has at least 2 values, in 0 to 1, each above the one before.
// Read in pieces, as a file is, it gives what it gives whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "stations/station_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kCapacity = 50;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<float> stations;
  const std::string problem = kestrel::parseStationText(text, kCapacity, stations);
  if (stations.size() > kCapacity) std::abort();
  if (problem.empty()) {
    if (stations.size() < 2) std::abort();
    for (std::size_t i = 0; i < stations.size(); ++i) {
      if (!(stations[i] >= 0.0f && stations[i] <= 1.0f)) std::abort();
      if (i > 0 && !(stations[i] > stations[i - 1])) std::abort();
    }
  }
  std::vector<float> pieced;
  kestrel::StationTextReader reader(kCapacity, pieced);
  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  if (reader.take(text.substr(0, cut))) reader.take(text.substr(cut));
  if (reader.finish() != problem || (problem.empty() && pieced != stations)) std::abort();
  return 0;
}
