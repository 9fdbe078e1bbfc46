/*
 * Checks that a floor plan survives being stored as JSON text and read again. A single sample
 * text, kPlan, feeds most of the tests: IArea::fromJsonString turns it into a plan, toJsonString
 * writes it, and a second read must give an equal plan. The other tests cover plans that have to
 * be refused and the defaults of an empty plan.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/models/i_area.h"

namespace {

// The location id is written as 12.0 on purpose: a whole number in decimal form must read as the
// integer 12.
const char* kPlan =
    R"({"width":800,"height":600.5,"locationId":12.0,"vertical":false,"active":true,"objects":[)"
    R"({"x":1,"y":2,"width":50,"height":50,"objectType":"circle","tableId":"t1","label":null},)"
    R"({"x":5,"y":6,"width":10,"height":300,"objectType":"labeledArea","tableId":null,"label":"Bar"}]})";

TEST(FloorPlan, StoredTextReadsBackToTheSamePlan) {
  const IArea plan = IArea::fromJsonString(QString::fromUtf8(kPlan));
  EXPECT_EQ(plan.locationId, 12);
  EXPECT_EQ(plan.vertical, std::optional<bool>(false));
  ASSERT_EQ(plan.objects.size(), 2u);
  EXPECT_EQ(plan.objects[0].objectType, ObjectType::circle);
  EXPECT_EQ(plan.objects[0].tableId, std::optional<QString>("t1"));
  EXPECT_EQ(plan.objects[1].label, std::optional<QString>("Bar"));
  EXPECT_EQ(IArea::fromJsonString(plan.toJsonString()), plan);
  // The key order of the stored form.
  const Json j = plan.toJson();
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  // The order is not alphabetical, so it holds only while Json keeps keys as they were inserted.
  EXPECT_EQ(keys, (std::vector<std::string>{"width", "height", "locationId", "vertical", "active", "objects"}));
}

TEST(FloorPlan, EscapedQuotesReadLikePlainJson) {
  QString escaped = QString::fromUtf8(kPlan);
  escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
  EXPECT_EQ(IArea::fromJsonString(escaped), IArea::fromJsonString(QString::fromUtf8(kPlan)));
}

TEST(FloorPlan, AQuoteOrBackslashInACaptionOrTableNameSurvivesStorage) {
  IArea plan = IArea::fromJsonString(QString::fromUtf8(kPlan));
  plan.objects[0].label = QStringLiteral(R"(Table "A\1")");
  plan.objects[1].label = QStringLiteral(R"(C:\bar "VIP")");
  EXPECT_EQ(IArea::fromJsonString(plan.toJsonString()), plan);
}

TEST(FloorPlan, InvalidPlansAreRefused) {
  const char* bad[] = {
      R"({"width":1,"height":1,"locationId":1,"objects":[{"x":1,"y":1,"width":1,"height":1,"objectType":"star"}]})",
      R"({"width":1,"height":1,"objects":[]})",
      R"(not json)",
  };
  // The three texts fail for different reasons: an unknown object type, a missing locationId, and
  // text that is no JSON at all.
  for (const char* text : bad) EXPECT_ANY_THROW(IArea::fromJsonString(QString::fromUtf8(text))) << text;
  const IArea noFlag = IArea::fromJsonString(R"({"width":1,"height":1,"locationId":1,"objects":[]})");
  EXPECT_FALSE(noFlag.vertical.has_value());
}

TEST(FloorPlan, EmptyPlanAndKeyName) {
  const IArea e = IArea::empty();
  EXPECT_EQ(e.width, 0);
  // An empty plan has its flags set to false, whereas a plan read without the key has no flag.
  EXPECT_EQ(e.vertical, std::optional<bool>(false));
  EXPECT_EQ(e.active, std::optional<bool>(false));
  EXPECT_TRUE(e.objects.empty());
  EXPECT_EQ(IArea::keyName("7"), "SLocation.7");
}

}  // namespace
