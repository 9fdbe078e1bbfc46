/*
 * Checks the Quenda closed order view, its custom dish form and its stop list editor, first as
 * plain rules on values and then as QML windows driven by taps. The rule tests share a small
 * closed order of six stored lines, from which the shown lines, the reorder lines and the rows of
 * the view are worked out. The window tests share a fixture that takes over the order engine, puts
 * the custom dish machine on top of it and raises dialogs over a closed order page. Work in the
 * machines finishes later, so a test waits for an empty queue or a changed state before it reads a
 * result. Dialogs, host, window, page controllers and machines depend on each other and have to be
 * taken down in that order.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "display/checkout/checkout_recorders.h"
#include "display/order/order_satellite_machines.h"
#include "display/order/quenda/quenda_closed_order.h"
#include "display/order/quenda/quenda_custom_item_form.h"
#include "display/order/quenda/quenda_stop_list_editor.h"
#include "display/order_list/order_list_pin.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/order/order_bloc_fixture.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

// The price is fixed at 5 and the sum follows the quantity, so a void of -1 carries a sum of -5. A
// parent of "0" marks a line of its own and a refuse id of "0" a line that voids nothing; another
// id there ties the line to its dish or to the line it takes off.
TOrder formsLine(const char* id, double quantity, const char* parent = "0", const char* refuse = "0") {
  TOrder line;
  line.id = QLatin1String(id);
  line.parentid = QLatin1String(parent);
  line.refuse_id = QLatin1String(refuse);
  line.name = QStringLiteral("Line ") + QLatin1String(id);
  line.quantity = quantity;
  line.price = 5;
  line.salesum = 5 * quantity;
  line.label = QStringLiteral("center");
  return line;
}

// "0" for included makes a tax that is added to the price, "1" one that the price already holds.
// Tax and fee are given apart because a line total picks one of them, not their sum.
TOrderTax formsTax(const char* included, double tax, double fee) {
  TOrderTax t;
  t.included = QLatin1String(included);
  t.tax_amount = tax;
  t.fee_amount = fee;
  return t;
}

// A closed order: a pasta of 3 with a void of 1, a soup of 2 voided in full,
// and a pizza of 2 with 2 cheese (1 per pizza).
std::vector<TOrder> formsClosedLines() {
  // The quantity of a modifier counts the whole line, not one dish: 2 pizzas with 1 cheese each
  // store 2, and 2 x 1.5 gives the sum of 3.
  TOrder cheese = formsLine("m1", 2, "l3");
  cheese.name = QStringLiteral("Cheese");
  cheese.unit_quantity = 1;
  cheese.price = 1.5;
  cheese.salesum = 3;
  // Each void comes straight after the line it takes from, so positions in this list differ from
  // those in the shown lines: the soup l2 is at 2 here and at 1 once shown. Tests below index by
  // both, so a line put in between breaks them.
  return {formsLine("l1", 3), formsLine("v1", -1, "0", "l1"),
          formsLine("l2", 2), formsLine("v2", -2, "0", "l2"),
          formsLine("l3", 2), cheese};
}

}  // namespace

// A void is joined to its line by the refuse id and a modifier by its parent id, which turns six
// stored lines into three shown ones. The amount of l1 is 2 x 5 = 10 after the void, l2 keeps its
// sold 2 x 5 = 10 although nothing is left of it, and l3 comes to 2 x 5 plus 3 of cheese = 13.
TEST(QuendaClosedOrderRulesTest, ShownLinesTakeTheirVoidsOffInTheViewOnly) {
  const std::vector<TOrder> lines = formsClosedLines();
  const std::vector<QuendaClosedOrderRules::ShownLine> shown = QuendaClosedOrderRules::shownLines(lines);
  // Has to stop the test on a mismatch, because the loop below uses the index of a shown line in a
  // table of three.
  ASSERT_EQ(shown.size(), 3u);
  const struct {
    const char* id;
    double net;
    double stored;
    size_t modifiers;
    double amount;
  } expected[] = {// 3 sold, 1 voided: 2 left, at the price of 2.
                  {"l1", 2, 3, 0, 10},
                  // Voided in full: struck through beside its sold amount.
                  {"l2", 0, 2, 0, 10},
                  {"l3", 2, 2, 1, 13}};
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(shown[i].line.id, expected[i].id);
    EXPECT_EQ(shown[i].netQuantity, expected[i].net);
    // The stored quantity stays beside the net one, 3 against 2 for l1, so the void is taken off
    // without changing the line itself.
    EXPECT_EQ(shown[i].line.quantity, expected[i].stored);
    EXPECT_EQ(shown[i].modifiers.size(), expected[i].modifiers);
    EXPECT_EQ(shown[i].amount, expected[i].amount);
  }
  // The order's own lines keep their stored quantities however often it is shown.
  EXPECT_EQ(QuendaClosedOrderRules::shownLines(lines)[1].netQuantity, 0);
  EXPECT_EQ(lines[2].quantity, 2);
}

// A fee that is not zero takes the place of the tax amount: 0.8 with a fee of 1.2 makes 11.2, not
// 12. In the last case 0.5 has no fee and counts, 0.1 gives way to 0.25, and the included 9 and 9
// are left out, so 10 becomes 10.75.
TEST(QuendaClosedOrderRulesTest, ALineTotalAddsOnlyTheTaxesAddedToThePrice) {
  const struct {
    const char* name;
    std::vector<TOrderTax> taxes;
    double total;
  } cases[] = {
      {"no taxes", {}, 10},
      {"an added tax with a fee counts its fee", {formsTax("0", 0.8, 1.2)}, 11.2},
      {"an added tax without a fee counts its tax amount", {formsTax("0", 0.8, 0)}, 10.8},
      {"an included tax adds nothing", {formsTax("1", 0.8, 1.2)}, 10},
      {"several", {formsTax("0", 0.5, 0), formsTax("0", 0.1, 0.25), formsTax("1", 9, 9)}, 10.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two at 5 make the base of 10 that the totals in the table start from.
    TOrder line = formsLine("l1", 2);
    line.t_order_tax = c.taxes;
    EXPECT_DOUBLE_EQ(QuendaClosedOrderRules::lineTotal(line), c.total);
  }
}

// The copies stay a flat list in which a modifier follows its dish and still names it as parent.
// The pasta goes out with 3 - 1 = 2, and the cheese keeps its 2 because that already covers both
// pizzas.
TEST(QuendaClosedOrderRulesTest, AReorderCarriesTheSoldLinesWithTheirNetQuantitiesAndModifiers) {
  const std::vector<TOrder> copies = QuendaClosedOrderRules::reorderLines(formsClosedLines());
  QStringList shape;
  for (const TOrder& line : copies) {
    // The three ids go in with one call, so a percent sign in an id could not be taken for a place
    // marker; the quantity then fills the fourth place.
    shape << QStringLiteral("%1/%2/%3/%4").arg(line.id, line.parentid, line.refuse_id).arg(line.quantity);
  }
  // No void, no line voided in full, no modifier as a line of its own.
  EXPECT_EQ(shape, QStringList({"l1/0/0/2", "l3/0/0/2", "m1/l3/0/2"}));

  // The new page's local lines come back as lines with their modifiers under them.
  Json route = Json::array();
  // The ids have to travel with the lines, since the parent id of the cheese means something only
  // while l3 keeps its own id.
  for (const TOrder& line : copies) route.push_back(line.toJsonWithID());
  const std::vector<TOrder> lines = QuendaClosedOrderRules::linesOfRoute(route);
  // Three flat lines come back as two, as m1 moves into the modifiers of l3.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].quantity, 2);
  EXPECT_TRUE(lines[0].modifiers.empty());
  ASSERT_EQ(lines[1].modifiers.size(), 1u);
  EXPECT_EQ(lines[1].modifiers[0].name, "Cheese");
  EXPECT_EQ(lines[1].modifiers[0].quantity, 2);

  // The order list hands the stored lines, voids and all: they are netted the same way.
  Json stored = Json::array();
  // Here the voids are still in the list, so reading the route has to net them itself. The soup,
  // at 2 - 2 = 0, drops out, while the closed view keeps it as a struck line.
  for (const TOrder& line : formsClosedLines()) stored.push_back(line.toJsonWithID());
  QStringList netted;
  for (const TOrder& line : QuendaClosedOrderRules::linesOfRoute(stored)) {
    netted << QStringLiteral("%1/%2/%3").arg(line.id).arg(line.quantity).arg(line.modifiers.size());
  }
  EXPECT_EQ(netted, QStringList({"l1/2/0", "l3/2/1"}));
}

// Plus and minus compare the new number with the stock, while switching the counting on or off
// marks a change in itself. With a stock of 4, switching on shows 4 and counts as changed, plus
// makes 5, and minus returns to 4, which leaves nothing to apply although the switch was moved.
TEST(QuendaStopListEditorTest, EditsDecideApplyByTheLastEdit) {
  using Step = std::function<void(QuendaStopListEditor&)>;
  const Step plus = [](QuendaStopListEditor& e) { e.plus(); };
  const Step minus = [](QuendaStopListEditor& e) { e.minus(); };
  const auto typed = [](const char* text) {
    return Step([text](QuendaStopListEditor& e) { e.type(QLatin1String(text)); });
  };
  const auto countable = [](bool on) { return Step([on](QuendaStopListEditor& e) { e.setCountable(on); }); };
  const struct {
    const char* name;
    // No stock and a stock of 0 are different: with no stock, going to 1 and back to 0 is still a
    // change, because 0 was not stored before; with a stock of 0, minus at 0 changes nothing.
    std::optional<int> stock;
    // The id of the stop list row takes no part in the edits; it is handed back unchanged, also
    // when the counting is turned off.
    std::optional<QString> row;
    bool counted;
    const char* opens;
    std::vector<Step> steps;
    const char* shows;
    // Serves twice: as the state of Apply and as whether there is an event to send at all.
    bool changed;
    std::optional<int> sent;  // the quantity Apply sends
  } cases[] = {
      {"counted with 5, plus twice", 5, "s1", true, "5", {plus, plus}, "7", true, 7},
      {"counted without a stock, edited back to 0",
       std::nullopt,
       "s1",
       true,
       "0",
       {plus, minus},
       "0",
       true,
       0},
      {"not counted: plus and minus are inert",
       std::nullopt,
       std::nullopt,
       false,
       "",
       {plus, minus, typed("4")},
       "",
       false,
       std::nullopt},
      {"turned on without a stock fills 1",
       std::nullopt,
       std::nullopt,
       false,
       "",
       {countable(true)},
       "1",
       true,
       1},
      {"turned on with a stock fills it", 3, std::nullopt, false, "", {countable(true)}, "3", true, 3},
      {"turned off sends no quantity", 5, "s1", true, "5", {countable(false)}, "", true, std::nullopt},
      {"minus stops at 0", 0, "s1", true, "0", {minus, minus}, "0", false, std::nullopt},
      {"letters and signs never appear", 5, "s1", true, "5", {typed("1a-2.b")}, "12", true, 12},
      {"edited away and back to the stock",
       4,
       std::nullopt,
       false,
       "",
       {countable(true), plus, minus},
       "4",
       false,
       std::nullopt},
      {"emptied while counted sends none", 5, "s1", true, "5", {typed("")}, "", true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SItem item;
    item.id = QStringLiteral("2013");
    item.stock_quantity = c.stock;
    item.s_stop_list_id = c.row;
    QuendaStopListEditor editor(item, c.counted);
    EXPECT_EQ(editor.quantity(), c.opens);
    // Opening is no edit, even where the editor shows "0" for an item that has no stock.
    EXPECT_FALSE(editor.changed());
    for (const Step& step : c.steps) step(editor);
    EXPECT_EQ(editor.quantity(), c.shows);
    EXPECT_EQ(editor.changed(), c.changed);
    const std::optional<OrderSItemAndStopListChanged> applied = editor.applied();
    ASSERT_EQ(applied.has_value(), c.changed);
    // An unchanged editor yields no event, so there is nothing to compare; the sent column of
    // those cases is not looked at.
    if (!applied) continue;
    EXPECT_EQ(applied->stockQuantity, c.sent);
    EXPECT_EQ(applied->stopListId, c.row);
    EXPECT_EQ(applied->item.id, "2013");
  }
}

// A price of blanks counts as missing, while "0.00" and "-3" are there but refused, which is why
// two messages exist. Both fields are checked each time, so an empty form gets both messages at
// once.
TEST(QuendaCustomItemRulesTest, AddChecksThePriceAndTheCategoryOnly) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const struct {
    const char* price;
    const char* category;
    const char* priceError;
    const char* categoryError;
  } cases[] = {
      {"", "", "Please, type in a price!", "Please, pick a catalog for an item!"},
      {"  ", "1001", "Please, type in a price!", ""},
      {"0.00", "1001", "Invalide price value", ""},
      {"-3", "1001", "Invalide price value", ""},
      {"abc", "1001", "", ""},
      {"4.50", "", "", "Please, pick a catalog for an item!"},
      {"4.50", "1001", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.price) + "|" + c.category);
    const QuendaCustomItemRules::Checks checks =
        QuendaCustomItemRules::check(QLatin1String(c.price), QLatin1String(c.category));
    EXPECT_EQ(checks.price.value_or(QString()), c.priceError);
    EXPECT_EQ(checks.category.value_or(QString()), c.categoryError);
    // The first character of an empty text is zero, so the check passes exactly when the case
    // expects neither message.
    EXPECT_EQ(checks.passed(), !*c.priceError && !*c.categoryError);
  }
  const auto name = [](const QString& id) { return QStringLiteral("T") + id; };
  // With no tax ticked the hint passed in stands in for the summary, whether the list is empty or
  // holds only unticked taxes.
  EXPECT_EQ(QuendaCustomItemRules::summary({}, name, QStringLiteral("Select taxes")), "Select taxes");
  EXPECT_EQ(
      QuendaCustomItemRules::summary({{"1", false}, {"2", false}}, name, QStringLiteral("Select taxes")),
      "Select taxes");
  EXPECT_EQ(
      QuendaCustomItemRules::summary({{"2", true}, {"1", false}, {"3", true}}, name, QStringLiteral("-")),
      "T2, T3");
  EXPECT_EQ(QuendaCustomItemRules::quantityOf(0), 0);
  // The fraction is cut off, not rounded: 3.9 gives 3.
  EXPECT_EQ(QuendaCustomItemRules::quantityOf(3.9), 3);
}

namespace {

// The forms over the real order engine and custom dish machine on the
// simulated back office, drawn offscreen.
class QuendaFormsTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    for (const char* table : {"s_printers", "t_items_printers"})
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    // These stored defaults could fill in a category, a tax or a printer. The form test expects an
    // empty form with the category message, so they are cleared before the machine is made.
    for (const char* key : {"default_custom_item_catalog_id", "default_custom_item_nds_types_id",
                            "default_custom_item_printers_id"}) {
      run(SharedDB::instance().remove(QLatin1String(key)));
    }
    // Takes the engine out of the base fixture, whose own pointer is empty from here on; tests of
    // this class go through engine. The dish machine gets it as a plain pointer through a
    // callback, so it must not outlive the engine.
    engine = std::shared_ptr<OrderBloc>(std::move(bloc));
    dishes =
        std::make_shared<OrderCustomItemBloc>(orderCustomItemMachine(pin, [this] { return engine.get(); }));
  }
  void TearDown() override {
    if (host) {
      for (const auto& dialog : host->raised) dialog->dismiss();
    }
    // Objects given to deleteLater() go away only when their delete events are delivered, and
    // processEvents() alone does not do that outside a running loop. It has to happen while the
    // window and host still stand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The host refers to the window, and the window to the controller it shows, so they go in this
    // order. The dish machine follows before the engine it reaches into.
    host.reset();
    window.reset();
    closedView.reset();
    QCoreApplication::processEvents();
    dishes.reset();
    engine.reset();
    OrderBlocTest::TearDown();
  }

  void showWindow(QSize size) {
    // The page is only a backdrop for dialogs, so an empty order and no services are enough.
    // Assigning it destroys the former page, so a window still showing that one has to be reset
    // first.
    page = std::make_unique<QuendaClosedOrderController>(QuendaClosedOrderServices{}, AOrder{},
                                                         NavigateTo::tables);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaClosedOrder.qml",
                                            QStringLiteral("closed"), page.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
  }

  // Gives back a plain pointer to a dialog that the host holds; it is not valid after the host is
  // reset. The form is ready for taps on return, with its categories loaded, so a category can be
  // chosen by index.
  QuendaCustomItemCreate* openForm(QSize size) {
    showWindow(size);
    QuendaCustomItemViews views;
    views.dishes = dishes;
    views.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    views.closesOnAdd = [] { return true; };
    EXPECT_TRUE(openQuendaCustomItemForm(views, std::nullopt, [this] { ++closedForms; }));
    auto* form = qobject_cast<QuendaCustomItemCreate*>(host->raised.back().get());
    spinUntil([&] { return dishes->pending() == 0 && !form->categories().isEmpty(); });
    // Taps go where the view has been laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      QQuickItem* price = window->raisedItem(QStringLiteral("quendaCustomItemPrice"));
      return price && price->mapToScene(QPointF()).y() > 0;
    }));
    return form;
  }

  // Presses the keys of a keypad the form shows.
  void pressKeys(const QString& keypad, std::initializer_list<const char*> keys) {
    // A failed ASSERT leaves only this helper, not the test that called it, so a missing keypad
    // shows up as a failure here and the test runs on.
    QQuickItem* shown = window->raisedItem(keypad);
    ASSERT_TRUE(shown) << keypad.toStdString();
    QObject* logic = shown->property("logic").value<QObject*>();
    ASSERT_TRUE(logic);
    for (const char* key : keys)
      QMetaObject::invokeMethod(logic, "pressKey", Q_ARG(QString, QLatin1String(key)));
  }

  // Joins the lines of the seats into one copied list. Modifiers stay inside their line and do not
  // add to the size.
  std::vector<TOrder> orderLines() const {
    std::vector<TOrder> lines;
    for (const auto& [seat, seatLines] : engine->tabs.seatOrders)
      lines.insert(lines.end(), seatLines.begin(), seatLines.end());
    return lines;
  }

  std::shared_ptr<OrderBloc> engine;
  std::shared_ptr<OrderListRecordingPin> pin = std::make_shared<OrderListRecordingPin>();
  std::shared_ptr<OrderCustomItemBloc> dishes;
  std::unique_ptr<QuendaClosedOrderController> page;  // the page the dialogs are raised over
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  std::unique_ptr<QuendaClosedOrderController> closedView;
  // Counts over the whole test, not per window, so a second round of the size loop ends at 2.
  int closedForms = 0;
};

}  // namespace

// Both sizes run on the same engine and dish machine. The order therefore still holds the first
// dish in the second round, and the machine has to be reset between them.
TEST_F(QuendaFormsTest, TheCustomDishFormChecksAsksTheQuantityAndClosesOnceTheDishIsAdded) {
  openShift();
  engine->add(loadOf(QString()));
  spinUntil([&] { return engine->state().is<OrderLoaded>(); });
  for (QSize size : {QSize(1920, 1080), QSize(1080, 1920)}) {
    SCOPED_TRACE(size.width());
    QuendaCustomItemCreate* form = openForm(size);
    ASSERT_TRUE(window->loaded());
    ASSERT_TRUE(window->raisedItem(QStringLiteral("quendaCustomItemCard")));
    EXPECT_EQ(form->price(), "0.00");
    EXPECT_EQ(form->taxesSummary(), "Select taxes");

    // "Add" on an empty form: both messages, no quantity keypad.
    window->tap(window->raisedItem(QStringLiteral("quendaCustomItemAdd")));
    // The form shows "0.00" from the start, yet the price counts as missing until the keypad has
    // been confirmed. After that the same "0.00" is an entered value and gets the other message.
    EXPECT_EQ(form->priceError(), "Please, type in a price!");
    EXPECT_EQ(form->categoryError(), "Please, pick a catalog for an item!");
    EXPECT_FALSE(form->quantityOpen());
    EXPECT_EQ(window->raisedItem(QStringLiteral("quendaCustomItemPriceError"))->property("text"),
              "Please, type in a price!");

    // The price keypad's OK without a digit keeps "0.00", which "Add" refuses.
    window->tap(window->raisedItem(QStringLiteral("quendaCustomItemPrice")));
    ASSERT_TRUE(form->pricePickerOpen());
    pressKeys(QStringLiteral("quendaCustomItemPriceKeypad"), {"OK"});
    EXPECT_FALSE(form->pricePickerOpen());
    spinUntil([&] { return dishes->pending() == 0; });
    EXPECT_EQ(dishes->state().price, "0.00");
    form->chooseCategory(1);
    spinUntil([&] { return dishes->pending() == 0; });
    window->tap(window->raisedItem(QStringLiteral("quendaCustomItemAdd")));
    EXPECT_EQ(form->priceError(), "Invalide price value");
    EXPECT_EQ(form->categoryError(), "");
    EXPECT_FALSE(form->quantityOpen());

    // Ticked taxes are summed up in their order; unticking all of them brings the hint back.
    form->tickTax(1, true);
    // Index 1 is ticked before index 0, so that the order of the list and the order of ticking
    // differ.
    spinUntil([&] { return dishes->pending() == 0; });
    form->tickTax(0, true);
    spinUntil([&] { return dishes->pending() == 0; });
    EXPECT_EQ(form->taxesSummary(), "City tax, VAT");
    form->tickTax(0, false);
    spinUntil([&] { return dishes->pending() == 0; });
    form->tickTax(1, false);
    spinUntil([&] { return dishes->pending() == 0; });
    EXPECT_EQ(form->taxesSummary(), "Select taxes");

    // With a price and a category but no name the quantity keypad opens;
    // its OK without a digit sends 0 and the machine refuses the name.
    window->tap(window->raisedItem(QStringLiteral("quendaCustomItemPrice")));
    pressKeys(QStringLiteral("quendaCustomItemPriceKeypad"), {"4", "OK"});
    spinUntil([&] { return dishes->pending() == 0; });
    // Which amount a single 4 stands for is up to the keypad; the steps below need only a price
    // above zero.
    EXPECT_GT(form->price().toDouble(), 0) << form->price().toStdString();
    window->tap(window->raisedItem(QStringLiteral("quendaCustomItemAdd")));
    ASSERT_TRUE(form->quantityOpen());
    pressKeys(QStringLiteral("quendaCustomItemQuantityKeypad"), {"OK"});
    EXPECT_FALSE(form->quantityOpen());
    spinUntil([&] { return dishes->pending() == 0; });
    EXPECT_EQ(form->nameError(), "Please, type in a name!");
    EXPECT_EQ(window->raisedItem(QStringLiteral("quendaCustomItemNameError"))->property("text"),
              "Please, type in a name!");
    // The alert is raised on the same host, so the last raised dialog is now the alert and no
    // longer the form. The form pointer taken earlier still holds.
    KitAlertDialog* alert = qobject_cast<KitAlertDialog*>(host->raised.back().get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Please, type in a name!");
    alert->close();

    // A named dish of 2 goes into the order and the form closes.
    const size_t before = orderLines().size();
    // The blanks around the name are meant to go: the line in the order is expected to read
    // "Chef's special". Price and category are still set from the steps above.
    form->setName(QStringLiteral("  Chef's special "));
    form->add();
    pressKeys(QStringLiteral("quendaCustomItemQuantityKeypad"), {"2", "OK"});
    spinUntil([&] { return !form->isOpen(); });
    EXPECT_EQ(closedForms, size.width() == 1920 ? 1 : 2);
    // The form closing does not yet prove that the line is in the order, so the engine is waited
    // for on its own.
    spinUntil([&] { return orderLines().size() > before; });
    EXPECT_EQ(orderLines().back().name, "Chef's special");
    EXPECT_EQ(orderLines().back().quantity, 2);
    // Empties the machine, as the next round expects a form with "0.00" and no ticked tax.
    dishes->add(OrderCustomItemCreateDispose{});
    spinUntil([&] { return dishes->pending() == 0; });
    // Host before window, and both before the next round replaces the page they stand on.
    host.reset();
    window.reset();
  }
}

TEST_F(QuendaFormsTest, TheCustomDishFormsCancelClosesItWithoutAddingADish) {
  openShift();
  engine->add(loadOf(QString()));
  spinUntil([&] { return engine->state().is<OrderLoaded>(); });
  QuendaCustomItemCreate* form = openForm(QSize(1920, 1080));
  ASSERT_TRUE(window->loaded());
  form->setName(QStringLiteral("Chef's special"));
  spinUntil([&] { return dishes->pending() == 0; });
  // The count is taken with a name already typed in, so a dish added by the cancel itself would
  // show as a larger order.
  const size_t before = orderLines().size();
  window->tap(window->raisedItem(QStringLiteral("quendaCustomItemCancel")));
  spinUntil([&] { return !form->isOpen(); });
  EXPECT_FALSE(form->isOpen());
  EXPECT_EQ(closedForms, 1);
  EXPECT_EQ(orderLines().size(), before);
  dishes->add(OrderCustomItemCreateDispose{});
  spinUntil([&] { return dishes->pending() == 0; });
}

TEST_F(QuendaFormsTest, TheStopListEditorSendsItsEditOnlyOnApply) {
  for (QSize size : {QSize(1920, 1080), QSize(1080, 1920)}) {
    SCOPED_TRACE(size.width());
    showWindow(size);
    SItem item;
    item.id = QStringLiteral("2013");
    item.name = QStringLiteral("Curry");
    item.stock_quantity = 5;
    item.s_stop_list_id = QStringLiteral("3");
    std::vector<OrderSItemAndStopListChanged> sent;
    // Opens a new editor on the same item; it runs twice per size, since the first editor is
    // closed by Cancel.
    const auto open = [&] {
      EXPECT_TRUE(openQuendaStopList(
          [this]() -> KitDialogHost* { return host.get(); }, item, true, QStringLiteral("$9.00"),
          [&](OrderSItemAndStopListChanged event) { sent.push_back(std::move(event)); }));
      // Taps go where the view has been laid out.
      EXPECT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* plus = window->raisedItem(QStringLiteral("quendaStopListPlus"));
        return plus && plus->mapToScene(QPointF()).y() > 0;
      }));
      // The centred frame may still grow and move: a tap before it stands
      // still lands on the scrim, which closes the editor.
      QQuickItem* plus = window->raisedItem(QStringLiteral("quendaStopListPlus"));
      QPointF last;
      int still = 0;
      QTest::qWaitFor(
          [&] {
            const QPointF now = plus->mapToScene(QPointF());
            // Counts equal readings in a row, and a move sets it back to 0. The wait ends after
            // three repeats, that is four readings at one place, or goes on after two seconds.
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
          },
          2'000);
      return qobject_cast<QuendaStopListDialog*>(host->raised.back().get());
    };
    QuendaStopListDialog* editor = open();
    ASSERT_TRUE(window->loaded());
    EXPECT_EQ(window->raisedItem(QStringLiteral("quendaStopListTitle"))->property("text"), "Curry $9.00");
    EXPECT_EQ(window->raisedItem(QStringLiteral("quendaStopListQuantity"))->property("text"), "5");
    // Apply while nothing changed does nothing; then plus twice.
    window->tap(window->raisedItem(QStringLiteral("quendaStopListApply")));
    EXPECT_TRUE(editor->isOpen());
    window->tap(window->raisedItem(QStringLiteral("quendaStopListPlus")));
    window->tap(window->raisedItem(QStringLiteral("quendaStopListPlus")));
    EXPECT_EQ(window->raisedItem(QStringLiteral("quendaStopListQuantity"))->property("text"), "7");
    EXPECT_TRUE(editor->applyEnabled());
    // Cancel sends nothing.
    window->tap(window->raisedItem(QStringLiteral("quendaStopListCancel")));
    EXPECT_FALSE(editor->isOpen());
    EXPECT_TRUE(sent.empty());

    // The new editor starts from the item's 5 again, so two plus steps make 7. Had the cancelled
    // edit stayed, they would make 9.
    editor = open();
    editor->plus();
    editor->plus();
    editor->apply();
    EXPECT_FALSE(editor->isOpen());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].stockQuantity, 7);
    EXPECT_EQ(sent[0].stopListId, "3");
    host.reset();
    window.reset();
  }
}

TEST_F(QuendaFormsTest, TheClosedViewAsksTheRightsOfReopenAndReorderAndReordersTheSoldLines) {
  AOrder order;
  order.dOrder.id = QStringLiteral("o17");
  order.dOrder.idout = QStringLiteral("17");
  order.dOrder.guestcount = 3;
  order.dOrder.order_type = DOrderType::tableService;
  // Chosen to differ from the lines, which come to 10 + 13 = 23 without the voided soup, so a
  // total added up from the rows would not pass as the stored one.
  order.dOrder.totalsum = 41.5;
  order.tOrders = formsClosedLines();
  RecordingCheckoutNavigator navigator;
  auto access = std::make_shared<RecordingAccessPin>();
  std::vector<OrderEvent> events;
  std::vector<OrderReasonCreateRTableDetail> audits;
  QStringList exits;
  // The page the view was opened from decides where back leads: to the tables through the
  // callback, to the order list through the navigator.
  const auto make = [&](NavigateTo from) {
    QuendaClosedOrderServices s;
    s.navigator = &navigator;
    s.accessPin = access;
    s.toOrder = [&](OrderEvent event) { events.push_back(std::move(event)); };
    s.popToTables = [&] { exits << QStringLiteral("tables"); };
    s.toReasons = [&](OrderReasonCreateRTableDetail detail) { audits.push_back(std::move(detail)); };
    s.employeeName = [] { return QStringLiteral("Anna Smith"); };
    s.formatPrice = [](double amount) { return QString::number(amount, 'f', 2); };
    return std::make_unique<QuendaClosedOrderController>(std::move(s), order, from);
  };
  for (QSize size : {QSize(1920, 1080), QSize(1080, 1920)}) {
    SCOPED_TRACE(size.width());
    closedView = make(NavigateTo::tables);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaClosedOrder.qml",
                                            QStringLiteral("closed"), closedView.get(), size);
    ASSERT_TRUE(window->loaded());
    EXPECT_EQ(window->text(QStringLiteral("quendaClosedOrderTitle")), "Order 17 is closed");
    // The closed order shows what it came to, as the engine stored it.
    EXPECT_EQ(window->text(QStringLiteral("quendaClosedOrderTotal")), "41.50");
    const std::vector<QuendaClosedLineRow>& rows = closedView->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].quantity, "2");
    EXPECT_TRUE(rows[0].active);
    EXPECT_FALSE(rows[1].active);
    EXPECT_EQ(rows[1].name, "LINE L2");
    EXPECT_EQ(rows[2].modifierNames, QStringList({"2x Cheese"}));
    EXPECT_EQ(rows[2].modifierPrices, QStringList({"3.00"}));
    // The amount of the row takes in its modifiers: 2 x 5 for the pizzas and 3.00 for the cheese
    // that is also listed on its own.
    EXPECT_EQ(rows[2].amount, "13.00");
    QQuickItem* struck = window->row(QStringLiteral("quendaClosedOrderLines"), 1);
    ASSERT_TRUE(struck);
    EXPECT_DOUBLE_EQ(struck->opacity(), 0.5);

    window->tap(window->item(QStringLiteral("quendaClosedOrderBack")));
    EXPECT_EQ(exits, QStringList({"tables"}));
    exits.clear();
    window.reset();
  }
  closedView = make(NavigateTo::orderList);
  closedView->back();
  EXPECT_EQ(navigator.calls.last(), "popUntil OrderListRoute");

  // Refused, neither goes on.
  access->grant = false;
  run(closedView->reopenAfterPin());
  run(closedView->reorderAfterPin());
  // Each action asks for its own right, and asks before it does anything: with both refused there
  // is no event, no audit and no further navigation.
  EXPECT_EQ(access->asked, QStringList({"pos.order.reopen", "pos.order.reorder"}));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(audits.empty());
  EXPECT_EQ(navigator.calls, QStringList({"popUntil OrderListRoute"}));

  access->grant = true;
  run(closedView->reopenAfterPin());
  ASSERT_EQ(events.size(), 1u);
  const auto* reopen = std::get_if<OrderEventReopenOrderType>(&events[0]);
  ASSERT_TRUE(reopen);
  EXPECT_EQ(reopen->aOrder.dOrder.id, "o17");

  // A reorder opens a new order page in place of this one and hands over guests, order type and
  // the netted lines as JSON. The closed order is named only in the audit, by its id and the
  // employee who did it.
  run(closedView->reorderAfterPin());
  EXPECT_EQ(navigator.calls.last(), "replace OrderRoute");
  const OrderRouteArgs* args = navigator.last.argsAs<OrderRouteArgs>();
  ASSERT_TRUE(args);
  EXPECT_EQ(args->navigateTo, NavigateTo::orderList);
  EXPECT_EQ(args->numberOfGuests, 3);
  EXPECT_EQ(args->dOrderType, DOrderType::tableService);
  ASSERT_TRUE(args->localTOrders);
  const std::vector<TOrder> lines = QuendaClosedOrderRules::linesOfRoute(*args->localTOrders);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].quantity, 2);
  EXPECT_EQ(lines[1].modifiers.size(), 1u);
  ASSERT_EQ(audits.size(), 1u);
  EXPECT_EQ(audits[0].reason, "Reordered by Anna Smith");
  EXPECT_EQ(audits[0].rowId, "o17");
  EXPECT_EQ(audits[0].type, RTableDetailType::reorder);
}

// The new order of a reorder takes the lines with their own quantities and
// modifiers, not one unit of each.
TEST_F(QuendaFormsTest, TheEngineKeepsTheQuantitiesOfAReorderedClosedOrder) {
  openShift();
  engine->add(loadOf(QString()));
  spinUntil([&] { return engine->state().is<OrderLoaded>(); });
  Json route = Json::array();
  for (const TOrder& line : QuendaClosedOrderRules::reorderLines(formsClosedLines()))
    route.push_back(line.toJsonWithID());
  engine->add(OrderEventReorderAdded{QuendaClosedOrderRules::linesOfRoute(route), true});
  // Two is the full number here: the cheese is counted inside its pizza, not as a third line.
  spinUntil([&] { return orderLines().size() == 2; });
  const std::vector<TOrder> lines = orderLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].quantity, 2);
  EXPECT_EQ(lines[1].quantity, 2);
  ASSERT_EQ(lines[1].modifiers.size(), 1u);
  EXPECT_EQ(lines[1].modifiers[0].quantity, 2);
  // The engine gives the lines new ids, so the modifier must be pointed at the new id of its
  // pizza. With the old l3 as parent it would belong to no line of this order.
  EXPECT_EQ(lines[1].modifiers[0].parentid, lines[1].id);
  EXPECT_NE(lines[0].id, "l1");
}
