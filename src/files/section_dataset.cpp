#include "files/section_dataset.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef KESTREL_HAVE_HDF5
#include <hdf5.h>
#endif

#include "console/interrupt.h"
#include "files/temporary_names.h"

namespace kestrel {

#ifndef KESTREL_HAVE_HDF5

bool datasetFilesAvailable() { return false; }

struct SectionDataset::State {};
SectionDataset::SectionDataset(std::unique_ptr<State> state) : state_(std::move(state)) {}
SectionDataset::~SectionDataset() = default;
std::unique_ptr<SectionDataset> SectionDataset::create(const std::string&, DatasetLayout,
                                                       std::string& problem) {
  problem = std::string("this build writes no HDF5 files: apt-get install ") + kDatasetPackage +
            " and build again";
  return nullptr;
}
std::string SectionDataset::append(DatasetSection) { return "no HDF5 in this build"; }
std::string SectionDataset::finish() { return "no HDF5 in this build"; }

#else

namespace {

/// Sections gathered before they are written: about a megabyte of points at 160 points per
/// surface, few enough that a block costs little memory at a million points.
std::size_t blockSections(std::size_t outlinePoints) {
  return std::clamp<std::size_t>((1u << 20) / (16 * std::max<std::size_t>(outlinePoints, 1)), 1,
                                 1024);
}

/// The most digits a family's designation has (a modified 5-digit section: six).
constexpr std::size_t kDigitColumns = 6;

/// The size of the library's cache of the file's own records, and the most memory it keeps
/// in each of its lists of freed blocks.
constexpr std::size_t kRecordCacheBytes = 1u << 20;
constexpr int kFreeListBytes = 256 << 10;

std::string errorText(int error) { return std::strerror(error); }

/// Gives the system back the pages freed inside the C library's heaps. The sections are made
/// on the workers' threads, each with a heap of its own, and freed once written: without it
/// the holes they leave keep growing with the file.
void returnFreedPages() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

/// The library's cache of the file's own records (the heaps of the texts, the index of the
/// chunks) grows with the file, up to 32 MB by default. The sections are only appended, each
/// record seldom looked at again once written: a small cache of a fixed size serves as well and
/// keeps a file of any length in the same memory. "" or why the library refuses it.
std::string limitRecordCache(hid_t access) {
  H5AC_cache_config_t cache;
  cache.version = H5AC__CURR_CACHE_CONFIG_VERSION;
  if (H5Pget_mdc_config(access, &cache) < 0) return "the HDF5 library takes no cache settings";
  cache.set_initial_size = true;
  cache.initial_size = kRecordCacheBytes;
  cache.min_size = kRecordCacheBytes;
  cache.max_size = kRecordCacheBytes;
  cache.incr_mode = H5C_incr__off;
  cache.flash_incr_mode = H5C_flash_incr__off;
  cache.decr_mode = H5C_decr__off;
  return H5Pset_mdc_config(access, &cache) < 0 ? "the HDF5 library takes no cache settings" : "";
}

// The unfinished file while it exists, for a signal handler to remove: static storage only,
// changed with the signals held back.
char unfinishedDataset[PATH_MAX];
volatile sig_atomic_t haveUnfinishedDataset = 0;

void removeUnfinishedDataset() {
  if (haveUnfinishedDataset) ::unlink(unfinishedDataset);
}

void setUnfinishedDataset(const std::string& path) {
  [[maybe_unused]] static const bool added = addInterruptCleanup(removeUnfinishedDataset);
  const InterruptsHeld held;
  haveUnfinishedDataset = 0;
  if (path.empty() || path.size() >= sizeof unfinishedDataset) return;
  std::memcpy(unfinishedDataset, path.c_str(), path.size() + 1);
  haveUnfinishedDataset = 1;
}


/// Closes an HDF5 handle when it goes.
struct Handle {
  hid_t id = H5I_INVALID_HID;
  herr_t (*close)(hid_t) = nullptr;
  Handle() = default;
  Handle(hid_t value, herr_t (*closer)(hid_t)) : id(value), close(closer) {}
  Handle(Handle&& other) noexcept : id(other.id), close(other.close) { other.id = H5I_INVALID_HID; }
  Handle& operator=(Handle&& other) noexcept {
    std::swap(id, other.id);
    std::swap(close, other.close);
    return *this;
  }
  ~Handle() {
    if (id >= 0 && close != nullptr) close(id);
  }
  bool valid() const { return id >= 0; }
};

/// A column of the file that grows along its first dimension.
struct Column {
  Handle set;
  hid_t type = H5I_INVALID_HID;
  /// The size of one row beyond the first dimension (points x 2, the digits, or nothing).
  std::vector<hsize_t> row;
};

}  // namespace

struct SectionDataset::State {
  std::string name;
  DatasetLayout layout;
  /// The unnamed file's descriptor, or -1 where the file has a temporary name instead.
  int fd = -1;
  std::string temporaryName;
  /// The descriptor that holds the temporary file's lock, -1 for none.
  int lock = -1;
  bool finished = false;
  Handle file, stringType, transfer;
  Column points, names, designations, families, digits;
  std::vector<Column> properties;
  hsize_t written = 0;
  /// The sections of the block being gathered, their points moved out into `blockPoints`,
  /// the block's points one after another as the points column takes them.
  std::vector<DatasetSection> block;
  std::vector<double> blockPoints;

  ~State() {
    // Closing the file first: an unfinished dataset leaves nothing behind.
    points = {};
    names = {};
    designations = {};
    families = {};
    digits = {};
    properties.clear();
    file = {};
    if (lock >= 0) ::close(lock);
    if (!finished && !temporaryName.empty()) {
      ::unlink(temporaryName.c_str());
      setUnfinishedDataset("");
    }
  }
};

namespace {

using State = SectionDataset::State;

/// A chunked column of rows of `row` values that grows without limit.
std::string makeColumn(State& s, Column& column, const char* name, hid_t type,
                       std::vector<hsize_t> row, bool compress) {
  std::vector<hsize_t> dims{0}, most{H5S_UNLIMITED}, chunk{blockSections(s.layout.outlinePoints)};
  for (hsize_t extent : row) {
    dims.push_back(extent);
    most.push_back(extent);
    chunk.push_back(extent);
  }
  const Handle space(H5Screate_simple(static_cast<int>(dims.size()), dims.data(), most.data()),
                     H5Sclose);
  const Handle properties(H5Pcreate(H5P_DATASET_CREATE), H5Pclose);
  if (!space.valid() || !properties.valid() ||
      H5Pset_chunk(properties.id, static_cast<int>(chunk.size()), chunk.data()) < 0 ||
      // Every number is written, so their chunks are not filled first (texts must be).
      (type != s.stringType.id && H5Pset_fill_time(properties.id, H5D_FILL_TIME_NEVER) < 0)) {
    return std::string("cannot lay out the column ") + name;
  }
  if (compress && type != s.stringType.id &&
      (H5Pset_shuffle(properties.id) < 0 || H5Pset_deflate(properties.id, 4) < 0)) {
    return "this HDF5 library cannot compress";
  }
  // A block fills one chunk of every column, written whole, and the last block the start of
  // one. The library's cache of chunks (a megabyte a column by default) would hold hundreds of
  // a small column's chunks until it is full: without it each block goes to the file as it
  // is written, and a file of any length costs the memory of a block.
  const Handle access(H5Pcreate(H5P_DATASET_ACCESS), H5Pclose);
  if (!access.valid() ||
      H5Pset_chunk_cache(access.id, H5D_CHUNK_CACHE_NSLOTS_DEFAULT, 0,
                         H5D_CHUNK_CACHE_W0_DEFAULT) < 0) {
    return std::string("cannot lay out the column ") + name;
  }
  column.set = Handle(H5Dcreate2(s.file.id, name, type, space.id, H5P_DEFAULT, properties.id,
                                 access.id),
                      H5Dclose);
  column.type = type;
  column.row = std::move(row);
  return column.set.valid() ? "" : std::string("cannot make the column ") + name;
}

/// Appends `rows` rows of values (doubles, or char pointers for a string column).
std::string appendRows(State& s, Column& column, const void* values, hsize_t rows) {
  std::vector<hsize_t> total{s.written + rows}, start{s.written}, count{rows};
  for (hsize_t extent : column.row) {
    total.push_back(extent);
    start.push_back(0);
    count.push_back(extent);
  }
  if (H5Dset_extent(column.set.id, total.data()) < 0) return "cannot extend a column";
  const Handle fileSpace(H5Dget_space(column.set.id), H5Sclose);
  const Handle memorySpace(H5Screate_simple(static_cast<int>(count.size()), count.data(), nullptr),
                           H5Sclose);
  if (!fileSpace.valid() || !memorySpace.valid() ||
      H5Sselect_hyperslab(fileSpace.id, H5S_SELECT_SET, start.data(), nullptr, count.data(),
                          nullptr) < 0 ||
      H5Dwrite(column.set.id, column.type, memorySpace.id, fileSpace.id, s.transfer.id,
               values) < 0) {
    return "cannot write to the file";
  }
  return "";
}

std::string writeBlock(State& s) {
  const std::vector<DatasetSection>& block = s.block;
  if (block.empty()) return "";
  const hsize_t rows = block.size();
  std::string problem = appendRows(s, s.points, s.blockPoints.data(), rows);
  std::vector<double> values;
  for (auto [column, text] :
       {std::pair{&s.names, &DatasetSection::name},
        std::pair{&s.designations, &DatasetSection::designation},
        std::pair{&s.families, &DatasetSection::family}}) {
    if (!problem.empty()) break;
    std::vector<const char*> strings;
    for (const DatasetSection& section : block) strings.push_back((section.*text).c_str());
    problem = appendRows(s, *column, strings.data(), rows);
  }
  if (problem.empty()) {
    values.assign(rows * kDigitColumns, std::nan(""));
    for (std::size_t i = 0; i < block.size(); ++i) {
      const std::vector<double>& d = block[i].digits;
      std::copy_n(d.begin(), std::min(d.size(), kDigitColumns), values.begin() + i * kDigitColumns);
    }
    problem = appendRows(s, s.digits, values.data(), rows);
  }
  for (std::size_t k = 0; k < s.properties.size() && problem.empty(); ++k) {
    values.clear();
    for (const DatasetSection& section : block) {
      values.push_back(k < section.properties.size() ? section.properties[k] : std::nan(""));
    }
    problem = appendRows(s, s.properties[k], values.data(), rows);
  }
  if (problem.empty()) {
    s.written += rows;
    s.block.clear();
    s.blockPoints.clear();
    returnFreedPages();
  }
  return problem;
}

/// A scalar attribute of the file's root group.
std::string writeSetting(State& s, const DatasetSetting& setting) {
  const Handle space(H5Screate(H5S_SCALAR), H5Sclose);
  const char* key = setting.first.c_str();
  herr_t status = -1;
  if (const double* number = std::get_if<double>(&setting.second)) {
    const Handle attribute(H5Acreate2(s.file.id, key, H5T_NATIVE_DOUBLE, space.id, H5P_DEFAULT,
                                      H5P_DEFAULT), H5Aclose);
    status = attribute.valid() ? H5Awrite(attribute.id, H5T_NATIVE_DOUBLE, number) : -1;
  } else if (const bool* flag = std::get_if<bool>(&setting.second)) {
    const unsigned char value = *flag ? 1 : 0;
    const Handle attribute(H5Acreate2(s.file.id, key, H5T_NATIVE_UCHAR, space.id, H5P_DEFAULT,
                                      H5P_DEFAULT), H5Aclose);
    status = attribute.valid() ? H5Awrite(attribute.id, H5T_NATIVE_UCHAR, &value) : -1;
  } else {
    const char* text = std::get<std::string>(setting.second).c_str();
    const Handle attribute(H5Acreate2(s.file.id, key, s.stringType.id, space.id, H5P_DEFAULT,
                                      H5P_DEFAULT), H5Aclose);
    status = attribute.valid() ? H5Awrite(attribute.id, s.stringType.id, &text) : -1;
  }
  return status < 0 ? "cannot record the setting " + setting.first : "";
}

/// The file the dataset is written to until it is finished, under a temporary name beside
/// it (the library names the files it opens, so the file cannot stay unnamed), removed if the
/// run fails or is interrupted.
std::string openUnfinishedFile(State& s, std::string& path) {
  removeStaleTemporaries(folderOf(s.name));
  const InterruptsHeld held;
  const std::string name = freshTemporaryName(s.name);
  if (name.size() >= PATH_MAX) return "the name is too long";
  // Locked while this run lives, so that a later run tells it from a killed run's leftover.
  s.lock = createLockedTemporary(name, 0666);
  if (s.lock < 0) return errorText(errno);
  s.temporaryName = name;
  setUnfinishedDataset(name);
  path = name;
  return "";
}

/// Gives the finished file its name, replacing whatever stood there.
std::string nameFinishedFile(State& s) {
  const int fd = ::open(s.temporaryName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    return errorText(error);
  }
  ::close(fd);
  const InterruptsHeld held;
  if (::rename(s.temporaryName.c_str(), s.name.c_str()) != 0) return errorText(errno);
  setUnfinishedDataset("");
  // Done with: the file is the user's now, for any reader to open and lock.
  ::close(s.lock);
  s.lock = -1;
  return "";
}

/// The name a symbolic link stands for, so that the link stays and its file is replaced.
std::string throughLinks(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
  char resolved[PATH_MAX];
  return ::realpath(name.c_str(), resolved) != nullptr ? std::string(resolved) : name;
}

}  // namespace

bool datasetFilesAvailable() { return true; }

SectionDataset::SectionDataset(std::unique_ptr<State> state) : state_(std::move(state)) {}
SectionDataset::~SectionDataset() = default;

std::unique_ptr<SectionDataset> SectionDataset::create(const std::string& name,
                                                       DatasetLayout layout,
                                                       std::string& problem) {
  // The library's own error stack is not printed: each failure becomes one message here.
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  // The library keeps the blocks it frees for reuse, by default megabytes of each kind; a
  // block's chunks and texts are freed as the next ones are made, and a little suffices.
  H5set_free_list_limits(kFreeListBytes, kFreeListBytes, kFreeListBytes, kFreeListBytes,
                         kFreeListBytes, kFreeListBytes);
  auto state = std::make_unique<State>();
  State& s = *state;
  s.name = throughLinks(name);
  s.layout = std::move(layout);
  std::string path;
  if (std::string reason = openUnfinishedFile(s, path); !reason.empty()) {
    problem = reason;
    return nullptr;
  }
  // The file is locked already, as every temporary of the program is while in use: the
  // library's own lock on it would clash with that one.
  const Handle access(H5Pcreate(H5P_FILE_ACCESS), H5Pclose);
  if (!access.valid() || H5Pset_file_locking(access.id, false, true) < 0) {
    problem = "the HDF5 library takes no file settings";
    return nullptr;
  }
  if (std::string reason = limitRecordCache(access.id); !reason.empty()) {
    problem = reason;
    return nullptr;
  }
  s.file = Handle(H5Fcreate(path.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, access.id), H5Fclose);
  if (!s.file.valid()) {
    problem = "the HDF5 library cannot create the file";
    return nullptr;
  }
  // The library clears a conversion buffer of a megabyte for every write unless told to take
  // a smaller one; a block's texts need little.
  s.transfer = Handle(H5Pcreate(H5P_DATASET_XFER), H5Pclose);
  if (!s.transfer.valid() || H5Pset_buffer(s.transfer.id, 64 * 1024, nullptr, nullptr) < 0) {
    problem = "the HDF5 library takes no transfer settings";
    return nullptr;
  }
  s.stringType = Handle(H5Tcopy(H5T_C_S1), H5Tclose);
  if (!s.stringType.valid() || H5Tset_size(s.stringType.id, H5T_VARIABLE) < 0 ||
      H5Tset_cset(s.stringType.id, H5T_CSET_UTF8) < 0) {
    problem = "the HDF5 library has no text type";
    return nullptr;
  }
  const bool z = s.layout.compress;
  const hsize_t m = s.layout.outlinePoints;
  problem = makeColumn(s, s.points, "points", H5T_NATIVE_DOUBLE, {m, 2}, z);
  if (problem.empty()) problem = makeColumn(s, s.names, "name", s.stringType.id, {}, z);
  if (problem.empty()) {
    problem = makeColumn(s, s.designations, "designation", s.stringType.id, {}, z);
  }
  if (problem.empty()) problem = makeColumn(s, s.families, "family", s.stringType.id, {}, z);
  if (problem.empty()) {
    problem = makeColumn(s, s.digits, "digits", H5T_NATIVE_DOUBLE, {kDigitColumns}, z);
  }
  Handle group;
  if (problem.empty()) {
    group = Handle(H5Gcreate2(s.file.id, "properties", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT),
                   H5Gclose);
    if (!group.valid()) problem = "cannot make the group of the properties";
  }
  s.properties.resize(s.layout.propertyNames.size());
  for (std::size_t k = 0; k < s.properties.size() && problem.empty(); ++k) {
    const std::string column = "properties/" + s.layout.propertyNames[k];
    problem = makeColumn(s, s.properties[k], column.c_str(), H5T_NATIVE_DOUBLE, {}, z);
  }
  for (const DatasetSetting& setting : s.layout.settings) {
    if (problem.empty()) problem = writeSetting(s, setting);
  }
  if (!problem.empty()) return nullptr;
  s.block.reserve(blockSections(s.layout.outlinePoints));
  s.blockPoints.reserve(blockSections(s.layout.outlinePoints) * 2 * s.layout.outlinePoints);
  return std::unique_ptr<SectionDataset>(new SectionDataset(std::move(state)));
}

std::string SectionDataset::append(DatasetSection section) {
  State& s = *state_;
  if (section.points.size() != 2 * s.layout.outlinePoints) {
    return "it has " + std::to_string(section.points.size() / 2) + " points where the others " +
           "have " + std::to_string(s.layout.outlinePoints) +
           ": one stacked array holds sections of one point count";
  }
  s.blockPoints.insert(s.blockPoints.end(), section.points.begin(), section.points.end());
  section.points = {};
  s.block.push_back(std::move(section));
  return s.block.size() < blockSections(s.layout.outlinePoints) ? "" : writeBlock(s);
}

std::string SectionDataset::finish() {
  State& s = *state_;
  std::string problem = writeBlock(s);
  if (!problem.empty()) return problem;
  s.points = {};
  s.names = {};
  s.designations = {};
  s.families = {};
  s.digits = {};
  s.properties.clear();
  if (H5Fclose(s.file.id) < 0) {
    s.file.id = H5I_INVALID_HID;
    return "cannot close the file";
  }
  s.file.id = H5I_INVALID_HID;
  problem = nameFinishedFile(s);
  if (problem.empty()) s.finished = true;
  return problem;
}

#endif

}  // namespace kestrel
