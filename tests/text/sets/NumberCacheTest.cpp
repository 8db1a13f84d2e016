#include "text/sets/NumberCache.h"

#include <gtest/gtest.h>

using namespace kv;

// The cache keeps texts ordered without case and refuses a text it already holds in any case.
TEST(NumberCacheTest, SortedCaseInsensitiveWithoutDuplicates) {
  TFastStrToNum cache;
  EXPECT_TRUE(cache.Add(u"pi", 3.14159));
  EXPECT_TRUE(cache.Add(u"E", 2.71828, 1));
  EXPECT_TRUE(cache.Add(u"ноль", 0));
  EXPECT_FALSE(cache.Add(u"PI", 3));
  ASSERT_EQ(cache.Count(), 3);
  EXPECT_EQ(cache.Items(0).Text, u"E");
  EXPECT_EQ(cache.Items(1).Text, u"pi");
  EXPECT_EQ(cache.Items(2).Text, u"ноль");
  double v = -1;
  EXPECT_TRUE(cache.TryGetValue(u"НОЛЬ", v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(cache.TryGetValue(u"tau", v));
  EXPECT_EQ(cache.Find(u"e")->Flags, 1);
  EXPECT_TRUE(cache.SearchKey().Text.empty());
  EXPECT_EQ(cache.SearchKey().Value, -1e17);
  cache.Clear();  // frees the entries (the sanitizers would see a leak otherwise)
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(cache.Find(u"pi"), nullptr);
}
