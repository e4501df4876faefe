/*
 * Converts frames to names and back through one shared table, so both directions agree.
 */
#include "catalogue/defaults.h"

namespace kestrel {
namespace {

struct FrameName {
  Frame frame;
  const char* name;
};
constexpr FrameName kFrameNames[] = {{Frame::Chord, "chord"}, {Frame::Naca, "naca"}};

}  // namespace

const char* frameName(Frame frame) {
  for (const FrameName& entry : kFrameNames) {
    if (entry.frame == frame) return entry.name;
  }
  // A frame without a table entry gives empty text, not null.
  return "";
}

std::optional<Frame> frameByName(std::string_view name) {
  for (const FrameName& entry : kFrameNames) {
    // The match is exact and case-sensitive: "Chord" gives nullopt.
    if (name == entry.name) return entry.frame;
  }
  return std::nullopt;
}

}  // namespace kestrel
