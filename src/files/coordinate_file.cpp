/*
 * Gathers a file's pieces into one bounded string, then takes the same path as text already in
 * memory: parse, prepare, and fill the caller's section only on success.
 */
#include "files/coordinate_file.h"

#include "files/text_file.h"
#include "sections/coordinate_text.h"

namespace kestrel {
std::string tooLargeReason() {
  // The shift divides by 1048576 and drops any remainder.
  return "it is larger than " + std::to_string(kLargestCoordinateFileBytes >> 20) +
         " MiB, more than the largest section's points take";
}

std::string readFileSection(const std::string& name, FileSection& section) {
  std::string text;
  bool tooLarge = false;
  std::string problem = readFilePieces(name, [&](std::string_view piece) {
    // Tested before appending, so the text never outgrows the bound; with 10 bytes left, a 10-byte
    // piece fits and an 11-byte one stops the reading.
    if (text.size() + piece.size() > kLargestCoordinateFileBytes) {
      tooLarge = true;
      return false;
    }
    text.append(piece);
    return true;
  });
  if (!problem.empty()) return problem;
  if (tooLarge) return tooLargeReason();
  return readFileSectionText(std::move(text), section);
}

std::string readFileSectionText(std::string text, FileSection& section) {
  if (text.size() > kLargestCoordinateFileBytes) return tooLargeReason();
  CoordinateReading reading = parseCoordinateText(text);
  text = {};
  if (!reading.points) return reading.error;
  FileSectionReading prepared = prepareFileSection(std::move(*reading.points));
  if (!prepared.error.empty()) return prepared.error;
  section = std::move(prepared.section);
  return "";
}

}  // namespace kestrel
