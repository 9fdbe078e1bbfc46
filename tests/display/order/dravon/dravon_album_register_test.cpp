#include "display/order/dravon/dravon_album_fixture.h"

#include <algorithm>

#include "display/order/dravon/dialogs/dravon_dialogs.h"
#include "display/order/dravon/dialogs/dravon_dialogs_port.h"
#include "display/order/dravon/register_display_scope.h"
#include "display/order/dravon/register/dravon_album_screen.h"
#include "app/registry/register_checkout_services.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/rights/application_rights.h"
#include "domain/navigation/custom_status_route.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// A new table order: the loads of the opening, the frame's pieces, and the
// ways out that ask first once a line makes the order unsaved.
TEST_F(DravonAlbumRegisterTest, OpensATableOrderAndAsksBeforeDroppingItsChanges) {
  open(tableOrder());
  EXPECT_EQ(opened, (QStringList{"quantities", "customItem"}));
  EXPECT_TRUE(checkoutLoads.isEmpty());  // a new order has nothing stored to read
  EXPECT_EQ(controller->panel(), DravonAlbumRegisterController::Panel::SplitView);
  EXPECT_TRUE(controller->tableBarShown());
  EXPECT_TRUE(window->shows(QStringLiteral("dravonAlbumTableBar")));
  EXPECT_TRUE(window->shows(QStringLiteral("dravonMenuSlot")));
  EXPECT_EQ(controller->employee(), QStringLiteral("ANN LEE"));
  // Landscape: no note in the more menu; a window turned upright offers it.
  auto* more = static_cast<RecordListModel<DravonAlbumMenuEntry>*>(controller->moreMenu());
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->rowCount(), 3);
  window->view().resize(900, 1600);
  spinUntil([&] { return more->rowCount() == 4; });
  EXPECT_EQ(more->records()[2].text, QStringLiteral("Add Note"));
  window->view().resize(1600, 900);
  spinUntil([&] { return more->rowCount() == 3; });
  EXPECT_FALSE(controller->saveEnabled());
  // "Combine Orders" does nothing, so it is drawn disabled.
  auto* sheet = static_cast<RecordListModel<DravonAlbumMenuEntry>*>(controller->sheet());
  const auto combine =
      std::find_if(sheet->records().begin(), sheet->records().end(),
                   [](const DravonAlbumMenuEntry& e) { return e.action == QLatin1String("combine"); });
  ASSERT_NE(combine, sheet->records().end());
  EXPECT_FALSE(combine->enabled);
  // "SYNCING" shows while the table pull runs, and only then.
  controller->reload();
  EXPECT_TRUE(controller->syncing());
  EXPECT_TRUE(window->shows(QStringLiteral("dravonAlbumSyncing")));
  EXPECT_EQ(syncs, 1);
  syncDone.start(0);
  spinUntil([&] { return !controller->syncing(); });
  EXPECT_FALSE(controller->syncing());

  // No change yet: the lock goes at once.
  controller->lock();
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"pin"});

  addLine(QStringLiteral("2013"));
  EXPECT_TRUE(controller->saveEnabled());
  for (const char* way : {"lock", "orders"}) {
    SCOPED_TRACE(way);
    exits.clear();
    navigator.calls.clear();
    QLatin1String(way) == QLatin1String("lock") ? controller->lock() : controller->orders();
    auto* question = lastDialog<DravonConfirmDialog>();
    ASSERT_NE(question, nullptr);
    question->no();
    QCoreApplication::processEvents();
    EXPECT_TRUE(exits.isEmpty());
    EXPECT_TRUE(navigator.calls.isEmpty());
  }
}

// Save through the page: the lines go to the kitchen, the register leaves
// for the tables with the saved message, and no extra ticket prints.
TEST_F(DravonAlbumRegisterTest, SaveSendsTheLinesAndLeavesForTheTables) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  ASSERT_TRUE(window->tap(QStringLiteral("dravonAlbumSave")));
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("replaceAll TablesRoute")); });
  EXPECT_TRUE(navigator.calls.contains(QStringLiteral("replaceAll TablesRoute")));
  ASSERT_FALSE(snacks.isEmpty());
  EXPECT_TRUE(snacks.last().endsWith(QStringLiteral(" saved to the order list")));
  // A saved order is a success, and its message looks like one.
  EXPECT_EQ(snackTones.back(), DravonAlbumServices::SnackTone::success);
  EXPECT_TRUE(printed.filter(QStringLiteral("kitchen")).isEmpty());
  EXPECT_EQ(sessionView->state().mode, ModificationProduct::off);

  // The stored order: its void and its move ask their rights first.
  spinUntil([&] {
    return controller->loaded() && !controller->loaded()->dOrder.idout.value_or(QString()).isEmpty();
  });
  ASSERT_TRUE(controller->loaded());
  controller->bar(QStringLiteral("void"));
  spinUntil([&] { return parts->asked.contains(QStringLiteral("void")); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_remove_all_items"});
  pin->asked.clear();
  controller->bar(QStringLiteral("move"));
  spinUntil([&] { return !pin->asked.isEmpty(); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.change_table"});
}

// A store that cannot reach the back office leaves its line on the register,
// marked not sent.
TEST_F(DravonAlbumRegisterTest, ALineAStoreCouldNotSendIsMarkedNotSent) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  spinUntil([&] { return window->item(QStringLiteral("dravonLineNotSent")) != nullptr; });
  EXPECT_FALSE(window->shows(QStringLiteral("dravonLineNotSent")));
  navigator.answers[QString::fromLatin1(CustomStatusRouteArgs::kRoute)] = QVariant(true);
  server.kill();
  controller->hold();
  spinUntil([&] { return window->shows(QStringLiteral("dravonLineNotSent")); });
  EXPECT_TRUE(window->shows(QStringLiteral("dravonLineNotSent")));
  EXPECT_EQ(window->text(QStringLiteral("dravonLineNotSent")), QStringLiteral("Not sent"));
}

// A save the back office refuses: the failure page, and once it closes the
// register shows the order again rather than its loader for good.
TEST_F(DravonAlbumRegisterTest, AFailedSaveShowsItsPageAndTheOrderComesBackOnceItCloses) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  navigator.answers[QString::fromLatin1(CustomStatusRouteArgs::kRoute)] = QVariant(true);
  server.reply("/api/v1.9/addOrder", Json{{"error", true}, {"message", "Database is busy"}}, 500);
  controller->hold();
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("push CustomStatusRoute")); });
  ASSERT_TRUE(navigator.calls.contains(QStringLiteral("push CustomStatusRoute")));
  EXPECT_EQ(navigator.lastArgs<CustomStatusRouteArgs>().status, CustomStatusType::failure);
  spinUntil([&] { return controller->status() == DravonAlbumRegisterController::Status::Order; });
  EXPECT_EQ(controller->status(), DravonAlbumRegisterController::Status::Order);
  EXPECT_TRUE(window->shows(QStringLiteral("dravonAlbumSave")));
  EXPECT_FALSE(window->shows(QStringLiteral("dravonAlbumLoading")));
  EXPECT_TRUE(exits.isEmpty());
}

// No shift open: a new order shows the shift's page, whose question opens
// one and loads the order, as the other editions' order pages do.
TEST_F(DravonAlbumRegisterTest, WithoutAShiftTheRegisterAsksToOpenOneAndThenLoads) {
  account->removeRows(QStringLiteral("d_changes"), QStringLiteral("1=1"));
  show(tableOrder());
  spinUntil([&] { return controller->status() == DravonAlbumRegisterController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), DravonAlbumRegisterController::Status::ShiftClosed);
  EXPECT_TRUE(window->shows(QStringLiteral("dravonShiftClosedPage")));
  EXPECT_FALSE(window->shows(QStringLiteral("dravonAlbumLoading")));
  EXPECT_EQ(window->text(QStringLiteral("dravonOpenShiftHint")),
            AppLocalizations::instance().text(u"orderOrderScreenHintsOpenShift"));
  // The drawer stays the way elsewhere.
  ASSERT_TRUE(window->tap(QStringLiteral("dravonShiftClosedDrawer")));
  EXPECT_EQ(drawer.opens, 1);

  ASSERT_TRUE(window->tap(QStringLiteral("dravonOpenShift")));
  auto* question = lastDialog<KitConfirmDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title(), AppLocalizations::instance().text(u"orderOrderScreenButtonsOpenShift"));
  question->confirm();
  spinUntil([&] { return controller->status() == DravonAlbumRegisterController::Status::Order; });
  EXPECT_EQ(shiftRequests, 1);
  EXPECT_EQ(controller->status(), DravonAlbumRegisterController::Status::Order);
  ASSERT_NE(controller->loaded(), nullptr);
  EXPECT_EQ(controller->loaded()->dOrder.objectid, QStringLiteral("101"));
}

// The shift page is no trap: its back key leads to the tables.
TEST_F(DravonAlbumRegisterTest, TheShiftClosedPageHasItsBackKey) {
  account->removeRows(QStringLiteral("d_changes"), QStringLiteral("1=1"));
  show(tableOrder());
  spinUntil([&] { return controller->status() == DravonAlbumRegisterController::Status::ShiftClosed; });
  ASSERT_EQ(controller->status(), DravonAlbumRegisterController::Status::ShiftClosed);
  ASSERT_TRUE(window->tap(QStringLiteral("dravonShiftClosedBack")));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"tables"});
}

// A stored order's checkout is read once for the page, not again when the
// chosen order kind changes.
TEST_F(DravonAlbumRegisterTest, AStoredOrdersCheckoutLoadsOnce) {
  DOrder header = DOrder::empty();
  header.id = QStringLiteral("d42");
  OrderRouteArgs args = tableOrder();
  args.dOrder = header.toJson();
  controller = std::make_unique<DravonAlbumRegisterController>(services(), args);
  controller->start();
  controller->chooseOrderType(static_cast<int>(DOrderType::togo));
  controller->chooseOrderType(static_cast<int>(DOrderType::delivery));
  EXPECT_EQ(checkoutLoads, QStringList{"d42"});
}

// Print Individual Bills saves without paying: no checkout opens, the split
// follows the save's answer with the guests, and the request is spent.
TEST_F(DravonAlbumRegisterTest, IndividualBillsSplitOnTheSavesAnswerWithoutTheCheckout) {
  open(tableOrder());
  controller->bar(QStringLiteral("printIndividual"));
  auto* refusal = lastDialog<KitAlertDialog>();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->message(), QStringLiteral("You have to add some items first"));
  addLine(QStringLiteral("2013"));
  controller->bar(QStringLiteral("printIndividual"));
  spinUntil([&] { return !splits.isEmpty(); });
  ASSERT_EQ(splits.size(), 1);
  EXPECT_EQ(controller->printRequest(), DravonAlbumRules::PrintRequest::non);
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")));
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("replaceAll TablesRoute")));
}

// The table bar's protected actions ask their right; an unsaved order is
// refused before the tables open, and a never-saved order's void only asks
// the unsaved question before going back.
TEST_F(DravonAlbumRegisterTest, TableBarActionsAskTheirRightsAndRefuseUnsavedOrders) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  controller->bar(QStringLiteral("move"));
  spinUntil([&] { return lastDialog<KitAlertDialog>() != nullptr; });
  ASSERT_NE(lastDialog<KitAlertDialog>(), nullptr);
  EXPECT_EQ(lastDialog<KitAlertDialog>()->message(),
            QStringLiteral("Please, save the order before processing"));
  EXPECT_TRUE(pin->asked.isEmpty());

  controller->bar(QStringLiteral("void"));
  auto* question = lastDialog<DravonConfirmDialog>();
  ASSERT_NE(question, nullptr);
  question->yes();
  spinUntil([&] { return exits.contains(QStringLiteral("tables")); });
  EXPECT_EQ(exits, QStringList{"tables"});
  EXPECT_TRUE(parts->asked.isEmpty());

  controller->bar(QStringLiteral("discounts"));
  spinUntil([&] { return parts->asked.contains(QStringLiteral("discount")); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_change_discount"});
  // A refused PIN stops the exemption before any refusal or dialog.
  pin->grant = false;
  pin->asked.clear();
  const size_t raised = host->raised.size();
  controller->bar(QStringLiteral("taxExempt"));
  spinUntil([&] { return !pin->asked.isEmpty(); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.tax_exempt"});
  QCoreApplication::processEvents();
  EXPECT_EQ(host->raised.size(), raised);
}

// "Add Customer" changes the order's client: behind its right, the clients
// sheet over the order's client. "Register Display" raises the choice of the
// display type, which the register follows at once and which stays shown
// until it is closed.
TEST_F(DravonAlbumRegisterTest, TheClientEntryAsksItsRightAndTheDisplayChoiceIsKeptAtOnce) {
  open(tableOrder());
  pin->grant = false;
  controller->option(QStringLiteral("client"));
  spinUntil([&] { return !pin->asked.isEmpty(); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.change_client"});
  QCoreApplication::processEvents();
  EXPECT_TRUE(parts->asked.isEmpty());
  pin->grant = true;
  controller->option(QStringLiteral("client"));
  spinUntil([&] { return !parts->asked.isEmpty(); });
  EXPECT_EQ(parts->asked, QStringList{"clients " + engine->state().as<OrderLoaded>()->dOrder.clientid});

  std::map<QString, QString> device;
  RegisterDisplayScope::Store store;
  store.read = [&](const QString& key) -> std::optional<QString> {
    const auto found = device.find(key);
    return found == device.end() ? std::nullopt : std::optional<QString>(found->second);
  };
  store.write = [&](const QString& key, const QString& value) { device[key] = value; };
  auto scope = std::make_shared<RegisterDisplayScope>(store);
  ASSERT_TRUE(raiseRegisterDisplay([this]() -> KitDialogHost* { return host.get(); }, scope));
  auto* choice = lastDialog<DravonRegisterDisplayDialog>();
  ASSERT_NE(choice, nullptr);
  QQuickItem* categories = window->raisedItem(QStringLiteral("dravonDisplayType0"));
  ASSERT_NE(categories, nullptr);
  EXPECT_FALSE(categories->property("checked").toBool());
  window->tapItem(categories);
  spinUntil([&] { return scope->type() == RegisterDisplayType::category; });
  EXPECT_EQ(device[QString::fromLatin1(RegisterDisplayScope::kKey)], QStringLiteral("category"));
  EXPECT_TRUE(categories->property("checked").toBool());
  EXPECT_TRUE(choice->isOpen());
  QQuickItem* close = window->raisedItem(QStringLiteral("dravonRegisterDisplayClose"));
  ASSERT_NE(close, nullptr);
  window->tapItem(close);
  EXPECT_FALSE(choice->isOpen());
}

// The void of a paid order gives its card payments back, which the removal's
// right alone does not allow: the payment void's right is asked before any
// payment is touched, and a refusal voids nothing.
TEST_F(DravonAlbumRegisterTest, APaidOrdersVoidAsksThePaymentVoidsRightBeforeAnyPayment) {
  AddOrderArgs stored;
  stored.dOrder = newHeader(QStringLiteral("d80"), DOrderType::tableService);
  stored.dOrder.idout = QStringLiteral("80");
  stored.tOrders = {newLine(QStringLiteral("d801"), QStringLiteral("d80"))};
  TOrderPriceType card;
  card.id = QStringLiteral("p1");
  card.pricetypeid = QStringLiteral("2");
  card.sum = 5;
  card.operation_type = PriceTypeOperation::sale;
  stored.tOrderPriceTypes = {card};
  ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(stored)).isFailure());
  auto checkout = std::make_shared<NewOrderCheckoutBloc>(checkoutDependencies());
  checkout->add(LoadEvent{QStringLiteral("d80"), true, false, false});
  spinUntil([&] { return checkout->state().aOrderReference.has_value(); });
  ASSERT_TRUE(checkout->state().aOrderReference);

  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted);
    QStringList voided;
    DravonAlbumServices s = services();
    s.checkout = checkout;
    s.voidPorts.voidPayment = [&voided](AOrder, TOrderPriceType payment, QString note) -> QCoro::Task<> {
      voided << payment.id.value_or(QString()) + QStringLiteral("|") + note;
      co_return;
    };
    s.voidPorts.readOrder = [](QString) -> QCoro::Task<std::optional<AOrder>> { co_return std::nullopt; };
    OrderRouteArgs args = tableOrder();
    args.dOrder = stored.dOrder.toJson();
    controller = std::make_unique<DravonAlbumRegisterController>(s, args);
    controller->start();
    spinUntil([&] { return controller->loaded() && controller->loaded()->dOrder.id == QStringLiteral("d80"); });
    ASSERT_TRUE(controller->loaded());
    pin->asked.clear();
    pin->grant = granted;
    QCoro::waitFor(controller->voidOrder(QStringLiteral(" spilt ")));
    EXPECT_EQ(pin->asked, QStringList{"pos.order.void_payment"});
    EXPECT_EQ(voided, granted ? QStringList{"p1|spilt"} : QStringList{});
  }
}

// "Back" in the more menu leaves for the tables whatever panel was open,
// and the view state is back on the catalogue.
TEST_F(DravonAlbumRegisterTest, BackLeavesForTheTablesWithTheCatalogueShown) {
  open(tableOrder());
  controller->tapGuest(0);
  controller->more(QStringLiteral("back"));
  spinUntil([&] { return !exits.isEmpty(); });
  EXPECT_EQ(exits, QStringList{"tables"});
  EXPECT_EQ(controller->view().state().mode, ModificationProduct::off);
}

}  // namespace

// Each tapped line shows in the detail slot; the detail's edit and close
// hand the panel back, and the menu side's void of a saved line finds the
// page's line tools.
TEST_F(DravonAlbumRegisterTest, ATappedLineShowsInTheDetailSlotAndItsActionsReachThePage) {
  parts->detailPiece = [this](DravonAlbumRegisterController& page) {
    return albumDetailOverEngine(page, engine.get(), [this]() -> KitDialogHost* { return host.get(); });
  };
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  addLine(QStringLiteral("2013"));
  auto* port = qobject_cast<DravonDialogsPort*>(controller->detailPanel());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->detail(), nullptr);
  QQuickItem* detailSlot = window->item(QStringLiteral("dravonDetailSlot"));
  ASSERT_NE(detailSlot, nullptr);
  auto* slotView = detailSlot->findChild<QQuickItem*>(QStringLiteral("dravonLineDetailView"));
  ASSERT_NE(slotView, nullptr);

  std::vector<int> lineRows;
  const auto* model = static_cast<RecordListModel<DravonAlbumListRow>*>(controller->rows());
  for (int i = 0; i < model->rowCount(); ++i) {
    if (model->records().at(static_cast<size_t>(i)).kind == 2) lineRows.push_back(i);
  }
  ASSERT_EQ(lineRows.size(), 2u);
  // The second line first, then the first: the detail follows each tap.
  for (int row : {lineRows[1], lineRows[0]}) {
    SCOPED_TRACE(row);
    const QString lineId = model->records().at(static_cast<size_t>(row)).lineId;
    controller->tapLine(row);
    EXPECT_EQ(controller->panel(), DravonAlbumRegisterController::Panel::ProductDetail);
    ASSERT_NE(port->detail(), nullptr);
    ASSERT_TRUE(port->detail()->line());
    EXPECT_EQ(port->detail()->line()->id, lineId);
    spinUntil([&] { return slotView->property("item").value<QQuickItem*>() != nullptr; });
    EXPECT_NE(slotView->property("item").value<QQuickItem*>(), nullptr);
  }
  // The column draws its lines on the page's light ground, not on a dark
  // box: a tap on its first line opens that line, and a guest's menu glyph
  // shows at a table.
  const auto* drawn = static_cast<RecordListModel<VantorOrderPanelRow>*>(controller->lineRows());
  int firstDrawn = -1;
  for (int i = 0; i < drawn->rowCount() && firstDrawn < 0; ++i) {
    if (drawn->records().at(static_cast<size_t>(i)).kind == VantorOrderPanelRow::line) firstDrawn = i;
  }
  ASSERT_GE(firstDrawn, 0);
  controller->tapLine(lineRows[1]);
  QQuickItem* drawnRow = window->row(QStringLiteral("dravonAlbumLines"), firstDrawn);
  ASSERT_NE(drawnRow, nullptr);
  QQuickItem* card = ScreenWindow::child(drawnRow, QStringLiteral("dravonLine%1").arg(firstDrawn));
  ASSERT_NE(card, nullptr);
  window->tapItem(card);
  ASSERT_NE(port->detail(), nullptr);
  EXPECT_EQ(port->detail()->line()->id, drawn->records().at(static_cast<size_t>(firstDrawn)).lineId);
  EXPECT_EQ(port->detail()->line()->id, model->records().at(static_cast<size_t>(lineRows[0])).lineId);
  EXPECT_TRUE(window->shows(QStringLiteral("dravonGuestMenu0")));
  ASSERT_NE(window->item(QStringLiteral("dravonAlbumLinesGround")), nullptr);
  EXPECT_EQ(window->item(QStringLiteral("dravonAlbumLinesGround"))->property("color").value<QColor>(),
            KitTheme::instance().screenColors().paper);
  EXPECT_TRUE(port->detail()->canEditModifiers());
  EXPECT_TRUE(port->detail()->canRefire());
  // Without a menu side the edit has no selector to open: the detail closes.
  port->detail()->editModifiers();
  EXPECT_NE(controller->panel(), DravonAlbumRegisterController::Panel::ProductDetail);
  EXPECT_EQ(port->detail(), nullptr);

  auto* tools = controller->property("lineTools").value<OrderLineTools*>();
  ASSERT_NE(tools, nullptr);
  const bool mayRemove = ApplicationRights::posOrderAllowRemoveItems.view;
  ApplicationRights::posOrderAllowRemoveItems.view = true;
  TOrder saved = engine->state().as<OrderLoaded>()->tOrders.front();
  saved.isDisabled = true;
  QCoro::waitFor(tools->voidLine(saved));
  ApplicationRights::posOrderAllowRemoveItems.view = mayRemove;
  // The order here is unsaved: the void refuses with the page's engine in view.
  ASSERT_NE(lastDialog<KitAlertDialog>(), nullptr);
  EXPECT_EQ(lastDialog<KitAlertDialog>()->message(),
            AppLocalizations::instance().text(u"tableServiceOrderIsNotSaved"));
}
