#include "files/scratch_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/output_file.h"
#include "files/text_file.h"

namespace kestrel {
namespace {

std::string scratchParent() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
}

}  // namespace

std::string textThroughScratchFile(const std::string& baseName,
                                   const std::function<std::string(const std::string&)>& write,
                                   std::string& text) {
  std::string folder = scratchParent() + "/kestrel-XXXXXX";
  // A folder only this user may enter: no one else can put a file or a link under the name.
  if (::mkdtemp(folder.data()) == nullptr) {
    return "cannot make a scratch folder in " + scratchParent() + ": " + std::strerror(errno);
  }
  const std::string name = folder + "/" + baseName;
  setScratchFileOnInterrupt(name, folder);
  std::string problem = write(name);
  if (problem.empty()) {
    problem = readTextFile(name, text);
    if (!problem.empty()) problem = "cannot read back the scratch file: " + problem;
  }
  ::unlink(name.c_str());
  ::rmdir(folder.c_str());
  setScratchFileOnInterrupt("", "");
  return problem;
}

}  // namespace kestrel
