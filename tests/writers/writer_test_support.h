#pragma once
// A small hand-made section and a way to run a writer on it, shared by the writer tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scripted_console.h"
#include "driver/workspace.h"
#include "writers/writer.h"
#include "../program/program_runner.h"

namespace kestrel::writertest {

/// Five points per surface of a cambered-looking section. Upper and lower x differ at index 2
/// so that a writer taking the wrong surface's stations shows; y = -0.05 shows the sign rule.
inline Workspace fivePointSection() {
  Workspace w;
  allocateWorkspace(w);
  w.pointCount = 5;
  w.sectionTitle = "NACA  2412 AIRFOIL";
  w.thicknessRatio = 0.12f;
  const float upperX[] = {0.0f, 0.0987654f, 0.4f, 0.75f, 1.0f};
  const float upperY[] = {0.0f, 0.0521234f, 0.0612347f, 0.0300012f, 0.00126f};
  const float lowerX[] = {0.0f, 0.1012346f, 0.4f, 0.75f, 1.0f};
  const float lowerY[] = {0.0f, -0.05f, -0.0401236f, -0.0150001f, -0.00126f};
  for (std::size_t i = 1; i <= 5; ++i) {
    w.upperX[i] = upperX[i - 1];
    w.upperY[i] = upperY[i - 1];
    w.lowerX[i] = lowerX[i - 1];
    w.lowerY[i] = lowerY[i - 1];
  }
  return w;
}

/// Runs a writer on a file in a fresh scratch folder and returns what it left on disk.
inline std::string writtenFile(FormatWriter writer, Workspace& w, ScriptedConsole& console,
                               const std::string& fileName = "section.out") {
  const std::string path = testing::makeScratchFolder() + "/" + fileName;
  OutputFile file;
  std::string reason;
  EXPECT_TRUE(file.open(path, reason)) << reason;
  writer(w, console, file);
  EXPECT_TRUE(file.commit(reason)) << reason;
  return testing::readFile(path);
}

/// The lines joined with CR LF after each.
inline std::string crLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace kestrel::writertest
