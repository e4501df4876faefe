// Any station file: read without crashing, never past the arrays, and only whole successes count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "stations/station_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kestrel::Workspace w;
  w.limits.airfoilPointLimit = 50;
  kestrel::allocateWorkspace(w);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const std::string problem = kestrel::readStationValues(in, w);
  if (problem.empty() != (w.pointCount >= 2.0f)) std::abort();
  if (w.pointCount > w.limits.airfoilPointLimit) std::abort();
  return 0;
}
