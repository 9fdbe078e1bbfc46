#include <gtest/gtest.h>

#include "core/json/json.h"

TEST(JsonTextForm, ReadsEveryValueAsText) {
  const Json row = Json::parse(R"({"i": 5, "r": 10.0, "f": 2.5, "s": "abc", "n": null, "b": true,
                                    "zero": 0, "neg": -3})");
  EXPECT_EQ(json::text(row, "i"), "5");
  EXPECT_EQ(json::text(row, "r"), "10.0");
  EXPECT_EQ(json::text(row, "f"), "2.5");
  EXPECT_EQ(json::text(row, "s"), "abc");
  EXPECT_EQ(json::text(row, "n"), "null");
  EXPECT_EQ(json::text(row, "absent"), "null");
  EXPECT_EQ(json::text(row, "b"), "true");
  EXPECT_EQ(json::text(row, "zero"), "0");
  EXPECT_EQ(json::text(row, "neg"), "-3");
  EXPECT_FALSE(json::optText(row, "n").has_value());
  EXPECT_FALSE(json::optText(row, "absent").has_value());
  EXPECT_EQ(*json::optText(row, "i"), "5");
}

TEST(JsonTextForm, DoublesUseTheirShortestRoundTripText) {
  EXPECT_EQ(json::doubleText(0.1), "0.1");
  EXPECT_EQ(json::doubleText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(json::doubleText(100.0), "100.0");
  EXPECT_EQ(json::doubleText(-0.5), "-0.5");
  EXPECT_EQ(json::doubleText(123456789012.0), "123456789012.0");
}
