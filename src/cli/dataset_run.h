#pragma once
// A command-line run whose format holds every section in one file (-f hdf5): the sections of
// the designations, or of a sweep made as they are due, computed on the workers and appended
// to the dataset in order, so a run of any length holds only a few sections at a time.

#include "cli/arguments.h"

namespace kestrel {

/// Writes the line's sections into one dataset file; returns the exit status.
int writeDatasetRun(const CommandLine& line);

}  // namespace kestrel
