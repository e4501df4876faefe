/*
 * Fills the workspace's input stations, from index 1, and its point count, either from typed
 * answers or from a text file. Typed entry settles the count first and then repeats the whole list
 * until its ends are right. File entry loads the text, splits it into items and stores each
 * number, asking for another name after a failure. An empty string means success throughout the
 * file path; any other text is the reason shown to the user.
 */
#include "stations/station_input.h"

#include <cmath>
#include <sstream>

#include "driver/questions.h"
#include "files/text_file.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

/// Longest text the file reader takes as one number; longer runs are not numbers.
constexpr std::size_t kLongestNumberText = 64;

bool isSeparator(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '\f' || c == '\v';
}

/// Reads the next separated item into `token`; false at the end of the file.
bool nextToken(std::istream& in, std::string& token, bool& tooLong) {
  token.clear();
  tooLong = false;
  std::streambuf* buffer = in.rdbuf();
  // Kept as an int so that the end-of-file value stays distinct from every byte; runs of
  // separators are skipped together, so "0,,1" holds two items.
  int c = buffer->sbumpc();
  while (c != std::char_traits<char>::eof() && isSeparator(c)) c = buffer->sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  while (c != std::char_traits<char>::eof() && !isSeparator(c)) {
    if (token.size() < kLongestNumberText) {
      token += static_cast<char>(c);
    } else {
      // Set by the 65th character; the rest of the run stays unread, which is harmless because the
      // caller refuses the file at once.
      tooLong = true;
      break;
    }
    c = buffer->sbumpc();
  }
  return true;
}

bool isUsablePointCount(float count, const Workspace& w) {
  // NaN fails the comparisons, and the floor test turns away counts such as 2.5.
  return count >= 2.0f && count <= w.limits.airfoilPointLimit && count == std::floor(count);
}

std::string pointCountMessage(const Workspace& w) {
  return " *** THE NUMBER OF POINTS MUST BE A WHOLE NUMBER FROM 2 TO" +
         plainNumber(w.limits.airfoilPointLimit) + " ***";
}

}  // namespace

float askPointCount(const Workspace& w, Console& console, std::string_view prompt) {
  for (;;) {
    const float count = askNumber(console, prompt);
    if (isUsablePointCount(count, w)) return count;
    reportRefusal(console, pointCountMessage(w));
  }
}

void enterStationsManually(Workspace& w, Console& console) {
  console.writeLine(" You Have Chosen Manual Entry");
  w.pointCount = askPointCount(w, console, " How Many Points Are You Going To Enter");
  console.writeLine(" Ok, Now Enter The Points, The First Being 0 And The Last Being 1");
  const std::size_t n = toIndex(w.pointCount);
  for (;;) {
    console.newLine();
    for (std::size_t i = 1; i <= n; ++i) {
      console.writeLine(formatPattern(" Point Number ### = ", {static_cast<float>(i)}));
      w.inputStations[i] = askNumber(console, "");
    }
    // Both ends are compared exactly, so 0.999 is refused as the last point; a refusal asks for
    // every point again but keeps the count.
    if (w.inputStations[1] != 0.0f) {
      console.writeLine(" *** THE FIRST POINT IS NOT 0, TRY AGAIN ***");
    } else if (w.inputStations[n] != 1.0f) {
      console.writeLine(" *** THE LAST POINT IS NOT 1, TRY AGAIN ***");
    } else {
      return;
    }
  }
}

std::string readStationValues(std::istream& in, Workspace& w) {
  const std::size_t capacity = toIndex(w.limits.airfoilPointLimit);
  std::size_t count = 0;
  std::string token;
  bool tooLong = false;
  while (nextToken(in, token, tooLong)) {
    const std::optional<float> value = tooLong ? std::nullopt : parseNumberAnswer(token);
    if (!value) {
      // A number too large for a float is a number all the same: say which it is.
      const bool beyondRange = !tooLong && !leadingNumber(token).has_value();
      // count holds the values already stored, so a bad item after two good ones is reported as
      // value 3.
      return "value" + plainNumber(static_cast<float>(count + 1)) +
             (beyondRange ? " is too large" : " is not a number");
    }
    // Tested before storing, so a file with exactly the limit passes and one more number is
    // refused without being written.
    if (count == capacity) {
      return "it holds more than" + plainNumber(static_cast<float>(capacity)) + " values";
    }
    w.inputStations[++count] = *value;
  }
  if (in.bad()) return "it cannot be read";
  if (count < 2) return "it holds fewer than 2 values";
  // Set only on success: a refused file leaves the old count, though the stations read before the
  // fault have already been overwritten.
  w.pointCount = static_cast<float>(count);
  return "";
}

std::string loadStationFile(const std::string& name, Workspace& w) {
  std::string text;
  if (std::string reason = readTextFile(name, text); !reason.empty()) return reason;
  std::istringstream in(std::move(text));
  return readStationValues(in, w);
}

void readStationsFromFile(Workspace& w, Console& console) {
  for (;;) {
    console.newLine();
    const std::string name = askText(console, " Enter Name Of File Containing Values");
    const std::string problem = loadStationFile(name, w);
    if (problem.empty()) return;
    reportRefusal(console, " *** CANNOT USE FILE " + name + ": " + problem + " ***");
  }
}

}  // namespace kestrel
