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
  /// The section's points stand at its table's stations, not at the requested ones. No
  /// request gives such a section any more (the textbook frame interpolates a table at the
  /// stations asked for); the page's binding still reads it.
  bool atTableStations = false;
};

/// Nothing when the format's fixed fields hold every value of the finished section, otherwise
/// the refusal saying why that format's file cannot be written.
std::optional<Refusal> formatRefusal(const FinishedSection& section, const FormatRow& format,
                                     const FormatOptions& options);

/// "" when the family number selects a family and its law holds for the digits, otherwise
/// why not: the check of a designation that needs nothing computed, so that a sweep can make
/// it for every designation before it writes a file.
std::string digitsProblem(float family, const DesignationDigits& digits);

/// Computes the section of the request and writes it in the request's format.
EngineResult runEngine(const SectionRequest& request);

}  // namespace kestrel
