#include "cli/usage.h"

#include <algorithm>

#include "cad/cad_formats.h"
#include "cad/cad_shapes.h"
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
  return distributionNames("|") + ", 1-" + std::to_string(lastDistributionNumber()) + " " +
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
  for (const CadFormatRow& row : cadFormatRows()) {
    names += std::string("|") + row.name;
    extensions += std::string(" ") + row.extension;
  }
  const std::string points = std::to_string(kDefaultPointCount);
  // The formats whose count field holds fewer, each run of one count named with it:
  // "; eppler, wibco 99".
  std::string fewerPoints;
  std::size_t runCount = 0;
  for (const FormatRow& row : formatRows()) {
    const std::size_t most = defaultPointCount(row);
    if (most == kDefaultPointCount) continue;
    if (most != runCount && runCount != 0) fewerPoints += " " + std::to_string(runCount);
    fewerPoints += std::string(most == runCount ? ", " : "; ") + row.name;
    runCount = most;
  }
  if (runCount != 0) fewerPoints += " " + std::to_string(runCount);
  return "Usage: kestrel                           the dialogue, as always\n"
         "       kestrel [OPTIONS] DESIGNATION...  one file each, no questions\n"
         "       kestrel [OPTIONS] FILE...         sections read from coordinate files\n"
         "Designations (any letter case, NACA before them optional): 2412 23012 23112\n"
         "  0012-63 23012-63 16-212 65-212 65(2)-415 64A210 biconvex:0.06. [x]: default\n"
         "  -n, --points N      points per surface, 2 to " + std::to_string(kLargestPointCount) +
         " " + bracketed(points + fewerPoints) + "\n"
         "  -s, --spacing S     " + spacingChoices() + "\n"
         "      --stations FILE x/c values from a file instead of -n and -s\n"
         "      --computational-points C   stations of the laws before the refit " +
         bracketed(std::to_string(kDefaultComputationalPointCount)) + "\n"
         "      --no-redistribution        keep the computed points, no refit\n"
         "      --mean-line-a A 6-series mean line a, 0 to 1 [1]\n"
         "      --frame F       " + frameName(Frame::Chord) + " (refit onto the chord) or " +
         frameName(Frame::Naca) + " (textbook) " + bracketed(frameName(kDefaultFrame)) + "\n"
         "      --mean-line-constants published|computed   5-digit lines, naca [published]\n"
         "      --te closed|H   trailing edge closed, or H thick (x/c): the 4- and 5-digit\n"
         "                      law closes with -0.1036 x^4, others add x (H/2 - yt(1))\n"
         "      --chord L  --rotate DEG (nose up) --pivot X [0.25]  --offset DX,DY\n"
         "      --flap X,Y,DEG  hinged flap (Y/c, or 0.5t: of the thickness), + TE down\n"
         "      --thickness T  --camber C  --thickness-scale F  --camber-scale F\n"
         "      --te-gap H,D  --le-radius F,D  --blend B,F (0 this, 1 B)  --unit-chord\n"
         "      --fit cst:N|naca  CST or nearest NACA fit (json, --summary); --use-fit\n"
         "                      writes the CST outline (docs/operations.md)\n" +
         wrapped("  -f, --format F      ", names + ", 1-" + std::to_string(lastFormatNumber()) +
                                              " " + bracketed(defaultFormat().name)) +
         "  -o, --output PATH   the file, - for standard output, a folder for several\n"
         "      --upstream L  --downstream L  --mach M    ISES domain " + isesDefaults() + "\n"
         "      --eppler-cases FILE   answers to the Eppler analysis-case questions\n"
         "      --mesh-size H [chord/50]  --farfield R|none " +
         bracketed(compactNumber(kDefaultMesh.farfield) + " chords") + " --farfield-box geo\n" +
         "      --dxf-spline (dxf), --scr-spline (scr): a spline through the points\n"
         "      --units U       mm|cm|m|in, named in geo, dxf, csv, json, step, iges files\n"
         "      --wing FILE     a wing lofted through the stations of FILE (docs/wing.md)\n"
         "      --loft ruled|smooth [ruled]  --stl-tolerance T (of the chord) " +
         bracketed(compactNumber(static_cast<float>(kDefaultStlTolerance))) + "\n" +
         "      --with-points   json: the points too\n"
         "  FILE: Selig, Lednicer or CSV; an argument with a / or ending in .dat .csv .txt\n"
         "      --input FILE    a file of any name; its points are kept unless -n, -s or\n"
         "                      --stations repanel it;  --normalise  to the unit chord\n"
         "      --plot FILE     also an SVG drawing of the section, like -o;\n"
         "      --plot-mean-line  with the mean line\n"
         "      --summary       the measured properties on standard error, any format\n"
         "      --sweep \"4-digit m=0:9 p=1:9 t=6:24\"  a family's grid; --sample \"4-digit\n"
         "        m=0:0.06 p=0.2:0.6 t=0.08:0.2\" --count N [--seed S]: continuous ones;\n"
         "        -f hdf5 [--compress] puts them all in one file\n"
         "  -q, --quiet         no line on standard error for each file written\n"
         "  -h, --help          this text;  --version  the program's version\n" +
         wrapped("", "Default names: naca2412.dat, naca65-212.ises.dat, biconvex0.06.scr; "
                     "extensions in -f order:" + extensions + ". Exit: 0 done, 1 not written, 2 usage",
                 2) +
         "Examples:\n"
         "  kestrel 2412                                 writes naca2412.dat\n"
         "  kestrel -f ises -o out/ 0006 0009 0012 2412 4412\n"
         "  kestrel -f lednicer -o out/ *.dat            converts a folder of files\n";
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
