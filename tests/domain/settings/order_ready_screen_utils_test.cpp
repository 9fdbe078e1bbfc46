/*
 * Checks the options of the order-ready board: the default row, the drawer flag and the time
 * window in which orders are shown. decode() turns an optional stored text into settings that
 * showsInDrawer() reads, while windowSeconds() works on the order settings. No state is shared, so
 * each case stands alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "domain/settings/order_ready_screen_utils.h"

namespace {

using ORSU = OrderReadyScreenUtils;

TEST(OrderReadyScreenUtilsTest, TheDefaultRowHoldsItsSevenTexts) {
  const Json defaults = ORSU::getOrderReadyDefaultSettings();
  const Json expected = Json::parse(R"({"background_in_progress_color":"#FFA500",
      "background_in_progress_box_color":"#f3b84c","background_done_color":"#355E3B",
      "background_done_box_color":"#90ee90","text_to_speak":"Данные обновлены успешно",
      "order_types":"","show_in_drawer":"0"})");
  EXPECT_EQ(defaults, expected);
}

TEST(OrderReadyScreenUtilsTest, TheDrawerOffersTheBoardOnlyForShowInDrawerOne) {
  struct Case {
    const char* name;
    std::optional<QString> stored;
    bool shown;
  };
  // The flag is compared as text, so "01" does not count as "1". Without a stored row, or without
  // the key, the answer is the default "0".
  const Case cases[] = {
      {"no row takes the defaults", std::nullopt, false},
      {"a row lacking the key takes 0", QStringLiteral(R"({"order_types":"5"})"), false},
      {"1", QStringLiteral(R"({"show_in_drawer":"1"})"), true},
      {"0", QStringLiteral(R"({"show_in_drawer":"0"})"), false},
      {"another text", QStringLiteral(R"({"show_in_drawer":"01"})"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ORSU::showsInDrawer(ORSU::decode(c.stored)), c.shown);
  }
  // Valid JSON is not enough: the stored value has to be an object, and an array throws.
  EXPECT_THROW(ORSU::decode(QStringLiteral("[1]")), std::runtime_error);
}

TEST(OrderReadyScreenUtilsTest, TheWindowIsTheWholeOrderTimeoutEvenPastADay) {
  struct Case {
    const char* timeout;  // none: the key is missing
    qint64 seconds;
  };
  // The parts are added up and do not wrap at a day: 02:30:15 is 7200 + 1800 + 15 = 9015, and
  // 25:00:00 is 90000, not 3600. Minutes above 59 count in full, so 00:90:00 is 5400. A missing
  // key means three hours.
  const Case cases[] = {
      {nullptr, 3 * 3600}, {"00:30:00", 1800}, {"00:90:00", 5400},
      {"24:00:00", 86400}, {"25:00:00", 90000}, {"02:30:15", 9015}, {"48:00:01", 172801},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeout ? c.timeout : "missing");
    Json settings = Json::object();
    if (c.timeout) settings["timeout_interval"] = c.timeout;
    EXPECT_EQ(ORSU::windowSeconds(settings), c.seconds);
  }
  // A text that is present but malformed throws and does not fall back to three hours. It needs
  // three parts, each a number.
  for (const char* bad : {"3 hours", "03:00", "aa:00:00"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ORSU::windowSeconds(Json{{"timeout_interval", bad}}), std::runtime_error);
  }
}

}  // namespace
