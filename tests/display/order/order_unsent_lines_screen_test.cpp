#include "display/order/velmar_order_screen_fixture.h"

#include "display/screen_window.h"

namespace {

// The order page over the real engine while the back office is away: what a
// Send could not store stays on the page and on the table, marked not sent.
class OrderUnsentLinesScreenTest : public VelmarOrderScreenTest {
 protected:
  QQuickItem* lineRow(const QString& name) {
    const auto& rows = controller->lineRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].text == name) return window->row(QStringLiteral("orderLines"), static_cast<int>(i));
    return nullptr;
  }
  // The line's "not sent" mark: its text while shown, empty while hidden.
  QString notSentMark(const QString& name) {
    QQuickItem* row = lineRow(name);
    QQuickItem* mark = row ? overlayChild(row, QStringLiteral("orderLineNotSent")) : nullptr;
    return mark && mark->isVisible() ? mark->property("text").toString() : QString();
  }

  // Leaves the page, and opens the table again with a new engine over the
  // same local database, as after a restart.
  void reopenTable() {
    window.reset();
    controller.reset();
    QCoreApplication::processEvents();
    subscription.cancel();
    engine = std::shared_ptr<OrderBloc>(makeBloc());
    open();
  }
};

TEST_F(OrderUnsentLinesScreenTest, ASendThatCouldNotStoreLeavesTheLinesMarkedOnThePageAndTheTable) {
  openShift();
  open();
  openCategory(QStringLiteral("Mains"));
  tapTile(QStringLiteral("Cheeseburger"));
  const QString burger = QStringLiteral("Cheeseburger");
  spinUntil([&] { return lineRow(burger) != nullptr; });
  ASSERT_NE(lineRow(burger), nullptr);
  EXPECT_EQ(notSentMark(burger), QString());

  server.kill();
  controller->send();
  // The failure page opens; its Back reloads the page's order.
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("push CustomStatusRoute")); });
  ASSERT_TRUE(navigator.calls.contains(QStringLiteral("push CustomStatusRoute")));
  spinUntil([&] { return notSentMark(burger) == QLatin1String("Not sent"); });
  EXPECT_EQ(notSentMark(burger), "Not sent");

  reopenTable();
  spinUntil([&] { return notSentMark(burger) == QLatin1String("Not sent"); });
  EXPECT_EQ(notSentMark(burger), "Not sent");
}

}  // namespace
