/*
 * Drives a menu controller, and the modifier selector it opens, against a hand-made register, then
 * checks what they send. DravonRegister hands the controller callbacks that read its order and
 * menu states, take keypad answers from a queue and record each outgoing event. None of those
 * recordings changes the order or the menu, so a test that needs the engine's reply writes it into
 * the state itself, and calls refresh() when it wants the rows or the search text rebuilt. The
 * controller tests check values and recorded events directly, while the panel tests load the QML
 * over the same controller and tap items by object name.
 */
#include <gtest/gtest.h>
#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <map>
#include <set>

#include "core/l10n/app_localizations.h"
#include "display/order/dravon/menu/dravon_menu_controller.h"
#include "display/order/dravon/modifiers/dravon_modifier_selector.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "support/wait_bound.h"

namespace {

using MenuPanel = DravonMenuController::Panel;

// The id doubles as the name, so a test can find an entry by either. The isgroup flag is text: "0"
// is a sellable item and "1" a group that opens instead of being added.
SItem dravonEntry(const QString& id, double price = 5, QString isgroup = QStringLiteral("0")) {
  SItem item;
  item.id = id;
  item.name = id;
  item.price = price;
  item.isgroup = std::move(isgroup);
  return item;
}

// All modifiers made here share the group "g", so the ones given to one item form a single group.
// Minimum and maximum are text as well; with both at "1" one choice has to be made before Done
// works.
SModifier dravonModifier(const QString& id, const QString& min = QStringLiteral("0"),
                         const QString& max = QStringLiteral("0")) {
  SModifier m;
  m.id = id;
  m.name = id;
  m.groupid = QStringLiteral("g");
  m.groupmin = min;
  m.groupmax = max;
  return m;
}

// Price, discount, saved state and modifiers stay at their defaults; a test that needs them sets
// them on the returned copy.
TOrder dravonOrderLine(const QString& id, const QString& item, double quantity) {
  TOrder line;
  line.id = id;
  line.itemid = item;
  line.name = item;
  line.quantity = quantity;
  return line;
}

// Loads English on every call because some tests build their expected texts in a table before the
// first DravonRegister, whose constructor also loads it, exists.
QString dravonText(QStringView key) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  return AppLocalizations::instance().text(key);
}

// The register around the menu side: the engine's and the menu's states as
// the test sets them, and everything the menu side sends, as it sent it.
struct DravonRegister {
  // The controller gets pointers to these two states, not copies, so a test may change them at any
  // time between calls.
  OrderLoaded order;
  OrderItemsState menu;
  std::map<QString, std::vector<SModifier>> modifiers;
  // Answers are used up from the front. An empty optional stands for a keypad closed without a
  // value, and a queue that has run out answers the same way.
  std::vector<std::optional<double>> answers;  // the keypad's, in turn
  // When set, this takes precedence over the queue and keeps the question open until the test
  // finishes the promise, which is how a test looks at the controller in the middle of an add.
  std::optional<QPromise<std::optional<double>>> pendingAnswer;
  QStringList asked, alerts, notices, warnings, added;
  // Which pad each question came on: "qty", "price", "percent" or "weight",
  // then "<=" and its cap, then " bold" for a bold title.
  QStringList pads;
  std::vector<EventTOrderAdded> adds;
  std::vector<OrderEvent> toOrder;
  std::vector<OrderItemsEvent> toMenu;
  std::vector<std::pair<QString, double>> increments;
  std::vector<std::pair<QString, QString>> notes;
  std::vector<OrderEventTOrdersAddedFromYorv> yorvAdds;
  QStringList voided;
  std::optional<QString> stored;
  bool quickOptions = false;
  bool keepQuantity = false;
  std::shared_ptr<YorvCubit> cubit = std::make_shared<YorvCubit>();
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<RegisterDisplayScope> display;
  // Declared last so that it is destroyed first, while the states and lists its callbacks point to
  // are still alive.
  std::unique_ptr<DravonMenuController> controller;

  // The callbacks capture this, so a DravonRegister has to stay where it was built; moving one
  // would leave them pointing at the old object.
  DravonRegister() {
    AppLocalizations::instance().load(QStringLiteral("en"));
    order.seatLabels = {QStringLiteral("1"), QStringLiteral("2")};
    RegisterDisplayScope::Store store;
    // The display type's storage is a single optional string that ignores the key. It starts
    // empty, so a test begins with no stored choice.
    store.read = [this](const QString&) { return stored; };
    store.write = [this](const QString&, const QString& value) { stored = value; };
    display = std::make_shared<RegisterDisplayScope>(store);
    DravonMenuServices s;
    s.loaded = [this] { return &order; };
    s.menu = [this] { return &menu; };
    s.customItems = [] { return std::vector<SItem>{}; };
    s.toMenu = [this](OrderItemsEvent e) { toMenu.push_back(std::move(e)); };
    s.toOrder = [this](OrderEvent e) { toOrder.push_back(std::move(e)); };
    s.incrementLine = [this](QString id, double step) { increments.emplace_back(id, step); };
    s.modifiersOf = [this](SItem item) -> QCoro::Task<std::vector<SModifier>> {
      // The lookup by operator[] creates an empty list for an id the test did not register, so
      // such an item simply has no modifiers.
      std::vector<SModifier> found = modifiers[item.id];
      co_return found;
    };
    s.cubit = cubit;
    s.display = display;
    s.accessPin = pin;
    s.alert = [this](QString text) { alerts << text; };
    s.notice = [this](QString text) { notices << text; };
    s.warn = [this](QString title, QString) { warnings << title; };
    // The question is taken by value because the coroutine may stay suspended on pendingAnswer
    // after the caller's argument is gone.
    s.askNumber = [this](DravonNumberQuestion q) -> QCoro::Task<std::optional<double>> {
      asked << q.title;
      // Indexed by the numeric value of the question's kind, so the three names must stay in the
      // order of that enum. A question without a kind is recorded as "weight".
      static const char* const kinds[] = {"qty", "price", "percent"};
      // A quantity question capped at 4 with a plain title gives "qty<=4"; one without a cap but
      // with a bold title gives "qty bold".
      pads << (q.kind ? QString::fromLatin1(kinds[static_cast<int>(*q.kind)]) : QStringLiteral("weight")) +
                  (q.most ? QStringLiteral("<=") + QString::number(*q.most) : QString()) +
                  (q.boldTitle ? QStringLiteral(" bold") : QString());
      if (pendingAnswer) co_return co_await pendingAnswer->future();
      if (answers.empty()) co_return std::nullopt;
      const std::optional<double> answer = answers.front();
      answers.erase(answers.begin());
      co_return answer;
    };
    s.addLine = [this](EventTOrderAdded e) -> QCoro::Task<std::optional<TOrder>> {
      // Recorded before the id is built, so the first line made is "made1", not "made0". The
      // returned line is not put into the order; a test that wants it there adds it.
      adds.push_back(e);
      co_return dravonOrderLine(QStringLiteral("made%1").arg(adds.size()), e.item.id, e.quantity.value_or(1));
    };
    s.voidLine = [this](TOrder line) { voided << line.id; };
    s.added = [this](QString text, QString lineId, int) { added << text + QLatin1Char('/') + lineId; };
    s.quickOrderOptions = [this] { return quickOptions; };
    s.keepQuantity = [this] { return keepQuantity; };
    s.orderTypeChosen = [] { return false; };
    // The selector gets its own set of services, but they write into the same lists as the
    // controller's. Its lines are numbered apart, as "yorv1" and on, so an id tells which of the
    // two routes made the line.
    s.selector = [this] {
      DravonModifierServices m;
      m.loaded = [this] { return &order; };
      m.toOrder = [this](OrderEvent e) { toOrder.push_back(std::move(e)); };
      m.incrementLine = [this](QString id, double step) { increments.emplace_back(id, step); };
      m.setNote = [this](QString id, QString note) { notes.emplace_back(id, note); };
      m.addLine = [this](OrderEventTOrdersAddedFromYorv e) -> QCoro::Task<std::optional<TOrder>> {
        yorvAdds.push_back(e);
        co_return dravonOrderLine(QStringLiteral("yorv%1").arg(yorvAdds.size()), e.itemId, e.quantity);
      };
      m.added = [this](QString text, QString lineId, int) { added << text + QLatin1Char('/') + lineId; };
      return m;
    };
    controller = std::make_unique<DravonMenuController>(std::move(s));
  }

  // Blocks until the add has run to its end, so results can be checked on the next line. An add
  // meant to stop at an open keypad must call the controller directly, or this would wait for an
  // answer that the test has no chance to give.
  void add(const SItem& item, double quantity = 1) { QCoro::waitFor(controller->add(item, quantity)); }
  // Null until an add or an edit opens the selector; after Done the object can still be read,
  // which the tests use to check that its note was cleared.
  DravonModifierSelector* selector() { return controller->modifierSelector(); }
};

TEST(DravonMenuController, AddingAnEntrySendsWhatItsStepSays) {
  SItem open = dravonEntry(QStringLiteral("open"), -1);
  SItem weighed = dravonEntry(QStringLiteral("cheese"));
  weighed.weight = true;
  SItem stocked = dravonEntry(QStringLiteral("cake"));
  // The cake is stocked at 3, and the order below already holds 2 on one seat and 1 on the other.
  // One more would make 4, so the add ends in the out-of-stock alert; counting one seat alone
  // would let it through.
  stocked.s_stop_list_mark_deleted = QStringLiteral("0");
  stocked.stock_quantity = 3;

  // One row per way an add can end. A field left at zero or empty is checked too: it says that
  // this route must not be taken.
  struct Case {
    const char* name;
    SItem item;
    std::vector<std::optional<double>> answers;
    QStringList asked;
    QStringList adds;  // item id and price of each add
    int alerts;
    int increments;
  };
  const Case cases[] = {
      {"plain", dravonEntry(QStringLiteral("cola")), {}, {}, {QStringLiteral("cola@5")}, 0, 0},
      {"group", dravonEntry(QStringLiteral("mains"), 0, QStringLiteral("1")), {}, {}, {}, 0, 0},
      {"open price closed", open, {std::nullopt}, {dravonText(u"orderOrderScreenOrderGoodsPrice")}, {}, 0, 0},
      {"open price typed",
       open,
       {7.5},
       {dravonText(u"orderOrderScreenOrderGoodsPrice")},
       {QStringLiteral("open@7.5")},
       0,
       0},
      {"weighed merges its weight",
       weighed,
       {0.4},
       {dravonText(u"orderOrderScreenOrderItemItemWeight")},
       {},
       0,
       1},
      {"weighed without a weight",
       weighed,
       {std::nullopt},
       {dravonText(u"orderOrderScreenOrderItemItemWeight")},
       {},
       0,
       0},
      {"stock counts the lines of both seats", stocked, {}, {}, {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DravonRegister r;
    // Line l1 is the cheese that the weighed case grows: a typed 0.4 becomes an increment of 0.4
    // on l1 and no new line.
    r.order.tabOrders = {{0,
                          {dravonOrderLine(QStringLiteral("l1"), QStringLiteral("cheese"), 1),
                           dravonOrderLine(QStringLiteral("l2"), QStringLiteral("cake"), 2)}},
                         {1, {dravonOrderLine(QStringLiteral("l3"), QStringLiteral("cake"), 1)}}};
    r.answers = c.answers;
    r.add(c.item);
    QStringList adds;
    for (const EventTOrderAdded& e : r.adds)
      adds << e.item.id + QLatin1Char('@') + QString::number(e.item.price);
    EXPECT_EQ(r.asked, c.asked);
    // An open price is an amount; a weight is keyed on the weight keypad.
    for (const QString& pad : r.pads)
      EXPECT_EQ(pad, c.item.weight ? QStringLiteral("weight") : QStringLiteral("price"));
    EXPECT_EQ(adds, c.adds);
    EXPECT_EQ(r.alerts.size(), c.alerts);
    if (c.alerts) EXPECT_EQ(r.alerts.front(), dravonText(u"orderScreenOutOfStock"));
    EXPECT_EQ(static_cast<int>(r.increments.size()), c.increments);
    // Comparing doubles exactly is fine here, as the typed weight is passed on without arithmetic.
    if (c.increments) EXPECT_EQ(r.increments.front(), std::make_pair(QStringLiteral("l1"), 0.4));
    // The busy flag has to be cleared on each way out, including a closed keypad and the stock
    // alert; left set, it would make the controller ignore later taps.
    EXPECT_FALSE(r.controller->busy());
  }
}

TEST(DravonMenuController, AGroupOpensAndATapWhileOneRunsIsIgnored) {
  DravonRegister r;
  r.add(dravonEntry(QStringLiteral("mains"), 0, QStringLiteral("1")));
  ASSERT_EQ(r.toMenu.size(), 1u);
  // get_if gives null for another kind of event, so the pointer is asserted before it is used.
  const auto* tapped = std::get_if<OrderItemsMenuTapped>(&r.toMenu.front());
  ASSERT_TRUE(tapped);
  EXPECT_FALSE(tapped->isMenu);
  EXPECT_FALSE(tapped->isCategory);

  r.pendingAnswer.emplace();
  // The promise has to be started before the add takes its future, and finished later, so that the
  // waiting add sees a running operation and then a result.
  r.pendingAnswer->start();
  // A QCoro task starts running at once, so when this call returns the add is already suspended at
  // the price keypad and the controller is busy.
  QCoro::Task<> first = r.controller->add(dravonEntry(QStringLiteral("open"), -1), 1);
  EXPECT_TRUE(r.controller->busy());
  // This returns at once, as the running add turns it away. The tap is dropped, not queued: after
  // the first add completes there is still only one line, the open-priced one.
  r.add(dravonEntry(QStringLiteral("cola")));
  EXPECT_TRUE(r.adds.empty());
  r.pendingAnswer->addResult(std::optional<double>(4));
  r.pendingAnswer->finish();
  QCoro::waitFor(std::move(first));
  ASSERT_EQ(r.adds.size(), 1u);
  EXPECT_EQ(r.adds.front().item.id, QStringLiteral("open"));
  EXPECT_FALSE(r.controller->busy());
}

// A long press asks the quantity of one tap, capped by the item's stock; the
// strip's quantity holds for every later tap; a group ignores the press.
TEST(DravonMenuController, LongPressQuantityHoldsForItsOwnTapOnly) {
  // The tiles are, in order, a cake stocked at 4, a cola without a stock limit and a group. The
  // table further down refers to them by these indexes.
  DravonRegister r;
  SItem cake = dravonEntry(QStringLiteral("cake"));
  cake.s_stop_list_mark_deleted = QStringLiteral("0");
  cake.stock_quantity = 4;
  r.menu.items = {cake, dravonEntry(QStringLiteral("cola")),
                  dravonEntry(QStringLiteral("mains"), 0, QStringLiteral("1"))};
  r.cubit->setModificationYorvItemProduct(ModificationProduct::homeGroup);
  r.controller->refresh();
  ASSERT_EQ(r.controller->goodsRows().size(), 3u);
  r.answers = {3};
  r.controller->holdGoods(0);
  // holdGoods() gives back no task to wait on, so the test waits for its effect instead.
  waitUntilHolds([&] { return !r.adds.empty(); });
  ASSERT_EQ(r.adds.size(), 1u);
  EXPECT_EQ(r.asked, QStringList{dravonText(u"dravonMenuEnterQuantity")});
  EXPECT_EQ(r.pads, QStringList{"qty<=4"}) << "a whole quantity up to the stock";
  EXPECT_EQ(r.adds[0].quantity, 3.0);
  // No answer is left in the queue, so a tap that wrongly asked for a quantity would get a closed
  // keypad and add nothing.
  r.controller->tapGoods(0);
  waitUntilHolds([&] { return r.adds.size() == 2; });
  ASSERT_EQ(r.adds.size(), 2u);
  EXPECT_EQ(r.adds[1].quantity, 1.0);  // the strip's, not the long press's

  // The rows share one register, so the loop empties the recordings and replaces the answers each
  // time; otherwise the 5 that the group never asks for would be left for the next row.
  struct Case {
    const char* name;
    int tile;
    std::optional<double> answer;
    int asks;
    int adds;
  };
  const Case cases[] = {
      {"a group ignores the press", 2, 5, 0, 0},
      {"closed without a value", 1, std::nullopt, 1, 0},
      {"zero adds nothing", 1, 0, 1, 0},
      {"above the stock adds nothing", 0, 5, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.asked.clear();
    r.adds.clear();
    r.answers = {c.answer};
    r.controller->holdGoods(c.tile);
    // There is no effect to wait for when nothing should be added, so the event loop is given a
    // turn in which a wrong add could still show up.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.asked.size(), c.asks);
    EXPECT_EQ(static_cast<int>(r.adds.size()), c.adds);
    EXPECT_FALSE(r.controller->busy());
  }
}

// A goods tile keeps its corner colour through every redraw, and the
// tiles of a menu do not all share one.
TEST(DravonMenuController, AGoodsTileKeepsItsCornerColour) {
  DravonRegister r;
  for (int i = 0; i < 12; ++i) r.menu.items.push_back(dravonEntry(QStringLiteral("item%1").arg(i)));
  r.cubit->setModificationYorvItemProduct(ModificationProduct::homeGroup);
  r.controller->refresh();
  // The colours of the first draw are the reference. Comparing whole lists also catches two tiles
  // swapping colours, which a count of colours would miss.
  std::vector<int> first;
  for (const DravonEntryRow& row : r.controller->goodsRows()) first.push_back(row.corner);
  ASSERT_EQ(first.size(), 12u);
  for (int redraw = 0; redraw < 3; ++redraw) {
    r.controller->refresh();
    std::vector<int> again;
    for (const DravonEntryRow& row : r.controller->goodsRows()) again.push_back(row.corner);
    EXPECT_EQ(again, first) << "redraw " << redraw;
  }
  // A constant colour would pass the redraw check, so at least two different values are required
  // among the twelve tiles.
  EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u);
  for (int corner : first) EXPECT_TRUE(corner >= 0 && corner < DravonMenuRules::kCornerTones);
}

TEST(DravonMenuController, PortraitTellsOfTheAddedLineAndTheStripResets) {
  DravonRegister r;
  r.controller->setPortrait(true);
  // Strip position 5 selects quantity 5. The quantity given to add() below is passed separately,
  // so the return to 1 afterwards is the controller resetting its own strip.
  r.controller->tapStrip(5);
  EXPECT_EQ(r.controller->selectedQuantity(), 5);
  r.order.askQuantity = true;
  r.add(dravonEntry(QStringLiteral("cola")), 5);
  ASSERT_EQ(r.added.size(), 1);
  // The recorded entry is the text, a slash and the line id, so the ending proves that the message
  // points to the line addLine returned.
  EXPECT_TRUE(r.added.front().endsWith(QStringLiteral("/made1")));
  EXPECT_EQ(r.controller->selectedQuantity(), 1);

  r.controller->setPortrait(false);
  r.add(dravonEntry(QStringLiteral("tea")));
  EXPECT_EQ(r.added.size(), 1);  // landscape shows the line in its list instead

  // A workplace that keeps the quantity leaves the chosen preset for the next add.
  r.keepQuantity = true;
  r.controller->tapStrip(4);
  r.add(dravonEntry(QStringLiteral("juice")), 4);
  EXPECT_EQ(r.controller->selectedQuantity(), 4);
}

TEST(DravonMenuController, ModifiersOpenTheSelectorWhoseDoneGoesToItsLine) {
  DravonRegister r;
  r.modifiers[QStringLiteral("burger")] = {dravonModifier(QStringLiteral("cheese")),
                                           dravonModifier(QStringLiteral("bacon"))};
  r.order.askQuantity = true;
  // This burger has no modifiers, so it is no match for the one about to be built; Done must make
  // a new line and leave this one alone.
  r.order.tabOrders = {{0, {dravonOrderLine(QStringLiteral("older"), QStringLiteral("burger"), 1)}}};
  r.add(dravonEntry(QStringLiteral("burger")), 2);
  ASSERT_TRUE(r.selector());
  EXPECT_EQ(r.cubit->state().mode, ModificationProduct::detailGroupProduct);
  EXPECT_EQ(r.controller->panel(), MenuPanel::ModifierSelector);
  // Opening the selector adds nothing yet; the line is made only on Done.
  EXPECT_TRUE(r.adds.empty());

  r.selector()->tap(0, 0);
  r.selector()->setNote(QStringLiteral("  no salt "));
  QCoro::waitFor(r.selector()->finish());
  ASSERT_EQ(r.yorvAdds.size(), 1u);
  EXPECT_EQ(r.yorvAdds.front().quantity, 2);
  ASSERT_EQ(r.notes.size(), 1u);
  // The note is sent trimmed, and to the id that addLine returned, so it can only go out once the
  // line exists.
  EXPECT_EQ(r.notes.front(), std::make_pair(QStringLiteral("yorv1"), QStringLiteral("no salt")));
  EXPECT_TRUE(r.selector()->note().isEmpty());
  EXPECT_EQ(r.cubit->state().mode, ModificationProduct::off);

  // The same set on the same seat grows the unsent twin.
  TOrder twin = dravonOrderLine(QStringLiteral("twin"), QStringLiteral("burger"), 1);
  TOrder cheese = dravonOrderLine(QStringLiteral("m"), QStringLiteral("cheese"), 1);
  // The twin is matched on its modifier set, so its cheese needs the modifier's own id. Tapping
  // cheese below then gives the same set, and Done sends an increment for "twin" in place of a
  // second add.
  cheese.modifierId = QStringLiteral("cheese");
  twin.modifiers = {cheese};
  r.order.tabOrders[0].push_back(twin);
  // Switching to the category display changes where Done leads: the mode returns to homeGroup
  // here, while the first half, in the split view, ended in off.
  r.display->update(RegisterDisplayType::category);
  r.add(dravonEntry(QStringLiteral("burger")));
  ASSERT_TRUE(r.selector());
  r.selector()->tap(0, 0);
  QCoro::waitFor(r.selector()->finish());
  EXPECT_EQ(r.yorvAdds.size(), 1u);
  ASSERT_FALSE(r.increments.empty());
  EXPECT_EQ(r.increments.back().first, QStringLiteral("twin"));
  EXPECT_EQ(r.cubit->state().mode, ModificationProduct::homeGroup);
}

TEST(DravonMenuController, SelectorDoneWaitsForMinimumsAndEditsKeepTheLine) {
  TOrder edited = dravonOrderLine(QStringLiteral("l1"), QStringLiteral("burger"), 1);
  edited.note = QStringLiteral("well done");
  edited.print_priority = 7;
  // The selector is built without a controller here. The edited line has no modifiers, so nothing
  // is chosen at first and the group's minimum of 1 is unmet.
  DravonModifierSelector::Input input;
  input.product = dravonEntry(QStringLiteral("burger"));
  input.edited = edited;
  input.modifiers = {dravonModifier(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("1")),
                     dravonModifier(QStringLiteral("b"), QStringLiteral("1"), QStringLiteral("1"))};
  DravonModifierSelector selector(DravonModifierServices{}, input);
  EXPECT_FALSE(selector.doneReady());
  EXPECT_EQ(selector.doneColor(), QColor(0xD3, 0xF4, 0xE0));
  // finish() with an unmet minimum must do nothing but return: no services are set for it to send
  // through, and the selector stays open.
  QCoro::waitFor(selector.finish());
  EXPECT_EQ(selector.status(), DravonModifierSelector::Status::Open);

  DravonModifierServices services;
  std::vector<OrderEvent> sent;
  services.toOrder = [&sent](OrderEvent e) { sent.push_back(std::move(e)); };
  DravonModifierSelector edit(services, input);
  // The second index is the modifier within the group, so this picks "b", which is checked in the
  // update below. One choice meets both the minimum and the maximum of 1.
  edit.tap(0, 1);
  EXPECT_TRUE(edit.doneReady());
  EXPECT_EQ(edit.doneColor(), QColor(0x5C, 0xD9, 0x90));
  EXPECT_TRUE(edit.refireEnabled());
  // Refire sends its event straight away and Done sends the edit after it, so the two are checked
  // by position. The fire event carries priority -1, whatever priority the line had.
  edit.refire();
  QCoro::waitFor(edit.finish());
  ASSERT_EQ(sent.size(), 2u);
  const auto* fire = std::get_if<OrderEventTapOnFire>(&sent[0]);
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->printPriority, -1);
  const auto* update = std::get_if<OrderEventTOrderEditSeatChangeQuenda>(&sent[1]);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->note, QStringLiteral("well done"));
  EXPECT_FALSE(update->priorityPrint);  // 7 is no choice: the line keeps it
  ASSERT_EQ(update->selection.entries().size(), 1u);
  EXPECT_EQ(update->selection.entries().front().modifier.id, QStringLiteral("b"));

  // A line already at -1, the priority refire sends, has nothing to refire, so the button is off.
  edited.print_priority = -1;
  input.edited = edited;
  DravonModifierSelector fired(services, input);
  EXPECT_FALSE(fired.refireEnabled());
}

TEST(DravonMenuController, EditingALineOpensTheSelectorOverItOrSaysItHasNoModifiers) {
  struct Case {
    const char* name;
    bool withModifiers;
    bool selectorOpen;
  } cases[] = {
      {"an item with modifiers edits its line", true, true},
      {"an item without modifiers only says so", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DravonRegister r;
    // The burger is also in the menu, as the line itself carries only an item id and the order
    // data.
    r.menu.items = {dravonEntry(QStringLiteral("burger"), 9)};
    if (c.withModifiers) r.modifiers[QStringLiteral("burger")] = {dravonModifier(QStringLiteral("cheese"))};
    TOrder line = dravonOrderLine(QStringLiteral("l1"), QStringLiteral("burger"), 2);
    TOrder chosen = dravonOrderLine(QStringLiteral("m1"), QStringLiteral("cheese"), 1);
    line.modifiers = {chosen};
    r.controller->editLine(line);
    // editLine() returns no task, so the event loop gets a turn to finish loading the modifiers
    // before the result is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(r.selector() != nullptr, c.selectorOpen);
    EXPECT_EQ(r.alerts.size(), c.selectorOpen ? 0 : 1);
    if (!c.selectorOpen) {
      EXPECT_NE(r.controller->panel(), MenuPanel::ModifierSelector);
      continue;
    }
    // An edit, not a new line: the selector holds the line, and its refire row shows.
    EXPECT_TRUE(r.selector()->editing());
    EXPECT_EQ(r.controller->panel(), MenuPanel::ModifierSelector);
    ASSERT_TRUE(r.cubit->state().tOrderEdit);
    EXPECT_EQ(r.cubit->state().tOrderEdit->id, QStringLiteral("l1"));
    EXPECT_EQ(r.cubit->state().modifiers.size(), 1u);
    // The cubit starts from the line's own quantity of 2 and its one modifier, so finishing an
    // edit untouched does not reset them.
    EXPECT_DOUBLE_EQ(r.cubit->state().quantity, 2);
  }
}

TEST(DravonMenuController, LineQuantityLowersOnlyThroughItsChecks) {
  // The three lines are copies with quantity 3 and differ only in id and in the one field under
  // test, so an answer below 3 lowers and one above it raises.
  TOrder line = dravonOrderLine(QStringLiteral("l1"), QStringLiteral("burger"), 3);
  TOrder discounted = line;
  discounted.id = QStringLiteral("l2");
  discounted.discountsum = 1;
  TOrder saved = line;
  saved.id = QStringLiteral("l3");
  saved.isDisabled = true;
  // The columns cover the possible outcomes together: a weight change, a warning, a PIN request
  // and a void. A row therefore also proves that the other outcomes did not happen.
  struct Case {
    const char* name;
    QString lineId;
    std::vector<std::optional<double>> answers;
    bool grant;
    int weightChanges, warnings;
    QStringList pins, voided;
  };
  const Case cases[] = {
      {"lower a new line", QStringLiteral("l1"), {1}, true, 1, 0, {}, {}},
      {"lower a discounted line, then close", QStringLiteral("l2"), {1, std::nullopt}, true, 0, 1, {}, {}},
      {"raise a discounted line", QStringLiteral("l2"), {5}, true, 1, 0, {}, {}},
      {"lower a saved line",
       QStringLiteral("l3"),
       {2},
       true,
       0,
       0,
       {QStringLiteral("pos.order.allow_remove_items")},
       {QStringLiteral("l3")}},
      {"lower a saved line without the right",
       QStringLiteral("l3"),
       {2},
       false,
       0,
       0,
       {QStringLiteral("pos.order.allow_remove_items")},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DravonRegister r;
    r.order.tabOrders = {{0, {line, discounted, saved}}};
    r.answers = c.answers;
    r.pin->grant = c.grant;
    // The keypad and the PIN answer at once, so the whole exchange is over when this call returns
    // and nothing has to be waited for.
    r.controller->tapLineQuantity(c.lineId);
    int changes = 0;
    // Only the quantity changes are counted, so another kind of order event would not upset the
    // result.
    for (const OrderEvent& e : r.toOrder) changes += std::holds_alternative<OrderEventTOrderWeightChanged>(e);
    EXPECT_EQ(changes, c.weightChanges);
    EXPECT_EQ(r.warnings.size(), c.warnings);
    EXPECT_EQ(r.pin->asked, c.pins);
    EXPECT_EQ(r.voided, c.voided);
    // The first question is the one checked, since a refused value may bring up a second one.
    EXPECT_TRUE(r.asked.front().contains(QStringLiteral("burger")));
    EXPECT_EQ(r.pads.front(), QStringLiteral("qty bold")) << "a whole quantity without a cap";
  }
}

TEST(DravonMenuController, CategoriesDisplayTypeAndStrip) {
  DravonRegister r;
  SItem drinks = dravonEntry(QStringLiteral("drinks"), 0, QStringLiteral("1"));
  SItem food = dravonEntry(QStringLiteral("food"), 0, QStringLiteral("1"));
  food.color_button = QStringLiteral("");
  r.menu.topMenuItems = {drinks, food};
  r.controller->refresh();
  ASSERT_EQ(r.controller->categoryRows().size(), 2u);
  EXPECT_EQ(r.controller->categoryRows()[1].stripe, QColor(0x21, 0x96, 0xF3));

  EXPECT_EQ(r.controller->panel(), MenuPanel::SplitView);
  r.controller->openFirstCategory();
  ASSERT_EQ(r.toMenu.size(), 1u);
  EXPECT_EQ(std::get<OrderItemsMenuTapped>(r.toMenu[0]).item.id, QStringLiteral("drinks"));
  // In the split view a category tap leaves the mode off, as the goods are shown beside the
  // categories and not in place of them.
  r.controller->tapCategory(1, false);
  EXPECT_EQ(r.cubit->state().mode, ModificationProduct::off);

  r.controller->chooseDisplayType(static_cast<int>(RegisterDisplayType::category));
  // The choice is stored by name, not by the number passed in, and the panel follows at once.
  EXPECT_EQ(r.stored, QStringLiteral("category"));
  EXPECT_EQ(r.controller->panel(), MenuPanel::FullGrid);
  r.quickOptions = true;
  // The count is taken first because earlier taps have already sent events; the held-back tap must
  // leave it as it is.
  const size_t before = r.toMenu.size();
  r.controller->tapCategory(0, true);
  EXPECT_EQ(r.notices, QStringList{dravonText(u"dravonMenuSelectOrderType")});
  EXPECT_EQ(r.toMenu.size(), before);
  // The same tap goes through in portrait, where the order type is not asked for first: one event
  // is sent and the panel turns to the quantity strip.
  r.controller->setPortrait(true);
  r.controller->tapCategory(0, true);
  EXPECT_EQ(r.toMenu.size(), before + 1);
  EXPECT_EQ(r.controller->panel(), MenuPanel::QuantityStrip);

  // Position 11 asks for a typed quantity. The 15 is taken and marks the last strip entry as
  // selected; the 120 is refused, and the earlier 15 stays in place.
  r.answers = {15, 120};
  r.controller->tapStrip(11);
  EXPECT_EQ(r.controller->selectedQuantity(), 15);
  EXPECT_TRUE(r.controller->stripRows().back().selected);
  r.controller->tapStrip(11);
  EXPECT_EQ(r.controller->selectedQuantity(), 15);
  r.controller->tapStrip(0);  // "QTY" does nothing
  EXPECT_EQ(r.controller->selectedQuantity(), 15);
}

TEST(DravonMenuController, SearchListFollowsTheMenuMachinesText) {
  DravonRegister r;
  r.menu.items = {dravonEntry(QStringLiteral("pizza"))};
  // Typed into the register's own search field: the menu machine holds it.
  r.menu.searchText = QStringLiteral("pizza");
  r.controller->refresh();
  EXPECT_EQ(r.controller->searchText(), QStringLiteral("pizza"));
  ASSERT_EQ(r.controller->searchRowList().size(), 1u);
  EXPECT_TRUE(r.controller->goodsRows().empty());  // the list shows them over the menu
  // Under an opened category the list is not shown: the grid shows the results.
  r.cubit->setModificationYorvItemProduct(ModificationProduct::homeGroup);
  r.controller->refresh();
  EXPECT_TRUE(r.controller->searchRowList().empty());
  EXPECT_EQ(r.controller->goodsRows().size(), 1u);
  // Back to the mode in which the search list is shown, so the empty list at the end comes from
  // the cleared text and not from an open category.
  r.cubit->setModificationYorvItemProduct(ModificationProduct::off);

  // Typed here faster than the machine answers: an older state does not take
  // the newer text back, and the machine's answer to it changes nothing.
  r.controller->setSearchText(QStringLiteral("b"));
  r.controller->setSearchText(QStringLiteral("bu"));
  // The state now lags one letter behind. Taking its "b" would wipe out the "u" just typed, so the
  // controller keeps "bu" until the machine has caught up.
  r.menu.searchText = QStringLiteral("b");
  r.controller->refresh();
  EXPECT_EQ(r.controller->searchText(), QStringLiteral("bu"));
  r.menu.searchText = QStringLiteral("bu");
  r.controller->refresh();
  EXPECT_EQ(r.controller->searchText(), QStringLiteral("bu"));

  // Cleared in the register's field: the list goes.
  r.menu.searchText.clear();
  r.controller->refresh();
  EXPECT_TRUE(r.controller->searchText().isEmpty());
  EXPECT_TRUE(r.controller->searchRowList().empty());
}

// The panel on the kit in both orientations: the split view's categories as
// a list beside the goods or as tabs above them, the category grid, and the
// selector an add opens, tapped through to Done.
TEST(DravonMenuPanelView, LaysOutByOrientationAndTapsThroughTheSelector) {
  // Each row names the item that must be visible and the one that must not, so a layout showing
  // both category views at once fails.
  struct Case {
    const char* name;
    QSize size;
    bool portrait;
    const char* categories;
    const char* hidden;
  };
  const Case cases[] = {
      {"landscape", QSize(1280, 800), false, "dravonCategoryList", "dravonCategoryTabs"},
      {"portrait", QSize(800, 1280), true, "dravonCategoryTabs", "dravonCategoryList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DravonRegister r;
    SItem bowls = dravonEntry(QStringLiteral("bowls"), 0, QStringLiteral("1"));
    bowls.color_button = QStringLiteral("8E24AA");
    r.menu.topMenuItems = {bowls};
    r.menu.selectedMenu = bowls;
    r.menu.items = {dravonEntry(QStringLiteral("bowl")), dravonEntry(QStringLiteral("rice"))};
    // Only the bowl has modifiers, and its one choice is required: the selector opens for it, and
    // Done works only after the modifier button has been tapped.
    r.modifiers[QStringLiteral("bowl")] = {
        dravonModifier(QStringLiteral("fries"), QStringLiteral("1"), QStringLiteral("1"))};
    r.controller->setPortrait(c.portrait);
    r.controller->refresh();
    // Created after the register, so it is destroyed first and the QML never outlives the
    // controller it is bound to.
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/dravon/menu/DravonMenuPanel.qml",
                        QStringLiteral("menu"), r.controller.get(), c.size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows(QString::fromLatin1(c.categories)));
    EXPECT_FALSE(window.shows(QString::fromLatin1(c.hidden)));
    EXPECT_TRUE(window.shows(QStringLiteral("dravonSplitGoodsTile")));

    ASSERT_TRUE(window.tap(QStringLiteral("dravonSplitGoodsTile")));
    // The panel changes on later turns of the event loop, so the test polls for up to five seconds
    // rather than checking at once.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.shows(QStringLiteral("dravonModifierSelector")); }, 5000));
    EXPECT_EQ(r.selector()->buttonsPerRow(), c.portrait ? 2 : 3);
    ASSERT_TRUE(window.tap(QStringLiteral("dravonModifierButton")));
    ASSERT_TRUE(window.tap(QStringLiteral("dravonModifierDone")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.yorvAdds.empty(); }, 5000));
    EXPECT_EQ(r.yorvAdds.front().selection.entries().size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("dravonSplitView")); }, 5000));

    // An empty category offers the way back to the first one.
    SItem root = bowls;
    root.id = QStringLiteral("main");
    root.name = QStringLiteral("Main menu");
    r.menu.topMenuItems = {root, bowls};
    r.menu.items.clear();
    r.controller->refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("dravonSplitGoodsEmpty")); }, 5000));
    EXPECT_FALSE(r.controller->atRoot());
    const size_t sent = r.toMenu.size();
    ASSERT_TRUE(window.tap(QStringLiteral("dravonSplitGoodsRoot")));
    ASSERT_EQ(r.toMenu.size(), sent + 1);
    EXPECT_EQ(std::get<OrderItemsMenuTapped>(r.toMenu.back()).item.id, QStringLiteral("main"));
    // The way back is sent as a menu tap, unlike the tap on a group tile, which has isMenu false.
    EXPECT_TRUE(std::get<OrderItemsMenuTapped>(r.toMenu.back()).isMenu);
    // The first entry itself, its categories beside it, says nothing of missing items.
    r.menu.selectedMenu = root;
    r.controller->refresh();
    EXPECT_TRUE(r.controller->atRoot());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.shows(QStringLiteral("dravonSplitGoodsEmpty")); }, 5000));

    r.controller->chooseDisplayType(static_cast<int>(RegisterDisplayType::category));
    EXPECT_TRUE(window.shows(QStringLiteral("dravonCategoryGrid")));
    EXPECT_TRUE(window.loaded());
  }
}

}  // namespace

namespace {

// The album register searches from its own bar: its panel draws no second
// field, yet the results of the bar's text still show over it; a page with
// no bar of its own keeps the panel's field.
TEST(DravonMenuPanelView, ARegisterWithItsOwnSearchBarShowsOneSearchField) {
  // A new register and window are made for each value, so no state of the panel carries over from
  // one to the other.
  for (const bool ownSearch : {true, false}) {
    SCOPED_TRACE(ownSearch);
    DravonRegister r;
    r.menu.items = {dravonEntry(QStringLiteral("pizza"))};
    r.menu.searchText = QStringLiteral("pizza");
    r.controller->refresh();
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/dravon/menu/DravonMenuPanel.qml",
                        QStringLiteral("menu"), r.controller.get(), QSize(1280, 800));
    ASSERT_TRUE(window.loaded());
    QQuickItem* search = window.item(QStringLiteral("dravonMenuSearch"));
    ASSERT_NE(search, nullptr);
    // The panel is reached as the search field's grandparent. Its object name is checked before
    // use, because setProperty() on some other item would just create a dynamic property there and
    // the panel would not react.
    QQuickItem* panel = search->parentItem() ? search->parentItem()->parentItem() : nullptr;
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->objectName(), QStringLiteral("dravonMenuPanel"));
    panel->setProperty("ownSearch", ownSearch);
    EXPECT_EQ(window.shows(QStringLiteral("dravonMenuSearch")), ownSearch);
    // The result list has to appear for both values: it depends on the menu's search text, not on
    // which field that text was typed into.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("dravonSearchList")); }, 5000));
  }
}

}  // namespace
