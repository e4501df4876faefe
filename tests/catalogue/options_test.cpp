// The option table and the request builder: each row's rule holds when its option is given,
// and the places that list the options (the README, the sources) hold the table's.
#include "catalogue/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace kestrel {
namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// A value the row takes.
std::string goodValue(const OptionRow& row) {
  if (row.kind == OptionKind::Flag) return "";
  if (row.defaultValue != nullptr && !row.defaultValue().empty()) return row.defaultValue();
  switch (row.kind) {
    case OptionKind::Count: return "10";
    case OptionKind::Number: return "0.5";
    case OptionKind::Pair: return "1,2";
    case OptionKind::File: return "some-file";
    default: return "mm";  // the one choice without a default: the units
  }
}

TEST(OptionRows, NamesKeywordsAndIdsEachNameOneRow) {
  std::set<std::string> names, keywords;
  std::set<char> shortNames;
  std::set<OptionId> ids;
  for (const OptionRow& row : optionRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second);
    EXPECT_TRUE(keywords.insert(keywordOf(row)).second);
    if (row.shortName != '\0') {
      EXPECT_TRUE(shortNames.insert(row.shortName).second);
    }
    if (row.id != OptionId::Other) {
      EXPECT_TRUE(ids.insert(row.id).second);
    }
    EXPECT_EQ(optionByName(row.name), &row);
    EXPECT_NE(row.set, nullptr);
    EXPECT_TRUE(*row.help != '\0' || row.values != nullptr);
    // A value's placeholder stands in the usage text for every option that takes a value.
    EXPECT_EQ(*row.valueName == '\0', row.kind == OptionKind::Flag);
    EXPECT_EQ(row.needs == OptionId::Other, row.needsReason == nullptr);
    EXPECT_EQ(!row.frame.has_value(), row.frameReason == nullptr);
    EXPECT_EQ(row.families == nullptr, row.familiesText == nullptr);
  }
  for (int id = static_cast<int>(OptionId::Points); id <= static_cast<int>(OptionId::Version);
       ++id) {
    EXPECT_TRUE(ids.count(static_cast<OptionId>(id))) << "no row of id " << id;
  }
}

// Given with a format that does not take it, a format's option is refused as changing nothing;
// with one that does, it is taken.
TEST(RequestBuilder, AFormatsOptionIsForTheFormatsOfItsRow) {
  for (const OptionRow& row : optionRows()) {
    if (row.formats == nullptr) continue;
    for (const FormatRow& format : formatRows()) {
      SCOPED_TRACE(std::string(row.name) + " with " + format.name);
      Settings settings = {{"format", format.name}, {row.name, goodValue(row)}};
      if (row.needs != OptionId::Other) {
        settings.emplace_back(optionRow(row.needs).name, goodValue(optionRow(row.needs)));
      }
      const BuiltRequest built = sweepFrom(settings, {"2412"});
      const bool takes = format.*row.formats;
      EXPECT_EQ(built.request.has_value(), takes);
      if (!takes) {
        ASSERT_TRUE(built.refusal.has_value());
        EXPECT_EQ(built.refusal->kind, RefusalKind::DoesNotApply);
        // The option it needs may be a format's too, and refused first.
        const std::string needed =
            row.needs != OptionId::Other ? optionRow(row.needs).name : row.name;
        EXPECT_TRUE(built.refusal->subject == row.name || built.refusal->subject == needed)
            << built.refusal->subject;
      }
    }
  }
}

/// The first of the family rows' examples whose family, with its digits, the test answers.
template <typename Test>
std::string exampleWhere(Test test) {
  for (const std::string& example : designationExamples()) {
    const ParsedDesignation parsed = *parseDesignation(example);
    if (test(*familyForNumber(parsed.family), parsed.digits)) return example;
  }
  return "";
}

// The family, frame and needs columns: a row given where its column says no is refused with
// its own name as the subject, and taken where the column says yes.
TEST(RequestBuilder, TheFamilyFrameAndNeedsColumnsRefuseWhereTheySayNo) {
  for (const OptionRow& row : optionRows()) {
    if (row.families == nullptr && !row.frame && row.needs == OptionId::Other) continue;
    SCOPED_TRACE(row.name);
    Settings refused = {{row.name, goodValue(row)}}, taken = refused;
    std::string refusedFor = "2412", takenFor = "2412";
    if (row.families != nullptr) {
      refusedFor = exampleWhere([&](const FamilyRow& f, const DesignationDigits& d) {
        return !row.families(f, d);
      });
      takenFor = exampleWhere(row.families);
      ASSERT_FALSE(refusedFor.empty() || takenFor.empty());
    }
    if (row.frame) {
      refused.emplace_back("frame", frameName(*row.frame == Frame::Chord ? Frame::Naca : Frame::Chord));
      taken.emplace_back("frame", frameName(*row.frame));
    }
    if (row.needs != OptionId::Other) {
      taken.emplace_back(optionRow(row.needs).name, goodValue(optionRow(row.needs)));
    }
    if (row.formats != nullptr) {
      for (const FormatRow& format : formatRows()) {
        if (format.*row.formats) {
          refused.emplace_back("format", format.name);
          taken.emplace_back("format", format.name);
          break;
        }
      }
    }
    const BuiltRequest no = sweepFrom(refused, {refusedFor});
    ASSERT_TRUE(no.refusal.has_value());
    EXPECT_EQ(no.refusal->kind, RefusalKind::DoesNotApply);
    EXPECT_EQ(no.refusal->subject, row.name);
    const BuiltRequest yes = sweepFrom(taken, {takenFor});
    EXPECT_TRUE(yes.request.has_value()) << yes.refusal->message;
  }
}

// The rules of several options together, which no column holds, name the option they refuse
// (or none, for the sweep's options together) and keep their words.
TEST(RequestBuilder, TheRulesOfSeveralOptionsNameTheOptionTheyRefuse) {
  const struct {
    Settings settings;
    const char* subject;
    const char* message;
  } cases[] = {
      {{{"thickness", "0.1"}, {"thickness-scale", "2"}}, "thickness-scale",
       "--thickness and --thickness-scale both set the thickness: give one"},
      {{{"camber-scale", "2"}, {"camber", "0.01"}}, "camber-scale",
       "--camber and --camber-scale both set the camber: give one"},
      {{{"fit", "naca"}, {"use-fit", ""}}, "use-fit",
       "--use-fit writes the fitted CST outline: give --fit cst:N too"},
      {{{"normalise", ""}}, "normalise",
       "--normalise puts a coordinate file's section on the unit chord, and no file is given"},
      {{{"loft", "ruled"}}, "loft", "--loft is for --wing"},
      {{{"stl-tolerance", "0.01"}}, "stl-tolerance", "--stl-tolerance is for --wing with -f stl"},
      {{{"compress", ""}}, "compress", "--compress is for -f hdf5, not -f selig"},
      {{{"count", "3"}}, "", "--count and --seed are for --sample"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const BuiltRequest built = sweepFrom(c.settings, {"2412"});
    ASSERT_TRUE(built.refusal.has_value());
    EXPECT_EQ(built.refusal->kind, RefusalKind::DoesNotApply);
    EXPECT_EQ(built.refusal->subject, c.subject);
    EXPECT_EQ(built.refusal->message, c.message);
  }
  // A coordinate file alone takes no option of a designation's law.
  RequestBuilder builder(commandLineSpelling());
  ASSERT_FALSE(builder.take(*optionByName("frame"), "naca"));
  builder.takeCoordinateFile("e387.dat");
  const BuiltRequest files = builder.finish();
  ASSERT_TRUE(files.refusal.has_value());
  EXPECT_EQ(files.refusal->subject, "frame");
  EXPECT_EQ(files.refusal->message.substr(0, 40), "--frame is for designations: a coordinat");
}

TEST(RequestBuilder, ValuesAreRefusedByTheirRowWithTheRowAsTheSubject) {
  const struct {
    Settings settings;
    RefusalKind kind;
    const char* subject;
    const char* message;
  } cases[] = {
      {{{"points", "1"}}, RefusalKind::BadValue, "points",
       "--points: '1' is not a whole number from 2 to 1000000"},
      {{{"mach", "1"}, {"format", "ises"}}, RefusalKind::BadValue, "mach",
       "--mach: '1' is not between -1 and 1"},
      {{{"stations", ""}}, RefusalKind::BadValue, "stations", "--stations: no file name was given"},
      {{{"wing-span", "3"}}, RefusalKind::UnknownOption, "wing-span", "unknown option wing-span"},
      {{{"mach", "0.3"}}, RefusalKind::DoesNotApply, "mach", "--mach is for -f ises, not -f selig"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const BuiltRequest built = sweepFrom(c.settings, {"2412"});
    ASSERT_TRUE(built.refusal.has_value());
    EXPECT_EQ(built.refusal->kind, c.kind);
    EXPECT_EQ(built.refusal->subject, c.subject);
    EXPECT_EQ(built.refusal->message, c.message);
  }
  const OneRequest bad = requestFrom({}, "24x12");
  ASSERT_TRUE(bad.refusal.has_value());
  EXPECT_EQ(bad.refusal->kind, RefusalKind::BadDesignation);
  const OneRequest good = requestFrom({{"points", "40"}, {"format", "ises"}}, "2412");
  ASSERT_TRUE(good.request.has_value());
  EXPECT_EQ(good.request->stations.count, 40u);
  EXPECT_EQ(good.request->format, formatByName("ises"));
}

// The command line's page's table of its options lists every row the command line takes, and
// no other option; its table of designations shows the family rows' examples.
TEST(OptionRows, TheCommandLinePageListsEveryOptionOfTheTableAndNoOther) {
  const std::string readme =
      fileText(std::filesystem::path(KESTREL_SOURCE_DIR) / "docs" / "command-line.md");
  const std::size_t start = readme.find("| option | meaning | default |");
  ASSERT_NE(start, std::string::npos);
  const std::string table = readme.substr(start, readme.find("\n\n", start) - start);
  std::set<std::string> listed;
  const std::regex option("`(?:-[a-z], )?--([a-z-]+)");
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    const std::string first = line.substr(0, line.find(" | ", 2));
    for (auto it = std::sregex_iterator(first.begin(), first.end(), option);
         it != std::sregex_iterator(); ++it) {
      listed.insert((*it)[1]);
    }
    const std::regex more(", `--([a-z-]+)");
    for (auto it = std::sregex_iterator(first.begin(), first.end(), more);
         it != std::sregex_iterator(); ++it) {
      listed.insert((*it)[1]);
    }
  }
  std::set<std::string> rows;
  for (const OptionRow& row : optionRows()) {
    if ((row.frontEnds & kCommandLine) != 0 && row.id != OptionId::Help &&
        row.id != OptionId::Version) {
      rows.insert(row.name);
    }
  }
  EXPECT_EQ(listed, rows);
  for (const std::string& example : designationExamples()) {
    EXPECT_NE(readme.find("`" + example + "`"), std::string::npos) << example;
    EXPECT_TRUE(parseDesignation(example).has_value()) << example;
  }
}

// An option's long name of several words stands as a string in the table alone: the parser,
// the usage text, the engine and the Python module read it from there.
TEST(OptionRows, ALongNameStandsInTheTableAlone) {
  const std::filesystem::path root(KESTREL_SOURCE_DIR);
  const std::filesystem::path table = root / "src" / "catalogue" / "options.cpp";
  for (const char* folder : {"src", "python"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (entry.path() == table ||
          (extension != ".cpp" && extension != ".h" && extension != ".py")) {
        continue;
      }
      const std::string text = fileText(entry.path());
      for (const OptionRow& row : optionRows()) {
        const std::string name = row.name;
        if (name.find('-') == std::string::npos) continue;
        for (const std::string& quoted : {"\"" + name + "\"", "\"--" + name, "'" + name + "'"}) {
          EXPECT_EQ(text.find(quoted), std::string::npos) << entry.path() << ": " << quoted;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kestrel
