#pragma once
// The CAD writers live in a module of their own, kestrel-cad.so, which links OpenCASCADE:
// loading its libraries costs a run some 70 ms, so only a run that writes a CAD file loads them. The module hands out its writers through one C entry point.

#include <string>
#include <vector>

#include "cad/cad_shapes.h"

namespace kestrel {

struct CadWriters {
  std::string (*section)(const Surfaces& section, CadFormat format, const CadOptions& options,
                         const std::string& path);
  std::string (*wing)(const std::vector<SpanSection>& sections, CadFormat format,
                      const CadOptions& options, const std::string& path);
};

/// The module's file name, looked for where the install puts it and in the program's folder.
inline constexpr const char* kCadModuleName = "kestrel-cad.so";
/// The name of its entry point, `const CadWriters* kestrelCadWriters()`.
inline constexpr const char* kCadModuleEntry = "kestrelCadWriters";

/// "" when the module is loaded (loading it on the first call), otherwise why it cannot be.
std::string cadLoadProblem();

}  // namespace kestrel
