#include <gtest/gtest.h>

#include <QTest>

#include "core/fake_clock.h"
#include "display/delivery/delivery_board_controller.h"
#include "display/screen_window.h"
#include "domain/settings/delivery_interface_settings.h"

namespace {

AOrder boardPageOrder(const char* id, const char* code, bool pickup) {
  AOrder order;
  order.dOrder.id = QString::fromLatin1(id);
  order.dOrder.idout = QString::fromLatin1(id);
  order.dOrder.totalsum = 30;
  DOrderDelivery record;
  record.d_order_id = order.dOrder.id;
  record.status_id = QString::fromLatin1(code);
  record.use_delivery = pickup ? QStringLiteral("0") : QStringLiteral("1");
  record.is_payed = QStringLiteral("0");
  record.foreign_system_name = QStringLiteral("Web");
  record.foreign_order_id = QStringLiteral("A1");
  record.client_id = QStringLiteral("c1");
  order.dOrderDelivery = record;
  TOrder line;
  line.name = QStringLiteral("Soup");
  line.quantity = 2;
  line.sum = 20;
  order.tOrders = {line};
  return order;
}

class DeliveryBoardPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeliveryInterfaceSettings::resetForTests();
    DeliveryBloc::Services s;
    s.fetch = [this]() -> QCoro::Task<std::vector<AOrder>> { co_return std::vector<AOrder>(served); };
    s.searchRange = [this](QDateTime, QDateTime) -> QCoro::Task<std::vector<AOrder>> {
      co_return std::vector<AOrder>(period);
    };
    s.updateStatus = [this](Json body) -> QCoro::Task<bool> {
      puts.push_back(body);
      co_return true;
    };
    s.clients = []() -> QCoro::Task<std::vector<SClient>> {
      SClient client;
      client.id = QStringLiteral("c1");
      client.name = QStringLiteral("Anna");
      co_return std::vector<SClient>{client};
    };
    s.clock = clock;
    engine = std::make_shared<DeliveryBloc>(s);
  }
  std::unique_ptr<DeliveryBoardController> controller() {
    DeliveryBoardController::Services s;
    s.engine = engine;
    s.clock = clock;
    s.money = [](double v) { return QString::number(v, 'f', 2); };
    s.openOrder = [this](const AOrder& order) { opened << order.dOrder.id; };
    s.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return std::make_unique<DeliveryBoardController>(s);
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::vector<AOrder> served{boardPageOrder("1", "0", false), boardPageOrder("2", "6", true),
                             boardPageOrder("3", "7", true)};
  std::vector<AOrder> period{boardPageOrder("7", "0", false), boardPageOrder("8", "0", true)};
  std::vector<Json> puts;
  QStringList opened;
  std::shared_ptr<DeliveryBloc> engine;
};

TEST_F(DeliveryBoardPageTest, TheCardsOfEachTabShowTheirOrderAndTheirButtons) {
  auto board = controller();
  ASSERT_EQ(engine->state().status, DeliveryState::Status::completed) << engine->state().error.toStdString();
  struct TabCase {
    int tab;
    QStringList ids;
  };
  for (const TabCase& c : {TabCase{0, {"1"}}, TabCase{1, {"3"}}, TabCase{2, {"2"}}}) {
    board->setTab(c.tab);
    QStringList ids;
    for (const DeliveryCardRow& row : board->cardRows()) ids << row.orderId;
    EXPECT_EQ(ids, c.ids) << c.tab;
  }
  board->setTab(0);
  const DeliveryCardRow& card = board->cardRows().front();
  EXPECT_EQ(card.title, QStringLiteral("Web #A1"));
  EXPECT_EQ(card.client, QStringLiteral("Anna"));
  EXPECT_EQ(card.lineTexts, QStringList{"2 * Soup"});
  EXPECT_EQ(card.buttonLabels.size(), 4);
  EXPECT_TRUE(card.sums.contains(QStringLiteral("0.00")));  // no tax rows: no tax
}

TEST_F(DeliveryBoardPageTest, APeriodIsShownEvenWhenNoOrderIsOpenAndResetGoesBackToTheBoard) {
  served.clear();
  auto board = controller();
  EXPECT_TRUE(board->cardRows().empty());
  engine->add(DeliverySortEvent{});
  ASSERT_TRUE(board->canReset());
  // Only deliveries by default: the pickup of the period is left out.
  ASSERT_EQ(board->cardRows().size(), 1u);
  EXPECT_EQ(board->cardRows()[0].orderId, QStringLiteral("7"));
  board->resetSorting();
  EXPECT_FALSE(board->canReset());
  EXPECT_TRUE(board->cardRows().empty());
}

TEST_F(DeliveryBoardPageTest, TheCancelledCardAsksBeforeItIsMadeNewAndTheReasonTravels) {
  auto board = controller();
  board->setTab(2);
  board->pressButton(0, 0);
  EXPECT_EQ(board->dialog(), DeliveryBoardController::Dialog::ConfirmNew);
  EXPECT_TRUE(puts.empty());
  board->confirmNew();
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0], (Json{{"id", "2"}, {"status", "0"}}));

  board->setTab(0);
  board->pressButton(0, 3);
  ASSERT_EQ(board->dialog(), DeliveryBoardController::Dialog::CancelNote);
  board->cancelWithNote(QStringLiteral("No courier"));
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[1]["cancel_reason"], "No courier");
  EXPECT_EQ(board->dialog(), DeliveryBoardController::Dialog::None);
}

TEST_F(DeliveryBoardPageTest, ThePageLaysOutInBothOrientationsAndItsButtonsAct) {
  for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    SCOPED_TRACE(size.width());
    puts.clear();
    auto board = controller();
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Delivery/DeliveryPage.qml", board.get(), size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows(QStringLiteral("deliveryCards")));
    ASSERT_TRUE(window.tap(QStringLiteral("deliveryStage_0_0")));  // "Cooking"
    EXPECT_TRUE(window.shows(QStringLiteral("deliveryDialog")));
    ASSERT_TRUE(window.tap(QStringLiteral("deliveryCooking_20")));
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0], (Json{{"id", "1"}, {"status", "3"}, {"cooktime", "20"}}));
    EXPECT_FALSE(window.shows(QStringLiteral("deliveryDialog")));
    ASSERT_TRUE(window.tap(QStringLiteral("deliveryOpen_0")));
    EXPECT_EQ(opened.last(), QStringLiteral("1"));
    ASSERT_TRUE(window.tap(QStringLiteral("deliveryTab2")));
    EXPECT_EQ(board->tab(), 2);
    EXPECT_TRUE(window.loaded());
  }
}

}  // namespace
