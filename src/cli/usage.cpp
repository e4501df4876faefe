#include "cli/usage.h"

#include <algorithm>

#include "catalogue/designations.h"
#include "catalogue/options.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "core/number_format.h"
#include "core/number_text.h"

namespace kestrel {
namespace {

/// "[value]", as the usage text marks a default.
std::string bracketed(const std::string& value) { return "[" + value + "]"; }

/// The lead and the text, broken at blanks or bars into lines of at most 80 characters, the
/// lines after the first indented under the text.
std::string wrapped(const std::string& lead, const std::string& text,
                    std::size_t indent = std::string::npos) {
  if (indent == std::string::npos) indent = lead.size();
  constexpr std::size_t kWidth = 80;
  std::string result, line = lead;
  std::size_t start = 0;
  while (start < text.size()) {
    // The next piece runs up to and including the next break character.
    std::size_t end = text.find_first_of(" |", start);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string piece = text.substr(start, end - start);
    if (line.size() + piece.size() > kWidth + (piece.back() == ' ' ? 1 : 0) &&
        line.size() > std::max(lead.size(), indent)) {
      while (line.back() == ' ') line.pop_back();
      result += line + "\n";
      line = std::string(indent, ' ');
      while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
    }
    line += piece;
    start = end;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return result + line + "\n";
}


/// An option's names and placeholder: "  -n, --points N".
std::string optionNames(const OptionRow& row) {
  std::string names = row.shortName != '\0' ? std::string("  -") + row.shortName + ", " : "      ";
  names += std::string("--") + row.name;
  if (*row.valueName != '\0') names += std::string(" ") + row.valueName;
  return names;
}

/// An option's help: its line, its range or choices and its default.
std::string optionHelp(const OptionRow& row) {
  std::string help = row.help;
  if (row.values != nullptr) help += (help.empty() ? "" : ", ") + row.values();
  const std::string standard = row.defaultValue != nullptr ? row.defaultValue()
                               : row.defaultWords != nullptr ? row.defaultWords : "";
  if (!standard.empty()) help += " " + bracketed(standard);
  return help;
}

/// The formats that take the option, as they are added to a list of them; "" for all.
void addFormats(const OptionRow& row, std::string& formats) {
  if (row.formats == nullptr) return;
  for (const FormatRow& format : formatRows()) {
    const std::string name = format.name;
    if (!(format.*row.formats) || (" " + formats + " ").find(" " + name + " ") != std::string::npos) {
      continue;
    }
    formats += (formats.empty() ? "" : " ") + name;
  }
}

/// The names padded to the help's column, at least a blank after them.
std::string padded(std::string names, std::size_t column) {
  return names + std::string(names.size() < column ? column - names.size() : 1, ' ');
}

/// The options' lines: an option a line, its help from one column and the formats that take
/// it; options of the same help (the ISES domain's ends, the splines) share their line.
std::string optionLines(std::string_view group) {
  constexpr std::size_t kHelpColumn = 24;
  std::string text, names, help, formats;
  const auto line = [&] {
    const std::string taken = formats.empty() ? "" : " (" + formats + ")";
    text += wrapped(padded(names, kHelpColumn), help + taken, kHelpColumn);
  };
  for (const OptionRow& row : optionRows()) {
    if ((row.frontEnds & kCommandLine) == 0 || (group != "all" && group != row.group)) continue;
    const std::string rowHelp = optionHelp(row);
    if (!names.empty() && rowHelp == help) {
      names += ", " + optionNames(row).substr(optionNames(row).find('-'));
      addFormats(row, formats);
      continue;
    }
    if (!names.empty()) line();
    names = optionNames(row);
    help = rowHelp;
    formats.clear();
    addFormats(row, formats);
  }
  line();
  return text;
}

}  // namespace

std::string usageText() {
  std::string examples;
  for (const std::string& example : designationExamples()) examples += " " + example;
  std::string text =
      "Usage: kestrel                           the dialogue, as always\n"
      "       kestrel [OPTIONS] DESIGNATION...  one file each, no questions; [defaults]\n"
      "       kestrel [OPTIONS] FILE...         sections read from coordinate files\n" +
      wrapped("Designations (any case, NACA before them optional):", examples, 2);
  std::string topics;
  for (const char* group : kOptionGroups) {
    if (group != kCommon) topics += std::string(topics.empty() ? "" : "|") + group;
  }
  return text + optionLines(kCommon) +
         wrapped("", "More options: --help TOPIC, one of " + topics + ", or --help all. A FILE "
                     "is an argument with a / or ending in .dat .csv .txt, or --input FILE.",
                 2) +
         wrapped("", "Default names: naca2412.dat, naca65-212.ises.dat, biconvex0.06.scr (the "
                     "format's extension). Exit: 0 done, 1 not written, 2 usage",
                 2) +
         "Examples:\n"
         "  kestrel 2412                                 writes naca2412.dat (Selig)\n"
         "  kestrel -f ises -o out/ 0006 0009 0012 2412 4412\n"
         "  kestrel -f lednicer -o out/ *.dat            converts a folder of files\n";
}

std::string usageText(std::string_view topic) {
  if (topic.empty()) return usageText();
  std::string text;
  for (const char* group : kOptionGroups) {
    if (topic != "all" && topic != group) continue;
    text += std::string("Options: ") + group + "\n" + optionLines(group);
  }
  return text;
}

// The commit the program was configured from, set by the build; a build outside a git checkout
// (or the page's) has none.
#ifndef KESTREL_COMMIT
#define KESTREL_COMMIT "unknown"
#endif

std::string versionText() {
  return "kestrel" + plainNumber(kProgramVersion) + " (" KESTREL_COMMIT ")\n";
}

}  // namespace kestrel
