#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order/dravon/register/dravon_album_rules.h"

// A named namespace of its own: the rules' names brought in below must
// not meet another rules file's in a unity batch.
namespace dravon_album_rules_test {

using namespace DravonAlbumRules;
using Mode = ModificationProduct;
using Type = RegisterDisplayType;

class DravonAlbumRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TOrder albumLine(const QString& id, double quantity = 1, double price = 5, qint64 printed = 0) {
  TOrder line;
  line.id = id;
  line.name = id;
  line.quantity = quantity;
  line.price = price;
  line.printed = printed;
  return line;
}

// A table order over `seats` seats (the whole table first), the lines on the seats given.
OrderLoaded albumOrder(int seats, std::map<int, std::vector<TOrder>> lines = {}, double total = 10) {
  OrderLoaded state;
  state.tableName = QStringLiteral("T5");
  for (int seat = 0; seat < seats; ++seat) {
    state.seatLabels << (seat == 0 ? QStringLiteral("center") : QString::number(seat));
    state.tabOrders[seat] = lines.count(seat) ? lines[seat] : std::vector<TOrder>{};
    for (const TOrder& line : state.tabOrders[seat]) state.tOrders.push_back(line);
  }
  state.dOrder.totalsum = total;
  state.dOrder.cashTotalSum = total;  // as the engine leaves it without a cash discount
  state.dOrder.subtotal = total;
  state.dOrder.idout = QStringLiteral("12");
  state.dOrder.guestcount = seats - 1;
  return state;
}

QString formatted(double amount) {
  return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

TEST_F(DravonAlbumRulesTest, RightPanelFollowsModeDisplayTypeAndLoadedOrder) {
  struct Case {
    Mode mode;
    Type type;
    bool loaded;
    bool editing;
    RightPanel panel;
  };
  const Case cases[] = {
      {Mode::detailProduct, Type::category, true, false, RightPanel::productDetail},
      {Mode::detailProduct, Type::category, false, false, RightPanel::none},
      // A line under edit shows its selector even before the order loads.
      {Mode::detailGroupProduct, Type::category, false, true, RightPanel::modifierSelector},
      {Mode::detailGroupProduct, Type::category, false, false, RightPanel::none},
      {Mode::off, Type::categoryAndItem, true, false, RightPanel::splitView},
      {Mode::off, Type::category, true, false, RightPanel::categoryTiles},
      {Mode::off, Type::category, false, false, RightPanel::none},
      {Mode::homeGroup, Type::categoryAndItem, true, false, RightPanel::splitView},
      {Mode::homeGroup, Type::category, true, false, RightPanel::categoryItems},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.type));
    EXPECT_EQ(rightPanel(c.mode, c.type, c.loaded, c.editing), c.panel);
  }
  OrderLoaded table = albumOrder(2);
  OrderLoaded quick = albumOrder(1);
  quick.tableName.clear();
  EXPECT_TRUE(tableBarShown(&table, Mode::off));
  EXPECT_FALSE(tableBarShown(&table, Mode::detailProduct));
  EXPECT_FALSE(tableBarShown(&quick, Mode::off));
  EXPECT_FALSE(tableBarShown(nullptr, Mode::off));
}

// What a loaded state leads to, by the save it answers and where the register came from.
TEST_F(DravonAlbumRulesTest, ReactsToTheAnswerOfItsOwnSave) {
  struct Case {
    const char* name;
    bool savingWithoutSending;
    PendingSave pending;
    NavigateTo from;
    PrintRequest request;
    bool printBill;
    bool leave;
    bool snack;
    bool kitchen;
    LeaveTo target;
    bool printEntire;
    bool split;
    bool guestBill;
    PrintRequest next;
  };
  const Case cases[] = {
      {"stored hold from the register", true, PendingSave::hold, NavigateTo::order, PrintRequest::non, false,
       true, true, true, LeaveTo::order, false, false, false, PrintRequest::non},
      {"stored hold from the tables: no extra ticket", true, PendingSave::hold, NavigateTo::tables,
       PrintRequest::non, false, true, true, false, LeaveTo::tables, false, false, false, PrintRequest::non},
      {"stored hold from the order list: quiet", true, PendingSave::hold, NavigateTo::orderList,
       PrintRequest::non, false, true, false, false, LeaveTo::orderList, false, false, false,
       PrintRequest::non},
      {"hold that sent its lines leaves, its ticket printed already", false, PendingSave::hold,
       NavigateTo::order, PrintRequest::non, false, true, true, false, LeaveTo::order, false, false, false,
       PrintRequest::non},
      {"individual bills split on their answer", false, PendingSave::print, NavigateTo::tables,
       PrintRequest::individual, false, false, false, false, LeaveTo::tables, false, true, false,
       PrintRequest::non},
      {"entire bill prints the guest bill once", false, PendingSave::print, NavigateTo::tables,
       PrintRequest::entire, true, false, false, false, LeaveTo::tables, false, false, true,
       PrintRequest::non},
      {"a pay's answer clears a stale request", false, PendingSave::pay, NavigateTo::tables,
       PrintRequest::individual, false, false, false, false, LeaveTo::tables, false, false, false,
       PrintRequest::non},
      {"a later hold never splits by surprise", true, PendingSave::hold, NavigateTo::tables,
       PrintRequest::individual, false, true, true, false, LeaveTo::tables, false, false, false,
       PrintRequest::non},
      {"a reload of nobody's save keeps the request", false, PendingSave::none, NavigateTo::tables,
       PrintRequest::individual, false, false, false, false, LeaveTo::tables, false, false, false,
       PrintRequest::individual},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLoaded state = albumOrder(3, {{1, {albumLine("a")}}});
    state.savingOrderWithoutSending = c.savingWithoutSending;
    if (c.printBill) {
      state.printBill = true;
      state.aOrder = AOrder{};
    }
    const LoadedReaction r = onLoaded(state, c.from, c.request, c.pending, true);
    EXPECT_EQ(r.leave, c.leave);
    EXPECT_EQ(r.savedSnack.has_value(), c.snack);
    if (r.savedSnack) EXPECT_EQ(*r.savedSnack, QStringLiteral("Order 12 saved to the order list"));
    EXPECT_EQ(r.kitchenTicket, c.kitchen);
    if (c.leave) EXPECT_EQ(r.target, c.target);
    EXPECT_EQ(r.printEntire, c.printEntire);
    EXPECT_EQ(r.splitGuests.has_value(), c.split);
    if (r.splitGuests) EXPECT_EQ(*r.splitGuests, 2);
    EXPECT_EQ(r.printGuestBill, c.guestBill);
    EXPECT_EQ(r.nextRequest, c.next);
  }
  OrderLoaded failed = albumOrder(2);
  failed.failure = QStringLiteral("Table is busy");
  failed.navigateTo = NavigateTo::checkout;
  const LoadedReaction r = onLoaded(failed, NavigateTo::tables, PrintRequest::non, PendingSave::none, false);
  EXPECT_EQ(r.failure, QStringLiteral("Table is busy"));
  EXPECT_TRUE(r.openCheckout);
  EXPECT_EQ(savedText(QString()), QStringLiteral("Order saved to the order list"));
}

TEST_F(DravonAlbumRulesTest, SaveAndPayFollowTheLinesAndTheTotal) {
  // An all-comped order is saved; an empty one is not; Pay needs a sum, of either sign.
  const OrderLoaded comped = albumOrder(2, {{1, {albumLine("a", 1, 0)}}}, 0);
  const OrderLoaded empty = albumOrder(2, {}, 0);
  const OrderLoaded refund = albumOrder(2, {{1, {albumLine("a")}}}, -4);
  EXPECT_TRUE(canSave(comped));
  EXPECT_FALSE(canPay(comped));
  EXPECT_FALSE(canSave(empty));
  EXPECT_TRUE(canPay(refund));
  // Sending follows the order's unsent lines, not the line opened last.
  const OrderLoaded sent = albumOrder(2, {{1, {albumLine("a", 1, 5, 1)}}});
  TOrder loadedWithOrder = albumLine("b");
  loadedWithOrder.isDisabled = true;
  const OrderLoaded stored = albumOrder(2, {{1, {loadedWithOrder}}});
  const OrderLoaded fresh = albumOrder(2, {{0, {albumLine("c", 1, 5, 1)}}, {1, {albumLine("d")}}});
  EXPECT_FALSE(hasUnsentLines(sent));
  EXPECT_FALSE(hasUnsentLines(stored));
  EXPECT_TRUE(hasUnsentLines(fresh));
  EXPECT_EQ(savedKind(std::nullopt), DOrderType::quickOrder);
  EXPECT_EQ(savedKind(DOrderType::togo), DOrderType::togo);
}

TEST_F(DravonAlbumRulesTest, TotalsRowsShowDiscountTaxesFeesAndASignedTotal) {
  TOrder discounted = albumLine("a", 2, 10);
  discounted.discountpercent = 10;  // 2.00 off
  discounted.discountamount = 1;
  OrderLoaded state = albumOrder(2, {{1, {discounted}}}, 30);
  state.dOrder.subtotal = 25;
  state.dOrder.lineDiscountSum = 3;  // the engine's, as its calculation took it off
  state.includedTaxes = {{QStringLiteral("VAT"), 2.5}, {QStringLiteral("Zero tax"), 0}};
  state.includedFees = {{QStringLiteral("Service"), 1.25}};

  std::vector<TotalRow> rows = totalRows(state, formatted);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].label, QStringLiteral("Subtotal  "));
  EXPECT_EQ(rows[0].amount, QStringLiteral("$22.00"));
  EXPECT_EQ(rows[1].label, QStringLiteral("VAT"));
  EXPECT_EQ(rows[2].label, QStringLiteral("Service"));
  EXPECT_EQ(rows[3].label, QStringLiteral("Total"));
  EXPECT_EQ(rows[3].amount, QStringLiteral("$30.00"));

  // An order discount by percent alone still shows its row, in red.
  state.dOrder.discountpercent = 10;
  state.dOrder.discountsum = 5;
  state.dOrder.totalsum = -7.5;
  state.dOrder.cashTotalSum = -7.5;
  rows = totalRows(state, formatted);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1].label, QStringLiteral("Discount"));
  EXPECT_EQ(rows[1].amount, QStringLiteral("$2.00"));
  EXPECT_TRUE(rows[1].negative);
  // A negative total keeps its minus sign.
  EXPECT_EQ(rows.back().amount, QStringLiteral("$-7.50"));
}

TEST_F(DravonAlbumRulesTest, GuestsHeadersAndHints) {
  struct Case {
    int seats;
    const char* guests;
    std::vector<const char*> headers;
  };
  const Case cases[] = {{1, "1 GUESTS", {"Guest: 1"}},
                        {3, "2 GUESTS", {"Whole Table", "Guest: 1", "Guest: 2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seats);
    OrderLoaded state = albumOrder(c.seats, {{0, {albumLine("a")}}});
    state.currentTab = c.seats - 1;
    EXPECT_EQ(guestsText(state.seatLabels), QLatin1String(c.guests));
    std::vector<QString> headers;
    for (const ListRow& row : listRows(state)) {
      if (row.kind == ListRow::Kind::guest) {
        headers.push_back(row.label);
        EXPECT_EQ(row.current, row.seat == c.seats - 1);
      }
    }
    ASSERT_EQ(headers.size(), c.headers.size());
    for (size_t i = 0; i < headers.size(); ++i) EXPECT_EQ(headers[i], QLatin1String(c.headers[i]));
  }
  // An empty seat says where a tap adds; an order without a table has no headers.
  const std::vector<ListRow> rows = listRows(albumOrder(3, {{0, {albumLine("a")}}}));
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[3].kind, ListRow::Kind::emptySeat);
  EXPECT_EQ(rows[3].label, QStringLiteral("Tap Items to add to Guest: 1"));
  OrderLoaded quick = albumOrder(1, {{0, {albumLine("a"), albumLine("b")}}});
  quick.tableName.clear();
  EXPECT_EQ(listRows(quick).size(), 2u);
  struct Hint {
    const char* name;
    bool lines;       // a line on the first seat
    int currentSeat;
    bool table;
    std::optional<DOrderType> chosen;
    bool quickOrderOn;
    bool shown;
  };
  const Hint hints[] = {
      {"an empty order", false, 0, true, std::nullopt, true, true},
      {"a line, a kind chosen at a table", true, 0, true, DOrderType::togo, true, false},
      {"a line, no kind and no quick order", true, 0, true, std::nullopt, false, false},
      {"a line, a kind chosen without a table", true, 0, false, DOrderType::togo, true, false},
      {"no line yet, a kind chosen without a table", false, 0, false, DOrderType::togo, true, true},
      {"no line yet, no kind and no quick order", false, 0, false, std::nullopt, false, true},
      {"a line on another seat, the current one empty", true, 1, true, std::nullopt, true, true},
  };
  for (const Hint& h : hints) {
    OrderLoaded state = h.lines ? albumOrder(2, {{0, {albumLine("a")}}}) : albumOrder(2);
    state.currentTab = h.currentSeat;
    if (!h.table) state.tableName.clear();
    EXPECT_EQ(startHint(state, h.chosen, h.quickOrderOn), h.shown) << h.name;
  }
}

// The line column as the second edition's list draws it: the guests' own
// labels on the heads, the current seat framed, the line under edit picked
// out, an empty seat's note; a quick order lists only its lines.
TEST_F(DravonAlbumRulesTest, LineColumnRowsKeepTheGuestsOfTheTable) {
  const auto price = [](double v) { return QString::number(v, 'f', 2); };
  OrderLoaded table = albumOrder(3, {{0, {albumLine("a")}}, {2, {albumLine("b"), albumLine("c", 2, 5, 1)}}});
  table.currentTab = 2;
  const std::vector<VantorOrderPanelRow> rows = lineColumnRows(table, QStringLiteral("b"), price);
  struct Expected {
    int kind;
    int tab;
    const char* title;
    bool framed;
    int shade;  // lines only
  };
  const Expected expected[] = {
      {VantorOrderPanelRow::head, 0, "Whole Table", false, -1},
      {VantorOrderPanelRow::line, 0, "a", false, 3},
      {VantorOrderPanelRow::head, 1, "Guest: 1", false, -1},
      {VantorOrderPanelRow::empty, 1, "There are no items", false, -1},
      {VantorOrderPanelRow::head, 2, "Guest: 2", true, -1},
      {VantorOrderPanelRow::line, 2, "b", true, 0},  // the line under edit
      {VantorOrderPanelRow::line, 2, "c", true, 1},  // sent
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].kind, expected[i].kind);
    EXPECT_EQ(rows[i].tab, expected[i].tab);
    EXPECT_EQ(rows[i].title, QLatin1String(expected[i].title));
    EXPECT_EQ(rows[i].framed, expected[i].framed);
    if (expected[i].shade >= 0) EXPECT_EQ(rows[i].shade, expected[i].shade);
  }
  // A tapped row names the line's own place in its seat.
  EXPECT_EQ(rows[6].position, 1);
  EXPECT_EQ(rows[6].lineId, QStringLiteral("c"));
  EXPECT_TRUE(rows.back().frameEnds);

  OrderLoaded quick = albumOrder(1, {{0, {albumLine("a"), albumLine("b")}}});
  quick.tableName.clear();
  const std::vector<VantorOrderPanelRow> quickRows = lineColumnRows(quick, QString(), price);
  ASSERT_EQ(quickRows.size(), 2u);
  for (const VantorOrderPanelRow& row : quickRows) {
    EXPECT_EQ(row.kind, VantorOrderPanelRow::line);
    EXPECT_FALSE(row.framed);
  }
  quick.tabOrders[0].clear();
  EXPECT_TRUE(lineColumnRows(quick, QString(), price).empty());
}

TEST_F(DravonAlbumRulesTest, MenusAndOrderTypes) {
  const OrderLoaded zero = albumOrder(2, {}, 0);
  const OrderLoaded priced = albumOrder(2, {{1, {albumLine("a")}}});
  EXPECT_TRUE(optionEntries(zero, DOrderType::togo, true).empty());
  EXPECT_EQ(optionEntries(priced, DOrderType::togo, true),
            (std::vector<OptionEntry>{OptionEntry::addNote, OptionEntry::editOrderType, OptionEntry::discount,
                                      OptionEntry::client}));
  EXPECT_EQ(optionEntries(priced, DOrderType::tableService, true).size(), 3u);
  EXPECT_EQ(optionEntries(priced, DOrderType::togo, false).size(), 3u);
  EXPECT_EQ(clientEntry(std::nullopt), QStringLiteral("Add Customer"));
  EXPECT_EQ(clientEntry(QStringLiteral("Ann")), QStringLiteral("Change Client"));
  DOrder header;
  header.idout = QStringLiteral("7");
  header.totalsum = 3;
  EXPECT_EQ(customerLine(QStringLiteral("Ann"), header), QStringLiteral("Ann - Order #7"));
  header.totalsum = 0;
  EXPECT_EQ(customerLine(std::nullopt, header), QString());

  EXPECT_EQ(moreEntries(false),
            (std::vector<MoreEntry>{MoreEntry::registerDisplay, MoreEntry::customItem, MoreEntry::back}));
  EXPECT_EQ(moreEntries(true).size(), 4u);
  EXPECT_EQ(moreLabel(MoreEntry::note, header), QStringLiteral("Add Note"));
  header.note = QStringLiteral("no onions");
  EXPECT_EQ(moreLabel(MoreEntry::note, header), QStringLiteral("Edit Note"));

  QStringList names;
  for (DOrderType kind : orderTypeChoices()) names << orderTypeName(kind);
  EXPECT_EQ(names, (QStringList{"Other", "Take out", "Delivery", "Pick up", "Quick order"}));
  EXPECT_EQ(orderTypeHeader(std::nullopt), QString());
  // Each header names "order" once, the quick order's too.
  QStringList headers;
  for (DOrderType kind : orderTypeChoices()) headers << orderTypeHeader(kind);
  EXPECT_EQ(headers,
            (QStringList{"Other Order", "Take out Order", "Delivery Order", "Pick up Order", "Quick Order"}));
  AppLocalizations::instance().load(QStringLiteral("ru"));
  EXPECT_EQ(orderTypeHeader(DOrderType::quickOrder), QStringLiteral("Быстрый заказ"));
  AppLocalizations::instance().load(QStringLiteral("en"));
}

TEST_F(DravonAlbumRulesTest, AppBarLeadingButtonAndTitle) {
  OrderLoaded table = albumOrder(2);
  OrderLoaded quick = albumOrder(1);
  quick.tableName.clear();
  struct Case {
    const OrderLoaded* state;
    Mode mode;
    Type type;
    Leading icon;
    LeadingAction action;
  };
  const Case cases[] = {
      {&table, Mode::off, Type::category, Leading::back, LeadingAction::lock},
      {&quick, Mode::off, Type::category, Leading::menu, LeadingAction::drawer},
      {&quick, Mode::homeGroup, Type::category, Leading::back, LeadingAction::toOff},
      {&quick, Mode::detailGroupProduct, Type::category, Leading::back, LeadingAction::toHomeGroup},
      {&quick, Mode::detailGroupProduct, Type::categoryAndItem, Leading::back, LeadingAction::toOff},
      {&quick, Mode::detailProduct, Type::category, Leading::back, LeadingAction::toOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(leadingIcon(*c.state, c.mode), c.icon);
    EXPECT_EQ(leadingAction(*c.state, c.mode, c.type), c.action);
  }
  YorvState view;
  EXPECT_EQ(title(table, view, std::nullopt, QString()).text, QStringLiteral("T5"));
  const Title reg = title(quick, view, std::nullopt, QString());
  EXPECT_EQ(reg.text, QStringLiteral("Register"));
  EXPECT_TRUE(reg.registerGreen);
  view.mode = Mode::homeGroup;
  EXPECT_EQ(title(quick, view, std::nullopt, QStringLiteral("Drinks")).text, QStringLiteral("Drinks"));
  view.mode = Mode::detailGroupProduct;
  EXPECT_FALSE(title(quick, view, std::nullopt, QString()).registerGreen);
  SItem configured;
  configured.name = QStringLiteral("Burger");
  EXPECT_EQ(title(quick, view, configured, QString()).text, QStringLiteral("Burger"));
}

// The refusals of the table bar, each on the order that earns it.
TEST_F(DravonAlbumRulesTest, TableBarRefusals) {
  const QString noItems = QStringLiteral("You have to add some items first");
  const QString saveFirst = QStringLiteral("Please, save the order before processing");
  OrderLoaded guestsOnly = albumOrder(3, {{2, {albumLine("a")}}});
  OrderLoaded empty = albumOrder(3, {}, 0);
  OrderLoaded negative = albumOrder(3, {{1, {albumLine("a")}}}, -2);
  OrderLoaded changed = guestsOnly;
  changed.isChanged = true;
  OrderLoaded paid = guestsOnly;
  paid.tOrderPriceTypes.resize(1);
  paid.tOrderPriceTypes[0].sum = 4;
  OrderLoaded taxed = guestsOnly;
  taxed.dOrderTaxes.resize(1);
  OrderLoaded taxedPaid = paid;
  taxedPaid.dOrderTaxes.resize(1);
  OrderLoaded taxedNew = taxed;
  taxedNew.dOrder.idout.reset();

  // The bar's entire bill checks every seat, as the sheet does.
  EXPECT_EQ(printEntireRefusal(guestsOnly), std::nullopt);
  EXPECT_EQ(printEntireRefusal(empty), noItems);
  EXPECT_EQ(printIndividualRefusal(negative), noItems);
  EXPECT_EQ(printIndividualRefusal(guestsOnly), std::nullopt);
  EXPECT_EQ(moveOrderRefusal(empty), QStringLiteral("Table is empty"));
  EXPECT_EQ(moveOrderRefusal(changed), saveFirst);
  EXPECT_EQ(moveOrderRefusal(paid), std::nullopt);
  EXPECT_EQ(
      movePaidRefusal(paid),
      QStringLiteral("You can not transfer a table with payments\nPlease, void payments before transfering"));
  EXPECT_EQ(movePaidRefusal(guestsOnly), std::nullopt);
  EXPECT_EQ(taxExemptRefusal(guestsOnly), QStringLiteral("No taxes available to exempt"));
  EXPECT_EQ(taxExemptRefusal(taxedPaid),
            QStringLiteral("Void all transactions before processing tax exempt"));
  EXPECT_EQ(taxExemptRefusal(taxedNew), saveFirst);
  EXPECT_EQ(taxExemptRefusal(taxed), std::nullopt);
  EXPECT_EQ(transferRefusal(changed), saveFirst);
  EXPECT_EQ(transferRefusal(empty), saveFirst);
  EXPECT_EQ(transferRefusal(guestsOnly), std::nullopt);
}

// A change that leaves the total as it was (a 0-priced item, a note) is still unsaved.
TEST_F(DravonAlbumRulesTest, UnsavedFollowsTheEnginesChangedMark) {
  OrderLoaded state = albumOrder(2, {{1, {albumLine("a", 1, 0)}}}, 0);
  EXPECT_FALSE(unsaved(state));
  state.isChanged = true;
  EXPECT_TRUE(unsaved(state));
}

TEST_F(DravonAlbumRulesTest, CurrentExemptionIsTheLastLiveRow) {
  auto row = [](const char* id, const char* deleted, const char* value, const char* key = "tax_exempt") {
    RTableDetail r;
    r.id = QLatin1String(id);
    r.key_name = QLatin1String(key);
    r.mark_deleted = QLatin1String(deleted);
    r.key_value = QLatin1String(value);
    return r;
  };
  struct Case {
    const char* name;
    std::vector<RTableDetail> rows;
    const char* id;
    const char* reason;
  };
  const Case cases[] = {
      {"only deleted rows", {row("1", "1", R"({"reason":"old"})")}, "", ""},
      {"a deleted row after the live one",
       {row("1", "0", R"({"reason":"church"})"), row("2", "1", R"({"reason":"old"})")},
       "1",
       "church"},
      {"value not JSON", {row("3", "0", "church")}, "3", ""},
      // Read as the checkout engine reads it.
      {"a number as the reason", {row("4", "0", R"({"reason":5})")}, "4", "5"},
      {"another key", {row("5", "0", R"({"reason":"x"})", "change_autogratuity_tax")}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Exemption e = currentExemption(c.rows);
    EXPECT_EQ(e.id, QLatin1String(c.id));
    EXPECT_EQ(e.reason, QLatin1String(c.reason));
  }
}

TEST_F(DravonAlbumRulesTest, OrderDiscountLabelAndAction) {
  struct Case {
    double percent;
    double amount;
    const char* label;
  };
  const Case cases[] = {{0, 0, "Add Order Discount"},
                        {10, 0, "Remove Order Discount (10.0%)"},
                        {12.5, 3, "Remove Order Discount (12.5%)"}};
  for (const Case& c : cases) {
    DOrder header;
    header.discountpercent = c.percent;
    header.discountamount = c.amount;
    EXPECT_EQ(discountLabel(header), QLatin1String(c.label));
  }
  DOrder cash;
  cash.discountamount = 5;
  EXPECT_TRUE(discountLabel(cash).startsWith(QStringLiteral("Remove Order Discount (")));
  EXPECT_TRUE(discountLabel(cash).contains(QStringLiteral("5")));
  OrderLoaded zero = albumOrder(2, {}, 0);
  OrderLoaded priced = albumOrder(2, {{1, {albumLine("a")}}});
  EXPECT_FALSE(discountOpensDialog(zero));
  EXPECT_TRUE(discountOpensDialog(priced));
  priced.dOrder.discountpercent = 10;
  EXPECT_FALSE(discountOpensDialog(priced));
  const std::vector<EventDOrderDiscountAdded> removal = discountRemoval();
  ASSERT_EQ(removal.size(), 2u);
  EXPECT_EQ(removal[0].type, DiscountType::percent);
  EXPECT_EQ(removal[1].type, DiscountType::cash);
  EXPECT_EQ(removal[0].value + removal[1].value, 0);
}

TEST_F(DravonAlbumRulesTest, CapitalizeFirstNewKeepsTheBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"hELLO  wORLD", "Hello  World"}, {"", ""}, {"a", "A"}, {" pick up", " Pick Up"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(capitalizeFirstNew(QLatin1String(in)), QLatin1String(out));
}

TEST_F(DravonAlbumRulesTest, ScrollAfterAnAddTracksNamesPerSeatAndTime) {
  ScrollTracking tracking;
  const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'000'000);
  const ListGeometry list{0, 1000, 400};
  struct Step {
    qint64 ms;
    int seat;
    const char* name;
    bool scrolls;
  };
  const Step steps[] = {
      {0, 2, "Tea", true},      {2000, 2, "Tea", false},  // the same name on the same seat
      {2500, 2, "Cake", true},                            // a new name, long after the last scroll
      {2600, 2, "Soup", false},                           // a new name within 800 ms of the last scroll
      {2700, 1, "Water", true},                           // a lower seat forgets the names and the time
      {4000, 2, "Tea", true},                             // so the first name scrolls again
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    const auto step = tracking.toEndDining(t0.addMSecs(s.ms), false, s.seat, QLatin1String(s.name), list);
    EXPECT_EQ(step.has_value(), s.scrolls);
    if (step) EXPECT_DOUBLE_EQ(step->to, 100);  // a tenth of the extent
  }
  // A forced scroll goes half the extent; a list not laid out stays.
  EXPECT_DOUBLE_EQ(tracking.toEndDining(t0, true, std::nullopt, std::nullopt, list)->to, 500);
  EXPECT_FALSE(tracking.toEndDining(t0, true, std::nullopt, std::nullopt, std::nullopt));
}

TEST_F(DravonAlbumRulesTest, ScrollForAGuestSkipsTheFirstGuestsAndTheOnesNearTheLast) {
  ScrollTracking tracking;
  const ListGeometry list{0, 2000, 500};
  ASSERT_TRUE(tracking.forGuestSelection(9, 3, list));
  for (int guest = 4; guest <= 9; ++guest) EXPECT_FALSE(tracking.forGuestSelection(guest, 3, list)) << guest;
  EXPECT_TRUE(tracking.forGuestSelection(3, 3, list));
  tracking.reset();
  for (int guest = 0; guest <= 2; ++guest) EXPECT_FALSE(tracking.forGuestSelection(guest, 3, list)) << guest;
  // The step by the guest's lines: (G - 2) x c x V, plus 2 % of V per line past three.
  tracking.reset();
  EXPECT_DOUBLE_EQ(tracking.forGuestSelection(4, 1, list)->to, 2 * 0.08 * 500);
  tracking.reset();
  EXPECT_DOUBLE_EQ(tracking.forGuestSelection(4, 8, list)->to, 2 * 0.15 * 500 + 5 * 500 * 0.02);
  tracking.reset();
  EXPECT_DOUBLE_EQ(tracking.forGuestSelection(4, 0, list)->to, 50);
  EXPECT_FALSE(tracking.forGuestSelection(8, 1, ListGeometry{0, 0, 500}));  // no room to scroll
}

TEST_F(DravonAlbumRulesTest, SplitChecksPrintOnceWhenNewLoadedAndIdle) {
  NewOrderCheckoutState state;
  state.aOrderReference = AOrder{};
  state.builder = NewOrderCheckoutBuilder::loaded;
  state.listener = NewOrderCheckoutListener::none;
  SplitCheck check;
  check.name = QStringLiteral("Check 1 of 2");
  state.splitChecks.put(check);
  const SplitChecks none;
  EXPECT_TRUE(printsAfterSplit(none, state));
  EXPECT_FALSE(printsAfterSplit(state.splitChecks, state));  // the same split again
  NewOrderCheckoutState busy = state;
  busy.listener = NewOrderCheckoutListener::showLoading;
  EXPECT_FALSE(printsAfterSplit(none, busy));
  NewOrderCheckoutState unloaded = state;
  unloaded.aOrderReference.reset();
  EXPECT_FALSE(printsAfterSplit(none, unloaded));
  NewOrderCheckoutState empty = state;
  empty.splitChecks.clear();
  EXPECT_FALSE(printsAfterSplit(std::nullopt, empty));
}

}  // namespace dravon_album_rules_test
