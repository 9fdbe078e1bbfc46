/*
 * Follows order lines from the event that adds them to the seat tab where they land: taps, barcode
 * scans, Quenda adds and reorders, with the rules for merging, pricing and stock. It also covers
 * the text of a client address and the saving of an edited menu item with its pictures. Most tests
 * open a new order, send events and compare the lines of tab 0, the only tab of a one-guest order.
 * Those that depend on a preference or a stock level set it before they build the engine and open
 * the order.
 */
#include <gtest/gtest.h>

#include "domain/order/item_sale_price.h"
#include "domain/order/order_line_operations_fixture.h"

namespace {

class OrderLinesTest : public OrderLineOperationsTest {
 protected:
  // An UPDATE adds no row, so item 2013 must already be in the stop list. Clearing mark_deleted
  // makes the row count even if it had been switched off.
  void setStock(const Json& stock) {
    Json args = Json::array({stock});
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("UPDATE s_stop_list SET stock_quantity = ?, mark_deleted = '0' WHERE menu_item_id = '2013'"),
        args));
  }

  // Waits for a reload, so it suits only taps that are let through.
  void tap(const SItem& tapped) { addAndReload(EventTOrderAdded{tapped, {}, std::nullopt}); }

  static std::vector<double> quantitiesOf(const std::vector<TOrder>& lines) {
    std::vector<double> quantities;
    for (const TOrder& line : lines) quantities.push_back(line.quantity);
    return quantities;
  }
};

TEST_F(OrderLinesTest, TwoTapsMergeIntoOneUnsavedLineOnlyWhenQuantitiesAreAsked) {
  for (const bool ask : {true, false}) {
    SCOPED_TRACE(ask);
    setPref(QStringLiteral("ask_quantity"), ask ? QStringLiteral("1") : QStringLiteral("0"));
    // A new engine for each pass keeps the lines of the first pass out of the second.
    bloc = makeOperationsBloc();
    openNewOrder();
    const SItem soup = item(QStringLiteral("2000"));
    tap(soup);
    tap(soup);
    // With the question on, the second tap raises the first line to 1 + 1 = 2; with it off, each
    // tap leaves its own line of 1.
    const std::vector<double> expected = ask ? std::vector<double>{2} : std::vector<double>{1, 1};
    EXPECT_EQ(quantitiesOf(linesOfTab(0)), expected);
  }
}

// A tile shows the time price in force; the line its tap adds is charged
// the same, and a second tap of it finds that line again.
TEST_F(OrderLinesTest, ATappedTileChargesTheTimePriceItShows) {
  setPref(QStringLiteral("ask_quantity"), QStringLiteral("1"));
  bloc = makeOperationsBloc();
  openNewOrder();
  SItem cola = item(QStringLiteral("2000"));
  // The two prices differ so that the check can tell which one was charged: 2.20 must win over
  // 3.00.
  cola.price = 3.00;
  cola.temp_price = 2.20;
  tap(cola);
  tap(cola);
  const std::vector<TOrder> lines = linesOfTab(0);
  // A single line also shows that the second tap matched on the charged price; a match on 3.00
  // would have missed the line priced 2.20.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines.front().price, itemSalePrice(cola));
  EXPECT_DOUBLE_EQ(lines.front().price, 2.20);
  EXPECT_DOUBLE_EQ(lines.front().quantity, 2);
}

TEST_F(OrderLinesTest, OnceTheOrderIsStoredATapMakesANewLine) {
  setPref(QStringLiteral("ask_quantity"), QStringLiteral("1"));
  bloc = makeOperationsBloc();
  openNewOrder();
  const SItem soup = item(QStringLiteral("2000"));
  tap(soup);
  tap(soup);
  states.clear();
  OrderEventSubmitted submitted;
  submitted.tableId = QStringLiteral("101");
  submitted.orderType = DOrderType::tableService;
  add(submitted);
  waitFor<OrderLoaded>();
  settle();
  // The update mode is the precondition of the last step: the tap below must meet an order that is
  // already stored.
  ASSERT_EQ(bloc->operationType, OrderOperationType::update);
  tap(soup);
  // The stored line keeps its 2 and the third tap stands beside it as 1, although ask_quantity
  // would have merged them before the submit.
  EXPECT_EQ(quantitiesOf(linesOfTab(0)), (std::vector<double>{2, 1}));
}

TEST_F(OrderLinesTest, TheStopListLetsThroughOnlyAStockAboveZero) {
  struct Case {
    const char* name;
    int stock;
    size_t lines;
    int shown;
  };
  const Case cases[] = {{"stock 3: one sold, 2 shown", 3, 1, 2}, {"stock 0: refused", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setStock(c.stock);
    bloc = makeOperationsBloc();
    openNewOrder();
    const SItem curry = item(QStringLiteral("2013"));
    // The shown stock is read back from the menu's own list, so the item has to be in it before
    // the tap.
    menu->items() = {curry};
    states.clear();
    // Added directly and settled, not sent through `tap`, because a refused item need not bring
    // the reload that `tap` waits for.
    add(EventTOrderAdded{curry, {}, std::nullopt});
    settle();
    EXPECT_EQ(linesOfTab(0).size(), c.lines);
    EXPECT_EQ(menu->items().front().stock_quantity, c.shown);
  }
}

TEST_F(OrderLinesTest, ABarcodeScannedTwiceRaisesItsLineWhateverItsNote) {
  openNewOrder();
  const SItem soup = item(QStringLiteral("2000"));
  addAndReload(OrderEventShtrikhScanned{soup});
  // Written to the live tab, since linesOfTab would only hand out a copy. The note makes the line
  // differ from a fresh scan, yet the second scan must still find it and raise it to 2.
  bloc->tabs.seatOrders[0].front().note = QStringLiteral("no salt");
  addAndReload(OrderEventShtrikhScanned{soup});
  EXPECT_EQ(quantitiesOf(linesOfTab(0)), std::vector<double>{2});
}

TEST_F(OrderLinesTest, AQuendaAddMakesOneLineAUnitEachWithItsOwnModifiers) {
  openNewOrder();
  OrderEventTOrdersAddedFromQuenda event;
  event.itemId = QStringLiteral("2009");  // priced 11.0
  event.quantity = 3;
  // Deliberately not the item's own 11.0, so the lines show which price was used.
  event.price = 8;
  event.selectedItemCountMap.set(modifierOf(QStringLiteral("m1"), QStringLiteral("2003"), 4.0), 2);
  states.clear();
  add(event);
  settle();
  settle();
  const std::vector<TOrder> lines = linesOfTab(0);
  ASSERT_EQ(lines.size(), 3u);
  // Collects the modifier ids: three different ones prove that each line got its own modifier and
  // not a shared copy.
  QSet<QString> modifierIds;
  for (const TOrder& line : lines) {
    EXPECT_EQ(line.quantity, 1);
    EXPECT_EQ(line.price, 8);
    ASSERT_EQ(line.modifiers.size(), 1u);
    const TOrder& modifier = line.modifiers.front();
    EXPECT_EQ(modifier.parentid, line.id);
    EXPECT_EQ(modifier.itemid, "2003");
    // Two of the modifier were chosen for each unit. Every line holds one unit, so the quantity is
    // 1 x 2 = 2 and not 6.
    EXPECT_EQ(modifier.unit_quantity, 2);
    EXPECT_EQ(modifier.quantity, 2);
    EXPECT_EQ(modifier.price, 0);  // the typed price covers the modifiers
    modifierIds.insert(modifier.id);
  }
  EXPECT_EQ(modifierIds.size(), 3u);
  EXPECT_TRUE(of<OrderInProgress>().size() >= 1);
}

TEST_F(OrderLinesTest, AReorderedLineCountsOneUnitAndItsModifiersOneUnitToo) {
  openNewOrder();
  TOrder earlier = lineOf(QStringLiteral("900"), QStringLiteral("90"), QStringLiteral("2000"), 3);
  earlier.printed = 1;
  // Quantity 6 belongs to the earlier line: 3 units with 2 of the modifier each. After the reorder
  // the line counts 1, so the modifier must drop to 2.
  TOrder modifier = lineOf(QStringLiteral("901"), QStringLiteral("90"), QStringLiteral("2003"), 6);
  modifier.parentid = QStringLiteral("900");
  modifier.unit_quantity = 2;
  earlier.modifiers.push_back(modifier);
  TOrder lost = lineOf(QStringLiteral("902"), QStringLiteral("90"), QStringLiteral("2001"), 1, QStringLiteral("7"));
  addAndReload(OrderEventReorderAdded{{earlier, lost}});
  const std::vector<TOrder> lines = linesOfTab(0);
  ASSERT_EQ(lines.size(), 1u);  // seat 7 does not exist
  // The copy needs an id of its own and an unprinted state, and its modifiers must point to that
  // new id, not to 900.
  EXPECT_NE(lines.front().id, "900");
  EXPECT_EQ(lines.front().quantity, 1);
  EXPECT_EQ(lines.front().printed, 0);
  ASSERT_EQ(lines.front().modifiers.size(), 1u);
  EXPECT_EQ(lines.front().modifiers.front().parentid, lines.front().id);
  EXPECT_EQ(lines.front().modifiers.front().quantity, 2);
}

TEST_F(OrderLinesTest, AnAddressTextLeavesAMissingPartEmpty) {
  // The rows are put on the back office account and reach the local database through the table
  // sync, which is where the address is then read.
  Json full{{"id", "7001"}, {"full_address", "Main St 1"}, {"unit", "2"}, {"city", "Town"},
            {"state", "ST"}, {"postal_zip_code", "12345"}, {"mark_deleted", "0"}};
  Json partial{{"id", "7002"}, {"full_address", "Main St 1"}, {"unit", nullptr}, {"city", "Town"},
               {"state", nullptr}, {"postal_zip_code", "12345"}, {"mark_deleted", "0"}};
  account->putRows(QStringLiteral("s_addresses"), Json::array({full, partial}));
  run(SyncTable(sl<DBRepository>(), sl<SyncRepository>()).handle(QStringLiteral("s_addresses")));
  EXPECT_EQ(run(bloc->getClientAddress(QStringLiteral("7001"))), "Main St 1| 2| Town| ST| 12345");
  // A null part leaves its place empty but keeps its separator, so the parts can still be told
  // apart by position. An unknown id gives an empty text.
  EXPECT_EQ(run(bloc->getClientAddress(QStringLiteral("7002"))), "Main St 1| | Town| | 12345");
  EXPECT_EQ(run(bloc->getClientAddress(QStringLiteral("7999"))), "");
}

TEST_F(OrderLinesTest, AnItemEditRegistersOnlyThePicturesTheBackOfficeTook) {
  openNewOrder();
  int uploads = 0;
  server.on("/api/v1.9/addImage", [&](const RecordedRequest&) {
    // Only the first upload fails. The second returns an address, so one of the two new pictures
    // should be registered.
    return ++uploads == 1 ? ScriptedReply::ofJson(Json{{"error", true}, {"message", "too big"}}, 500)
                          : ScriptedReply::ofJson(Json{{"url", "https://img/2.png"}});
  });
  SItem soup = item(QStringLiteral("2000"));
  soup.name = QStringLiteral("Tomato soup XL");
  OrderSItemAndStopListChanged edit;
  edit.stockQuantity = 5;
  edit.item = soup;
  edit.pictures = {QByteArray("first"), QByteArray("second")};
  edit.pictureNames = {QStringLiteral("menu/pic.png")};
  edit.pictureStatus = 1;
  addAndReload(edit);
  // The handler holds a reference to the local `uploads`, so it is removed before that variable
  // goes out of scope.
  server.removeHandler("/api/v1.9/addImage");

  std::vector<std::pair<std::string, Json>> registered;
  for (const RecordedRequest& request : server.requestsTo("/api/v1.9/create")) {
    const Json body = request.json();
    // Other tables may be written through the same endpoint; only picture rows matter here.
    if (body["table"] != "s_pictures") continue;
    registered.emplace_back(body["data"]["name"].get<std::string>(), body["data"]["status"]);
  }
  ASSERT_EQ(registered.size(), 2u);
  // The uploaded picture comes first, under the returned address and with status 1; the picture
  // named in the edit follows with status 0.
  EXPECT_EQ(registered[0], (std::pair<std::string, Json>{"https://img/2.png", 1}));
  EXPECT_EQ(registered[1], (std::pair<std::string, Json>{"menu/pic.png", 0}));
  const Rows local = run(sl<DBRepository>()->getLocalTable(QStringLiteral("s_pictures"), QStringLiteral("items_id = '2000'")));
  EXPECT_EQ(local.size(), 2u);
  ASSERT_EQ(stopList->set.size(), 1u);
  EXPECT_EQ(stopList->set.front().stock, 5);
  EXPECT_EQ(item(QStringLiteral("2000")).name, "Tomato soup XL");
}

}  // namespace
