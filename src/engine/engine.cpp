#include "engine/engine.h"

#include <algorithm>
#include <new>
#include <utility>

#include "catalogue/designations.h"
#include "catalogue/families.h"
#include "catalogue/options.h"
#include "catalogue/spacings.h"
#include "core/limits.h"
#include "engine/stages.h"
#include "stations/station_text.h"

namespace kestrel {
namespace {

bool isUsableCount(std::size_t count) { return isUsablePointCount(static_cast<double>(count)); }

/// A refusal of the request's value of an option.
Refusal badValue(OptionId option, std::string message) {
  return {RefusalKind::BadValue, optionRow(option).name, std::move(message)};
}

std::string countMessage(const char* what) {
  return std::string(what) + " must be a whole number from 2 to " +
         std::to_string(kLargestPointCount);
}

/// The output stations of the request, or the refusal saying why there are none.
std::optional<Refusal> outputStations(const StationChoice& choice, std::vector<float>& stations) {
  if (!choice.given.empty()) {
    const auto refused = [](std::string message) {
      return badValue(OptionId::Stations, std::move(message));
    };
    if (choice.given.size() < 2) return refused("the stations hold fewer than 2 values");
    if (!isUsableCount(choice.given.size())) return refused(countMessage("the number of stations"));
    const std::string reason = checkStationOrder(choice.given);
    if (!reason.empty()) return refused("the stations do not fit: " + reason);
    stations = choice.given;
    return std::nullopt;
  }
  const SpacingRow* spacing = spacingForNumber(choice.spacing);
  if (spacing == nullptr || spacing->distribution == nullptr) {
    return badValue(OptionId::Spacing, "the spacing must be one of the numbers 1 to 4");
  }
  if (!isUsableCount(choice.count)) {
    return badValue(OptionId::Points, countMessage("the number of points"));
  }
  stations = spacing->distribution(choice.count);
  return std::nullopt;
}

EngineResult refused(Refusal refusal) {
  EngineResult result;
  result.refusal = std::move(refusal);
  return result;
}

/// A refusal of the designation's digits.
EngineResult refusedDigits(std::string message) {
  return refused({RefusalKind::BadDesignation, kDesignationSubject, std::move(message)});
}

}  // namespace

std::optional<Refusal> formatRefusal(const FinishedSection& section, const FormatRow& format,
                                     const FormatOptions& options) {
  const std::string reason = format.fieldProblem(section, options);
  if (reason.empty()) return std::nullopt;
  return Refusal{RefusalKind::FieldTooNarrow, optionRow(OptionId::Format).name,
                 "the " + std::string(format.name) + " file cannot hold this section: " + reason};
}

EngineResult runEngine(const SectionRequest& request) {
  const FamilyRow* family = familyForNumber(request.family);
  if (family == nullptr) return refusedDigits("the family must be one of the numbers 1 to 8");
  const FormatRow& format = request.format != nullptr ? *request.format : defaultFormat();
  if (!isUsableCount(request.computationalPoints)) {
    return refused(badValue(OptionId::ComputationalPoints,
                            countMessage("the number of computational points")));
  }
  if (family->lawProblem != nullptr) {
    if (std::string reason = family->lawProblem(request.digits); !reason.empty()) {
      return refusedDigits(std::move(reason));
    }
  }
  try {
    StationSet stations;
    if (std::optional<Refusal> refusal = outputStations(request.stations, stations.output)) {
      return refused(std::move(*refusal));
    }

    // The textbook frame lays the laws off at the output stations and stops there; the chord
    // frame computes a cambered section at the computational stations and refits it.
    const bool textbook = request.frame == Frame::Naca;
    if (!textbook) {
      stations = withComputationalStations(std::move(stations.output),
                                           request.computationalPoints);
    }
    BuiltSection built =
        buildSection(*family, request.digits, stations, request.frame, request.trailingEdge);
    if (!built.surfaces.isFinite()) return refusedDigits("no section can be computed for these digits");
    if (!textbook && request.redistribute) {
      RedistributionProgress quiet;
      if (!redistributeSection(built, stations.output, quiet)) {
        return refusedDigits("no section can be fitted through these stations and digits");
      }
    }

    placeSection(built, request.placement);
    if (!built.surfaces.isFinite()) {
      return refused(badValue(OptionId::Chord, "the placed section lies beyond the floats"));
    }

    EngineResult result;
    result.atTableStations = textbook && family->lawStations(request.digits) == LawStations::Table;
    result.section = finishSection(*family, request.family, request.digits, std::move(built),
                                   request.frame);
    if (std::optional<Refusal> refusal = formatRefusal(result.section, format, request.options)) {
      return refused(std::move(*refusal));
    }
    if (request.writeText) result.fileText = format.writer(result.section, request.options);
    return result;
  } catch (const std::bad_alloc&) {
    const std::size_t stations =
        request.stations.given.empty() ? request.stations.count : request.stations.given.size();
    return refused({RefusalKind::OutOfMemory, "",
                    "not enough memory for " +
                        std::to_string(std::max(stations, request.computationalPoints)) +
                        " points"});
  }
}

}  // namespace kestrel
