#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_line_satellites.h"
#include "display/order/order_line_tools.h"
#include "display/order/stop_list_bloc.h"
#include "display/order/velmar_order_screen_fixture.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/inputs/velmar_text_controller.h"

namespace {

// Grants or refuses every access PIN, keeping the rights asked for.
class OrderToolBarAccessPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
};

// The order page's line tool bars over the real engine, the line-increment
// machine and the stop list on the simulated back office (the curry 2013 has
// 5 in stock).
class OrderItemToolBarTest : public VelmarOrderScreenTest {
 protected:
  void SetUp() override {
    VelmarOrderScreenTest::SetUp();
    increments = std::make_shared<TOrderBloc>(TOrderBloc::Services{[this] { return engine.get(); }});
    StopListBloc::Services s;
    s.current = sl<GetLocalStopList>();
    s.create = sl<CreateRemoteStopList>();
    s.update = sl<UpdateRemoteStopList>();
    s.syncTable = sl<SyncTable>();
    s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
    s.newId = [] { return OldUtils::getUniqueID(); };
    stopList = std::make_shared<StopListBloc>(std::move(s));
  }
  void TearDown() override {
    VelmarOrderScreenTest::TearDown();
    increments.reset();
    stopList.reset();
  }

  void openWithTools(OrderRouteArgs args, QSize size = QSize(1280, 800)) {
    OrderScreenServices s = services();
    s.lineTools.incrementLine = [this](QString id, double step) { increments->add(TOrderIncremented{id, step}); };
    s.lineTools.accessPin = pin;
    s.lineTools.countedItem = [](QString itemId) -> QCoro::Task<bool> {
      const std::optional<SStopList> row = co_await sl<GetLocalStopList>()->handle(itemId);
      co_return row && row->stock_quantity.has_value();
    };
    s.lineTools.returnToStock = [this](TOrder line) -> QCoro::Task<> { co_await stopList->onReturnToStopList(line); };
    s.lineTools.reasons = [] {
      SNote spilled;
      spilled.id = QStringLiteral("1");
      spilled.name = QStringLiteral("Spilled");
      spilled.itemid = QStringLiteral("-1");
      return std::vector<SNote>{spilled};
    };
    openShift();
    controller = std::make_unique<OrderScreenController>(std::move(s), args);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderScreen.qml",
                                            controller.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
    spinUntil([&] { return controller->status() == OrderScreenController::Status::Order && !controller->noItems(); });
    ASSERT_EQ(controller->status(), OrderScreenController::Status::Order);
    if (size.height() > size.width() && !controller->linesShown()) controller->toggleLines();
  }

  // The first line of `itemId` the engine holds.
  std::optional<TOrder> lineOfItem(const QString& itemId) const {
    const OrderLoaded* state = loadedState();
    if (!state) return std::nullopt;
    for (const auto& [seat, lines] : state->tabOrders)
      for (const TOrder& line : lines)
        if (line.itemid == itemId && line.quantity > 0) return line;
    return std::nullopt;
  }
  double quantityOf(const QString& itemId) const {
    const std::optional<TOrder> line = lineOfItem(itemId);
    return line ? line->quantity : 0;
  }

  // The pieces of `itemId` the order holds once its voids are counted off.
  double netQuantityOf(const QString& itemId) const {
    const OrderLoaded* state = loadedState();
    double net = 0;
    if (!state) return net;
    for (const TOrder& line : state->tOrders)
      if (line.itemid == itemId && line.parentid == QLatin1String("0")) net += line.quantity;
    return net;
  }

  // A key of the shown tool bar (the line's row must be expanded).
  QQuickItem* key(const QString& name) {
    QQuickItem* bar = shownBar(window->view().contentItem());
    return bar ? overlayChild(bar, name) : nullptr;
  }
  QString quantityText() {
    QQuickItem* shown = key(QStringLiteral("orderLineQuantity"));
    return shown ? shown->property("text").toString() : QString();
  }
  static QQuickItem* shownBar(QQuickItem* parent) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == QLatin1String("orderLineToolBar") && child->isVisible()) return child;
      if (QQuickItem* found = shownBar(child)) return found;
    }
    return nullptr;
  }
  bool tapKey(const QString& name) {
    QQuickItem* found = key(name);
    if (!found || !found->isVisible()) return false;
    window->tap(found);
    return true;
  }
  QString keyLabel(const QString& name) {
    QQuickItem* found = key(name);
    if (!found) return QStringLiteral("<missing>");
    return found->property("label").toString();
  }
  std::optional<double> stockOf(const char* itemId) {
    run(sl<SyncTable>()->handle(QStringLiteral("s_stop_list")));
    const std::optional<SStopList> row = run(sl<GetLocalStopList>()->handle(QLatin1String(itemId)));
    return row ? row->stock_quantity : std::nullopt;
  }

  std::shared_ptr<TOrderBloc> increments;
  std::shared_ptr<StopListBloc> stopList;
  std::shared_ptr<OrderToolBarAccessPin> pin = std::make_shared<OrderToolBarAccessPin>();
};

class OrderItemToolBarSizeTest : public OrderItemToolBarTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(OrderItemToolBarSizeTest, PlusAndMinusChangeANewLineAndItsTrashAsksTheCancelRightAndAConfirmation) {
  openWithTools(tableOrder(), GetParam());
  controller->menuHome();
  spinUntil([&] { return tileIndex(QStringLiteral("Main menu")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Main menu")));
  spinUntil([&] { return tileIndex(QStringLiteral("Mains")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Mains")));
  spinUntil([&] { return tileIndex(QStringLiteral("Cheeseburger")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Cheeseburger")));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 1 && key(QStringLiteral("remove")) != nullptr; });
  if (GetParam().height() > GetParam().width() && !controller->linesShown()) controller->toggleLines();
  spinUntil([&] { return key(QStringLiteral("remove")) && key(QStringLiteral("remove"))->isVisible(); });
  ASSERT_NE(key(QStringLiteral("remove")), nullptr)
      << "the only line shows its keys";

  // Quantity 1 shows the trash, 2 a minus; the plus goes through the line increments.
  EXPECT_TRUE(key(QStringLiteral("remove"))->property("danger").toBool());
  EXPECT_EQ(quantityText(), QStringLiteral("1"));
  ASSERT_TRUE(tapKey(QStringLiteral("orderLinePlus")));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 2; });
  EXPECT_EQ(quantityOf(QStringLiteral("2008")), 2);
  spinUntil([&] { return quantityText() == QStringLiteral("2"); });
  ASSERT_NE(key(QStringLiteral("remove")), nullptr);
  EXPECT_FALSE(key(QStringLiteral("remove"))->property("danger").toBool());

  // A minus that only lowers asks nobody.
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 1; });
  EXPECT_EQ(quantityOf(QStringLiteral("2008")), 1);
  EXPECT_TRUE(pin->asked.isEmpty());

  // The trash asks the cancel right; refused, it changes nothing.
  spinUntil([&] { return key(QStringLiteral("remove")) && key(QStringLiteral("remove"))->property("danger").toBool(); });
  pin->grant = false;
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  QTest::qWait(50);
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_cancel_items"});
  EXPECT_EQ(lastDialog<KitConfirmDialog>(), nullptr);
  EXPECT_EQ(quantityOf(QStringLiteral("2008")), 1);

  pin->grant = true;
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  spinUntil([&] { return lastDialog<KitConfirmDialog>() != nullptr; });
  KitConfirmDialog* sure = lastDialog<KitConfirmDialog>();
  ASSERT_NE(sure, nullptr);
  EXPECT_EQ(sure->message(), QStringLiteral("Are you sure you want to delete this item?"));
  sure->confirm();
  spinUntil([&] { return !lineOfItem(QStringLiteral("2008")); });
  EXPECT_FALSE(lineOfItem(QStringLiteral("2008")));
  EXPECT_TRUE(window->loaded());
}

// The delay key opens "Hold Time"; "Set" sends the trimmed whole minutes,
// 0 for anything else.
TEST_P(OrderItemToolBarSizeTest, HoldTimeSetsTheTypedWholeMinutesAndZeroForAnythingElse) {
  struct Case {
    const char* typed;
    qint64 minutes;
  };
  const Case cases[] = {{" 20 ", 20}, {"15m", 0}, {"", 0}};
  ApplicationRights::posOrderCookingPriority.view = true;
  ApplicationRights::posOrderCookingPriority.edit = true;  // the engine asks nobody then
  openWithTools(tableOrder(), GetParam());
  controller->menuHome();
  spinUntil([&] { return tileIndex(QStringLiteral("Main menu")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Main menu")));
  spinUntil([&] { return tileIndex(QStringLiteral("Mains")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Mains")));
  spinUntil([&] { return tileIndex(QStringLiteral("Cheeseburger")) >= 0; });
  controller->tapTile(tileIndex(QStringLiteral("Cheeseburger")));
  spinUntil([&] { return quantityOf(QStringLiteral("2008")) == 1; });
  if (GetParam().height() > GetParam().width() && !controller->linesShown()) controller->toggleLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A set delay's tap clears it; the dialog opens from none.
    if (lineOfItem(QStringLiteral("2008"))->print_priority > 0) {
      ASSERT_TRUE(tapKey(QStringLiteral("orderLineDelay")));
      spinUntil([&] { return lineOfItem(QStringLiteral("2008"))->print_priority == 0; });
      spinUntil([&] { return key(QStringLiteral("orderLineDelay")) && keyLabel(QStringLiteral("orderLineDelay")).isEmpty(); });
      QTest::qWait(20);  // the rebuilt row settles before the next tap
    }
    spinUntil([&] { return key(QStringLiteral("orderLineDelay")) && key(QStringLiteral("orderLineDelay"))->isVisible(); });
    const std::size_t before = host->raised.size();
    ASSERT_TRUE(tapKey(QStringLiteral("orderLineDelay")));
    spinUntil([&] { return host->raised.size() > before; });
    OrderHoldTimeDialog* dialog = lastDialog<OrderHoldTimeDialog>();
    ASSERT_NE(dialog, nullptr);
    QQuickItem* panel = nullptr;
    for (QQuickItem* child : window->view().contentItem()->childItems()) {
      if (child->isVisible() && !panel) panel = overlayChild(child, QStringLiteral("orderHoldTimePanel"));
    }
    ASSERT_NE(panel, nullptr);
    QQuickItem* field = overlayChild(panel, QStringLiteral("orderHoldTimeField"));
    ASSERT_NE(field, nullptr);
    auto* minutes = field->property("controller").value<VelmarTextController*>();
    ASSERT_NE(minutes, nullptr);
    minutes->setText(QLatin1String(c.typed));
    QQuickItem* set = overlayChild(panel, QStringLiteral("orderHoldTimeSet"));
    ASSERT_NE(set, nullptr);
    window->tap(set);
    EXPECT_FALSE(dialog->isOpen());
    spinUntil([&] { return lineOfItem(QStringLiteral("2008"))->print_priority == c.minutes; });
    EXPECT_EQ(lineOfItem(QStringLiteral("2008"))->print_priority, c.minutes);
  }
  ApplicationRights::posOrderCookingPriority.view = false;
  ApplicationRights::posOrderCookingPriority.edit = false;
}

INSTANTIATE_TEST_SUITE_P(Windows, OrderItemToolBarSizeTest, ::testing::Values(QSize(1280, 800), QSize(800, 1280)));

TEST_F(OrderItemToolBarTest, AVoidOfAPrintedCountedLineReturnsItsStockOnlyOnceItsReasonIsGiven) {
  ApplicationRights::posOrderAllowRemoveItems.view = true;
  ApplicationRights::posOrderAllowRemoveItems.edit = true;
  TOrder curry = lineOf(QStringLiteral("9001"), QStringLiteral("900"), QStringLiteral("2013"), 3);
  curry.name = QStringLiteral("Curry");
  curry.printed = 1;
  storeOrder(QStringLiteral("900"), DOrderType::tableService, QStringLiteral("1"), {curry});
  OrderRouteArgs args = tableOrder();
  args.dOrder = Json{{"id", "900"}};
  openWithTools(args);
  spinUntil([&] { return quantityOf(QStringLiteral("2013")) == 3 && key(QStringLiteral("remove")) != nullptr; });
  ASSERT_TRUE(lineOfItem(QStringLiteral("2013")));
  ASSERT_TRUE(lineOfItem(QStringLiteral("2013"))->isDisabled);
  EXPECT_FALSE(key(QStringLiteral("orderLinePlus"))->isVisible()) << "a sent line has no plus";
  EXPECT_FALSE(key(QStringLiteral("orderLineNote"))->isVisible()) << "a printed line takes no note";
  ASSERT_EQ(stockOf("2013"), std::optional<double>(5));

  // The trash asks the removal right, then the count.
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  spinUntil([&] { return lastDialog<OrderVoidCountDialog>() != nullptr; });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_remove_items"});
  OrderVoidCountDialog* count = lastDialog<OrderVoidCountDialog>();
  ASSERT_NE(count, nullptr);
  const struct {
    const char* typed;
    const char* refusal;
  } refused[] = {{"4", "Cannot exceed item quantity"}, {"0", "Cannot remove zero items"},
                 {"ab", "Cannot remove zero items"},   {"1.5", "Type in a whole number of items"},
                 {" ", "Number field is empty"}};
  for (const auto& entry : refused) {
    count->enter(QLatin1String(entry.typed));
    EXPECT_EQ(count->error(), QLatin1String(entry.refusal)) << entry.typed;
    EXPECT_TRUE(count->isOpen());
  }
  count->enter(QStringLiteral("2"));
  EXPECT_FALSE(count->isOpen());

  // A printed counted item: waste or back to stock, then the reason. A
  // denied reason leaves the stock and the line as they were.
  spinUntil([&] { return lastDialog<OrderQuestionDialog>() != nullptr; });
  OrderQuestionDialog* wasteOrSave = lastDialog<OrderQuestionDialog>();
  ASSERT_NE(wasteOrSave, nullptr);
  EXPECT_EQ(wasteOrSave->noText(), QStringLiteral("Waste"));
  EXPECT_EQ(wasteOrSave->yesText(), QStringLiteral("Save"));
  wasteOrSave->answer(true);
  OrderReasonDialog* reason = lastDialog<OrderReasonDialog>();
  ASSERT_NE(reason, nullptr);
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderReasonDeny")));
  EXPECT_FALSE(reason->isOpen());
  QTest::qWait(100);
  EXPECT_EQ(stockOf("2013"), std::optional<double>(5));
  EXPECT_EQ(quantityOf(QStringLiteral("2013")), 3);

  // Again, with a reason: two go back on the stock and two are voided.
  ASSERT_TRUE(tapKey(QStringLiteral("remove")));
  spinUntil([&] { return lastDialog<OrderVoidCountDialog>() != nullptr && lastDialog<OrderVoidCountDialog>()->isOpen(); });
  lastDialog<OrderVoidCountDialog>()->enter(QStringLiteral("2"));
  spinUntil([&] { return lastDialog<OrderQuestionDialog>() != nullptr && lastDialog<OrderQuestionDialog>()->isOpen(); });
  lastDialog<OrderQuestionDialog>()->answer(true);
  reason = lastDialog<OrderReasonDialog>();
  ASSERT_NE(reason, nullptr);
  ASSERT_EQ(reason->reasonRows().size(), 2u);
  EXPECT_EQ(reason->reasonRows()[0].name, QStringLiteral("Spilled"));
  reason->add();
  EXPECT_TRUE(reason->isOpen()) << "Add without a reason does nothing";
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderReason0")));
  EXPECT_TRUE(reason->reasonRows()[0].selected);
  ASSERT_TRUE(tapOverlay(QStringLiteral("orderReasonAdd")));
  EXPECT_FALSE(reason->isOpen());
  // The void of two pieces reaches the back office with its reason.
  const auto voids = [&] { return account->rows(QStringLiteral("t_order"), QStringLiteral("refuse_id = '9001'")); };
  spinUntil([&] { return !voids().empty(); });
  ASSERT_EQ(voids().size(), 1u);
  EXPECT_EQ(json::text(voids()[0], "quantity").toDouble(), -2);
  EXPECT_EQ(json::text(voids()[0], "note"), QStringLiteral("Spilled"));
  EXPECT_EQ(stockOf("2013"), std::optional<double>(7));
  ApplicationRights::resetRights();
}

}  // namespace
