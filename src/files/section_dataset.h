#pragma once
// Many sections in one HDF5 file: the points of every section as one stacked array (sections x
// points x 2, each outline in the Selig file's order), their names, designations, families and
// digits, the settings of the run as attributes, and each measured property as a column. The
// sections are appended one by one and written in blocks, so a dataset of any length costs the
// memory of one block; the file has no name until it is complete, then takes the name given.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kestrel {

/// One section as the dataset holds it.
struct DatasetSection {
  std::string name;         ///< "NACA 2412"
  std::string designation;  ///< as given: "2412", "4-digit:m=0.0237,p=0.4,t=0.12"
  std::string family;       ///< "NACA 4-digit"
  std::vector<double> digits;
  /// The outline's points, x and y in turn, from the upper trailing edge round the nose.
  std::vector<double> points;
  /// The measured properties, in the order of the columns the dataset was made with.
  std::vector<double> properties;
};

/// A setting of the run, stored as an attribute of the file.
using DatasetSetting = std::pair<std::string, std::variant<double, bool, std::string>>;

struct DatasetLayout {
  /// Points of each outline; every section of the dataset has this many.
  std::size_t outlinePoints = 0;
  /// The names of the property columns.
  std::vector<std::string> propertyNames;
  /// Deflate (with the shuffle filter) every numeric column.
  bool compress = false;
  std::vector<DatasetSetting> settings;
};

/// Whether this build writes HDF5 files (the HDF5 library was there when it was built).
bool datasetFilesAvailable();

/// The Debian package this build lacks for them, for the refusal.
inline constexpr const char* kDatasetPackage = "libhdf5-dev";

class SectionDataset {
 public:
  /// Starts the dataset that will be `name` once finished; nullptr with the reason in
  /// `problem` when it cannot be made.
  static std::unique_ptr<SectionDataset> create(const std::string& name, DatasetLayout layout,
                                                std::string& problem);
  /// Adds a section; "" or why it cannot be added (its point count differs from the layout's,
  /// or the file could not be written).
  std::string append(DatasetSection section);
  /// Writes what is left, closes the file and gives it its name; "" or the reason. A dataset
  /// dropped unfinished leaves nothing behind.
  std::string finish();
  ~SectionDataset();

  SectionDataset(const SectionDataset&) = delete;
  SectionDataset& operator=(const SectionDataset&) = delete;

  struct State;

 private:
  explicit SectionDataset(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace kestrel
