// The engine's calls as the page sees them (embind): plain JavaScript values in and out, no
// browser code in the engine itself.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "engine/designation.h"

namespace {

using emscripten::val;

/// {ok, name, family, error} for the text of the designation field.
val checkDesignation(const std::string& text) {
  val result = val::object();
  const std::optional<kestrel::ParsedDesignation> parsed = kestrel::parseDesignation(text);
  result.set("ok", parsed.has_value());
  if (parsed) {
    result.set("name", kestrel::designationName(*parsed));
    result.set("family", parsed->family);
  } else {
    result.set("error", "\"" + text + "\" is not a designation\n" + kestrel::kDesignationForms);
  }
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(kestrel) {
  emscripten::function("checkDesignation", &checkDesignation);
}
