#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_recorders.h"
#include "display/screen_window.h"
#include "display/tips/order_tips_controller.h"
#include "display/tips/order_tips_fixture.h"

namespace {

const char* kTipsScreen = "qrc:/qt/qml/Velmar/Display/Tips/OrderTipsScreen.qml";

class OrderTipsScreenTest : public OrderTipsBlocTest {
 protected:
  std::unique_ptr<OrderTipsController> open(double storedTip, const QString& storedTipId) {
    TOrderPriceType row = payment(QStringLiteral("6019"), 50, QStringLiteral("2"), dataOf("netevia", "6"));
    row.tip_amount = storedTip;
    row.tip_id = storedTipId;
    order = storeOrder(QStringLiteral("601"), 50, {row}, QStringLiteral("1"));
    OrderTipsController::Screen screen;
    screen.payment.order = order;
    screen.payment.tOrderPriceTypeId = QStringLiteral("6019");
    screen.payment.navigateTo = NavigateTo::tables;
    screen.isAdjust = true;
    auto shared = std::shared_ptr<OrderTipsBloc>(tips.release());
    bloc = shared;
    return std::make_unique<OrderTipsController>(shared, screen, terminal, navigator);
  }

  void waitLoaded(OrderTipsController& controller) {
    spinUntil([&] { return controller.status() != QStringLiteral("loading"); });
  }

  AOrder order;
  std::shared_ptr<OrderTipsBloc> bloc;
  RecordingCheckoutTerminal terminal;
  RecordingCheckoutNavigator navigator;
};

TEST_F(OrderTipsScreenTest, ACustomTipOfZeroShakesThePadAndATypedOneHighlightsTheCustomButton) {
  auto controller = open(0, QStringLiteral("0"));
  ScreenWindow window(kTipsScreen, controller.get());
  ASSERT_TRUE(window.loaded());
  waitLoaded(*controller);
  ASSERT_EQ(controller->status(), "loaded") << controller->message().toStdString();
  EXPECT_FALSE(controller->continueEnabled());
  EXPECT_EQ(window.text("tipsTotal"), DecimalExtension::correctWithMark(50));

  ASSERT_TRUE(window.tap("tipsCustom"));
  EXPECT_TRUE(window.shows("tipsPad"));
  QSignalSpy shakes(controller.get(), &OrderTipsController::shake);
  ASSERT_TRUE(window.tap("tipsPadKey0"));
  ASSERT_TRUE(window.tap("tipsPadConfirm"));
  EXPECT_EQ(shakes.count(), 1);
  EXPECT_TRUE(window.shows("tipsPad"));

  for (const char* key : {"1", "2", "5", "0"}) ASSERT_TRUE(window.tap(QStringLiteral("tipsPadKey") + key));
  EXPECT_EQ(controller->padText(), "12.50");
  ASSERT_TRUE(window.tap("tipsPadConfirm"));
  EXPECT_FALSE(window.shows("tipsPad"));
  EXPECT_EQ(shakes.count(), 1);
  EXPECT_TRUE(window.item("tipsCustom")->property("selected").toBool());
  EXPECT_FALSE(window.item("tipsNoTips")->property("selected").toBool());
  EXPECT_TRUE(window.text("tipsCustom").contains(DecimalExtension::correctWithMark(12.50)));
  EXPECT_EQ(window.text("tipsTotal"), DecimalExtension::correctWithMark(62.50));
  EXPECT_TRUE(controller->continueEnabled());

  // A tip above zero on a card payment is the terminal's to adjust.
  ASSERT_TRUE(window.tap("tipsContinue"));
  spinUntil([&] { return !terminal.requests.empty(); });
  EXPECT_EQ(terminal.requests[0].kind(), TerminalPaymentInfo::Kind::tips);
  EXPECT_DOUBLE_EQ(terminal.requests[0].tipAmount.value_or(0), 12.50);
  EXPECT_EQ(terminal.requests[0].tipId.value_or(""), "5");
}

TEST_F(OrderTipsScreenTest, AStoredPresetTipOpensHighlightedAndAPresetTapSetsItsShare) {
  auto controller = open(5, QStringLiteral("3"));
  ScreenWindow window(kTipsScreen, controller.get());
  ASSERT_TRUE(window.loaded());
  waitLoaded(*controller);
  ASSERT_EQ(controller->status(), "loaded") << controller->message().toStdString();
  ASSERT_NE(window.item("tipsPreset3"), nullptr);
  EXPECT_TRUE(window.item("tipsPreset3")->property("selected").toBool());
  EXPECT_EQ(window.item("tipsPreset3")->property("title").toString(), "10 %");
  EXPECT_EQ(window.item("tipsPreset3")->property("subtitle").toString(), DecimalExtension::correctWithMark(5));
  EXPECT_EQ(window.text("tipsTotal"), DecimalExtension::correctWithMark(55));
  ASSERT_TRUE(window.tap("tipsNoTips"));
  EXPECT_DOUBLE_EQ(controller->tipAmount(), 0);
  EXPECT_TRUE(window.item("tipsNoTips")->property("selected").toBool());
  EXPECT_FALSE(window.item("tipsPreset3")->property("selected").toBool());
}

}  // namespace
