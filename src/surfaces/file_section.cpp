#include "surfaces/file_section.h"

#include <algorithm>
#include <cmath>
#include <utility>
#if !defined(__EMSCRIPTEN__)
#include <csignal>
#include <future>
#include <pthread.h>
#include <system_error>
#endif

#include "core/number_text.h"
#include "surfaces/outline_spline.h"

namespace kestrel {
namespace {

/// Points of the outline on each side of the farthest one that the leading edge's spline is
/// fitted through: the relaxed ends of that short fit move the tangents at its middle by
/// about 0.27^12 of their change, far below the float's resolution.
constexpr std::size_t kNoseWindow = 12;
/// How far (in chords) a point may fall back in x, or the upper surface below the lower, before
/// the outline counts as doubling back or the surfaces as crossing: the rounding of six printed
/// decimals turned into the chord frame, with room to spare.
constexpr double kUnitTolerance = 2e-6;

struct Point {
  double x, y;
};

Point pointOf(const Outline& o, std::size_t i) {
  return {o.x[i], o.y[i]};
}

double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

Point trailingEdgeMiddle(const Outline& o) {
  return {(static_cast<double>(o.x.front()) + o.x.back()) / 2.0,
          (static_cast<double>(o.y.front()) + o.y.back()) / 2.0};
}

/// The point farthest from the middle of the first and the last (the trailing edge's), by
/// the square of the distance, which orders the points alike without a root for each.
template <typename Array>
std::size_t farthestOf(const Array& x, const Array& y) {
  const double mx = (static_cast<double>(x.front()) + x.back()) / 2.0;
  const double my = (static_cast<double>(y.front()) + y.back()) / 2.0;
  std::size_t best = 0;
  double bestDistance = -1.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x[i] - mx, dy = y[i] - my;
    const double d = dx * dx + dy * dy;
    if (d > bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

std::size_t farthestPoint(const Outline& o) {
  return farthestOf(o.x, o.y);
}

std::string atLine(std::size_t line, const std::string& message) {
  return "line " + std::to_string(line) + ": " + message;
}

void erasePoint(FileSection& s, std::size_t i) {
  const auto at = static_cast<std::ptrdiff_t>(i);
  s.outline.x.erase(s.outline.x.begin() + at);
  s.outline.y.erase(s.outline.y.begin() + at);
  s.lines.erase(s.lines.begin() + at);
}

/// A trailing-edge point given at one end of the outline only: the other end stops short of it
/// along the chord (a blunt edge's two points lie across the chord), yet behind the middle of
/// the chord. The point is given to both surfaces. True when it was put before the first
/// point.
bool closeTrailingEdgeGivenOnce(FileSection& s) {
  Outline& o = s.outline;
  const Point first = pointOf(o, 0), last = pointOf(o, o.size() - 1);
  const Point nose = pointOf(o, farthestPoint(o));
  const Point middle = trailingEdgeMiddle(o);
  const double chord = distance(nose, middle);
  if (!(chord > 0.0)) return false;
  const Point along = {(middle.x - nose.x) / chord, (middle.y - nose.y) / chord};
  const double firstAlong = (first.x - nose.x) * along.x + (first.y - nose.y) * along.y;
  const double lastAlong = (last.x - nose.x) * along.x + (last.y - nose.y) * along.y;
  const double across = std::fabs((last.x - first.x) * along.y - (last.y - first.y) * along.x);
  const double gap = std::fabs(firstAlong - lastAlong);
  // Both ends lie in the rear half: an outline that stops at the nose is no edge given once.
  if (gap < 1e-3 * chord || gap < across || std::min(firstAlong, lastAlong) < chord / 2.0) {
    return false;
  }
  if (firstAlong > lastAlong) {
    o.x.push_back(o.x.front());
    o.y.push_back(o.y.front());
    s.lines.push_back(s.lines.front());
    return false;
  }
  o.x.insert(o.x.begin(), o.x.back());
  o.y.insert(o.y.begin(), o.y.back());
  s.lines.insert(s.lines.begin(), s.lines.back());
  return true;
}

/// The leading-edge point given twice (both surfaces from the nose, as a Lednicer file gives
/// them) is kept once; any other point that repeats the one before it is refused.
std::string dropRepeatedNose(FileSection& s, std::size_t nose) {
  const std::size_t given = givenLeadingEdgeOf(s.outline, nose);
  s.givesLeadingEdge = given != CoordinatePoints::kNoNose;
  std::size_t e = s.givesLeadingEdge ? given : farthestPoint(s.outline);
  const auto same = [&s](std::size_t i, std::size_t j) {
    return s.outline.x[i] == s.outline.x[j] && s.outline.y[i] == s.outline.y[j];
  };
  while (e + 1 < s.outline.size() && same(e, e + 1)) erasePoint(s, e + 1);
  while (e > 0 && same(e, e - 1)) erasePoint(s, --e);
  for (std::size_t i = 1; i < s.outline.size(); ++i) {
    if (same(i, i - 1)) {
      return atLine(s.lines[i], "repeats the point of line " + std::to_string(s.lines[i - 1]));
    }
  }
  s.leadingEdge = e;
  return "";
}

/// Each surface runs from the nose back to the trailing edge: from the split point its x/c
/// may fall to the surface's foremost point (the file's leading-edge point need not be the
/// foremost of a rounded nose) and from there only rises, by more than the rounding of the
/// printed digits. `end` is the outline index the surface ends at (0 or the last).
std::string checkSurfaceTurnsOnce(const Outline& unit, const FileSection& s, std::size_t end,
                                  const char* surface) {
  const std::size_t e = s.leadingEdge;
  const auto step = [&](std::size_t i) { return end > e ? i + 1 : i - 1; };
  std::size_t foremost = e;
  for (std::size_t i = e; i != end; i = step(i)) {
    if (unit.x[step(i)] < unit.x[foremost]) foremost = step(i);
  }
  for (std::size_t i = e; i != end; i = step(i)) {
    const std::size_t next = step(i);
    const bool towards = end > e ? next <= foremost : next >= foremost;
    const bool turns = towards ? unit.x[next] > unit.x[i] + kUnitTolerance
                               : unit.x[next] < unit.x[i] - kUnitTolerance;
    if (turns) {
      return atLine(s.lines[next], "the outline doubles back on the " + std::string(surface) +
                                       " surface (x goes from " + compactNumber(s.outline.x[i]) +
                                       " to " + compactNumber(s.outline.x[next]) + ")");
    }
  }
  return "";
}

std::string checkNoDoublingBack(const Outline& unit, const FileSection& s) {
  std::string problem = checkSurfaceTurnsOnce(unit, s, 0, "upper");
  if (problem.empty()) problem = checkSurfaceTurnsOnce(unit, s, unit.size() - 1, "lower");
  return problem;
}

/// No upper point between the nose and the trailing edge lies below the lower surface there
/// (its points joined by straight lines). Both surfaces rise in x, so one walk serves.
std::string checkNoCrossing(const Outline& unit, const FileSection& s) {
  const std::size_t e = s.leadingEdge;
  std::size_t j = e;  // the lower segment j..j+1 under the upper point
  const std::size_t last = unit.size() - 1;
  for (std::size_t i = e; i-- > 1;) {
    const double x = unit.x[i];
    while (j + 1 < last && unit.x[j + 1] < x) ++j;
    const double x0 = unit.x[j], x1 = unit.x[j + 1];
    if (x < x0 || x > x1) continue;
    const double t = x1 > x0 ? (x - x0) / (x1 - x0) : 0.5;
    const double lowerY = unit.y[j] + t * (static_cast<double>(unit.y[j + 1]) - unit.y[j]);
    if (unit.y[i] < lowerY - kUnitTolerance) {
      return atLine(s.lines[i], "the upper surface passes below the lower one (at x " +
                                    compactNumber(s.outline.x[i]) + ")");
    }
  }
  return "";
}

/// The outline of the surfaces split at point e: upper and lower, each from the nose.
Surfaces splitAt(const Outline& o, std::size_t e) {
  Surfaces s;
  s.upperX.assign(o.x.rend() - static_cast<std::ptrdiff_t>(e + 1), o.x.rend());
  s.upperY.assign(o.y.rend() - static_cast<std::ptrdiff_t>(e + 1), o.y.rend());
  s.lowerX.assign(o.x.begin() + static_cast<std::ptrdiff_t>(e), o.x.end());
  s.lowerY.assign(o.y.begin() + static_cast<std::ptrdiff_t>(e), o.y.end());
  return s;
}

/// Changes the trailing edge of a unit-frame outline as the half thickness of a built section
/// is changed: each surface moves by x (H - t) / 2 away from the chord, so that the edge gets
/// the total thickness H and the nose keeps its shape.
template <typename Array>
void changeTrailingEdge(Array& x, Array& y, std::size_t e, const TrailingEdge& edge) {
  using Real = typename Array::value_type;
  if (edge.kind == TrailingEdge::Kind::AsDesigned) return;
  const double now = static_cast<double>(y.front()) - y.back();
  const double half = (edge.total() - now) / 2.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double shift = x[i] * half;
    y[i] = static_cast<Real>(i <= e ? y[i] + shift : y[i] - shift);
  }
  if (edge.kind == TrailingEdge::Kind::Closed) {
    // Both surfaces end in the one point, so the outline closes on itself.
    x.front() = x.back() = static_cast<Real>((static_cast<double>(x.front()) + x.back()) / 2.0);
    y.front() = y.back() = static_cast<Real>((static_cast<double>(y.front()) + y.back()) / 2.0);
  }
}

/// The outline's coordinates in the unit chord frame, in the type asked for.
template <typename Array>
void unitCoordinates(const Outline& o, const FileChordFrame& frame, Array& x, Array& y) {
  using Real = typename Array::value_type;
  const double c = std::cos(frame.angle), s = std::sin(frame.angle);
  x.resize(o.size());
  y.resize(o.size());
  for (std::size_t i = 0; i < o.size(); ++i) {
    const double dx = o.x[i] - frame.leadingEdgeX, dy = o.y[i] - frame.leadingEdgeY;
    x[i] = static_cast<Real>((dx * c + dy * s) / frame.chord);
    y[i] = static_cast<Real>((-dx * s + dy * c) / frame.chord);
  }
}

/// Stations a surface from which the two surfaces are solved at once, each on its own thread:
/// below it starting a thread costs more than half the solves.
constexpr std::size_t kStationsForTwoThreads = 20000;

/// Runs `other` on a new thread while `work` runs on this one and waits for both; false (and
/// nothing run) where no thread can be had, as in the page's WebAssembly build, which has
/// none. The new thread takes no signals: they stay with the threads that expect them.
template <typename Work, typename Other>
bool alongside(const Other& other, const Work& work) {
#if defined(__EMSCRIPTEN__)
  (void)other;
  (void)work;
  return false;
#else
  std::future<void> done;
  sigset_t all, saved;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &saved);
  try {
    done = std::async(std::launch::async, other);
  } catch (const std::system_error&) {
  }
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  if (!done.valid()) return false;
  work();
  done.get();
  return true;
#endif
}

/// The unit-frame outline read at the stations: the spline through all its points, the
/// leading edge on it farthest from the trailing edge's middle (or the file's own point
/// `given`, where the spline cannot tell it from that), each surface's y where the spline's x
/// is the station.
Surfaces repanelled(SplineArray x, SplineArray y, std::size_t given,
                    std::span<const float> stations) {
  const SplinePoint middle{(x.front() + x.back()) / 2.0, (y.front() + y.back()) / 2.0};
  const std::size_t near = farthestOf(x, y);
  const OutlineSpline spline(std::move(x), std::move(y));
  const SplinePlace nose = leadingEdgePlace(spline, near, given, middle);
  Surfaces s;
  const auto upper = [&] { surfaceAtStations(spline, nose, false, stations, s.upperX, s.upperY); };
  const auto lower = [&] { surfaceAtStations(spline, nose, true, stations, s.lowerX, s.lowerY); };
  if (stations.size() < kStationsForTwoThreads || !alongside(lower, upper)) {
    upper();
    lower();
  }
  return s;
}

/// Points on either side of the farthest one where the file's own leading-edge point may
/// stand: where the surfaces are rounded its neighbours lie within a few hundred-thousandths
/// of its distance.
constexpr std::size_t kNoseSearch = 3;

}  // namespace

std::size_t givenLeadingEdgeOf(const Outline& o, std::size_t nose) {
  if (nose != CoordinatePoints::kNoNose && nose < o.size()) return nose;
  const std::size_t f = farthestPoint(o);
  const std::size_t from = f > kNoseSearch ? f - kNoseSearch : 0;
  const std::size_t to = std::min(o.size(), f + kNoseSearch + 1);
  for (std::size_t i = from; i + 1 < to; ++i) {
    if (o.x[i] == o.x[i + 1] && o.y[i] == o.y[i + 1]) return i;
  }
  for (std::size_t i = from; i < to; ++i) {
    if (o.x[i] == 0.0f && o.y[i] == 0.0f) return i;
  }
  return CoordinatePoints::kNoNose;
}

std::size_t splitPointOf(const Outline& o, std::size_t nose) {
  const std::size_t given = givenLeadingEdgeOf(o, nose);
  return given != CoordinatePoints::kNoNose ? given : farthestPoint(o);
}

FileChordFrame chordFrameOf(const Outline& o, std::size_t given) {
  const Point middle = trailingEdgeMiddle(o);
  const std::size_t f = farthestPoint(o);
  const std::size_t from = f > kNoseWindow ? f - kNoseWindow : 0;
  const std::size_t to = std::min(o.size(), f + kNoseWindow + 1);
  Point leadingEdge = pointOf(o, f);
  if (to - from >= 2) {
    const OutlineSpline nose(SplineArray(o.x.begin() + static_cast<std::ptrdiff_t>(from),
                                         o.x.begin() + static_cast<std::ptrdiff_t>(to)),
                             SplineArray(o.y.begin() + static_cast<std::ptrdiff_t>(from),
                                         o.y.begin() + static_cast<std::ptrdiff_t>(to)));
    const std::size_t inWindow = given >= from && given < to ? given - from : kNoPoint;
    const SplinePoint p =
        nose.at(leadingEdgePlace(nose, f - from, inWindow, {middle.x, middle.y}));
    leadingEdge = {p.x, p.y};
  }
  FileChordFrame frame;
  frame.leadingEdgeX = leadingEdge.x;
  frame.leadingEdgeY = leadingEdge.y;
  frame.chord = distance(leadingEdge, middle);
  frame.angle = std::atan2(middle.y - leadingEdge.y, middle.x - leadingEdge.x);
  return frame;
}

Outline toUnitFrame(const Outline& o, const FileChordFrame& frame) {
  Outline unit;
  unitCoordinates(o, frame, unit.x, unit.y);
  return unit;
}
Surfaces toFileFrame(Surfaces surfaces, const FileChordFrame& frame) {
  const double c = std::cos(frame.angle), s = std::sin(frame.angle);
  const auto place = [&](std::vector<float>& xs, std::vector<float>& ys) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double x = xs[i], y = ys[i];
      xs[i] = static_cast<float>(frame.leadingEdgeX + frame.chord * (x * c - y * s));
      ys[i] = static_cast<float>(frame.leadingEdgeY + frame.chord * (x * s + y * c));
    }
  };
  place(surfaces.upperX, surfaces.upperY);
  place(surfaces.lowerX, surfaces.lowerY);
  return surfaces;
}

FileSectionReading prepareFileSection(CoordinatePoints points) {
  FileSectionReading reading;
  FileSection& s = reading.section;
  s.name = std::move(points.name);
  s.layout = points.layout;
  s.outline.x = std::move(points.x);
  s.outline.y = std::move(points.y);
  s.lines = std::move(points.lines);
  const auto refuse = [&reading](std::string message) {
    reading.error = std::move(message);
    return std::move(reading);
  };
  if (s.outline.size() < kFewestFilePoints) {
    return refuse("the file holds " + std::to_string(s.outline.size()) +
                  " points; a section needs at least " + std::to_string(kFewestFilePoints));
  }
  std::size_t nose = points.nose;
  // A trailing-edge point put before the first moves the layout's nose on by one.
  if (closeTrailingEdgeGivenOnce(s) && nose != CoordinatePoints::kNoNose) ++nose;
  if (std::string problem = dropRepeatedNose(s, nose); !problem.empty()) return refuse(problem);
  if (s.outline.size() < kFewestFilePoints || s.leadingEdge == 0 ||
      s.leadingEdge + 1 == s.outline.size()) {
    return refuse(
        "the points do not go round a nose: a section runs from the trailing edge "
        "over one surface to the nose and back under the other");
  }
  s.frame = chordFrameOf(s.outline,
                         s.givesLeadingEdge ? s.leadingEdge : CoordinatePoints::kNoNose);
  const double edge = distance(pointOf(s.outline, 0), pointOf(s.outline, s.outline.size() - 1));
  if (!(s.frame.chord > 0.0) || !std::isfinite(s.frame.chord) || edge >= s.frame.chord) {
    return refuse("the trailing edge is no shorter than the chord: no section stands here");
  }
  const Outline unit = toUnitFrame(s.outline, s.frame);
  if (std::string problem = checkNoDoublingBack(unit, s); !problem.empty()) return refuse(problem);
  if (std::string problem = checkNoCrossing(unit, s); !problem.empty()) {
    return refuse(problem);
  }
  return reading;
}

Surfaces fileSectionSurfaces(const FileSection& section, const FileSectionRequest& request,
                             RedistributionProgress& progress) {
  const bool changesEdge = request.trailingEdge.kind != TrailingEdge::Kind::AsDesigned;
  if (request.stations.empty() && !request.normalise && !changesEdge) {
    // The file's own points, to the bit.
    return splitAt(section.outline, section.leadingEdge);
  }
  if (request.stations.empty()) {
    Outline unit = toUnitFrame(section.outline, section.frame);
    changeTrailingEdge(unit.x, unit.y, section.leadingEdge, request.trailingEdge);
    Surfaces surfaces = splitAt(unit, section.leadingEdge);
    return request.normalise ? surfaces : toFileFrame(std::move(surfaces), section.frame);
  }
  // The refit in double on the unit chord, at the stations there; with the file's
  // coordinates kept, its points go back into the file's frame.
  progress.started();
  SplineArray x, y;
  unitCoordinates(section.outline, section.frame, x, y);
  changeTrailingEdge(x, y, section.leadingEdge, request.trailingEdge);
  Surfaces surfaces =
      repanelled(std::move(x), std::move(y),
                 section.givesLeadingEdge ? section.leadingEdge : kNoPoint, request.stations);
  progress.finished();
  return request.normalise ? surfaces : toFileFrame(std::move(surfaces), section.frame);
}

}  // namespace kestrel
