#include "engine/engine.h"

#include <algorithm>
#include <new>
#include <utility>

#include "catalogue/designations.h"
#include "catalogue/families.h"
#include "catalogue/options.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "core/limits.h"
#include "core/numbers.h"
#include "engine/stages.h"
#include "engine/station_row.h"
#include "operations/section_fits.h"
#include "operations/section_operations.h"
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

/// The format's check of the finished section and, when asked for, its text; refused, the
/// result holds only the refusal saying why the section cannot be written in the format.
void writeFinished(EngineResult& result, const FormatRow& format, const SectionRequest& request) {
  if (!request.checkFields && !request.writeText) return;
  if (std::optional<Refusal> refusal = formatRefusal(result.section, format, request.options)) {
    result = refused(std::move(*refusal));
  } else if (request.writeText) {
    result.fileText = format.writer(result.section, request.options);
  }
}

EngineResult notEnoughMemory(std::size_t points) {
  return refused({RefusalKind::OutOfMemory, "",
                  "not enough memory for " + std::to_string(points) + " points"});
}

/// A refusal of what the operations or the fits make of the section; `option` is the option
/// that asked for it, "" for the operations together.
EngineResult failure(std::string message, const char* option = "") {
  return refused({RefusalKind::DoesNotApply, option, std::move(message)});
}

/// The engine for a file's section: its points kept or repanelled at the stations, then the
/// stages of every section (trailing edge, placement, the format's check and writer).
std::string operateOn(const SectionRequest& request, BuiltSection& built,
                      std::optional<CstFit>& cst, std::optional<NacaFits>& naca);

EngineResult runFileEngine(const SectionRequest& request, const FormatRow& format) {
  const FileSection& file = *request.fileSection;
  try {
    std::vector<float> stations;
    if (request.repanel) {
      if (std::optional<Refusal> refusal = outputStations(request.stations, stations)) {
        return refused(std::move(*refusal));
      }
    }
    RedistributionProgress quiet;
    BuiltSection built{
        fileSectionSurfaces(file, {request.normalise, request.trailingEdge, stations}, quiet),
        0.0f};
    if (!built.surfaces.isFinite()) {
      return failure("no section can be fitted through the file's points at these stations");
    }
    // A file's section takes the operations as a built one does, before its placement.
    std::optional<CstFit> cst;
    std::optional<NacaFits> naca;
    if (request.operations.any()) {
      if (std::string problem = operateOn(request, built, cst, naca); !problem.empty()) {
        return failure(std::move(problem));
      }
    }
    placeSection(built, request.placement);
    if (!built.surfaces.isFinite()) return failure("the placed section lies beyond the floats");
    const Surfaces& s = built.surfaces;
    if (s.upperX.size() != s.lowerX.size() && !format.takesUnequalSurfaces) {
      return failure("the file's surfaces hold " + std::to_string(s.upperX.size()) + " and " +
                     std::to_string(s.lowerX.size()) + " points and the " + format.name +
                     " file writes both at one count: repanel them with -n or -s");
    }
    EngineResult result;
    result.section = finishFileSection(file.name, std::move(built));
    result.section.cst = std::move(cst);
    result.section.naca = std::move(naca);
    writeFinished(result, format, request);
    return result;
  } catch (const std::bad_alloc&) {
    return notEnoughMemory(std::max(file.outline.size(), request.stations.count));
  }
}

/// `use` called with the section's points in the precision they are held in: its double
/// points where it was computed in double (the textbook frame's laws), its floats otherwise.
/// The operations and the fits work on those, so the textbook frame keeps double through them.
template <typename Use>
auto onPoints(const BuiltSection& built, Use use) {
  return built.precise ? use(*built.precise) : use(built.surfaces);
}

/// New points for the section: floats alone, or doubles with their rounding as its floats.
void setPoints(BuiltSection& built, Surfaces surfaces) {
  built.surfaces = std::move(surfaces);
}
void setPoints(BuiltSection& built, PreciseSurfaces surfaces) {
  built.surfaces = convertSurfaces<float>(surfaces);
  built.precise = std::move(surfaces);
}

/// The other section of a blend: the request's own stations, frame and trailing edge, with
/// the other designation (or the section of points given), no operations and no placement;
/// its double points where it has them and `precise` asks for them, its floats otherwise.
std::string blendSection(const SectionRequest& request, bool precise, Operations& operations) {
  const OperationsRequest::BlendWith& with = *request.operations.blendWith;
  // A front-end without files (the page) cannot read the file named.
  if (with.namesFile && !with.fileSection) {
    return "--blend: " + with.designation + ": coordinate files are not read here";
  }
  SectionRequest other = request;
  other.fileSection = with.fileSection;
  other.repanel = false;
  other.family = with.family;
  other.digits = with.digits;
  if (with.fileSection) {
    // A section of points keeps its own points and trailing edge, on its unit chord: the
    // blend reads it at each point's chordwise x.
    other.normalise = true;
    other.trailingEdge = {};
  }
  other.operations = {};
  other.placement = {};
  // The widest fields: the other section is never written, only read.
  other.format = formatByName("selig");
  other.options = {};
  other.writeText = false;
  EngineResult made = runEngine(other);
  if (made.refusal) return "--blend: the other section: " + made.refusal->message;
  FinishedSection& section = made.section;
  operations.blend =
      BlendSetting{precise && section.precise ? std::move(*section.precise)
                                              : convertSurfaces<double>(section.surfaces),
                   with.fraction};
  return "";
}

/// The operations of the request on the unit section, then its fits.
std::string operateOn(const SectionRequest& request, BuiltSection& built,
                      std::optional<CstFit>& cst, std::optional<NacaFits>& naca) {
  const OperationsRequest& asked = request.operations;
  Operations operations = asked.operations;
  if (asked.blendWith) {
    const bool precise = built.precise.has_value();
    if (std::string problem = blendSection(request, precise, operations); !problem.empty()) {
      return problem;
    }
  }
  if (operations.any()) {
    std::string problem = onPoints(built, [&](const auto& points) {
      auto result = applyOperations(points, operations);
      if (result.error.empty()) setPoints(built, std::move(result.surfaces));
      return result.error;
    });
    if (!problem.empty()) return problem;
    if (!built.surfaces.isFinite()) return "the operations leave no finite section";
  }
  if (asked.cstOrder > 0) {
    cst = onPoints(built, [&](const auto& points) { return fitCst(points, asked.cstOrder); });
    if (cst->order == 0) return "--fit: these points cannot determine a CST fit of that order";
    if (asked.useFit) {
      onPoints(built, [&](const auto& points) { setPoints(built, cstSurfaces(points, *cst)); });
    }
  }
  if (asked.fitNaca) naca = onPoints(built, [](const auto& points) { return fitNaca(points); });
  return "";
}

}  // namespace

std::optional<Refusal> formatRefusal(const FinishedSection& section, const FormatRow& format,
                                     const FormatOptions& options) {
  const std::string reason = format.fieldProblem(section, options);
  if (reason.empty()) return std::nullopt;
  return Refusal{RefusalKind::FieldTooNarrow, optionRow(OptionId::Format).name,
                 "the " + std::string(format.name) + " file cannot hold this section: " + reason};
}

std::string digitsProblem(float familyNumber, const DesignationDigits& digits) {
  const FamilyRow* family = familyForNumber(familyNumber);
  if (family == nullptr) return "the family must be one of the numbers 1 to 8";
  return family->lawProblem != nullptr ? family->lawProblem(digits) : "";
}

EngineResult runEngine(const SectionRequest& request) {
  const FormatRow& format = request.format != nullptr ? *request.format : defaultFormat();
  if (request.fileSection) return runFileEngine(request, format);
  if (std::string problem = digitsProblem(request.family, request.digits); !problem.empty()) {
    return refusedDigits(std::move(problem));
  }
  const FamilyRow* family = familyForNumber(request.family);
  if (!isUsableCount(request.computationalPoints)) {
    return refused(badValue(OptionId::ComputationalPoints,
                            countMessage("the number of computational points")));
  }
  try {
    StationSet stations;
    if (std::optional<Refusal> refusal = outputStations(request.stations, stations.output)) {
      return refused(std::move(*refusal));
    }

    // The textbook frame lays the laws off at the output stations and stops there; the chord
    // frame computes a cambered section at the computational stations and refits it.
    const bool textbook = request.frame == Frame::Naca;
    if (textbook) {
      // The spacings' first station, 1 - cos 0 or cos(pi/2) in floats, may round to -4e-8:
      // the textbook frame writes the stations themselves, and that one is the leading edge.
      for (float& x : stations.output) x = std::max(x, 0.0f);
      // A spacing's stations in double, whose ends are exactly 0 and 1; given stations as the
      // decimals they were given as (0.005, not the float 0.004999999888).
      if (request.stations.given.empty()) {
        const SpacingRow* spacing = spacingForNumber(request.stations.spacing);
        if (spacing != nullptr && spacing->preciseDistribution != nullptr) {
          stations.preciseOutput = spacing->preciseDistribution(request.stations.count);
        }
      } else {
        stations.preciseOutput.reserve(stations.output.size());
        for (const float x : stations.output) stations.preciseOutput.push_back(decimalOf(x));
      }
    } else {
      stations = withComputationalStations(std::move(stations.output),
                                           request.computationalPoints);
    }
    DesignationDigits digits = request.digits;
    digits.meanLineConstants =
        textbook ? request.meanLineConstants : MeanLineConstants::SinglePrecision;
    digits.tableAtStations = textbook;
    BuiltSection built =
        buildSection(*family, digits, stations, request.frame, request.trailingEdge);
    if (!built.surfaces.isFinite()) return refusedDigits("no section can be computed for these digits");
    if (!textbook && request.redistribute) {
      RedistributionProgress quiet;
      if (!redistributeSection(built, stations.output, quiet)) {
        return refusedDigits("no section can be fitted through these stations and digits");
      }
    }

    std::optional<CstFit> cst;
    std::optional<NacaFits> naca;
    if (request.operations.any()) {
      if (std::string problem = operateOn(request, built, cst, naca); !problem.empty()) {
        return failure(std::move(problem));
      }
    }

    placeSection(built, request.placement);
    if (!built.surfaces.isFinite()) {
      return refused(badValue(OptionId::Chord, "the placed section lies beyond the floats"));
    }

    EngineResult result;
    result.section = finishSection(*family, request.family, request.digits, std::move(built),
                                   request.frame);
    result.section.cst = std::move(cst);
    result.section.naca = std::move(naca);
    // A format with one row of x values takes the textbook surfaces at the stations, solved
    // when it is written; a twist leaves no common row, and the writer then reads the lower
    // surface off at the upper surface's x. An operated section is no longer the laws' own.
    if (textbook && request.placement.rotateDegrees == 0.0f && !request.operations.any()) {
      result.section.stationRow = [family, digits, trailingEdge = request.trailingEdge,
                                   placement = request.placement, at = stations.output] {
        return textbookStationRow(*family, digits, trailingEdge, placement, at);
      };
    }
    writeFinished(result, format, request);
    return result;
  } catch (const std::bad_alloc&) {
    const std::size_t stations =
        request.stations.given.empty() ? request.stations.count : request.stations.given.size();
    return notEnoughMemory(std::max(stations, request.computationalPoints));
  }
}

}  // namespace kestrel
