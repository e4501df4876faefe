#pragma once
// The CAD writers live in a module of their own, kestrel-cad.so, which links OpenCASCADE:
// loading its libraries costs a run some 70 ms, so only a run that writes a CAD file loads them. The module hands out its writers through one C entry point.

#include <cstdint>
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

/// A second entry point, `std::uint64_t kestrelCadInterface()`: the module's `kCadInterface`.
inline constexpr const char* kCadInterfaceEntry = "kestrelCadInterface";

/// What the program and its module must agree on to hand sections to each other: a revision
/// raised whenever the writers' meaning changes, and the layout of the types they share. A
/// module from another build that differs in any of them is refused instead of being handed
/// sections it would read wrongly.
inline constexpr std::uint64_t kCadInterfaceRevision = 1;
inline constexpr std::uint64_t kCadInterface = [] {
  // FNV-1a over the revision and the sizes of what crosses between the two.
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint64_t part :
       {kCadInterfaceRevision, std::uint64_t{sizeof(CadWriters)}, std::uint64_t{sizeof(Surfaces)},
        std::uint64_t{sizeof(SpanSection)}, std::uint64_t{sizeof(CadOptions)},
        std::uint64_t{sizeof(std::string)}, std::uint64_t{sizeof(std::vector<float>)}}) {
    hash = (hash ^ part) * 1099511628211ull;
  }
  return hash;
}();

/// "" when the module is loaded (loading it on the first call), otherwise why it cannot be.
std::string cadLoadProblem();

}  // namespace kestrel
