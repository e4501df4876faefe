#pragma once
// The engine call: a complete request in, the finished section and the file's text out. Every
// front-end that has all its answers at once uses it; it asks nothing and shows nothing. It
// runs the stages of engine/stages.h from the first to the last.

#include <optional>
#include <string>

#include "catalogue/formats.h"
#include "catalogue/refusal.h"
#include "catalogue/request.h"
#include "writers/finished_section.h"

namespace kestrel {

struct EngineResult {
  /// Set when the request is refused (nothing else is then set).
  std::optional<Refusal> refusal;
  FinishedSection section;
  /// The file's text, when the request asked for it.
  std::string fileText;
  /// The section's points stand at its table's stations, not at the requested ones (the
  /// textbook frame of a tabulated family).
  bool atTableStations = false;
};

/// Nothing when the format's fixed fields hold every value of the finished section, otherwise
/// the refusal saying why that format's file cannot be written.
std::optional<Refusal> formatRefusal(const FinishedSection& section, const FormatRow& format,
                                     const FormatOptions& options);

/// Computes the section of the request and writes it in the request's format.
EngineResult runEngine(const SectionRequest& request);

}  // namespace kestrel
