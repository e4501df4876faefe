#include "cli/usage.h"

#include <algorithm>

#include "catalogue/defaults.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "core/number_format.h"
#include "core/number_text.h"

namespace kestrel {
namespace {

/// "[value]", as the usage text marks a default.
std::string bracketed(const std::string& value) { return "[" + value + "]"; }

/// The distributions' names, "equal|...|cosine, 1-4", and the name of the default one.
std::string spacingChoices() {
  std::string names;
  int last = 0;
  for (const SpacingRow& row : spacingRows()) {
    if (row.distribution == nullptr) continue;
    names += std::string(names.empty() ? "" : "|") + row.name;
    last = static_cast<int>(row.value);
  }
  return names + ", 1-" + std::to_string(last) + " " +
         bracketed(spacingForNumber(kDefaultSpacing)->name);
}

std::string isesDefaults() {
  const IsesDomain& d = kDefaultIsesDomain;
  return bracketed(compactNumber(d.upstream) + ", " + compactNumber(d.downstream) + ", " +
                   compactNumber(d.mach));
}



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

}  // namespace

std::string usageText() {
  std::string names, extensions;
  for (const FormatRow& row : formatRows()) {
    names += std::string(names.empty() ? "" : "|") + row.name;
    extensions += std::string(" ") + row.extension;
  }
  const std::string points = std::to_string(kDefaultPointCount);
  return "Usage: kestrel                           the dialogue, as always\n"
         "       kestrel [OPTIONS] DESIGNATION...  one file each, no questions\n"
         "Designations (any letter case, NACA before them optional): 2412 23012 23112\n"
         "  0012-63 23012-63 16-212 65-212 65(2)-415 64A210 biconvex:0.06. Defaults: [ ]\n"
         "  -n, --points N      points per surface, 2 to " + std::to_string(kLargestPointCount) +
         " " + bracketed(points) + "\n"
         "  -s, --spacing S     " + spacingChoices() + "\n"
         "      --stations FILE x/c values from a file instead of -n and -s\n"
         "      --computational-points C " +
         bracketed(std::to_string(kDefaultComputationalPointCount)) +
         " the laws' stations; --no-redistribution\n"
         "      --mean-line-a A [1] 6-series a, 0-1;  --frame " + frameName(Frame::Chord) + "|" +
         frameName(Frame::Naca) + " " + bracketed(frameName(kDefaultFrame)) + "\n" +
         wrapped("  -f, --format F      ", names + ", 1-" + std::to_string(lastFormatNumber()) +
                                              " " + bracketed(defaultFormat().name)) +
         "  -o, --output PATH   the file, - for standard output, a folder for several\n"
         "      --upstream L  --downstream L  --mach M    ISES domain " + isesDefaults() + "\n"
         "      --eppler-cases FILE   answers to the Eppler analysis-case questions\n"
         "      --plot FILE     an SVG drawing too, like -o (and --plot-mean-line)\n"
         "  geo: --mesh-size H [chord/50] --farfield R (chords) --farfield-box; dxf:\n"
         "  --dxf-spline; scr: --scr-spline; json: --with-points; --units mm|cm|m|in\n"
         "  -q, --quiet         no report line on stderr;  --summary  measured properties\n"
         "  -h, --help    this text;  --version    Exit: 0 done, 1 not written, 2 usage\n" +
         wrapped("", "Default names: naca2412.led, naca65-212.dat; extensions in -f order:" +
                         extensions + ". Examples:",
                 2) +
         "  kestrel 2412                                 writes naca2412.led\n"
         "  kestrel -f selig -n 80 -o wing.dat 4415\n"
         "  kestrel -f ises -o out/ 0006 0009 0012 2412 4412\n";
}

std::string versionText() { return "kestrel" + plainNumber(kProgramVersion) + "\n"; }

}  // namespace kestrel
