/*
 * Checks the menu grid of the order screen at three levels: the tile rules as plain functions, the
 * grid and line-price controllers over a live engine, and the QML as drawn. The rule tests are
 * tables of items with expected looks, steps or texts. The controller tests share a fixture that
 * opens an order, shows one menu and replaces the dialog host, access PIN and panels with
 * recorders. A tap starts a coroutine that suspends at a dialog; the test finds that dialog among
 * the raised ones, answers it, and compares the order's lines and the records. Rights, preferences
 * and modifier ids have to be set before the step that reads them.
 */
#include <QtQuick/QQuickItem>

#include "display/order/quenda/quenda_menu_grid.h"
#include "display/order/quenda/quenda_menu_tile_rules.h"
#include "display/order/quenda/quenda_price_dialogs.h"
#include "display/order/velmar_order_screen_fixture.h"
#include "display/recording_access_pin.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "ui_kit/dialogs/quenda_amount_dialog.h"
#include "ui_kit/inputs/velmar_text_controller.h"

namespace {

namespace QMR = QuendaMenuTileRules;

QString quendaTestPrice(double amount) {
  return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

// The baseline the other builders start from: a sellable item, not a folder, with no weight flag,
// open-price mark, stop-list row or stock. Its id "1" is the one the held lines of the stock check
// must match.
SItem quendaTestItem(double price = 9.5) {
  SItem item;
  item.id = QStringLiteral("1");
  item.name = QStringLiteral("Soup");
  item.isgroup = QStringLiteral("0");
  item.price = price;
  return item;
}

// Gives the item a stop-list row. A mark of "0" is a live row and "1" a deleted one, while a stock
// of nullopt is a row without a count; the tables below expect different results for these, so
// zero and nullopt must not be mixed up.
SItem quendaStopRow(std::optional<int> stock, const char* mark) {
  SItem item = quendaTestItem();
  item.s_stop_list_id = QStringLiteral("7");
  item.s_stop_list_mark_deleted = QLatin1String(mark);
  item.stock_quantity = stock;
  return item;
}

// --- what a tile shows ---

struct TileLookCase {
  // Names the case and becomes its test name, so labels must stay distinct after the name
  // generator has replaced their punctuation.
  const char* label;
  SItem item;
  bool portrait;
  QMR::TileLook look;
};

class QuendaTileLookTest : public ::testing::TestWithParam<TileLookCase> {};

TEST_P(QuendaTileLookTest, ShowsTheNameBlockPriceLineAndBadge) {
  const TileLookCase& c = GetParam();
  EXPECT_EQ(QMR::tileLook(c.item, c.portrait, quendaTestPrice, QStringLiteral("out of stock"),
                          QStringLiteral("open price")),
            c.look);
}

// Fills in the two flags that are true for every sellable item in the table. The category case
// builds its TileLook by hand because it expects both to be false, with no price and no badge.
QMR::TileLook quendaLook(double opacity, const char* price, bool red, const char* badge) {
  return QMR::TileLook{opacity, true, QLatin1String(price), red, true, QLatin1String(badge)};
}

SItem quendaCategory() {
  SItem item = quendaTestItem();
  item.isgroup = QStringLiteral("1");
  return item;
}

SItem quendaOpenPriceMark() {
  SItem item = quendaTestItem(4);
  item.isOpenPrice = true;
  return item;
}

SItem quendaCounted(int stock) {
  SItem item = quendaTestItem();
  item.stock_quantity = stock;
  return item;
}

// The cases differ in pairs to isolate one input. Portrait changes the opacity from 0.8 to 0.7. A
// live row with stock 0 puts the red "out of stock" in place of the price and shows no badge,
// whereas a deleted row with stock 0 keeps "$9.50" and the badge "Q:0", red in portrait only. A
// count without any row still gives a badge, "Q:3". A price of -1 and the open-price mark on an
// item priced 4 both read "open price".
INSTANTIATE_TEST_SUITE_P(
    Cases, QuendaTileLookTest,
    ::testing::Values(
        TileLookCase{"price", quendaTestItem(), false, quendaLook(0.8, "$9.50", false, "")},
        TileLookCase{"portrait", quendaTestItem(), true, quendaLook(0.7, "$9.50", false, "")},
        TileLookCase{"category", quendaCategory(), false, QMR::TileLook{0.8, false, {}, false, false, {}}},
        TileLookCase{"live row, stock 0", quendaStopRow(0, "0"), false,
                     quendaLook(0.8, "out of stock", true, "")},
        TileLookCase{"live row, no stock", quendaStopRow(std::nullopt, "0"), false,
                     quendaLook(0.8, "$9.50", false, "")},
        TileLookCase{"deleted row, stock 0", quendaStopRow(0, "1"), false,
                     quendaLook(0.8, "$9.50", false, "Q:0")},
        TileLookCase{"deleted row, stock 0, portrait", quendaStopRow(0, "1"), true,
                     quendaLook(0.7, "$9.50", true, "Q:0")},
        TileLookCase{"stock 5", quendaStopRow(5, "0"), false, quendaLook(0.8, "$9.50", false, "Q:5")},
        TileLookCase{"counted without a row", quendaCounted(3), false,
                     quendaLook(0.8, "$9.50", false, "Q:3")},
        TileLookCase{"price -1", quendaTestItem(-1), false, quendaLook(0.8, "open price", false, "")},
        TileLookCase{"open-price mark", quendaOpenPriceMark(), false,
                     quendaLook(0.8, "open price", false, "")}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "live row, stock 0"
      // becomes "live_row__stock_0". The cast to unsigned char keeps std::isalnum defined for
      // characters that are negative as char.
      std::string name;
      for (const char ch : std::string(info.param.label))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Only the mark "0" counts as being on the list. An empty mark, "1" and the literal text "null"
// all count as off it.
TEST(QuendaTileRulesTest, TheBadgeOpensTheEditorOnARowOfTheStopListOnly) {
  for (const auto& [mark, on] :
       std::vector<std::pair<const char*, bool>>{{"", false}, {"1", false}, {"null", false}, {"0", true}}) {
    EXPECT_EQ(QMR::onStopList(QLatin1String(mark)), on) << mark;
  }
}

// The add's stock check counts the units the order already holds, whole
// units on every seat, as the engine caps them.
TEST(QuendaTileRulesTest, TheStockCheckCountsTheOrdersOwnUnits) {
  auto line = [](const char* item, double quantity) {
    TOrder held;
    held.itemid = QLatin1String(item);
    held.quantity = quantity;
    return held;
  };
  struct Case {
    const char* label;
    SItem item;
    std::vector<TOrder> lines;
    bool refused;
  };
  // An add is refused once the whole units held reach the stock. With stock 2, one held line
  // leaves room, and two lines of 1 add up to 2 and refuse. A held 1.5 counts as 1, so the add
  // still passes; rounding up would refuse it. Lines of item "9" do not count against item "1". A
  // deleted row or no row sets no limit, even with 3 or 30 held.
  const std::vector<Case> cases{
      {"stock 2, none held", quendaStopRow(2, "0"), {}, false},
      {"stock 2, one held", quendaStopRow(2, "0"), {line("1", 1)}, false},
      {"stock 2, two held on two seats", quendaStopRow(2, "0"), {line("1", 1), line("1", 1)}, true},
      {"stock 2, 1.5 held", quendaStopRow(2, "0"), {line("1", 1.5)}, false},
      {"stock 2, another item held", quendaStopRow(2, "0"), {line("9", 5)}, false},
      {"stock 0", quendaStopRow(0, "0"), {}, true},
      {"deleted row", quendaStopRow(0, "1"), {line("1", 3)}, false},
      {"no row", quendaTestItem(), {line("1", 30)}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(QMR::outOfStockForAdd(c.item, c.lines), c.refused) << c.label;
}

// The first step of a tap, and the step after an entered open price, by
// the item's kind.
TEST(QuendaTileRulesTest, TheAddFlowFollowsTheItemsKind) {
  SItem weighed = quendaTestItem();
  weighed.weight = true;
  SItem openWeighed = quendaTestItem(-1);
  openWeighed.weight = true;
  // One item with its two panel triggers and three expected steps: the first tap, then the step
  // after a price was entered, in the album layout and in portrait.
  struct Case {
    const char* label;
    SItem item;
    bool modifiers;
    bool askQuantity;
    QMR::AddStep tap;
    QMR::AddStep albumAfterPrice;
    QMR::AddStep portraitAfterPrice;
  };
  const QMR::AddStep add = QMR::AddStep::add, modifiers = QMR::AddStep::openModifiers,
                     weight = QMR::AddStep::askWeight, price = QMR::AddStep::askPrice;
  // The rows pin down precedence. On a tap, an open price comes before the modifiers panel, the
  // panel before the weight keypad, and the keypad before a plain add. After a price the weight
  // comes first: "weighed with modifiers" opens the panel on a tap but asks the weight after a
  // price. Portrait never opens the panel after a price, so "open price with modifiers" ends in a
  // plain add there.
  const std::vector<Case> cases{
      {"plain", quendaTestItem(), false, false, add, add, add},
      {"modifiers", quendaTestItem(), true, false, modifiers, modifiers, add},
      {"asked quantity", quendaTestItem(), false, true, modifiers, modifiers, add},
      {"weighed", weighed, false, false, weight, weight, weight},
      {"weighed with modifiers", weighed, true, false, modifiers, weight, weight},
      {"open price", quendaTestItem(-1), false, false, price, add, add},
      {"open price with modifiers", quendaTestItem(-1), true, false, price, modifiers, add},
      {"open price, weighed", openWeighed, true, true, price, weight, weight},
      {"open-price mark", quendaOpenPriceMark(), false, false, price, add, add},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QMR::tapStep(c.item, false, c.modifiers, c.askQuantity), c.tap) << c.label;
    EXPECT_EQ(QMR::afterPriceStep(c.item, c.modifiers, c.askQuantity, false), c.albumAfterPrice) << c.label;
    EXPECT_EQ(QMR::afterPriceStep(c.item, c.modifiers, c.askQuantity, true), c.portraitAfterPrice) << c.label;
  }
  // Out of stock beats every other trigger: this item has an open price, modifiers and an asked
  // quantity, and is refused all the same.
  EXPECT_EQ(QMR::tapStep(quendaTestItem(-1), true, true, true), QMR::AddStep::refuseOutOfStock);
}

// Surrounding spaces are accepted, while zero, a negative number, empty text and non-numeric text
// all yield nullopt. The doubles are compared exactly, which works because 1.25 and 0.5 have exact
// binary forms.
TEST(QuendaTileRulesTest, AWeightOfZeroOrNoNumberAddsNothing) {
  for (const auto& [text, weight] :
       std::vector<std::pair<const char*, std::optional<double>>>{{"1.250", 1.25},
                                                                  {" 0.500 ", 0.5},
                                                                  {"0", std::nullopt},
                                                                  {"0.000", std::nullopt},
                                                                  {"", std::nullopt},
                                                                  {"abc", std::nullopt},
                                                                  {"-1", std::nullopt}}) {
    EXPECT_EQ(QMR::enteredWeight(QLatin1String(text)), weight) << text;
  }
}

TEST(QuendaTileRulesTest, CourseChoicesAreTheOrdersCoursesAndTheNextOne) {
  auto lines = [](std::vector<const char*> courses) {
    std::vector<TOrder> made;
    for (const char* course : courses) {
      TOrder line;
      line.cooking_priority = QLatin1String(course);
      made.push_back(line);
    }
    return made;
  };
  struct Case {
    std::vector<const char*> courses;
    QStringList choices;
  };
  // Course "0" is left out and duplicates collapse, so 1, 2, 0, 2 gives 1 and 2 plus the next one,
  // 3. The last case separates two orderings: the existing courses are sorted as text, "10" before
  // "2", but the next course is counted from the numeric maximum, 10 + 1 = 11. With no course in
  // use the list is just "1".
  const std::vector<Case> cases{
      {{}, {"1"}},
      {{"0", "0"}, {"1"}},
      {{"1", "2", "0", "2"}, {"1", "2", "3"}},
      {{"2", "10"}, {"10", "2", "11"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QMR::courseChoices(lines(c.courses)), c.choices) << c.choices.join(',').toStdString();
  EXPECT_EQ(QMR::seatLabel({"center", "1"}, 1), QStringLiteral("1"));
  EXPECT_EQ(QMR::seatLabel({}, 0), QString()) << "an order without seat labels";
}

// A second argument of -1 gives a bare "0.00" whatever the price. The keypad's starting text
// follows the given number of decimals, and the audit text keeps at least one, so 10 is written as
// "10.0" and 12.5 stays "12.5".
TEST(QuendaTileRulesTest, TheLinePriceAndItsChangeTexts) {
  EXPECT_EQ(QMR::linePriceText(12.5, 1, quendaTestPrice), QStringLiteral("$12.50"));
  EXPECT_EQ(QMR::linePriceText(12.5, -1, quendaTestPrice), QStringLiteral("0.00"));
  EXPECT_EQ(QMR::keypadStart(12.5, 2), QStringLiteral("12.50"));
  EXPECT_EQ(QMR::keypadStart(12.5, 3), QStringLiteral("12.500"));
  EXPECT_EQ(QMR::priceAuditText(QStringLiteral("R"), 10), QStringLiteral("R(previous price: 10.0)"));
  EXPECT_EQ(QMR::priceAuditText(QStringLiteral("Regular"), 12.5),
            QStringLiteral("Regular(previous price: 12.5)"));
}

// --- the grid over the engine and the menu side ---

class RecordingQuendaDialogs : public KitDialogHost {
 public:
  // Keeps shared ownership of every dialog, so a test can still use the raw pointer from openOf
  // after the dialog has closed. Nothing is drawn.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  // Returns the first dialog of the type that is still open, in the order they were raised, or
  // null. Closed dialogs stay in the list, so without the isOpen check a second price entry would
  // be confused with the answered first one.
  template <typename Dialog>
  Dialog* openOf() const {
    for (const auto& dialog : raised)
      if (auto* found = qobject_cast<Dialog*>(dialog.get()); found && found->isOpen()) return found;
    return nullptr;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// Runs the real grid controller over the engine and menu of the base fixture. Whatever would leave
// the grid is recorded in the fields below instead: dialogs, PIN requests, modifier panels and
// stop-list openings.
class QuendaMenuGridFixture : public VelmarOrderScreenTest {
 protected:
  void prepareReferenceData() override {
    VelmarOrderScreenTest::prepareReferenceData();
    // A weighed item whose price is entered at sale.
    Json truffle = account->rows(QStringLiteral("s_items"), QStringLiteral("id = '2008'"))[0];
    // The copy keeps the fields of row 2008 that are not overwritten here, which is how the new
    // item comes to be listed with the mains. Weight "1" together with price "-1" makes its flow
    // ask twice, first the price and then the weight.
    truffle["id"] = "3006";
    truffle["name"] = "Truffle";
    truffle["idout"] = "125";
    truffle["weight"] = "1";
    truffle["price"] = "-1";
    account->putRows(QStringLiteral("s_items"), Json::array({truffle}));
  }

  // Open dialogs are dismissed while the grid that raised them still exists, and the grid goes
  // before the base fixture takes down the order and menu it was built over.
  void TearDown() override {
    for (const auto& dialog : dialogs.raised) dialog->dismiss();
    grid.reset();
    VelmarOrderScreenTest::TearDown();
  }

  // A new order of table 101 and the grid over the mains.
  void openMains(bool portrait = false) {
    // Set preferences before calling this, as the order is loaded here. An ASSERT inside a helper
    // returns from the helper only, not from the test that called it.
    openShift();
    OrderEventLoaded load;
    load.objectId = QStringLiteral("101");
    load.numberOfGuests = 2;
    load.firstLoad = true;
    engine->add(std::move(load));
    spinUntil([&] { return loadedState() != nullptr; });
    ASSERT_NE(loadedState(), nullptr);
    QuendaMenuGridServices s;
    s.order = engine;
    s.items = items;
    s.dialogHost = [this]() -> KitDialogHost* { return &dialogs; };
    s.accessPin = accessPin;
    s.portrait = portrait;
    s.formatPrice = quendaTestPrice;
    // Modifiers are simulated by id: one default SModifier makes the list non-empty, which is what
    // the flow under test reacts to. The set is read at each call, so an id has to be inserted
    // before the tap.
    s.modifiersOf = [this](SItem item) -> QCoro::Task<std::vector<SModifier>> {
      std::vector<SModifier> found;
      if (withModifiers.contains(item.id)) found.push_back(SModifier{});
      co_return found;
    };
    // Stands in for the panel and finishes at once, so no line is ever added through it. It looks
    // up the item's price in the grid during the call because an entered price is expected there
    // only while the panel is open; reading it after the flow would find -1 again. It may use the
    // grid member because the controller is assigned before any tap can get here.
    s.openModifiers = [this](QuendaModifiersRequest request) -> QCoro::Task<> {
      panels.push_back(request);
      const auto& shown = grid->items();
      for (const SItem& item : shown)
        if (item.id == request.item.id) pricesWhileOpen.push_back(item.price);
      co_return;
    };
    s.openStopList = [this](SItem item, bool onList) { stopLists << item.id + (onList ? ":on" : ":off"); };
    grid = std::make_unique<QuendaMenuGridController>(std::move(s));
    items->add(OrderItemsLoaded{false});
    // Looks the entry up again on each poll and returns a copy, so nothing points into a menu
    // state that a later event may replace.
    auto mains = [&]() -> std::optional<SItem> {
      for (const SItem& entry : items->state().topMenuItems)
        if (entry.name == QLatin1String("Mains")) return entry;
      return std::nullopt;
    };
    spinUntil([&] { return mains().has_value(); });
    ASSERT_TRUE(mains().has_value());
    items->add(OrderItemsMenuTapped{*mains(), true, false});
    // Truffle is the row added by prepareReferenceData, so its appearance shows both that the
    // mains are listed and that the extra item reached the menu.
    spinUntil([&] { return indexOf(QStringLiteral("Truffle")) >= 0; });
    ASSERT_GE(indexOf(QStringLiteral("Truffle")), 0);
  }

  // The position of a tile by its name, as the grid's methods take it, or -1 when it is not shown.
  // It is searched afresh on each call, since the list changes with the menu and the search.
  int indexOf(const QString& name) const {
    const auto& shown = grid->items();
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i].name == name) return static_cast<int>(i);
    return -1;
  }

  // Runs a tap's flow to its end, answering each dialog it raises: the
  // price entry with `price` (none: a tap beside it), the weight keypad
  // with `weight`, an alert by closing it.
  void tapThrough(const QString& name, std::optional<double> price, std::optional<QString> weight) {
    // The coroutine runs until its first suspension as soon as it is called, so a dialog may
    // already be open when the loop starts. Each round waits for the end of the flow or for a
    // dialog, then answers one. For Truffle with 30 and "0.500", round one enters the price, round
    // two the weight, and round three finds nothing open and leaves. The limit of 10 keeps a
    // dialog that stays open from looping forever; the assert below then fails.
    QCoro::Task<> flow = grid->addFlow(indexOf(name));
    for (int round = 0; round < 10; ++round) {
      spinUntil([&] { return flow.isReady() || anyOpen(); });
      if (!anyOpen()) break;
      if (auto* entry = dialogs.openOf<QuendaAmountDialog>()) {
        asked << QStringLiteral("price:") + entry->title() + '/' + entry->hint();
        price ? entry->enter(*price) : entry->tapOutside();
      } else if (auto* keypad = dialogs.openOf<QuendaWeightDialog>()) {
        asked << QStringLiteral("weight");
        weight ? keypad->enter(*weight) : keypad->tapOutside();
      } else if (auto* alert = dialogs.openOf<KitAlertDialog>()) {
        asked << QStringLiteral("alert:") + alert->message();
        alert->close();
      }
    }
    ASSERT_TRUE(flow.isReady());
    settle();
  }

  // Covers exactly the dialog types that tapThrough can answer. A new dialog in the add flow needs
  // an entry in both places, or the loop would stop while the flow is still waiting.
  bool anyOpen() const {
    return dialogs.openOf<QuendaAmountDialog>() || dialogs.openOf<QuendaWeightDialog>() ||
           dialogs.openOf<KitAlertDialog>();
  }

  // The order's lines of `itemId` as "price x quantity".
  QStringList linesShown(const char* itemId) const {
    // QString::number drops trailing zeros by default, so a weight typed as "0.500" at price 30
    // reads "30x0.5". The list follows the order's own sequence and is empty when no order is
    // loaded.
    QStringList shown;
    if (const OrderLoaded* state = loadedState())
      for (const TOrder& line : state->tOrders)
        if (line.itemid == QLatin1String(itemId))
          shown << QString::number(line.price) + 'x' + QString::number(line.quantity);
    return shown;
  }

  // Declared before the grid, so it is destroyed after it; the grid's dialogHost callback hands
  // out this object's address.
  RecordingQuendaDialogs dialogs;
  std::shared_ptr<RecordingAccessPin> accessPin = std::make_shared<RecordingAccessPin>();
  std::unique_ptr<QuendaMenuGridController> grid;
  QSet<QString> withModifiers;
  std::vector<QuendaModifiersRequest> panels;
  std::vector<double> pricesWhileOpen;
  QStringList stopLists;
  QStringList asked;
};

// A missing price or weight means that dialog, if it comes up, is closed by a tap beside it. The
// panel field has three states: nullopt when it must not open, false when it opens without
// sendPrice, and true when it opens with the entered price.
struct AddCase {
  const char* label;
  const char* name;
  const char* itemId;
  bool portrait;
  bool modifiers;
  std::optional<double> price;
  std::optional<QString> weight;
  QStringList asked;          // the dialogs, in turn
  QStringList lines;          // the item's lines afterwards
  std::optional<bool> panel;  // the modifiers panel opened, with sendPrice
};

// The fixture already derives from a GoogleTest test class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class QuendaMenuAddTest : public QuendaMenuGridFixture, public ::testing::WithParamInterface<AddCase> {};

TEST_P(QuendaMenuAddTest, AddsByTheItemsKind) {
  const AddCase& c = GetParam();
  if (c.modifiers) withModifiers << QLatin1String(c.itemId);
  openMains(c.portrait);
  tapThrough(QLatin1String(c.name), c.price, c.weight);
  EXPECT_EQ(asked, c.asked);
  EXPECT_EQ(linesShown(c.itemId), c.lines);
  // This has to be an ASSERT, because panels.front() below needs an element. It also catches a
  // panel opened twice.
  ASSERT_EQ(panels.size(), c.panel ? 1u : 0u);
  if (c.panel) {
    const QuendaModifiersRequest& request = panels.front();
    EXPECT_EQ(request.sendPrice, *c.panel);
    EXPECT_EQ(request.courses, QStringList{"1"}) << "an order without lines";
    EXPECT_EQ(request.seatLabel,
              QuendaMenuTileRules::seatLabel(loadedState()->seatLabels, loadedState()->currentTab));
    if (*c.panel) {
      EXPECT_EQ(request.item.price, *c.price);
      EXPECT_EQ(pricesWhileOpen, std::vector<double>{*c.price})
          << "the tile's item carries the price while open";
      EXPECT_EQ(grid->items()[static_cast<std::size_t>(indexOf(QLatin1String(c.name)))].price, -1)
          << "and -1 again afterwards";
    }
  }
}

// Written in the form tapThrough records: the prefix, the dialog's title, a slash and its hint.
const QString kQuendaPriceAsk = QStringLiteral("price:Type in a price/1.00");

INSTANTIATE_TEST_SUITE_P(
    Album, QuendaMenuAddTest,
    ::testing::Values(
        AddCase{"out of stock",
                "Margherita pizza",
                "2009",
                false,
                false,
                {},
                {},
                {"alert:You can't add this item\nOut of stock!"},
                {},
                {}},
        AddCase{"plain", "Cheeseburger", "2008", false, false, {}, {}, {}, {"12.5x1"}, {}},
        AddCase{"modifiers", "Cheeseburger", "2008", false, true, {}, {}, {}, {}, false},
        AddCase{"fixed-price weight",
                "Cheese by weight",
                "3001",
                false,
                false,
                {},
                "1.250",
                {"weight"},
                {"12.5x1.25"},
                {}},
        AddCase{
            "fixed-price weight 0", "Cheese by weight", "3001", false, false, {}, "0", {"weight"}, {}, {}},
        AddCase{"weight keypad closed", "Cheese by weight", "3001", false, false, {}, {}, {"weight"}, {}, {}},
        AddCase{
            "open price", "Chef's special", "3005", false, false, 9.5, {}, {kQuendaPriceAsk}, {"9.5x1"}, {}},
        AddCase{
            "open price closed", "Chef's special", "3005", false, false, {}, {}, {kQuendaPriceAsk}, {}, {}},
        AddCase{"open price with modifiers",
                "Chef's special",
                "3005",
                false,
                true,
                9.5,
                {},
                {kQuendaPriceAsk},
                {},
                true},
        AddCase{"open price, weighed",
                "Truffle",
                "3006",
                false,
                false,
                30,
                "0.500",
                {kQuendaPriceAsk, "weight"},
                {"30x0.5"},
                {}},
        AddCase{"open price, weight 0",
                "Truffle",
                "3006",
                false,
                false,
                30,
                "0",
                {kQuendaPriceAsk, "weight"},
                {},
                {}},
        AddCase{"portrait open price with modifiers",
                "Chef's special",
                "3005",
                true,
                true,
                9.5,
                {},
                {kQuendaPriceAsk},
                {"9.5x1"},
                {}},
        AddCase{"portrait fixed-price weight 0",
                "Cheese by weight",
                "3001",
                true,
                false,
                {},
                "0",
                {"weight"},
                {},
                {}}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.label))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

using QuendaMenuGridTest = QuendaMenuGridFixture;

// Every later tap on an open-price tile asks the price, and the tile reads
// "open price" while the mark lasts.
TEST_F(QuendaMenuGridTest, AnOpenPriceTileKeepsAskingThePrice) {
  openMains();
  tapThrough(QStringLiteral("Chef's special"), 9.5, {});
  // The second tap has a different price to show that the first was not kept on the item. Had 9.5
  // stayed there, this tap would add a line at 9.5 without asking.
  tapThrough(QStringLiteral("Chef's special"), 11, {});
  EXPECT_EQ(asked, (QStringList{kQuendaPriceAsk, kQuendaPriceAsk}));
  EXPECT_EQ(linesShown("3005"), (QStringList{"9.5x1", "11x1"}));
  const auto& rows = grid->tileRows();
  EXPECT_EQ(rows[static_cast<std::size_t>(indexOf(QStringLiteral("Chef's special")))].priceText,
            AppLocalizations::instance().text(u"quendaMenuOpenPrice"));
}

// The curry has 5 left: the sixth tap is refused as out of stock.
TEST_F(QuendaMenuGridTest, TheStockCheckCountsWhatTheOrderHolds) {
  openMains();
  // Each accepted tap makes a line of its own, so five taps leave five lines. The check has to sum
  // over them, as no single line ever holds more than 1.
  for (int tap = 0; tap < 6; ++tap) tapThrough(QStringLiteral("Chicken curry"), {}, {});
  EXPECT_EQ(linesShown("2013").size(), 5);
  EXPECT_EQ(asked, QStringList{QStringLiteral("alert:You can't add this item\nOut of stock!")});
}

TEST_F(QuendaMenuGridTest, AskQuantityOpensThePanelForEveryItemWithoutAnAskedPrice) {
  // Has to come before openMains, because the loaded order state carries the flag; the assert
  // below confirms that it arrived.
  setPref(QStringLiteral("ask_quantity"), QStringLiteral("1"));
  openMains();
  ASSERT_TRUE(loadedState()->askQuantity);
  tapThrough(QStringLiteral("Cheeseburger"), {}, {});
  tapThrough(QStringLiteral("Cheese by weight"), {}, {});
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_FALSE(panels[0].sendPrice);
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(linesShown("2008").isEmpty());
}

// The badge opens the stop-list editor with the right's view flag, and
// otherwise only after its access PIN.
TEST_F(QuendaMenuGridTest, TheBadgeOpensTheStopListEditorByTheRight) {
  openMains();
  ApplicationRightModel& right = ApplicationRights::posOrderStopList;
  // The rights are shared by all tests in the process, so the flag is saved here and put back
  // after the loop. The loop uses EXPECT, which lets a failing case still reach that line.
  const bool held = right.view;
  struct Case {
    bool view;
    bool grant;
    QStringList asked;
    QStringList opened;
  };
  // With the view flag the editor opens and no PIN is asked. Without it the PIN is asked once, and
  // the editor opens only if it is granted. The ":on" suffix shows that the pizza was passed as
  // being on the stop list.
  for (const Case& c : std::vector<Case>{{true, false, {}, {"2009:on"}},
                                         {false, true, {"pos.order.stop_list"}, {"2009:on"}},
                                         {false, false, {"pos.order.stop_list"}, {}}}) {
    right.view = c.view;
    accessPin->grant = c.grant;
    accessPin->asked.clear();
    stopLists.clear();
    QCoro::Task<> opening = grid->openStopList(indexOf(QStringLiteral("Margherita pizza")));
    spinUntil([&] { return opening.isReady(); });
    EXPECT_EQ(accessPin->asked, c.asked) << c.view << c.grant;
    EXPECT_EQ(stopLists, c.opened) << c.view << c.grant;
  }
  right.view = held;
}

TEST_F(QuendaMenuGridTest, ALongPressShowsThePictureWithTheName) {
  openMains();
  grid->longPressTile(indexOf(QStringLiteral("Cheeseburger")));
  auto* picture = dialogs.openOf<QuendaPictureDialog>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name(), QStringLiteral("Cheeseburger"));
}

// The grid and its tiles as drawn, in both orientations: three columns of
// 192-high tiles that wait for the order, an empty cell for a folder, and
// "There is no items" for an empty list.
class QuendaMenuGridViewTest : public QuendaMenuGridFixture, public ::testing::WithParamInterface<QSize> {};

TEST_P(QuendaMenuGridViewTest, LaysOutThreeColumnsOfTiles) {
  openMains();
  ScreenWindow view("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaMenuGrid.qml", QStringLiteral("grid"),
                    grid.get(), GetParam());
  ASSERT_TRUE(view.loaded());
  QQuickItem* list = view.item(QStringLiteral("quendaMenuTiles"));
  ASSERT_NE(list, nullptr);
  // The width is rounded down so that three cells fit in a row: 1280 / 3 gives 426 and 800 / 3
  // gives 266. The tolerance of 1 allows for small layout differences.
  EXPECT_NEAR(list->property("cellWidth").toDouble(), std::floor(GetParam().width() / 3.0), 1);
  QQuickItem* first =
      view.row(QStringLiteral("quendaMenuTiles"), indexOf(QStringLiteral("Margherita pizza")));
  ASSERT_NE(first, nullptr);
  QQuickItem* tile = ScreenWindow::child(first, QStringLiteral("quendaMenuTile"));
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->isVisible());
  EXPECT_DOUBLE_EQ(tile->height(), 192);
  QQuickItem* price = ScreenWindow::child(tile, QStringLiteral("quendaMenuTilePrice"));
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->property("text").toString(), AppLocalizations::instance().text(u"quendaMenuOutOfStock"));
  // The red of the kit's invalid role, darkened from 0xE2100C so that it reads on
  // its pale ground too.
  EXPECT_EQ(price->property("color").value<QColor>(), QColor::fromRgba(0xFFC62828));

  // A tap on the tile runs the add flow: the pizza is refused.
  view.tap(tile);
  spinUntil([&] { return dialogs.openOf<KitAlertDialog>() != nullptr; });
  EXPECT_NE(dialogs.openOf<KitAlertDialog>(), nullptr);

  // A search that finds nothing shows the text instead of the grid.
  items->add(OrderItemsSearched{QStringLiteral("no such dish")});
  spinUntil([&] { return grid->empty(); });
  EXPECT_TRUE(view.shows(QStringLiteral("quendaMenuNoItems")));
  EXPECT_EQ(view.text(QStringLiteral("quendaMenuNoItems")), QStringLiteral("There are no items"));
}

// Only the window size varies here. The test calls openMains without its portrait flag, so the
// controller's own portrait setting stays false in both runs.
INSTANTIATE_TEST_SUITE_P(Orientations, QuendaMenuGridViewTest,
                         ::testing::Values(QSize(1280, 800), QSize(800, 1280)));

// --- the line price and its change ---

class QuendaLinePriceTest : public QuendaMenuGridFixture {
 protected:
  // The order with one cheeseburger at 12.5, and the line's price.
  void openLine(int decimals = 2) {
    // The line is added through the normal tap flow, so its id is the one the engine gave it. The
    // price controller comes last because it works on that existing line.
    openMains();
    tapThrough(QStringLiteral("Cheeseburger"), {}, {});
    ASSERT_EQ(linesShown("2008").size(), 1);
    lineId = loadedState()->tOrders.front().id;
    QuendaLinePriceServices s;
    s.order = engine;
    s.dialogHost = [this]() -> KitDialogHost* { return &dialogs; };
    s.accessPin = accessPin;
    s.formatPrice = quendaTestPrice;
    s.decimals = [decimals] { return decimals; };
    s.toReasons = [this](OrderReasonCreateRTableDetail audit) { audits.push_back(std::move(audit)); };
    // Reads the member when called, not when the controller is built, so a test can change the
    // answer between two confirmations. Nullopt plays a reason list closed without a choice.
    s.pickReason = [this]() -> QCoro::Task<std::optional<QString>> { co_return reason; };
    price = std::make_unique<QuendaLinePriceController>(std::move(s));
  }

  // The price controller refers to the engine and the dialogs of the fixture, so it goes before
  // the base TearDown.
  void TearDown() override {
    price.reset();
    QuendaMenuGridFixture::TearDown();
  }

  QString lineId;
  std::optional<QString> reason;
  std::vector<OrderReasonCreateRTableDetail> audits;
  std::unique_ptr<QuendaLinePriceController> price;
};

TEST_F(QuendaLinePriceTest, AChosenReasonWritesTheAuditRowAndTheNewPrice) {
  ApplicationRightModel& right = ApplicationRights::posOrderAllowChangePriceItem;
  // Copies the whole model, since two of its flags are changed.
  const ApplicationRightModel held = right;
  right.view = true;
  right.edit = true;
  openLine(3);
  EXPECT_EQ(price->text(12.5, 1), QStringLiteral("$12.50"));
  EXPECT_EQ(price->text(12.5, -1), QStringLiteral("0.00"));
  EXPECT_FALSE(price->tappable(true)) << "the closed order view";
  EXPECT_TRUE(price->tappable(false));

  // Runs as far as the keypad and then waits there. The task must stay in scope until isReady, as
  // the confirmations below resume it.
  QCoro::Task<> change = price->change(lineId, 12.5, false);
  spinUntil([&] { return dialogs.openOf<QuendaPriceKeypadDialog>() != nullptr; });
  QuendaPriceKeypadDialog* keypad = dialogs.openOf<QuendaPriceKeypadDialog>();
  ASSERT_NE(keypad, nullptr);
  // The PIN is asked even though the right is held: here the right decides whether the price can
  // be tapped, and the PIN whether the keypad opens.
  EXPECT_EQ(accessPin->asked, QStringList{"pos.order.allow_change_price_item"});
  EXPECT_EQ(keypad->title(), QStringLiteral("Custom price"));
  EXPECT_EQ(keypad->field()->text(), QStringLiteral("12.500")) << "the configured 3 decimals";

  keypad->confirm(QStringLiteral("0"));
  keypad->confirm(QStringLiteral("abc"));
  // Runs the event loop for a moment, so that an audit row wrongly written by a queued step would
  // be there before the check.
  QTest::qWait(20);
  EXPECT_TRUE(audits.empty()) << "only a number above 0 goes on";

  // Closing the reasons leaves the keypad up and the line as it was.
  reason.reset();
  keypad->confirm(QStringLiteral("14"));
  QTest::qWait(20);
  EXPECT_TRUE(keypad->isOpen());
  EXPECT_TRUE(audits.empty());

  reason = QStringLiteral("R");
  // The spaces show that the input is trimmed. The audit row carries the old price, 12.5, while
  // the line takes the new one, 14.
  keypad->confirm(QStringLiteral(" 14 "));
  spinUntil([&] { return change.isReady(); });
  ASSERT_TRUE(change.isReady()) << "the keypad closed";
  ASSERT_EQ(audits.size(), 1u);
  EXPECT_EQ(audits[0].reason, QStringLiteral("R(previous price: 12.5)"));
  EXPECT_EQ(audits[0].rowId, lineId);
  EXPECT_EQ(audits[0].type, RTableDetailType::customPrice);
  // The engine applies the new price asynchronously, so the line is polled and not read straight
  // after the flow ends.
  spinUntil([&] { return linesShown("2008") == QStringList{"14x1"}; });
  EXPECT_EQ(linesShown("2008"), QStringList{"14x1"});
  right = held;
}

TEST_F(QuendaLinePriceTest, WithoutTheRightOrItsPinNothingOpens) {
  ApplicationRightModel& right = ApplicationRights::posOrderAllowChangePriceItem;
  const bool held = right.view;
  openLine();
  // First gate: without the view flag the change ends before any PIN is asked. The second half
  // restores the flag and refuses the PIN, so the request is recorded but no keypad opens.
  right.view = false;
  EXPECT_FALSE(price->tappable(false));
  QCoro::Task<> denied = price->change(lineId, 12.5, false);
  spinUntil([&] { return denied.isReady(); });
  EXPECT_TRUE(accessPin->asked.isEmpty()) << "no access PIN is offered";

  right.view = true;
  accessPin->grant = false;
  QCoro::Task<> refused = price->change(lineId, 12.5, false);
  spinUntil([&] { return refused.isReady(); });
  EXPECT_EQ(accessPin->asked, QStringList{"pos.order.allow_change_price_item"});
  EXPECT_EQ(dialogs.openOf<QuendaPriceKeypadDialog>(), nullptr);
  right.view = held;
}

}  // namespace

// The dialogs of the grid and the line price as the window's host draws
// them: each loads without a warning, and the keypads and the picture show
// what they were raised with.
TEST_F(QuendaMenuGridTest, TheDialogsDrawWhatTheyWereRaisedWith) {
  openMains();
  ScreenWindow view("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaMenuGrid.qml", QStringLiteral("grid"),
                    grid.get(), QSize(1280, 800));
  WindowDialogHost drawn(view);
  // The dialogs are built directly, with empty callbacks, since only their drawing is checked. All
  // three are raised together, so the host has to keep several views at once.
  auto keypad = std::make_shared<QuendaPriceKeypadDialog>(QStringLiteral("Custom price"),
                                                          QStringLiteral("12.500"), [](QString) {});
  auto weight = std::make_shared<QuendaWeightDialog>([](QString) {});
  auto picture = std::make_shared<QuendaPictureDialog>(QString(), QStringLiteral("Cheesecake"), false);
  for (const std::shared_ptr<KitOverlayDialog>& dialog :
       std::vector<std::shared_ptr<KitOverlayDialog>>{keypad, weight, picture}) {
    ASSERT_TRUE(drawn.raise(dialog));
  }
  QTest::qWait(50);
  ASSERT_TRUE(view.loaded());
  QQuickItem* title = view.raisedItem(QStringLiteral("quendaCalculatorTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->property("text").toString(), QStringLiteral("Custom price"));
  EXPECT_NE(view.raisedItem(QStringLiteral("weightDisplay")), nullptr);
  QQuickItem* name = view.raisedItem(QStringLiteral("quendaPictureName"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->property("text").toString(), QStringLiteral("Cheesecake"));
  // Views scheduled for deletion would otherwise wait for an event loop that does not run again
  // before the local dialogs go out of scope; the flush below deletes them first.
  for (const auto& dialog : drawn.raised) dialog->dismiss();
  // The views go before the dialogs they show.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
