/*
 * Checks which screen sizes count as mobile or tablet, and how a dotted path is turned into a
 * widget test key. Both tests run tables of inputs against static functions, so they share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include "core/layout/ui_test_keys.h"
#include "core/layout/velmar_ui_constants.h"

namespace {

TEST(LayoutConstantsTest, Breakpoints) {
  EXPECT_TRUE(VelmarUIConstants::useMobileLayout(QSizeF(599, 900)));
  EXPECT_FALSE(VelmarUIConstants::useMobileLayout(QSizeF(600, 900)));
  // A wide but low window is still mobile: the shorter side decides, and 599 is below the limit of
  // 600.
  EXPECT_TRUE(VelmarUIConstants::useMobileLayout(QSizeF(1920, 599)));
  EXPECT_DOUBLE_EQ(VelmarUIConstants::iOrderHeightSlidingControl(QSizeF(1080, 1920)), 216);
  EXPECT_DOUBLE_EQ(VelmarUIConstants::iVantorOrderHeightSlidingControl(QSizeF(1000, 1920)), 60);

  struct Case {
    double width;
    bool mobile;
    bool tablet;
  };
  // Here the two layouts overlap: widths 601 to 619 are both mobile and tablet. With the height
  // fixed at 800, the change between 1050 and 1051 can only come from the width.
  const Case vantor[] = {{600, true, false}, {601, true, true},   {619, true, true},
                         {620, false, true}, {1050, false, true}, {1051, false, false}};
  for (const Case& c : vantor) {
    EXPECT_EQ(VantorUiConstants::useMobileLayout(QSizeF(c.width, 800)), c.mobile) << c.width;
    EXPECT_EQ(VantorUiConstants::useTabletLayout(QSizeF(c.width, 800)), c.tablet) << c.width;
  }
}

TEST(UiTestKeysTest, GetKeyWalksThePath) {
  // A path must start at "keys" and end exactly on a leaf. Stopping at a group such as
  // "keys.login", or going one step past a leaf, gives "undefined".
  const std::pair<const char*, const char*> cases[] = {
      {"keys.login.button", "login_button"},
      {"keys.order.custom_dish.catalog_item", "catalog_item_to_select"},
      {"keys.order.options_alert.note_alert.text_field", "note_alert_text_field"},
      {"keys.quenda.pin_pad.button", "quenda_pin_pad_ok"},
      {"keys.settings.appearamce.order.cash_discount_dialog.increase_percent_field",
       "appearance_order_increase_percent_field"},
      {"keys.order.custom_dish_button", "cdib"},
      {"keys.login", "undefined"},
      {"keys.nothing", "undefined"},
      {"login.button", "undefined"},
      {"keys.settings.appearance.order.list_view", "undefined"},
      {"keys.login.button.more", "undefined"},
  };
  for (const auto& [path, key] : cases) EXPECT_EQ(UiTestKeys::getKey(QString::fromLatin1(path)), key) << path;
}

}  // namespace
