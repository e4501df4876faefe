// The CAD writers of a build with OpenCASCADE: they load the module that holds them on first
// use. The module is looked for by absolute path only, relative to the running program's own
// file: where an install puts it, then beside the program (a build folder). Never by a bare
// name, which the dynamic loader would look for along LD_LIBRARY_PATH, where anything could lie.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "cad/cad_formats.h"
#include "cad/cad_module.h"

#ifndef KESTREL_CAD_MODULE_FROM_PROGRAM
#error "the build names the module's folder relative to the program's (KESTREL_CAD_MODULE_FROM_PROGRAM)"
#endif

namespace kestrel {
namespace {

struct LoadedModule {
  const CadWriters* writers = nullptr;
  std::string problem;
};

/// The folder of the running program; empty when it cannot be told.
std::filesystem::path programFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  return std::filesystem::path(std::string(path, static_cast<std::size_t>(length))).parent_path();
}

/// The module's file: the first of its places that holds one; empty when none does.
std::filesystem::path moduleFile(const std::filesystem::path& folder, std::string& problem) {
  const std::filesystem::path places[] = {
      (folder / KESTREL_CAD_MODULE_FROM_PROGRAM).lexically_normal(), folder};
  for (const std::filesystem::path& place : places) {
    std::error_code error;
    if (std::filesystem::is_regular_file(place / kCadModuleName, error)) {
      return place / kCadModuleName;
    }
  }
  problem = std::string(kCadModuleName) + " is neither in " + places[0].string() + " nor in " +
            places[1].string();
  return {};
}

void load(LoadedModule& module) {
  const std::filesystem::path folder = programFolder();
  if (folder.empty()) {
    module.problem = "the program's own file cannot be told from /proc/self/exe";
    return;
  }
  const std::filesystem::path file = moduleFile(folder, module.problem);
  if (file.empty()) return;
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    module.problem = ::dlerror();
    return;
  }
  using Entry = const CadWriters* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kCadModuleEntry));
  if (entry == nullptr) {
    module.problem = file.string() + " has no " + kCadModuleEntry;
    return;
  }
  module.writers = entry();
}

const LoadedModule& loadedModule() {
  static LoadedModule module;
  static std::once_flag once;
  std::call_once(once, [] { load(module); });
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
