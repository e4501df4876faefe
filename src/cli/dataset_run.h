#pragma once
// A command-line run whose format holds every section in one file (-f hdf5): the sections of
// the designations, or of a sweep made as they are due, computed on the workers and appended
// to the dataset in order, so a run of any length holds only a few sections at a time.

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "files/section_dataset.h"
#include "writers/finished_section.h"

namespace kestrel {

/// The names of the property columns, in the order `datasetSection` gives the values.
std::vector<std::string> datasetPropertyNames();

/// A finished section as a dataset holds it: its names, digits, outline points (as computed)
/// and measured properties.
DatasetSection datasetSection(const FinishedSection& section, const std::string& designation);

/// The settings a dataset records as its attributes: the options the sections were made with
/// (those of the first one's), the order of the points and the sweep that named them.
std::vector<DatasetSetting> datasetSettings(const CommandLine& line,
                                            const GivenDesignation& first);

/// Writes the line's sections into one dataset file; returns the exit status.
int writeDatasetRun(const CommandLine& line);

}  // namespace kestrel
