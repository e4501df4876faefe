// The CAD writers of a build with OpenCASCADE: they load the module that holds them on first
// use, from the folder of the running program, or of the shared object this code is linked
// into (the Python module, whose package holds its own copy).
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <mutex>

#include "cad/cad_formats.h"
#include "cad/cad_module.h"

namespace kestrel {
namespace {

struct LoadedModule {
  const CadWriters* writers = nullptr;
  std::string problem;
};

/// The folder of the running program, with its '/'; "" when it cannot be told.
std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.find_last_of('/') + 1);
}

/// The folder of the shared object this code is in, with its '/'; the program's when it is
/// linked into the program itself (whose link map has no name).
std::string codeFolder() {
  Dl_info info{};
  link_map* map = nullptr;
  if (::dladdr1(reinterpret_cast<void*>(&programFolder), &info, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) == 0 ||
      map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0') {
    return programFolder();
  }
  const std::string object(map->l_name);
  return object.substr(0, object.find_last_of('/') + 1);
}

const LoadedModule& loadedModule() {
  static LoadedModule module;
  static std::once_flag once;
  std::call_once(once, [] {
    const std::string name = codeFolder() + kCadModuleName;
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      module.problem = ::dlerror();
      return;
    }
    using Entry = const CadWriters* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kCadModuleEntry));
    if (entry == nullptr) {
      module.problem = name + " has no " + kCadModuleEntry;
      return;
    }
    module.writers = entry();
  });
  return module;
}

}  // namespace

std::string cadLoadProblem() {
  return loadedModule().problem;
}

bool cadAvailable() {
  return loadedModule().writers != nullptr;
}

std::string writeSectionCad(const Surfaces& section, CadFormat format, const CadOptions& options,
                            const std::string& path) {
  if (!cadAvailable()) return cadUnavailableMessage();
  return loadedModule().writers->section(section, format, options, path);
}

std::string writeWingCad(const std::vector<SpanSection>& sections, CadFormat format,
                         const CadOptions& options, const std::string& path) {
  if (!cadAvailable()) return cadUnavailableMessage();
  return loadedModule().writers->wing(sections, format, options, path);
}

}  // namespace kestrel
