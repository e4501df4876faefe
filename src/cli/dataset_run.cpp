/*
 * Computes a run's sections and stores them, with their outline points and measured properties, in
 * one HDF5 dataset file. The designations of a sweep and the output name are checked first, then
 * section 0 is computed alone, because its point count and settings form the layout the file is
 * created with. The other sections are computed by a pool of workers and appended one at a time. A
 * single problem string links these steps: the first failure stays in it, stops further appends
 * and keeps the dataset from being finished.
 */
#include "cli/dataset_run.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "catalogue/designations.h"
#include "catalogue/families.h"
#include "cli/file_names.h"
#include "cli/ordered_pool.h"
#include "cli/run.h"
#include "core/visible_text.h"
#include "files/folders.h"
#include "files/output_file.h"
#include "files/section_dataset.h"
#include "surfaces/section_properties.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

/// The name of the file when -o names none, or names a folder.
constexpr const char* kDefaultDatasetName = "sections.h5";

/// Sections computed ahead of the one being appended, per worker.
constexpr std::size_t kSectionsAheadPerWorker = 16;

void say(const std::string& message) {
  std::fputs(("kestrel: " + message + "\n").c_str(), stderr);
}

/// A computed section as the dataset holds it, or why it could not be computed.
struct ComputedSection {
  // Empty means that `section` holds a result; otherwise `section` is left empty and this text is
  // what the user sees.
  std::string refusal;
  bool outOfMemory = false;
  DatasetSection section;
};

// Failures come back as text in `refusal`. The engine is told to write no text, since the dataset
// takes its numbers from the section itself.
ComputedSection computeSection(const CommandLine& line, std::size_t i) {
  const std::optional<GivenDesignation> at = designationAt(line, i);
  if (!at) {
    return {visibleName(designationText(line, i)) + " makes no section of its family", false, {}};
  }
  SectionRequest request = requestFor(line, *at);
  request.writeText = false;
  EngineResult result = runEngine(request);
  if (result.refusal) {
    return {visibleName(at->text) + ": " + result.refusal->message,
            result.refusal->kind == RefusalKind::OutOfMemory, {}};
  }
  return {"", false, datasetSection(result.section, at->text)};
}

/// The file the dataset goes to: -o as given, or the default name in -o's folder or here.
std::string datasetName(const std::string& output) {
  // This test comes first because back() needs a non-empty string. With an existing folder "out",
  // both "out" and "out/" give "out/sections.h5", while "wing.h5" is kept as given unless it is a
  // folder.
  if (output.empty()) return kDefaultDatasetName;
  if (output.back() == '/' || isFolder(output)) {
    return output + (output.back() == '/' ? "" : "/") + kDefaultDatasetName;
  }
  return output;
}

/// Every designation is read before anything is computed: one that makes no section is named,
/// and nothing is written.
std::string firstUnreadableDesignation(const CommandLine& line) {
  // Listed designations are already held in parsed form, so only a sweep, which makes its
  // designations in turn, has to be walked here.
  if (!line.sweep) return "";
  for (std::size_t i = 0; i < line.sweep->size(); ++i) {
    const std::string text = line.sweep->designation(i);
    if (!parseDesignation(text)) return visibleName(text) + " of the sweep makes no section";
  }
  return "";
}

/// The outline's points and the properties measured on them, in the points' own precision.
template <typename Real>
void takeOutline(const BasicSurfaces<Real>& surfaces, DatasetSection& s) {
  // Each point takes two values, x then y, so 100 outline points fill 200 entries; writeDatasetRun
  // halves the size to get the point count back.
  s.points.reserve(2 * outlineSize(surfaces));
  forEachOutlinePoint(surfaces, [&](Real x, Real y) {
    s.points.push_back(x);
    s.points.push_back(y);
  });
  const SectionProperties p = measureSection(surfaces);
  s.properties = {p.thicknessRatio,    p.thicknessPosition,     p.maxCamber,
                  p.camberPosition,    p.leadingEdgeRadius,     p.trailingEdgeThickness,
                  p.trailingEdgeAngle, p.area,                  p.chord};
}

}  // namespace

// The names pair by position with the values takeOutline puts in `properties`. Change both lists
// together, or values end up under the wrong name.
std::vector<std::string> datasetPropertyNames() {
  return {"thickness",         "thickness_position",      "camber",
          "camber_position",   "leading_edge_radius",     "trailing_edge_thickness",
          "trailing_edge_angle", "area",                  "chord"};
}

DatasetSection datasetSection(const FinishedSection& section, const std::string& designation) {
  DatasetSection s;
  s.name = section.name;
  s.designation = designation;
  s.family = section.family;
  s.digits.assign(section.digits.begin(), section.digits.end());
  // The textbook frame's double points where the section has them, as its files carry them.
  if (section.precise) {
    takeOutline(*section.precise, s);
  } else {
    takeOutline(section.surfaces, s);
  }
  return s;
}

std::vector<DatasetSetting> datasetSettings(const CommandLine& line,
                                            const GivenDesignation& first) {
  std::vector<DatasetSetting> settings;
  for (const Setting& setting : settingsOf(line, first)) {
    std::visit([&](const auto& value) {
      using Value = std::decay_t<decltype(value)>;
      // Floats are widened to double, which keeps their exact value: 0.1f is recorded as about
      // 0.100000001. Other types pass through unchanged.
      if constexpr (std::is_same_v<Value, float>) {
        settings.push_back({setting.first, static_cast<double>(value)});
      } else {
        settings.push_back({setting.first, value});
      }
    }, setting.second);
  }
  settings.push_back({"point_order", std::string("upper trailing edge to leading edge to lower "
                                                 "trailing edge, the leading edge once")});
  if (line.sweep) {
    settings.push_back({"sweep", line.sweepGrid.empty() ? line.sweepSample : line.sweepGrid});
    // Only a sample has a seed to record; 0 stands for one that was not given.
    if (!line.sweepSample.empty()) {
      settings.push_back({"seed", static_cast<double>(line.sampleSeed.value_or(0))});
    }
  }
  return settings;
}

int writeDatasetRun(const CommandLine& line) {
  if (!datasetFilesAvailable()) {
    say(std::string("-f hdf5: this build writes no HDF5 files; apt-get install ") +
        kDatasetPackage + " and build again");
    return kUsageError;
  }
  // There must be at least one designation: section 0 is computed unconditionally, and count - 1
  // below is unsigned and would wrap at 0.
  const std::size_t count = designationCount(line);
  if (std::string problem = firstUnreadableDesignation(line); !problem.empty()) {
    say(problem);
    return kUsageError;
  }
  const std::string name = datasetName(line.output);
  if (std::string reason = checkOutputName(name); !reason.empty()) {
    say("cannot write " + visibleName(name) + ": " + reason);
    return kFileNotWritten;
  }
  // The first section sets the point count every other must have, and shows a fault of the
  // options before the file is begun.
  ComputedSection first = computeSection(line, 0);
  if (!first.refusal.empty()) {
    say(first.refusal);
    // Running out of memory is not a fault of the arguments, so it gets a different exit status
    // from the other refusals.
    return first.outOfMemory ? kFileNotWritten : kUsageError;
  }
  DatasetLayout layout;
  layout.outlinePoints = first.section.points.size() / 2;
  layout.propertyNames = datasetPropertyNames();
  layout.compress = line.compress;
  // designationAt has a value for index 0 here, since computeSection would otherwise have refused.
  layout.settings = datasetSettings(line, *designationAt(line, 0));
  std::string problem;
  std::unique_ptr<SectionDataset> dataset = SectionDataset::create(name, layout, problem);
  if (!dataset) {
    say("cannot write " + visibleName(name) + ": " + problem);
    return kFileNotWritten;
  }
  // Read before the section is moved into append, because the closing report still needs it.
  const std::size_t outlinePoints = first.section.points.size() / 2;
  // A failure here is not tested at once: the append step below refuses to go on while `problem`
  // is set, and the check after the loop reports it.
  problem = dataset->append(std::move(first.section));
  // No more workers than sections left: 5 sections on 8 CPUs give 4 workers and 64 sections ahead.
  // A single section still asks for one worker, with nothing to compute.
  const std::size_t workers = std::min<std::size_t>(usableCpuCount(), count > 1 ? count - 1 : 1);
  computeInOrder<ComputedSection>(
      count - 1, workers, workers * kSectionsAheadPerWorker,
      [&](std::size_t i) {
        try {
          // Section 0 is already stored, so the pool's index i stands for designation i + 1.
          return computeSection(line, i + 1);
        } catch (const std::bad_alloc&) {
          // Turned into a refusal so that it reaches the append step like any other failure of a
          // section.
          return ComputedSection{"not enough memory", true, {}};
        }
      },
      [&](std::size_t i, ComputedSection&& computed) {
        if (!problem.empty()) return false;
        problem = computed.refusal.empty()
                      ? dataset->append(std::move(computed.section))
                      : computed.refusal;
        // A problem from append gets the designation put in front; a refusal is passed on as it
        // stands.
        if (!problem.empty() && computed.refusal.empty()) {
          problem = visibleName(designationText(line, i + 1)) + ": " + problem;
        }
        return problem.empty();
      });
  // The dataset is finished only when every section has been appended.
  if (problem.empty()) problem = dataset->finish();
  if (!problem.empty()) {
    say("cannot write " + visibleName(name) + ": " + problem + "; no file was written");
    return kFileNotWritten;
  }
  if (!line.quiet) {
    std::fputs((name + ": " + std::to_string(count) + " section" + (count == 1 ? "" : "s") +
                ", hdf5, " + std::to_string(outlinePoints) +
                " outline points each\n").c_str(),
               stderr);
  }
  return kEveryFileWritten;
}

}  // namespace kestrel
