/*
 * Checks that askDravonNumber raises the right dialog for a question and hands its result back to
 * the waiting coroutine. The test starts a question, inspects the dialog caught by the host, then
 * enters a value or closes it and lets the event loop finish the coroutine.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include "display/order/dravon/menu/dravon_menu_wiring.h"
#include "display/order/quenda/quenda_menu_grid.h"
#include "ui_kit/dialogs/dravon_amount_dialog.h"
#include "ui_kit/dialogs/quenda_amount_dialog.h"

namespace {

// Keeps each raised dialog instead of showing it. Holding the shared pointer keeps the dialog
// alive while the test drives it.
class DravonAskingHost : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// A weighed item's weight is asked on the weight keypad, in three decimals
// and with no currency before it: a weight is no money. A price keeps the
// layout's calculator.
TEST(DravonMenuWiringTest, AWeightIsAskedOnTheWeightKeypadAndAPriceOnTheCalculator) {
  DravonAskingHost host;
  std::optional<double> answer;
  bool answered = false;
  // The coroutine reaches its captures through this lambda, so the lambda and the captured locals
  // must outlive both tasks.
  auto asking = [&](DravonNumberQuestion question) -> QCoro::Task<> {
    answer = co_await askDravonNumber([&host] { return &host; }, std::move(question));
    answered = true;
  };

  QCoro::Task<> weight = asking({QStringLiteral("Type in an item weight"), QStringLiteral("1.0"), std::nullopt,
                                 std::nullopt, false});
  ASSERT_EQ(host.raised.size(), 1u);
  EXPECT_EQ(dynamic_cast<QuendaAmountDialog*>(host.raised.back().get()), nullptr)
      << "the amount pad puts the currency before a weight";
  auto* keypad = dynamic_cast<QuendaWeightDialog*>(host.raised.back().get());
  ASSERT_NE(keypad, nullptr);
  keypad->enter(QStringLiteral("0.350"));
  // Resuming may take some turns of the event loop; the limit of ten makes a lost answer fail
  // instead of hang.
  for (int i = 0; i < 10 && !answered; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(answered);
  ASSERT_TRUE(answer);
  EXPECT_DOUBLE_EQ(*answer, 0.35);

  answered = false;
  QCoro::Task<> price = asking({QStringLiteral("Type in a price"), QStringLiteral("1.00"), std::nullopt,
                                DravonKeypad::Kind::price, false});
  ASSERT_EQ(host.raised.size(), 2u);
  EXPECT_NE(dynamic_cast<DravonAmountDialog*>(host.raised.back().get()), nullptr);
  host.raised.back()->close();
  for (int i = 0; i < 10 && !answered; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(answered);
  // The answer still held 0.35 from the first question, so an empty one proves that closing
  // overwrote it.
  EXPECT_FALSE(answer) << "closed without a value";
}

}  // namespace
