#pragma once
// The LED format: a family header line, the point counts, then the upper and lower surfaces.

#include <string>

#include "writers/writer.h"

namespace kestrel {

/// The header line of the family, or "" for a family number with none (biconvex, 1.5, ...).
std::string ledHeaderLine(const Workspace& workspace);

void writeLed(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
