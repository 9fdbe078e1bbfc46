#include "display/order/dravon/dravon_album_fixture.h"

#include "display/order/dravon/portrait/dravon_portrait_controller.h"
#include "domain/rights/application_rights.h"

namespace {

DravonPortraitController* portraitOf(DravonAlbumRegisterController& page) {
  return qobject_cast<DravonPortraitController*>(page.portrait());
}

// Turned upright the page keeps its order and panels and takes the
// portrait frame around them; turned back it is the album register again.
TEST_F(DravonAlbumRegisterTest, TurningTheScreenSwitchesTheFrameAndKeepsTheOrder) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  addLine(QStringLiteral("2013"));
  DravonPortraitController* portrait = portraitOf(*controller);
  ASSERT_NE(portrait, nullptr);
  const auto* drawn = static_cast<RecordListModel<VantorOrderPanelRow>*>(controller->lineRows());
  const int rowsBefore = drawn->rowCount();
  EXPECT_FALSE(window->shows(QStringLiteral("dravonPortraitFrame")));

  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    window->view().resize(900, 1600);
    spinUntil([&] { return window->shows(QStringLiteral("dravonPortraitFrame")); });
    EXPECT_TRUE(window->shows(QStringLiteral("dravonPortraitTotalBar")));
    EXPECT_TRUE(window->shows(QStringLiteral("dravonMenuSlot")));
    EXPECT_FALSE(window->shows(QStringLiteral("dravonAlbumTotals")));
    EXPECT_EQ(window->text(QStringLiteral("dravonPortraitBadge")), QStringLiteral("2"));
    EXPECT_TRUE(window->text(QStringLiteral("dravonPortraitTotal")).startsWith(QStringLiteral("Total: $")));
    EXPECT_TRUE(portrait->reviewEnabled());
    ASSERT_TRUE(window->tap(QStringLiteral("dravonPortraitReview")));
    EXPECT_TRUE(window->shows(QStringLiteral("dravonPortraitReviewPage")));
    ASSERT_TRUE(window->tap(QStringLiteral("dravonPortraitReviewBack")));
    EXPECT_EQ(portrait->page(), DravonPortraitController::Page::Register);

    window->view().resize(1600, 900);
    spinUntil([&] { return !window->shows(QStringLiteral("dravonPortraitFrame")); });
    EXPECT_TRUE(window->shows(QStringLiteral("dravonAlbumTotals")));
    EXPECT_EQ(drawn->rowCount(), rowsBefore);
    EXPECT_EQ(engine->state().as<OrderLoaded>()->tOrders.size(), 2u);
  }
  EXPECT_TRUE(window->loaded());  // no warnings on the way
}

// The search left open takes the leading button's first tap and keeps its
// text; the catalogue's button then opens the drawer.
TEST_F(DravonAlbumRegisterTest, PortraitLeadingButtonClosesTheSearchFirst) {
  open(tableOrder());
  DravonPortraitController* portrait = portraitOf(*controller);
  window->view().resize(900, 1600);
  spinUntil([&] { return window->shows(QStringLiteral("dravonPortraitFrame")); });
  ASSERT_TRUE(window->tap(QStringLiteral("dravonPortraitSearchButton")));
  EXPECT_TRUE(portrait->searchOpen());
  EXPECT_TRUE(window->shows(QStringLiteral("dravonPortraitSearch")));
  EXPECT_TRUE(portrait->leadingBack());
  const int opened = drawer.opens;
  portrait->leading();
  EXPECT_FALSE(portrait->searchOpen());
  EXPECT_EQ(drawer.opens, opened);
  portrait->leading();
  EXPECT_EQ(drawer.opens, opened + 1);
}

// The review's type menu and the subtotal's Pay change the kind through the
// order engine, which asks its right: refused, nothing changes; granted, the
// engine holds the new kind and the page saves it.
TEST_F(DravonAlbumRegisterTest, PortraitTypeChangesGoToTheEngineBehindTheirRight) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  DravonPortraitController* portrait = portraitOf(*controller);
  const bool mayChange = ApplicationRights::posOrderChangeType.edit;
  const auto kind = [&] { return engine->state().as<OrderLoaded>()->dOrder.order_type; };
  const DOrderType before = kind();
  ASSERT_NE(before, DOrderType::togo);
  const QString headerBefore = controller->typeHeader();

  ApplicationRights::posOrderChangeType.edit = false;
  portrait->chooseType(static_cast<int>(DOrderType::togo));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(kind(), before);
  EXPECT_EQ(controller->typeHeader(), headerBefore);

  ApplicationRights::posOrderChangeType.edit = true;
  portrait->chooseType(static_cast<int>(DOrderType::togo));
  spinUntil([&] { return kind() == DOrderType::togo; });
  EXPECT_EQ(kind(), DOrderType::togo);
  spinUntil([&] { return controller->typeHeader() != headerBefore; });
  EXPECT_EQ(controller->typeHeader(), DravonAlbumRules::orderTypeHeader(DOrderType::togo));

  // The subtotal's Pay: already to go, it saves, and the checkout opens on
  // the engine's answer.
  portrait->openSubtotal();
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::Subtotal);
  portrait->payToGo();
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")); });
  EXPECT_TRUE(navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")));
  ApplicationRights::posOrderChangeType.edit = mayChange;
}

// The more menu's discount asks its right and opens the discount dialog;
// once the engine holds the discount given, the subtotal page shows it. The
// review's Pay opens the checkout on the engine's answer, not before.
TEST_F(DravonAlbumRegisterTest, PortraitDiscountLeadsToTheSubtotalAndPayWaitsForTheSave) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  DravonPortraitController* portrait = portraitOf(*controller);
  portrait->more(QStringLiteral("discount"));
  spinUntil([&] { return parts->asked.contains(QStringLiteral("discount")); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_change_discount"});
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::Register);
  const bool mayDiscount = ApplicationRights::posOrderAllowChangeDiscount.edit;
  ApplicationRights::posOrderAllowChangeDiscount.edit = true;  // the dialog's own pick, granted
  engine->add(EventDOrderDiscountAdded{10, DiscountType::percent, QString()});
  spinUntil([&] { return portrait->page() == DravonPortraitController::Page::Subtotal; });
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::Subtotal);
  EXPECT_TRUE(portrait->discountLabel().startsWith(QStringLiteral("Remove Order Discount (10.0%")));
  auto* figures = static_cast<RecordListModel<DravonPortraitFigure>*>(portrait->subtotalFigures());
  ASSERT_EQ(figures->rowCount(), 4);  // the discount row shows while there is one
  EXPECT_TRUE(figures->records()[2].discount);
  ApplicationRights::posOrderAllowChangeDiscount.edit = mayDiscount;
  portrait->back();

  portrait->openReview();
  ASSERT_EQ(portrait->page(), DravonPortraitController::Page::Review);
  portrait->pay();
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")));
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")); });
  EXPECT_TRUE(navigator.calls.contains(QStringLiteral("push OrderCheckoutRoute")));
}

// The review's Save is the register's own: the unsent line goes to the
// kitchen with the save and the register leaves for the tables, whichever
// line the review opened last.
TEST_F(DravonAlbumRegisterTest, PortraitReviewSaveIsTheRegistersSave) {
  open(tableOrder());
  addLine(QStringLiteral("2013"));
  DravonPortraitController* portrait = portraitOf(*controller);
  portrait->openReview();
  const TOrder line = engine->state().as<OrderLoaded>()->tOrders.front();
  portrait->tapLine(line.id);
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::LineDetail);
  EXPECT_EQ(portrait->selectedLine(), line.id);
  portrait->openReview();
  portrait->save();
  spinUntil([&] { return navigator.calls.contains(QStringLiteral("replaceAll TablesRoute")); });
  EXPECT_TRUE(navigator.calls.contains(QStringLiteral("replaceAll TablesRoute")));
  spinUntil([&] {
    const OrderLoaded* state = engine->state().as<OrderLoaded>();
    return state && !state->tOrders.empty() && state->tOrders.front().printed != 0;
  });
  EXPECT_NE(engine->state().as<OrderLoaded>()->tOrders.front().printed, 0);
}

// The review's line opens the upright detail page on the page's current
// guest: its minus lowers a new line of 2, at 1 removes it from that guest
// and the review shows again; Delete does the same at once; the order
// discount entry asks its right and the page stays; the note goes as it is
// submitted, and a typed one with Done; the modifiers leave for the selector, not the review.
TEST_F(DravonAlbumRegisterTest, PortraitLineDetailPageWorksOnTheCurrentGuest) {
  QStringList notes;
  parts->detailPiece = [this, &notes](DravonAlbumRegisterController& page) {
    return albumDetailOverEngine(
        page, engine.get(), [this]() -> KitDialogHost* { return host.get(); }, &notes, pin);
  };
  open(tableOrder());
  window->view().resize(900, 1600);
  spinUntil([&] { return window->shows(QStringLiteral("dravonPortraitFrame")); });
  DravonPortraitController* portrait = portraitOf(*controller);
  engine->add(OrderEventTabUpdated{2});
  spinUntil([&] { return engine->state().as<OrderLoaded>()->currentTab == 2; });
  const auto secondGuest = [&] {
    const OrderLoaded* state = engine->state().as<OrderLoaded>();
    const auto seat = state->tabOrders.find(2);
    return seat == state->tabOrders.end() ? std::vector<TOrder>{} : seat->second;
  };
  const std::optional<SItem> item = run(sl<SItemOperations>()->getItemById(QStringLiteral("2013")));
  ASSERT_TRUE(item);
  const auto openFirstLine = [&] {
    portrait->openReview();
    ASSERT_EQ(portrait->page(), DravonPortraitController::Page::Review);
    portrait->tapLine(secondGuest().front().id);
    ASSERT_EQ(portrait->page(), DravonPortraitController::Page::LineDetail);
    // Taps go where the page has laid its rows out.
    spinUntil([&] {
      QQuickItem* quantity = window->item(QStringLiteral("dravonDetailQuantityText"));
      QQuickItem* entry = window->item(QStringLiteral("dravonDetailOrderDiscount"));
      return quantity && entry && quantity->isVisible() &&
             entry->mapToScene(QPointF()).y() > quantity->mapToScene(QPointF()).y();
    });
  };

  engine->add(EventTOrderAdded{*item, {}, 2.0});
  spinUntil([&] { return secondGuest().size() == 1; });
  ASSERT_EQ(secondGuest().size(), 1u);
  openFirstLine();
  EXPECT_TRUE(window->shows(QStringLiteral("dravonPortraitLinePage")));
  EXPECT_EQ(window->text(QStringLiteral("dravonDetailQuantityText")), QStringLiteral("2"));
  EXPECT_EQ(window->text(QStringLiteral("dravonDetailOrderDiscount")), QStringLiteral("Add Order Discount"));
  EXPECT_FALSE(window->shows(QStringLiteral("dravonDetailRefire"))) << "a new line has nothing to refire";
  EXPECT_FALSE(window->shows(QStringLiteral("dravonDetailDelete"))) << "Delete sits in the page's bar";

  ASSERT_TRUE(window->tap(QStringLiteral("dravonDetailOrderDiscount")));
  spinUntil([&] { return parts->asked.contains(QStringLiteral("discount")); });
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_change_discount"});
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::LineDetail);

  auto* port = qobject_cast<DravonDialogsPort*>(controller->detailPanel());
  ASSERT_NE(port, nullptr);
  ASSERT_NE(port->detail(), nullptr);
  port->detail()->submitNote(QStringLiteral(" no onion "));
  EXPECT_EQ(notes, QStringList{secondGuest().front().id + "=no onion"});

  ASSERT_TRUE(window->tap(QStringLiteral("dravonDetailMinus")));
  spinUntil([&] { return !secondGuest().empty() && secondGuest().front().quantity == 1; });
  EXPECT_EQ(secondGuest().front().quantity, 1);
  EXPECT_EQ(pin->asked.last(), QStringLiteral("pos.order.allow_cancel_items"));
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::LineDetail);
  ASSERT_TRUE(window->tap(QStringLiteral("dravonDetailMinus")));
  spinUntil([&] { return secondGuest().empty(); });
  EXPECT_TRUE(secondGuest().empty());
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::Review);

  engine->add(EventTOrderAdded{*item, {}, 3.0});
  spinUntil([&] { return secondGuest().size() == 1; });
  openFirstLine();
  ASSERT_TRUE(window->tap(QStringLiteral("dravonPortraitLineDelete")));
  spinUntil([&] { return secondGuest().empty(); });
  EXPECT_TRUE(secondGuest().empty());
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::Review);

  engine->add(EventTOrderAdded{*item, {}, 1.0});
  spinUntil([&] { return secondGuest().size() == 1; });
  openFirstLine();
  // A note typed without the keyboard's done key goes with the page's Done.
  QQuickItem* noteField = window->item(QStringLiteral("dravonDetailNote"));
  ASSERT_NE(noteField, nullptr);
  QQuickItem* noteInput = noteField->findChild<QQuickItem*>(QStringLiteral("fieldInput"));
  ASSERT_NE(noteInput, nullptr);
  noteInput->forceActiveFocus();
  for (const char typed : {'n', 'o', ' ', 'i', 'c', 'e'}) QTest::keyClick(&window->view(), typed);
  const QString lineId = secondGuest().front().id;
  notes.clear();
  ASSERT_TRUE(window->tap(QStringLiteral("dravonDetailDone")));
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::Review);
  EXPECT_EQ(notes, QStringList{lineId + "=no ice"});
  EXPECT_EQ(secondGuest().size(), 1u) << "Done changes no line";
  openFirstLine();
  portrait->editLineModifiers();
  EXPECT_EQ(portrait->page(), DravonPortraitController::Page::Register);
  EXPECT_TRUE(window->loaded());
}

}  // namespace
