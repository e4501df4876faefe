#pragma once
// The CAD formats, one row each, and what a build without OpenCASCADE says about them. They
// stand apart from the section formats: their writer is OpenCASCADE's, fed a shape made of
// placed sections, not a text writer fed one section.

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

enum class CadFormat { Step, Iges, Stl };

struct CadFormatRow {
  CadFormat format;
  /// The name -f takes.
  const char* name;
  /// The extension of the default file name.
  const char* extension;
  /// Whether one section (its curve and face) can be written; an STL file holds solids only.
  bool holdsSection;
  /// Whether the file names its length unit.
  bool takesUnits;
};

const std::vector<CadFormatRow>& cadFormatRows();

/// The format of a name ("step"); nullptr for none.
const CadFormatRow* cadFormatByName(std::string_view name);

/// Whether this build has OpenCASCADE, and so writes the CAD formats.
bool cadAvailable();

/// Why a build without OpenCASCADE writes no CAD format, naming the Debian packages.
std::string cadUnavailableMessage();

}  // namespace kestrel
