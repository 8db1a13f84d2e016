// The layering checker on small fixture trees (tests/fixtures/layering): what it reads as an arrow
// between folders, and that a planted bad include is reported with its file, line and text.
#include "LayeringCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv::layering {
namespace {

const std::filesystem::path kFixtures = KV_LAYERING_FIXTURES;

// The one problem that contains needle, or an empty string.
std::string ProblemWith(const TLayeringReport& report, const std::string& needle) {
  auto it = std::find_if(report.Problems.begin(), report.Problems.end(),
                         [&](const std::string& p) { return p.find(needle) != std::string::npos; });
  return it == report.Problems.end() ? std::string() : *it;
}

TEST(LayeringCheck, ReadsEveryFormOfIncludeAndPassesASoundTree) {
  const TLayeringReport report = CheckLayering(kFixtures / "sound");
  EXPECT_TRUE(report.Sound()) << report.Problems.front();
  EXPECT_EQ(report.FileCount, 8);
  // Spaced "#  include", angle brackets naming a file of the tree, "../" relative to the file and
  // the root's own folder count; system and generated headers, includes beside the file and
  // commented-out lines do not.
  EXPECT_EQ(DescribeArrows(report),
            ". -> objects, text/verdicts\n"
            "objects -> platform/io\n"
            "platform/io -> platform/rtl\n"
            "text/boxes -> platform/rtl\n"
            "text/verdicts -> objects, text/boxes\n");
}

TEST(LayeringCheck, NamesThePlatformIncludeThatReachesTheFramework) {
  const TLayeringReport report = CheckLayering(kFixtures / "platform_up");
  ASSERT_FALSE(report.Sound());
  EXPECT_EQ(ProblemWith(report, "must not include"),
            "platform/rtl/TextImpl.h:3 includes \"text/boxes/Box.h\": the platform (platform/rtl) must not "
            "include the framework (text/boxes)");
  // The include back down makes it a circle as well.
  EXPECT_NE(ProblemWith(report, "folders include each other: platform/rtl -> text/boxes -> platform/rtl"), "");
}

TEST(LayeringCheck, NamesEveryIncludeOfACircleDirectOrThroughAChain) {
  const TLayeringReport report = CheckLayering(kFixtures / "circles");
  ASSERT_EQ(report.Problems.size(), 2u);
  EXPECT_EQ(ProblemWith(report, "objects ->"),
            "folders include each other: objects -> text/sets -> objects\n"
            "  objects/ItemSets.h:3 includes \"text/sets/Set.h\"\n"
            "  text/sets/Set.h:3 includes \"objects/Item.h\"");
  // A relative include is an arrow like any other.
  EXPECT_EQ(ProblemWith(report, "text/boxes ->"),
            "folders include each other: text/boxes -> text/markup -> text/verdicts -> text/boxes\n"
            "  text/boxes/BoxDraw.h:3 includes \"../markup/Draw.h\"\n"
            "  text/markup/Draw.h:3 includes \"text/verdicts/Check.h\"\n"
            "  text/verdicts/CheckBoxes.h:3 includes \"text/boxes/Box.h\"");
}

}  // namespace
}  // namespace kv::layering
