// Whole-program runs whose output file cannot be written: a full device, a file-size limit, a
// folder or file without write permission, the end of the input and signals while the file is
// open. A failure is reported with its reason and exit status 1, never as success; a name that
// cannot be created is asked again; a file that stood under the name before is never destroyed
// by a run that fails or is interrupted, and no temporary file is left beside it.
#include <gtest/gtest.h>

#include <cstdio>

#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "fault_runner.h"

namespace kestrel::testing {
namespace {

const std::string kNamePrompt = " Enter The Filename For Output Of The Coordinates? ";
const std::string kFormatPrompt = "                             Your Choice [1]? ";
const std::string kEndOfInput =
    "kestrel: the input ended before the dialogue was complete; no file was written.\n";
const std::string kPrecious = "precious contents\r\n";

/// The 2412 section at 61 full-cosine stations up to the file name (a file of about 2.6 kB).
std::vector<std::string> sectionAnswers(const std::string& name) {
  return {"", "", "", "61", "2", "4", "12", "", "n", name};
}

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

/// The LED file of sectionAnswers, as a run in a plain folder writes it.
const std::string& sectionFile() {
  static const std::string text = [] {
    ScratchFolder folder;
    runProgram(joined(sectionAnswers("wing.led"), {""}), folder.path());
    return readFile(folder / "wing.led");
  }();
  return text;
}

TEST(OutputFaults, AFullDeviceIsAFailureWithItsReason) {
  struct Case {
    const char* format;
    std::vector<std::string> answers;
  } cases[] = {
      {"LED", joined(sectionAnswers("/dev/full"), {"1"})},
      {"ISES", joined(sectionAnswers("/dev/full"), {"2", "", "", ""})},
      {"Eppler", joined(sectionAnswers("/dev/full"), {"3", "", "1", "2", "", "", "", "", "", "",
                                                      "3000000", "", "", ""})},
      // The first name is refused for its extension and left empty; the second is written.
      {"AutoCAD", joined(sectionAnswers("/dev/full"), {"7", "/dev/full"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    ScratchFolder folder;
    const ProgramRun run = runProgram(c.answers, folder.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "kestrel: cannot write /dev/full: No space left on device\n");
    EXPECT_EQ(run.output.find("kestrel"), std::string::npos) << "no word of success";
    EXPECT_TRUE(folderContents(folder.path()).empty()) << namesOf(folderContents(folder.path()));
  }
}

// A million points in too little address space, in the dialogue (with room for the stations
// and without it, where the station questions themselves run out) and on the command line
// (with a station file of a million values): a message naming the want of memory, with the
// count where it is known, exit status 1 and no file written.
/// A station file of a million values from 0 to 1, each above the one before.
std::string millionStations() {
  std::string text;
  char value[16];
  for (int i = 0; i < 1000000; ++i) {
    std::snprintf(value, sizeof value, "%.7f\n", i / 999999.0);
    text += value;
  }
  return text;
}

TEST(OutputFaults, TooLittleMemoryForThePointsIsAFailureWithTheirCount) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
#endif
  const std::vector<std::string> millionPoints = {
      "Y", "2", "1000000", "1", "1000000", "0", "1", "4", "1000000", "2", "4", "12", "",
      "n", "big.led", ""};
  std::string answers;
  for (const std::string& answer : millionPoints) answers += answer + "\n";
  const struct {
    const char* label;
    std::string prefix;
    std::string tail;
    const char* errors;
  } cases[] = {
      {"the dialogue's refit", "prlimit --as=60000000", "< .answers",
       "kestrel: not enough memory for 1000000 points\n"},
      {"the dialogue's station questions", "prlimit --as=10000000", "< .answers",
       "kestrel: not enough memory for the stations\n"},
      // A Selig file holds a million points (an LED file's counts would be refused first).
      {"the command line", "prlimit --as=60000000",
       "-f selig --stations million.txt -o big.dat 2412 < /dev/null",
       "kestrel: 2412: not enough memory for 1000000 points\n"},
  };
  const std::string kMillionStations = millionStations();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write(".answers", answers);
    folder.write("million.txt", kMillionStations);
    const ProgramRun run = runBinary(folder.path(), c.prefix, c.tail);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, c.errors);
    std::map<std::string, std::string> left = folderContents(folder.path());
    left.erase("million.txt");
    EXPECT_TRUE(left.empty()) << namesOf(left);
  }
}

/// The entry of the copy an in-place write keeps of the file's old text beside it: named for
/// the file's device and inode.
std::string keptCopyEntry(const std::string& path) {
  struct stat file {};
  EXPECT_EQ(::stat(path.c_str(), &file), 0) << path;
  return ".kestrel-old-" + std::to_string(file.st_dev) + "-" + std::to_string(file.st_ino);
}

/// Runs the binary in `folder` with the arguments, standard input, output and error on
/// /dev/null, and kills it (SIGKILL) after `microseconds` unless it has ended by then.
void runAndKill(const std::string& folder, const std::vector<const char*>& arguments,
                useconds_t microseconds) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int none = ::open("/dev/null", O_RDWR);
    for (const int fd : {0, 1, 2}) ::dup2(none, fd);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    std::vector<char*> argv = {const_cast<char*>(KESTREL_BINARY)};
    for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    ::execv(KESTREL_BINARY, argv.data());
    ::_exit(127);
  }
  ::usleep(microseconds);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// kill -9 at moments spread over a run that writes 44 MB: a new name is either the whole file
// or absent, and nothing else is left; a hard-linked file written in place is the old text or
// the new one, or else its old text stands whole in the copy beside it. A later dialogue that
// finds such a copy refuses the name, saying so, and leaves the copy.
TEST(OutputFaults, AKillLeavesNothingThatCannotBeRecovered) {
  const std::vector<const char*> arguments = {"-q", "-f", "ises", "-n", "1000000", "2412"};
  ScratchFolder whole;
  ASSERT_EQ(runBinary(whole.path(), "", "-q -f ises -n 1000000 2412 < /dev/null").exitCode, 0);
  const std::string newText = readFile(whole / "naca2412.ises.dat");
  bool copyLeft = false;
  for (const bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "written in place" : "a new name");
    ScratchFolder folder;
    for (int step = 0; step <= 8; ++step) {
      SCOPED_TRACE(step);
      if (hardLinked) {
        std::ofstream(folder / "naca2412.ises.dat", std::ios::binary | std::ios::trunc) << kPrecious;
        if (!fileExists(folder / "other.dat")) {
          ::link((folder / "naca2412.ises.dat").c_str(), (folder / "other.dat").c_str());
        }
      }
      const std::string copyName =
          hardLinked ? keptCopyEntry(folder / "naca2412.ises.dat") : std::string(".kestrel-old-none");
      runAndKill(folder.path(), arguments, static_cast<useconds_t>(50000 + 30000 * step));
      std::map<std::string, std::string> left = folderContents(folder.path());
      if (left.count(copyName) != 0) {
        EXPECT_TRUE(left.at(copyName) == kPrecious) << left.at(copyName).size();
        copyLeft = true;
        left.erase(copyName);
        ::unlink((folder / copyName).c_str());
      } else if (left.count("naca2412.ises.dat") != 0) {
        const std::string& text = left.at("naca2412.ises.dat");
        EXPECT_TRUE(text == newText || (hardLinked && text == kPrecious)) << text.size();
      }
      left.erase("naca2412.ises.dat");
      left.erase("other.dat");
      EXPECT_TRUE(left.empty()) << namesOf(left);
      if (!hardLinked) ::unlink((folder / "naca2412.ises.dat").c_str());
    }
  }
  // The copy as a kill leaves it, and a dialogue that comes upon it.
  if (!copyLeft) std::cout << "(no kill came during an in-place write)\n";
  ScratchFolder folder;
  folder.write("wing.led", kPrecious);
  ::link((folder / "wing.led").c_str(), (folder / "other.led").c_str());
  const std::string copy = keptCopyEntry(folder / "wing.led");
  folder.write(copy, kPrecious);
  const ProgramRun run = runProgram(joined(sectionAnswers("wing.led"), {"new.led", ""}),
                                    folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find(kNamePrompt + "wing.led\n"
                            " *** CANNOT CREATE FILE wing.led: a write of it was cut short and "
                            "may have left it half new: " + copy + " holds its whole old text; "
                            "put it back with cp -- '" + copy + "' 'wing.led' and remove the "
                            "copy, or remove the copy to keep the file as it is ***\n" +
                            kNamePrompt + "new.led\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(readFile(folder / copy), kPrecious);
  EXPECT_EQ(readFile(folder / "wing.led"), kPrecious);
  EXPECT_EQ(readFile(folder / "new.led"), sectionFile());
}

TEST(OutputFaults, AFileSizeLimitIsAFailureThatKeepsTheOldFile) {
  // A limit on the size of files acts like a full disk for a file that already exists, whether
  // it is replaced by a new file or, having another name too, written in place.
  for (const bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "written in place" : "replaced");
    ScratchFolder folder;
    folder.write("wing.led", kPrecious);
    if (hardLinked) ::link((folder / "wing.led").c_str(), (folder / "copy.led").c_str());
    InteractiveRun run(folder.path(), 1024);
    for (const std::string& answer : joined(sectionAnswers("wing.led"), {""})) run.send(answer);
    const int status = run.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(folder / ".stderr"), "kestrel: cannot write wing.led: File too large\n");
    std::map<std::string, std::string> expected = {{"wing.led", kPrecious}};
    if (hardLinked) expected["copy.led"] = kPrecious;
    EXPECT_EQ(folderContents(folder.path()), expected) << namesOf(folderContents(folder.path()));
  }
}

TEST(OutputFaults, AReplacedFileKeepsWhatMakesItThatFile) {
  struct Case {
    const char* label;
    /// Prepares the old file (holding kPrecious) and what else the case needs; returns the
    /// name to answer.
    std::function<std::string(const ScratchFolder&)> prepare;
    std::vector<std::string> sameFile;  ///< other names that must show the new text
    mode_t mode;
    bool unprivileged;  ///< run as a user who may not replace the file in its folder
  } cases[] = {
      {"a private file stays private",
       [](const ScratchFolder& f) {
         f.write("wing.led", kPrecious);
         ::chmod((f / "wing.led").c_str(), 0600);
         return std::string("wing.led");
       },
       {}, 0600, false},
      {"another hard link to the file shows the new text",
       [](const ScratchFolder& f) {
         f.write("wing.led", kPrecious);
         ::chmod((f / "wing.led").c_str(), 0640);
         ::link((f / "wing.led").c_str(), (f / "copy.led").c_str());
         return std::string("wing.led");
       },
       {"copy.led"}, 0640, false},
      {"another user's writable file in a sticky folder, written in place",
       [](const ScratchFolder& f) {
         ::mkdir((f / "sticky").c_str(), 01777);
         ::chmod((f / "sticky").c_str(), 01777);
         f.write("sticky/wing.led", kPrecious);
         ::chmod((f / "sticky/wing.led").c_str(), 0666);
         return std::string("sticky/wing.led");
       },
       {}, 0666, true},
  };
  // A row that needs another user is left out, and the test then reported as skipped, where
  // that user cannot reach the program (a checkout in a private folder).
  std::string leftOut;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    std::string prefix;
    if (c.unprivileged) {
      const std::optional<std::string> user = unprivilegedPrefix(folder.path());
      if (!user) {
        leftOut = std::string(c.label) + ": as root, and setpriv cannot run the program as "
                                         "user 65534";
        continue;
      }
      prefix = *user;
    }
    const std::string name = c.prepare(folder);
    struct stat before {};
    ASSERT_EQ(::stat((folder / name).c_str(), &before), 0);
    const ProgramRun run =
        runProgram(joined(sectionAnswers(name), {""}), folder.path(), true, prefix);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output.find("CANNOT CREATE"), std::string::npos) << run.output;
    EXPECT_TRUE(readFile(folder / name) == sectionFile());
    for (const std::string& other : c.sameFile) EXPECT_TRUE(readFile(folder / other) == sectionFile());
    struct stat after {};
    ASSERT_EQ(::stat((folder / name).c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    for (const auto& [entry, text] : folderContents(folder.path())) {
      EXPECT_EQ(entry.find("kestrel-"), std::string::npos) << entry;
    }
  }
  if (!leftOut.empty()) GTEST_SKIP() << leftOut;
}

TEST(OutputFaults, ADeepCurrentFolderTakesNewAndExistingNames) {
  // The folder's absolute path is a few bytes short of the system's limit on paths: the file's
  // own absolute path, or a temporary file's beside it, would be over it.
  ScratchFolder top;
  std::string deep = top.path();
  while (deep.size() < 4080) {
    deep += "/" + std::string(std::min<std::size_t>(200, 4080 - deep.size() - 1), 'd');
    ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0) << deep.size();
  }
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "an existing name" : "a new name");
    const std::string path = deep + "/wing.led";
    ::unlink(path.c_str());
    if (existing) {
      std::ofstream(path, std::ios::binary) << kPrecious;
    }
    const ProgramRun run = runProgram(joined(sectionAnswers("wing.led"), {""}), deep);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(readFile(path) == sectionFile());
    EXPECT_EQ(folderContents(deep).size(), 1u) << namesOf(folderContents(deep));
  }
}

TEST(OutputFaults, APipeWithAReaderGetsTheWholeFile) {
  // The name is checked when it is answered and written at the end: the reader must not be
  // shown an end of file in between.
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
  std::string received;
  std::thread reader([&] { received = readFile(folder / "pipe"); });
  const ProgramRun run = runProgram(joined(sectionAnswers("pipe"), {""}), folder.path());
  reader.join();
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(received == sectionFile()) << firstDifference(sectionFile(), received);
}

// A sweep whose names are pipes with readers: every pipe is held from its check to its turn,
// so each reader gets its own file whole.
TEST(OutputFaults, ASweepIntoPipesWritesEachInItsTurn) {
  ScratchFolder folder, alone;
  ASSERT_EQ(runBinary(alone.path(), "", "-q 0006 0009 0012 < /dev/null").exitCode, 0);
  const std::vector<std::string> names = {"naca0006.dat", "naca0009.dat", "naca0012.dat"};
  std::vector<std::string> received(names.size());
  std::vector<std::thread> readers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(::mkfifo((folder / names[i]).c_str(), 0644), 0);
    readers.emplace_back([&, i] { received[i] = readFile(folder / names[i]); });
  }
  // Every reader waits at its open before the run starts.
  ::usleep(100000);
  const ProgramRun run = runBinary(folder.path(), "", "-q 0006 0009 0012 < /dev/null");
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(received[i] == readFile(alone / names[i]))
        << firstDifference(readFile(alone / names[i]), received[i]);
  }
}

TEST(OutputFaults, NamesThatMayNotBeWrittenAreAskedAgain) {
  ScratchFolder folder;
  const std::optional<std::string> prefix = unprivilegedPrefix(folder.path());
  if (!prefix) GTEST_SKIP() << "as root, and setpriv cannot run the program as user 65534";
  ::mkdir((folder / "locked").c_str(), 0755);
  // A file that may be written in a folder that may not: only writing it in place could
  // change it, and no copy of its old text could be kept beside it, so it is refused.
  folder.write("locked/mine.led", kPrecious);
  ::chmod((folder / "locked/mine.led").c_str(), 0666);
  ::chmod((folder / "locked").c_str(), 0555);
  folder.write("readonly.led", kPrecious);
  ::chmod((folder / "readonly.led").c_str(), 0444);
  const ProgramRun run = runProgram(
      joined(sectionAnswers("locked/mine.led"),
             {"locked/wing.led", "readonly.led", "wing.led", ""}),
      folder.path(), true, *prefix);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.output.find(kNamePrompt + "locked/mine.led\n"
                            " *** CANNOT CREATE FILE locked/mine.led: its folder may not be "
                            "written, so it could only be written in place, with no copy of its "
                            "old text beside it to survive an interruption; make the folder "
                            "writable for you, or write to a new name and move it over ***\n" +
                            kNamePrompt + "locked/wing.led\n"
                            " *** CANNOT CREATE FILE locked/wing.led: Permission denied ***\n" +
                            kNamePrompt + "readonly.led\n"
                            " *** CANNOT CREATE FILE readonly.led: Permission denied ***\n" +
                            kNamePrompt + "wing.led\n"),
            std::string::npos)
      << run.output;
  const std::map<std::string, std::string> contents = folderContents(folder.path());
  EXPECT_EQ(contents.count("locked/"), 1u);
  EXPECT_EQ(contents.at("locked/mine.led"), kPrecious);
  EXPECT_EQ(contents.at("readonly.led"), kPrecious);
  // The header, the counts, two empty lines and 61 points on each surface.
  EXPECT_EQ(splitCrLfLines(contents.at("wing.led")).size(), 126u);
  EXPECT_EQ(contents.size(), 4u) << namesOf(contents);
  ::chmod((folder / "locked").c_str(), 0755);
}

TEST(OutputFaults, APipeNobodyReadsIsRefusedNotWaitedFor) {
  ScratchFolder folder;
  ::mkfifo((folder / "pipe").c_str(), 0644);
  const ProgramRun run =
      runProgram(joined(sectionAnswers("pipe"), {"wing.led", ""}), folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find(kNamePrompt + "pipe\n"
                            " *** CANNOT CREATE FILE pipe: No such device or address ***\n" +
                            kNamePrompt + "wing.led\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(splitCrLfLines(readFile(folder / "wing.led")).size(), 126u);
}

TEST(OutputFaults, ALinkIsWrittenThroughAndKept) {
  struct Case {
    const char* label;
    bool targetExists;
  } cases[] = {{"a live link: its file is replaced", true},
               {"a dangling link: its file is created", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    ::mkdir((folder / "shared").c_str(), 0755);
    if (c.targetExists) folder.write("shared/wing.led", kPrecious);
    ASSERT_EQ(::symlink("shared/wing.led", (folder / "wing.led").c_str()), 0);
    const ProgramRun run = runProgram(joined(sectionAnswers("wing.led"), {""}), folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    struct stat info {};
    ASSERT_EQ(::lstat((folder / "wing.led").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_TRUE(readFile(folder / "shared/wing.led") == sectionFile());
    EXPECT_EQ(folderContents(folder.path()).size(), 3u) << namesOf(folderContents(folder.path()));
  }
}

TEST(OutputFaults, ANameAsLongAsTheFileSystemAllowsIsWritten) {
  ScratchFolder folder;
  const std::string name = std::string(251, 'w') + ".led";  // 255 bytes, the usual limit
  const ProgramRun run = runProgram(joined(sectionAnswers(name), {""}), folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output.find("CANNOT CREATE"), std::string::npos);
  const std::map<std::string, std::string> contents = folderContents(folder.path());
  ASSERT_EQ(contents.size(), 1u) << namesOf(contents);
  EXPECT_EQ(contents.begin()->first, name);
}

TEST(OutputFaults, TheEndOfTheInputKeepsTheOldFile) {
  struct Case {
    const char* where;
    std::vector<std::string> answers;
    std::string oldName;
  } cases[] = {
      {"after the file name", sectionAnswers("wing.led"), "wing.led"},
      {"at the ISES questions", joined(sectionAnswers("wing.led"), {"2", "3"}), "wing.led"},
      {"at the Eppler questions", joined(sectionAnswers("wing.led"), {"3", "0.5", "1", "2"}),
       "wing.led"},
      // The refused first name would be left empty, but only by a run that completes.
      {"at the second AutoCAD name", joined(sectionAnswers("wing.txt"), {"7"}), "wing.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ScratchFolder folder;
    folder.write(c.oldName, kPrecious);
    const ProgramRun run = runProgram(c.answers, folder.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, kEndOfInput);
    const std::map<std::string, std::string> expected = {{c.oldName, kPrecious}};
    EXPECT_EQ(folderContents(folder.path()), expected) << namesOf(folderContents(folder.path()));
  }
}

TEST(OutputFaults, ASignalWhileTheFileIsOpenKeepsTheOldFile) {
  struct Case {
    const char* where;
    int signalNumber;
    std::vector<std::string> answers;
    std::string waitFor;
    std::string oldName;
  } cases[] = {
      {"SIGINT at the format menu", SIGINT, sectionAnswers("wing.led"), kFormatPrompt,
       "wing.led"},
      {"SIGTERM at the format menu", SIGTERM, sectionAnswers("wing.led"), kFormatPrompt,
       "wing.led"},
      {"SIGHUP at the format menu", SIGHUP, sectionAnswers("wing.led"), kFormatPrompt,
       "wing.led"},
      {"SIGINT at the Mach number of the ISES file", SIGINT,
       joined(sectionAnswers("wing.led"), {"2", "", ""}),
       " Enter Approximate Mach Number For Analysis [0.2]? ", "wing.led"},
      {"SIGINT at the second AutoCAD name", SIGINT, joined(sectionAnswers("wing.txt"), {"7"}),
       " ERROR: Output Filename Must Have A .SCR Extension\n" + kNamePrompt, "wing.txt"},
      {"SIGQUIT at the format menu", SIGQUIT, sectionAnswers("wing.led"), kFormatPrompt,
       "wing.led"},
      {"SIGUSR1 at the format menu", SIGUSR1, sectionAnswers("wing.led"), kFormatPrompt,
       "wing.led"},
      {"SIGALRM at the format menu", SIGALRM, sectionAnswers("wing.led"), kFormatPrompt,
       "wing.led"},
      // Nothing can clean up after these: nothing may need it.
      {"SIGKILL at the format menu", SIGKILL, sectionAnswers("wing.led"), kFormatPrompt,
       "wing.led"},
      {"SIGKILL at the Mach number of the ISES file", SIGKILL,
       joined(sectionAnswers("wing.led"), {"2", "", ""}),
       " Enter Approximate Mach Number For Analysis [0.2]? ", "wing.led"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ScratchFolder folder;
    folder.write(c.oldName, kPrecious);
    InteractiveRun run(folder.path());
    for (const std::string& answer : c.answers) run.send(answer);
    ASSERT_TRUE(run.waitForOutputEnding(c.waitFor)) << run.output();
    // The text is kept in memory until the last answer: nothing is on disk yet, not even a
    // temporary file.
    EXPECT_EQ(folderContents(folder.path()).size(), 1u) << namesOf(folderContents(folder.path()));
    run.signal(c.signalNumber);
    const int status = run.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signalNumber) << status;
    const std::map<std::string, std::string> expected = {{c.oldName, kPrecious}};
    EXPECT_EQ(folderContents(folder.path()), expected) << namesOf(folderContents(folder.path()));
  }
}

TEST(OutputFaults, ASignalTheProgramWasStartedWithIgnoredStaysIgnored) {
  // As with nohup kestrel < answers &: the terminal going away must not lose the run.
  for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    ScratchFolder folder;
    InteractiveRun run(folder.path(), -1, {signalNumber});
    for (const std::string& answer : sectionAnswers("wing.led")) run.send(answer);
    ASSERT_TRUE(run.waitForOutputEnding(kFormatPrompt)) << run.output();
    run.signal(signalNumber);
    run.send("");
    const int status = run.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(readFile(folder / "wing.led") == sectionFile());
  }
}

TEST(OutputFaults, AReaderOfTheTranscriptThatGoesAwayLeavesNoTemporaryFile) {
  // As in kestrel < answers | head: the next prompt after the file name meets a closed pipe.
  ScratchFolder folder;
  folder.write("wing.led", kPrecious);
  InteractiveRun run(folder.path());
  const std::vector<std::string> answers = sectionAnswers("wing.led");
  for (std::size_t i = 0; i + 1 < answers.size(); ++i) run.send(answers[i]);
  ASSERT_TRUE(run.waitForOutputEnding(kNamePrompt)) << run.output();
  run.closeOutput();
  run.send(answers.back());
  const int status = run.wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
  const std::map<std::string, std::string> expected = {{"wing.led", kPrecious}};
  EXPECT_EQ(folderContents(folder.path()), expected) << namesOf(folderContents(folder.path()));
}

}  // namespace
}  // namespace kestrel::testing
