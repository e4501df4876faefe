/*
 * Writes sections through SectionDataset and has h5py read the HDF5 file in a process of its own,
 * so that the layout is judged by another reader. A dataset is created, given its sections one by
 * one and then finished; the file gets its name only at the finish. A dataset dropped before that
 * leaves the folder as it was. Append and finish return an error text, empty on success, while
 * create puts its reason in the string passed in. The tests are skipped where HDF5 is not built
 * in, and the comparison of contents also where h5py is absent.
 */
#include "files/section_dataset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

/// What Debian's h5py prints of the file (its errors too), or nothing without h5py.
std::optional<std::string> readBack(const fs::path& file, const std::string& script) {
  // Asked first, so that a missing h5py gives nullopt while a script that fails gives its error
  // text, which then shows in the comparison.
  if (std::system("/usr/bin/python3 -c 'import h5py' 2> /dev/null") != 0) return std::nullopt;
  const fs::path program = file.parent_path() / "read.py";
  // The unnamed stream closes at the end of this statement, so the script is whole on disk before
  // Python starts.
  std::ofstream(program) << "import h5py, sys\nf = h5py.File(sys.argv[1], 'r')\n" << script;
  const std::string command =
      "/usr/bin/python3 " + program.string() + " " + file.string() + " 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

class SectionDatasetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!datasetFilesAvailable()) GTEST_SKIP() << "built without HDF5 (libhdf5-dev)";
    // The process id keeps the folders of test programs running at the same time apart.
    folder_ = fs::temp_directory_path() / ("kestrel-dataset-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  // This runs after a skipped SetUp too, where folder_ is still empty and there is nothing to
  // remove.
  void TearDown() override { fs::remove_all(folder_); }

  /// A section of three outline points whose numbers tell where they came from.
  static DatasetSection section(int i) {
    // For i = 5 the last digit is 15, the points are (1, 5), (0, 0) and (1, -5), and the
    // properties are 5.1 and 0.3.
    const double v = i;
    return {"NACA 00" + std::to_string(10 + i), "00" + std::to_string(10 + i), "NACA 4-digit",
            {0, 0, 10.0 + v},
            {1, v, 0, 0, 1, -v},
            {0.1 + v, 0.3}};
  }

  fs::path folder_;
};

TEST_F(SectionDatasetTest, SectionsComeBackStackedWithNamesDigitsPropertiesAndSettings) {
  const fs::path file = folder_ / "all.h5";
  DatasetLayout layout{3, {"thickness", "thickness_position"}, true,
                       {{"frame", std::string("naca")}, {"points", 2.0}, {"closed", false}}};
  std::string problem;
  auto dataset = SectionDataset::create(file.string(), layout, problem);
  ASSERT_TRUE(dataset) << problem;
  // More sections than one block holds, so that blocks and the rest are both written.
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(dataset->append(section(i)), "");
  EXPECT_FALSE(fs::exists(file)) << "the file has no name until it is finished";
  ASSERT_EQ(dataset->finish(), "");
  // Each section has three digits, so the fourth place of a row must read as NaN, the one value
  // that differs from itself.
  const std::optional<std::string> shown = readBack(
      file,
      "p = f['points']\n"
      "print(p.shape, p.dtype, p.chunks is not None, p.compression)\n"
      "print(p[2999].tolist())\n"
      "print(f['name'].asstr()[1], f['designation'].asstr()[2999], f['family'].asstr()[0])\n"
      "d = f['digits'][5]\n"
      "print(d[:3].tolist(), bool(d[3] != d[3]))\n"
      "print(f['properties/thickness'][7], f['properties/thickness_position'][0])\n"
      "print(f.attrs['frame'], f.attrs['points'], f.attrs['closed'])\n");
  if (!shown) GTEST_SKIP() << "h5py is not installed (python3-h5py)";
  EXPECT_EQ(*shown,
            "(3000, 3, 2) float64 True gzip\n"
            "[[1.0, 2999.0], [0.0, 0.0], [1.0, -2999.0]]\n"
            "NACA 0011 003009 NACA 4-digit\n"
            "[0.0, 0.0, 15.0] True\n"
            "7.1 0.3\n"
            "naca 2.0 0\n");
}

TEST_F(SectionDatasetTest, ASectionOfAnotherCountIsRefusedAndAnUnfinishedFileLeavesNothing) {
  const fs::path file = folder_ / "mixed.h5";
  // An older file under the same name shows whether an unfinished dataset touches it.
  std::ofstream(file) << "old";
  {
    std::string problem;
    auto dataset = SectionDataset::create(file.string(), {3, {}, false, {}}, problem);
    ASSERT_TRUE(dataset) << problem;
    DatasetSection longer = section(1);
    // The points are x, y pairs in one list, so eight numbers make four points where the layout
    // has three.
    longer.points.resize(8);
    EXPECT_EQ(dataset->append(longer),
              "it has 4 points where the others have 3: one stacked array holds sections of one "
              "point count");
  }
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "old");
  // The old file is the only entry, so no temporary stayed beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SectionDatasetTest, AFolderThatIsMissingIsNamedInTheRefusal) {
  std::string problem;
  EXPECT_FALSE(SectionDataset::create((folder_ / "no/such.h5").string(), {3, {}, false, {}},
                                      problem));
  EXPECT_EQ(problem, "No such file or directory");
}

}  // namespace
}  // namespace kestrel
