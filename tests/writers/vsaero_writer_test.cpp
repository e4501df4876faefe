/*
 * Compares a whole VSAERO file with its expected text: an opening card, the nine outline points
 * and a closing card, with CR LF line ends.
 */
#include "writers/vsaero_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;

// The first card is 80 columns wide, the closing card 45.
TEST(VsaeroWriter, FivePointSectionLowerSurfaceFirst) {
  // The outline starts at the lower trailing edge and ends at the upper one, the reverse of the
  // ISES and Loftsman order, with the nose written once.
  EXPECT_EQ(
      writeVsaero(fivePointSection(), {}),
      crLfText({"    0.0000    0.0000    0.0000    1.0000    0.0000    0.0000    2    0    0    0",
                " 1.0000000 -.0012600",
                " 0.7500000 -.0150001",
                " 0.4000000 -.0401236",
                " 0.1012346 -.0500000",
                " 0.0000000 0.0000000",
                " 0.0987654 0.0521234",
                " 0.4000000 0.0612347",
                " 0.7500000 0.0300012",
                " 1.0000000 0.0012600",
                "                                  3    0    0"}));
}

}  // namespace
}  // namespace kestrel
