#pragma once
// What a request holds when nothing is said: the command line, its usage text, the page and
// the engine all take these values from here.

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/limits.h"
#include "writers/finished_section.h"

namespace kestrel {

/// How the points are laid out.
enum class Frame {
  Chord,  ///< refitted and turned onto the chord through the foremost point (the dialogue's)
  Naca,   ///< the textbook construction at the given stations, no refit and no rotation
};

/// The name of a frame as the command line and the page take it: "chord", "naca".
const char* frameName(Frame frame);
/// The frame of a name; nullopt for none.
std::optional<Frame> frameByName(std::string_view name);

/// Points per surface.
inline constexpr std::size_t kDefaultPointCount = 100;
/// Full-cosine stations at which cambered analytic sections are computed before the refit.
inline constexpr std::size_t kDefaultComputationalPointCount =
    static_cast<std::size_t>(kDefaultComputationalPoints);
/// The spacing number: full cosine.
inline constexpr float kDefaultSpacing = 4.0f;
/// The textbook construction, which published tables, XFOIL and CAD expect; the dialogue
/// always gives the chord frame.
inline constexpr Frame kDefaultFrame = Frame::Naca;
/// The mesh of a Gmsh file: a circular far field ten chords round the section, so that
/// `gmsh -2` meshes the file as it is; the mesh size a fiftieth of the chord.
inline constexpr MeshOptions kDefaultMesh{.farfield = 10.0f};
/// The computational domain of an ISES file and its Mach number.
inline constexpr IsesDomain kDefaultIsesDomain{};
/// How long an in-place write waits for another run that is writing the same file.
inline constexpr double kDefaultLockWaitSeconds = 10.0;

}  // namespace kestrel
