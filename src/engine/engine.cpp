#include "engine/engine.h"

#include <algorithm>
#include <new>
#include <utility>

#include "catalogue/designations.h"
#include "catalogue/families.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "core/limits.h"
#include "engine/stages.h"
#include "engine/station_row.h"
#include "operations/section_fits.h"
#include "operations/section_operations.h"
#include "stations/station_text.h"

namespace kestrel {
namespace {

bool isUsableCount(std::size_t count) { return isUsablePointCount(static_cast<double>(count)); }

std::string countMessage(const char* what) {
  return std::string(what) + " must be a whole number from 2 to " +
         std::to_string(kLargestPointCount);
}

/// The output stations of the request, or the reason there are none.
std::string outputStations(const StationChoice& choice, std::vector<float>& stations) {
  if (!choice.given.empty()) {
    if (choice.given.size() < 2) return "the stations hold fewer than 2 values";
    if (!isUsableCount(choice.given.size())) return countMessage("the number of stations");
    const std::string problem = checkStationOrder(choice.given);
    if (!problem.empty()) return "the stations do not fit: " + problem;
    stations = choice.given;
    return "";
  }
  const SpacingRow* spacing = spacingForNumber(choice.spacing);
  if (spacing == nullptr || spacing->distribution == nullptr) {
    return "the spacing must be one of the numbers 1 to 4";
  }
  if (!isUsableCount(choice.count)) return countMessage("the number of points");
  stations = spacing->distribution(choice.count);
  return "";
}

EngineResult failure(std::string message) {
  EngineResult result;
  result.error = std::move(message);
  return result;
}

/// The format's check of the finished section and, when asked for, its text; the result's
/// error says why the section cannot be written in the format.
void writeFinished(EngineResult& result, const FormatRow& format, const SectionRequest& request) {
  result.error = formatProblem(result.section, format, request.options);
  if (result.error.empty() && request.writeText) {
    result.fileText = format.writer(result.section, request.options);
  }
}

EngineResult notEnoughMemory(std::size_t points) {
  EngineResult result = failure("not enough memory for " + std::to_string(points) + " points");
  result.outOfMemory = true;
  return result;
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
      if (std::string problem = outputStations(request.stations, stations); !problem.empty()) {
        return failure(problem);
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
    if (!result.error.empty()) return failure(std::move(result.error));
    return result;
  } catch (const std::bad_alloc&) {
    return notEnoughMemory(std::max(file.outline.size(), request.stations.count));
  }
}

/// The other section of a blend: the request's own stations, frame and trailing edge, with
/// the other designation, no operations and no placement.
std::string blendSection(const SectionRequest& request, Operations& operations) {
  const OperationsRequest::BlendWith& with = *request.operations.blendWith;
  SectionRequest other = request;
  other.fileSection = nullptr;
  other.repanel = false;
  other.family = with.family;
  other.digits = with.digits;
  other.operations = {};
  other.placement = {};
  // The widest fields: the other section is never written, only read.
  other.format = formatByName("selig");
  other.options = {};
  other.writeText = false;
  EngineResult made = runEngine(other);
  if (!made.error.empty()) return "--blend: the other section: " + made.error;
  operations.blend = BlendSetting{std::move(made.section.surfaces), with.fraction};
  return "";
}

/// The operations of the request on the unit section, then its fits.
std::string operateOn(const SectionRequest& request, BuiltSection& built,
                      std::optional<CstFit>& cst, std::optional<NacaFits>& naca) {
  const OperationsRequest& asked = request.operations;
  Operations operations = asked.operations;
  if (asked.blendWith) {
    if (std::string problem = blendSection(request, operations); !problem.empty()) return problem;
  }
  if (operations.any()) {
    OperationResult operated = applyOperations(std::move(built.surfaces), operations);
    if (!operated.error.empty()) return operated.error;
    built.surfaces = std::move(operated.surfaces);
    if (!built.surfaces.isFinite()) return "the operations leave no finite section";
  }
  if (asked.cstOrder > 0) {
    cst = fitCst(built.surfaces, asked.cstOrder);
    if (cst->order == 0) return "--fit: these points cannot determine a CST fit of that order";
    if (asked.useFit) built.surfaces = cstSurfaces(built.surfaces, *cst);
  }
  if (asked.fitNaca) naca = fitNaca(built.surfaces);
  return "";
}

}  // namespace

std::string formatProblem(const FinishedSection& section, const FormatRow& format,
                          const FormatOptions& options) {
  const std::string problem = format.fieldProblem(section, options);
  if (problem.empty()) return "";
  return "the " + std::string(format.name) + " file cannot hold this section: " + problem;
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
    return failure(std::move(problem));
  }
  const FamilyRow* family = familyForNumber(request.family);
  if (!isUsableCount(request.computationalPoints)) {
    return failure(countMessage("the number of computational points"));
  }
  try {
    StationSet stations;
    std::string problem = outputStations(request.stations, stations.output);
    if (!problem.empty()) return failure(problem);

    // The textbook frame lays the laws off at the output stations and stops there; the chord
    // frame computes a cambered section at the computational stations and refits it.
    const bool textbook = request.frame == Frame::Naca;
    if (textbook) {
      // The spacings' first station, 1 - cos 0 or cos(pi/2) in floats, may round to -4e-8:
      // the textbook frame writes the stations themselves, and that one is the leading edge.
      for (float& x : stations.output) x = std::max(x, 0.0f);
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
    if (!built.surfaces.isFinite()) return failure("no section can be computed for these digits");
    if (!textbook && request.redistribute) {
      RedistributionProgress quiet;
      if (!redistributeSection(built, stations.output, quiet)) {
        return failure("no section can be fitted through these stations and digits");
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
    if (!built.surfaces.isFinite()) return failure("the placed section lies beyond the floats");

    EngineResult result;
    result.section = finishSection(*family, request.family, request.digits, std::move(built));
    result.section.name = family->name(request.digits);
    result.section.family = family->familyName;
    result.section.digits = family->digitList(request.digits);
    result.section.textbookFrame = textbook;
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
    if (!result.error.empty()) return failure(std::move(result.error));
    return result;
  } catch (const std::bad_alloc&) {
    const std::size_t stations =
        request.stations.given.empty() ? request.stations.count : request.stations.given.size();
    return notEnoughMemory(std::max(stations, request.computationalPoints));
  }
}

}  // namespace kestrel
