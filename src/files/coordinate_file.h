#pragma once
// Coordinate files read as sections: the file read with a bound on its size, its text read
// into points and checked (sections/coordinate_text.h, surfaces/file_section.h).

#include <string>

#include "surfaces/file_section.h"

namespace kestrel {

/// Reads the coordinate file `name` into `section`; "" or why it cannot be used: the system's
/// reason, a file larger than kLargestCoordinateFileBytes (refused after reading no more than
/// that), or the refusal of its points naming the line.
std::string readFileSection(const std::string& name, FileSection& section);

/// The same for the text of a coordinate file already read (refused, too, beyond the bound):
/// the page's, whose files the browser reads. The text is let go before the section is prepared.
std::string readFileSectionText(std::string text, FileSection& section);

/// Why a coordinate file larger than kLargestCoordinateFileBytes is refused.
std::string tooLargeReason();

}  // namespace kestrel
