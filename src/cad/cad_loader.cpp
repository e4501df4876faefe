// The CAD writers of a build with OpenCASCADE: they load the module that holds them on first
// use. The module is looked for by absolute path only, relative to the file of the code that
// loads it (the running program, or the Python module whose package holds its own copy): where
// an install puts it, then beside that file (a build folder, the package). Never by a bare
// name, which the dynamic loader would look for along LD_LIBRARY_PATH, where anything could lie.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <string_view>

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

/// The folder of the running program, without its last '/'; "" when it cannot be told.
std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.find_last_of('/'));
}

/// The folder `relative` names from `folder`, each leading "../" taken off the folder's end.
std::string folderFrom(std::string folder, std::string_view relative) {
  while (relative.substr(0, 3) == "../" && folder.find('/') != std::string::npos) {
    folder.resize(folder.find_last_of('/'));
    relative.remove_prefix(3);
  }
  return folder + "/" + std::string(relative);
}

/// The module's file: in the first of its folders that holds one; "" when none does.
std::string moduleFile(const std::string& folder, std::string& problem) {
  const std::string places[] = {folderFrom(folder, KESTREL_CAD_MODULE_FROM_PROGRAM), folder};
  for (const std::string& place : places) {
    const std::string file = place + "/" + kCadModuleName;
    if (::access(file.c_str(), F_OK) == 0) return file;
  }
  problem = std::string(kCadModuleName) + " is neither in " + places[0] + " nor in " + places[1];
  return "";
}

/// The folder of the shared object this code is in, without its last '/'; the program's when it is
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
  return object.substr(0, object.find_last_of('/'));
}

void load(LoadedModule& module) {
  const std::string folder = codeFolder();
  if (folder.empty()) {
    module.problem = "the program's own file cannot be told from /proc/self/exe";
    return;
  }
  const std::string file = moduleFile(folder, module.problem);
  if (file.empty()) return;
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    module.problem = ::dlerror();
    return;
  }
  // A module from another build may hand out writers of another shape: it must say it is this
  // build's before its writers are taken.
  using Interface = std::uint64_t (*)();
  const auto interface = reinterpret_cast<Interface>(::dlsym(handle, kCadInterfaceEntry));
  if (interface == nullptr || interface() != kCadInterface) {
    module.problem = file + " is from another build of the program";
    return;
  }
  using Entry = const CadWriters* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kCadModuleEntry));
  if (entry == nullptr) {
    module.problem = file + " has no " + kCadModuleEntry;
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
