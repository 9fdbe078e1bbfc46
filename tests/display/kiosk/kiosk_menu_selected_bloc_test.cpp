/*
 * Tests the kiosk's menu machine through its events, checking the emitted states, the events it
 * posts to itself and the fields it keeps. The cases run from the machine's frame through menu
 * loading, item and modifier selection and line changes to cancelling, and then close the machine
 * at each pending read of several handlers. Many of them are tables whose rows are traced by hand
 * against the fixture's small catalogue; a last test uses the demo venue's data instead. Database
 * reads finish asynchronously, so a test waits for a number of states, and settles where it must
 * show that nothing more comes.
 */
#include <gtest/gtest.h>

#include "display/kiosk/engine/kiosk_order_lines.h"
#include "kiosk_engine_fixture.h"
#include "support/wait_bound.h"

namespace {

// --- the machine's frame ---

TEST_F(KioskEngineTest, EveryEventHasItsHandlerAndTheFirstTimerExpiresWithoutEffect) {
  ASSERT_TRUE(bloc->state().is<KioskMenuInitialState>());
  // Counted before the clock moves: one alarm less after 60 s shows that the session timer fired
  // and set no new one.
  const int alarms = clock->alarms();
  clock->advance(60'000);
  EXPECT_EQ(clock->alarms(), alarms - 1) << "the first session timer lasts 60 s";
  EXPECT_TRUE(states.empty());
  EXPECT_TRUE(bloc->state().is<KioskMenuInitialState>());

  // An event without a handler would throw.
  for (KioskMenuSelectedEvent event :
       {KioskMenuSelectedEvent{KioskOrderSubmittedEvent{}}, KioskMenuSelectedEvent{KioskOrderPrintEvent{}},
        KioskMenuSelectedEvent{KioskOrderSendPhoneEvent{}},
        KioskMenuSelectedEvent{KioskOrderSendEmailEvent{}}, KioskMenuSelectedEvent{KioskGetSettingsEvent{}},
        KioskMenuSelectedEvent{AIStartVoiceListeningEvent{}}, KioskMenuSelectedEvent{KioskClientChoosed{}},
        KioskMenuSelectedEvent{RepayOrder{}}, KioskMenuSelectedEvent{PayAtCounter{}},
        KioskMenuSelectedEvent{KioskTipSelected{}}, KioskMenuSelectedEvent{KioskLanguageChanged{}}}) {
    // The events are default constructed, without order or client, so this checks dispatch and not
    // what the handlers achieve.
    EXPECT_NO_THROW(bloc->add(event));
  }
}

// With the database held every read waits, as a slow read would: the second
// tap must wait for the first to finish, while a menu load starts at once.
TEST_F(KioskEngineTest, SelectionsRunOneAtATimeWhileAMenuLoadRunsBeside) {
  fullLoad();
  states.clear();
  KioskItemSelectEvent fries;
  // item() and category() read the database, so the events are built before the transaction below
  // takes it.
  fries.item = *item("2002");
  KioskMenuLoadEvent load;
  load.category = category("200");
  load.isInit = true;
  std::optional<QCoro::Task<>> held;
  // The transaction sleeps on the fake clock and so holds the database until the test advances it
  // by 1000 ms. Keeping the task in held keeps the coroutine alive meanwhile.
  held.emplace(LocalDB::instance().transaction<void>(
      [this](LocalTransaction&) -> QCoro::Task<> { co_await clock->sleep(1'000); }));
  bloc->add(fries);
  bloc->add(fries);
  bloc->add(load);
  // Judged before the clock moves: the load has already shown its progress state while neither tap
  // has produced anything. After the advance more states arrive and the difference could no longer
  // be seen.
  const bool loadStarted = states.size() == 1 && states[0].is<KioskMenuInProgressState>();
  clock->advance(1'000);
  EXPECT_TRUE(loadStarted) << "the load waited for the selections";
  // Four states in all: progress and loaded from the load, and one selection for each tap.
  spinUntil([&] { return states.size() >= 4; });
  std::vector<QStringList> selected;
  for (const KioskMenuState& state : states) {
    if (const auto* s = state.as<KioskItemSelectedState>()) selected.push_back(lines(s->tOrders));
  }
  // Each state carries the lines as they were at that moment. The second tap finds the line left
  // by the first and raises it to 2; had both started from an empty order, "x2" would not appear.
  EXPECT_EQ(selected, (std::vector<QStringList>{{"Fries x1"}, {"Fries x2"}}));
  EXPECT_NE(last<KioskMenuLoadedState>(), nullptr);
}

// --- menu loading and category navigation ---

struct MenuLoadCase {
  // The value of the items_group option, a letter and an id: "m12" names menu 12 and "c100"
  // catalog 100.
  const char* itemsGroup;
  const char* tapped;  // a top category tapped after the full load, or none
  // The three category levels and the items, by name in the expected display order.
  QStringList top, second, third, items;
  QStringList selected;  // the three selections, "" for none
  const char* title;
};

// Takes the catalogue and the machine from the fixture and one row of the table as its parameter;
// a new machine is built for each row.
class KioskMenuLoads : public KioskEngineTest, public testing::WithParamInterface<MenuLoadCase> {};

TEST_P(KioskMenuLoads, ResolveTheRootAndDescendIntoFirstSubCategories) {
  const MenuLoadCase& c = GetParam();
  // Written before the load, which resolves the root from this option.
  kioskOptions(Json{{"items_group", c.itemsGroup}});
  fullLoad();
  if (c.tapped) {
    KioskMenuLoadEvent tap;
    tap.category = category(c.tapped);
    // A category tap without isInit is answered by a single state, so one is awaited here where
    // fullLoad awaits two.
    send(tap);
  }
  const auto* loaded = last<KioskMenuLoadedState>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(names(loaded->categories), c.top);
  EXPECT_EQ(names(loaded->innerCategories), c.second);
  EXPECT_EQ(names(loaded->innerInnerCategories), c.third);
  EXPECT_EQ(names(loaded->items), c.items);
  // Turns an empty selection into an empty name, so that the three levels compare as one list.
  const auto nameOf = [](const std::optional<SItem>& row) { return row ? row->name : QString(); };
  EXPECT_EQ((QStringList{nameOf(loaded->selectedCategory), nameOf(loaded->selectedInnerCategory),
                         nameOf(loaded->selectedInnerInnerCategory)}),
            c.selected);
  EXPECT_EQ(loaded->categoryTitle.value_or(QString()), QString::fromUtf8(c.title));
}

// In the first case Lunch is selected and lists Food without entering it, so the item shown is the
// one Lunch holds itself. With "m12" Food becomes the top category and shows Burger, Fries and
// Salad by sort index, without Secret and the sold-out Soup. With "c100" the load descends from
// Hot to Teas because Hot has no items of its own. Black tea, sorted "1", stands before Green tea,
// sorted "2".
INSTANTIATE_TEST_SUITE_P(
    Cases, KioskMenuLoads,
    testing::Values(
        // The menus in force (no sort index: 0) come before the catalogs.
        MenuLoadCase{"",
                     nullptr,
                     {"Lunch", "Dinner", "Food", "Drinks"},
                     {"Food"},
                     {},
                     {"Fries"},
                     {"Lunch", "", ""},
                     "Lunch"},
        MenuLoadCase{
            "m12", nullptr, {"Food"}, {}, {}, {"Burger", "Fries", "Salad"}, {"Food", "", ""}, "Food"},
        MenuLoadCase{"c100",
                     nullptr,
                     {"Hot", "Cold"},
                     {"Teas"},
                     {},
                     {"Black tea", "Green tea"},
                     {"Hot", "Teas", ""},
                     "Teas"},
        // A root without categories falls back to the menus and the root catalog.
        MenuLoadCase{"m99",
                     nullptr,
                     {"Lunch", "Dinner", "Food", "Drinks"},
                     {"Food"},
                     {},
                     {"Fries"},
                     {"Lunch", "", ""},
                     "Lunch"},
        // Drinks holds only categories, and so does Hot.
        MenuLoadCase{"",
                     "100",
                     {"Lunch", "Dinner", "Food", "Drinks"},
                     {"Hot", "Cold"},
                     {"Teas"},
                     {"Black tea", "Green tea"},
                     {"Drinks", "Hot", "Teas"},
                     "Teas"}));

TEST_F(KioskEngineTest, UnpricedItemsNeverShowAndSoldOutOnesFollowTheStopListOption) {
  struct Case {
    const char* option;
    QStringList food;
    bool soupMarked;
    bool soupInAll;
  };
  // With "0" Soup is missing from the category and from allItems. With "1" it is in both and
  // marked as sold out, last in Food by its sort index of 4. Secret stays out either way, so the
  // option does not lift the price filter.
  for (const Case& c : {Case{"0", {"Burger", "Fries", "Salad"}, false, false},
                        Case{"1", {"Burger", "Fries", "Salad", "Soup"}, true, true}}) {
    SCOPED_TRACE(c.option);
    // The root "m12" opens Food directly, so its items can be read from the first loaded state.
    kioskOptions(Json{{"items_group", "m12"}, {"always_show_stoplist", c.option}});
    fullLoad();
    const auto* loaded = last<KioskMenuLoadedState>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(names(loaded->items), c.food);
    const auto soup = std::find_if(loaded->items.begin(), loaded->items.end(),
                                   [](const SItem& row) { return row.name == QLatin1String("Soup"); });
    // The end check comes first, since with "0" there is no Soup row to dereference.
    EXPECT_EQ(soup != loaded->items.end() && soup->isSoldOut, c.soupMarked);
    const QStringList all = names(*loaded->allItems);
    EXPECT_EQ(all.contains(QStringLiteral("Soup")), c.soupInAll);
    EXPECT_FALSE(all.contains(QStringLiteral("Secret")));
    EXPECT_FALSE(all.contains(QStringLiteral("Food"))) << "categories are not items";
  }
}

TEST_F(KioskEngineTest, ACategoryTapKeepsTheLinesTipsSalesPointAndAllItems) {
  fullLoad();
  tap("2002");
  // A shared pointer: the comparison below is of addresses, so it holds only if the tap kept the
  // very same list and did not build an equal one.
  const SharedItems all = bloc->allItems;
  KioskMenuLoadEvent tapFood;
  tapFood.category = category("200");
  // The tap replaces categories and items, but what the full load and the earlier tap on Fries
  // left in the machine must come through unchanged.
  send(tapFood);
  const auto* loaded = last<KioskMenuLoadedState>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(lines(loaded->tOrders), QStringList{"Fries x1"});
  EXPECT_EQ(loaded->allItems, all);
  EXPECT_EQ(bloc->tips.size(), 1u);
  EXPECT_EQ(loaded->automatedPoint.name, QStringLiteral("Demo Bistro"));
  EXPECT_EQ(bloc->apid, QStringLiteral("1"));
  EXPECT_GT(loaded->subtotal, 0);
}

TEST_F(KioskEngineTest, ALoadWithoutASalesPointEndsInAFailureThatSaysSo) {
  sql("DELETE FROM s_automated_point");
  fullLoad();
  // The progress state still comes first; the missing sales point is noticed after the load has
  // begun.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0].is<KioskMenuInProgressState>());
  const auto* failure = states[1].as<KioskMenuFailureState>();
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->message, AppLocalizations::instance().text(u"kioskMenuNoSalesPoint"));
  // Without this check the comparison above would also pass for two empty strings.
  EXPECT_FALSE(failure->message.isEmpty());
}

// Without a top category the root catalog is the one the option names after
// its letter.
TEST_F(KioskEngineTest, WithoutTopCategoriesTheRootIsTheCatalogTheOptionNames) {
  sql("DELETE FROM s_menu");
  // Takes the root catalogs out of the menu. With the menus deleted as well, the top level has
  // nothing left to show.
  sql("UPDATE s_items SET i_useInMenu = '0' WHERE parentid = '0'");
  kioskOptions(Json{{"items_group", "c111"}});
  fullLoad();
  const auto* loaded = last<KioskMenuLoadedState>();
  ASSERT_NE(loaded, nullptr);
  // The top list stays empty although a category is selected: Teas serves as the root whose items
  // are shown, not as a tile to tap.
  EXPECT_TRUE(loaded->categories.empty());
  ASSERT_TRUE(loaded->selectedCategory);
  EXPECT_EQ(loaded->selectedCategory->name, QStringLiteral("Teas"));
  EXPECT_EQ(names(loaded->items), (QStringList{"Black tea", "Green tea"}));
}

// --- item selection and order lines ---

TEST_F(KioskEngineTest, AnItemLineHasFreshIdsAndTaxRowsOfItsOwnTypes) {
  fullLoad();
  // With merging on, the second tap would raise the first line to 2 and leave no second line to
  // compare ids with.
  bloc->mergeSameItems = false;
  tap("2002");
  tap("2002");
  ASSERT_EQ(bloc->tOrders.size(), 2u);
  const TOrder& line = bloc->tOrders.front();
  EXPECT_NE(line.id, bloc->tOrders.back().id);
  EXPECT_NE(line.orderid, bloc->tOrders.back().orderid);
  EXPECT_NE(line.id, line.orderid);
  EXPECT_EQ(line.itemid, QStringLiteral("2002"));
  EXPECT_EQ(line.parentItemId.value_or(QString()), QStringLiteral("200"));
  EXPECT_EQ(line.label, QStringLiteral("1"));
  // The date is this literal text, not a time taken from the kiosk's clock.
  EXPECT_EQ(line.dt, QStringLiteral("now()"));
  // A plain item line carries no modifier signature at all, unlike the line of a recommended item,
  // where it is present but empty.
  EXPECT_FALSE(line.modifierId);
  // One row each for VAT and Service; City is linked to item 900 and must not appear.
  ASSERT_EQ(line.t_order_tax.size(), 2u);
  for (const TOrderTax& tax : line.t_order_tax) {
    EXPECT_EQ(tax.t_order_id, line.id);
    EXPECT_EQ(tax.d_order_id, line.orderid);
    EXPECT_EQ(tax.tax_amount, 0);
    EXPECT_EQ(tax.fee_amount, 0);
    // A tax puts its value in tax_percent and a fee in fee_percent, with 0 on the other side. So
    // VAT reads 12 and 0, Service 0 and 5. value_or(-1) would expose an absent fee_percent, which
    // is not the same as 0.
    const bool vat = tax.tax_id == QLatin1String("1");
    EXPECT_EQ(tax.tax_percent, vat ? 12 : 0) << tax.tax_id.toStdString();
    EXPECT_EQ(tax.fee_percent.value_or(-1), vat ? 0 : 5) << tax.tax_id.toStdString();
  }
}

TEST(KioskTaxRows, AmountsAndPercentsFollowWhereTheTypesCameFrom) {
  SNDSType tax;
  tax.id = QStringLiteral("t");
  tax.value = 10;
  tax.type = NdsType::tax;
  SNDSType fee = tax;
  fee.id = QStringLiteral("f");
  fee.type = NdsType::fee;
  struct Case {
    KioskBlocUtils::TaxRule rule;
    // tax_amount, tax_percent, fee_amount, fee_percent (-1: absent) of the tax, then of the fee
    std::vector<double> expected;
  };
  using R = KioskBlocUtils::TaxRule;
  int n = 0;
  const auto newId = [&n] { return QString::number(++n); };
  // Both types have the value 10 and the price passed is 2. Under itemOwn the amounts stay 0.
  // Under defaults the amount column takes the bare value 10, for the fee in its own columns.
  // Under recommendedOwn the fee is written like a tax. Under modifier the amount is computed from
  // the price, 2 * 10 / 100 = 0.2, again in the tax columns for both.
  for (const Case& c :
       {Case{R::itemOwn, {0, 10, 0, 0, 0, 0, 0, 10}}, Case{R::defaults, {10, 10, 0, -1, 0, 0, 10, 10}},
        Case{R::recommendedOwn, {10, 10, 0, -1, 10, 10, 0, -1}},
        Case{R::modifier, {0.2, 10, 0, -1, 0.2, 10, 0, -1}}}) {
    const std::vector<TOrderTax> rows =
        KioskBlocUtils::taxRows({tax, fee}, c.rule, QStringLiteral("L"), QStringLiteral("O"), newId, 2);
    std::vector<double> got;
    for (const TOrderTax& row : rows) {
      got.insert(got.end(), {row.tax_amount, row.tax_percent, row.fee_amount, row.fee_percent.value_or(-1)});
      EXPECT_EQ(row.t_order_id, QStringLiteral("L"));
      EXPECT_EQ(row.d_order_id, QStringLiteral("O"));
      EXPECT_EQ(row.idlink, QStringLiteral("0"));
    }
    EXPECT_EQ(got, c.expected) << int(c.rule);
  }
  // Four rules with two rows each ask for eight ids.
  EXPECT_EQ(n, 8) << "every row has its own id";
}

TEST_F(KioskEngineTest, TheSalesPointDecidesWhetherATapAddsOrOpensTheCard) {
  struct Case {
    const char* askCount;  // nullptr: no sales point row
    const char* item;
    bool added;
    QStringList recommended;
  };
  for (const Case& c : {Case{"0", "2002", true, {}}, Case{"1", "2002", false, {"Lemonade"}},
                        Case{nullptr, "2002", false, {"Lemonade"}},
                        // Salad has no recommendations of its own: its catalog's are the Teas.
                        Case{"1", "2005", false, {"Green tea", "Black tea"}}}) {
    SCOPED_TRACE(c.askCount ? c.askCount : "none");
    // Drops the lines and the loaded sales point of the round before, so that each case starts
    // from an empty order.
    bloc->add(KioskOrderCancelEvent{});
    // With nullptr no load follows the cancel, so the machine holds no sales point, and a tap then
    // opens the card as it does with askCount "1".
    if (c.askCount) {
      salesPoint(c.askCount);
      fullLoad();
    }
    tap(c.item);
    if (c.added) {
      ASSERT_NE(states.back().as<KioskItemSelectedState>(), nullptr);
      EXPECT_EQ(bloc->tOrders.size(), 1u);
      continue;
    }
    const auto* card = states.back().as<KioskItemModifiersSelectRequiredState>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(bloc->tOrders.empty());
    // The map exists but is empty: Fries and Salad have no modifiers, so it is the sales point
    // alone that opens the card.
    EXPECT_TRUE(card->groupedModifiers->empty());
    ASSERT_TRUE(card->item);
    EXPECT_EQ(card->item->id, QString::fromLatin1(c.item));
    // For Salad the row of its catalog Food names the catalog Teas, which is replaced by its
    // items. They come as Green tea, Black tea, so their sort index, which would put Black tea
    // first, is not applied to offers.
    QStringList recommended;
    for (const SItem& row : card->recommendedItems) recommended << row.name;
    EXPECT_EQ(recommended, c.recommended) << "only items without modifiers";
  }
}

TEST_F(KioskEngineTest, RepeatedAddsMergeUnlessTheNoteDiffersOrMergingIsOff) {
  struct Add {
    const char* note;
  };
  struct Case {
    bool merge;
    std::vector<Add> adds;
    QStringList expected;
  };
  // In the second case the first two adds merge into one line of 2, and the third starts a line of
  // its own because its note differs. New lines go on top, hence "Fries x1" before "Fries x2".
  for (const Case& c : {Case{true, {{nullptr}, {nullptr}}, {"Fries x2"}},
                        Case{true, {{nullptr}, {nullptr}, {"no salt"}}, {"Fries x1", "Fries x2"}},
                        Case{false, {{nullptr}, {nullptr}}, {"Fries x1", "Fries x1"}}}) {
    bloc->add(KioskOrderCancelEvent{});
    fullLoad();
    // Set after the load and before the adds, so that the case's own choice is in effect for them.
    bloc->mergeSameItems = c.merge;
    for (const Add& add : c.adds) {
      KioskItemSelectEvent select;
      select.item = *item("2002");
      // Skips the card whatever the sales point asks for, so each event is a plain add.
      select.addDirectly = true;
      if (add.note) select.note = QString::fromLatin1(add.note);
      send(select);
    }
    EXPECT_EQ(lines(bloc->tOrders), c.expected);
  }
  // After the last case: an add without a note leaves an empty one on the line.
  EXPECT_EQ(bloc->tOrders.front().note, QString());
}

TEST_F(KioskEngineTest, DivideOnAddTurnsMergingOffAndBackOn) {
  struct Case {
    Json options;
    bool merge;
  };
  // The four steps run on one machine, so each starts from the flag the one before left. "0" turns
  // merging off and "1" turns it on. The last step has no such key and must switch merging back
  // on, not keep the false of the third.
  for (const Case& c : {Case{Json{{"divide_on_add", "0"}}, false}, Case{Json{{"divide_on_add", "1"}}, true},
                        Case{Json{{"divide_on_add", "0"}}, false}, Case{Json::object(), true}}) {
    bloc->followDivideOnAdd(c.options);
    EXPECT_EQ(bloc->mergeSameItems, c.merge) << json::dump(c.options).toStdString();
  }
}

TEST_F(KioskEngineTest, ATickedRecommendedItemAlreadyInTheOrderRisesByOne) {
  fullLoad();
  for (int round = 0; round < 2; ++round) {
    KioskItemSelectEvent select;
    select.item = *item("2002");
    select.addDirectly = true;
    select.recommendedItems = std::vector<SItem>{*item("1201")};
    // Merging is off in both rounds, yet Lemonade still rises to 2: a ticked recommendation joins
    // its existing line regardless, while Fries gets a second line.
    bloc->mergeSameItems = false;
    send(select);
  }
  EXPECT_EQ(lines(bloc->tOrders), (QStringList{"Fries x1", "Fries x1", "Lemonade x2"}));
  const TOrder& lemonade = bloc->tOrders.back();
  // The fallback "absent" separates a missing signature from an empty one; the recommended line
  // must have an empty one.
  EXPECT_EQ(lemonade.modifierId.value_or(QStringLiteral("absent")), QString());
}

// --- modifier selection ---

TEST_F(KioskEngineTest, TheCardOrdersGroupsAndPreselectsDefaultsAndRequiredSingleChoices) {
  fullLoad();
  // Forgets whatever the load posted, so the count below covers this tap alone.
  posted.clear();
  tap("2001");
  const auto* card = states.back().as<KioskItemModifiersSelectRequiredState>();
  ASSERT_NE(card, nullptr);
  QStringList groups;
  for (const auto& [name, list] : *card->groupedModifiers) groups << name;
  // Sorted by group index 1, 2, 2, 3. Doneness and Bun share index 2 and must keep this order
  // between them.
  EXPECT_EQ(groups, (QStringList{"Extras", "Doneness", "Bun", "Sauce"}));
  QStringList extras;
  for (const SModifier& m : card->groupedModifiers->front().second) extras << m.name;
  EXPECT_EQ(extras, (QStringList{"Bacon", "Cheese"}));
  // The same vector that the later modifier events fill. Holding it lets the test watch the
  // choices arrive after the card state was recorded.
  const SharedLines chosen = card->selectedModifiers;
  EXPECT_EQ(chosenWhenTheCardCame, std::vector<size_t>{0}) << "preselections arrive after the card";
  // One event for each preselection: the default Well done, and the lone modifiers of the
  // single-choice groups Sauce and Bun. Extras allows two and has no default, so it adds none.
  EXPECT_EQ(posted.size(), 3u);
  spinUntil([&] { return chosen->size() >= 3; });
  settle();
  // This follows the offers 500, 510, 530 and not the display order of the groups, in which Bun
  // comes before Sauce.
  EXPECT_EQ(lines(*chosen), (QStringList{"Well done x1", "Ketchup x1", "Brioche x1"}));
  EXPECT_NE(states.back().as<KioskModifiersOrderChangedState>(), nullptr);
}

TEST_F(KioskEngineTest, ADefaultModifierWithAnUnreadableGroupMaximumFailsTheSelection) {
  // Doneness is group 500, whose default modifier makes the machine read the group's maximum on
  // the tap.
  sql("UPDATE s_modifier SET maxcount = 'many' WHERE id = '500'");
  fullLoad();
  tap("2001");
  const auto* failure = states.back().as<KioskMenuFailureState>();
  ASSERT_NE(failure, nullptr);
  // The offending text is part of the message, and the log entry names the handler, so the bad row
  // can be traced.
  EXPECT_TRUE(failure->message.contains(QStringLiteral("many"))) << failure->message.toStdString();
  ASSERT_FALSE(log->entries.isEmpty());
  EXPECT_TRUE(log->entries.last().startsWith(QStringLiteral("KioskMenuSelectedBloc/onItemSelected")))
      << log->entries.last().toStdString();
}

// Uses one id as id, modifier id and name, so that lines() prints the ids used in the tables
// below. The limits are text, as in the database rows; maxcount is the modifier's own cap and
// groupMax that of its group.
SModifier cardModifier(const char* id, const char* groupId, const char* groupMin, const char* groupMax,
                       const char* maxcount = "1") {
  SModifier m;
  m.id = QString::fromLatin1(id);
  m.modifier_id = m.id;
  m.name = m.id;
  m.groupid = QString::fromLatin1(groupId);
  m.groupname = m.groupid;
  m.groupmin = QString::fromLatin1(groupMin);
  m.groupmax = QString::fromLatin1(groupMax);
  m.mincount = QStringLiteral("0");
  m.maxcount = QString::fromLatin1(maxcount);
  m.price = 1;
  return m;
}

struct ModifierCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::vector<std::pair<const char*, ModifiersOrderChangeType>> steps;  // modifier id, change
  QStringList expected;
};

// Sends modifier changes straight to the machine, without a loaded menu or an open card; the event
// itself carries the limits.
class KioskModifierChanges : public KioskEngineTest, public testing::WithParamInterface<ModifierCase> {};

// Groups: "one" (groupmax "1"), "two" (groupmax "2"), "kept" (groupmin "1"),
// "free"; modifier "f0" may grow without limit ("maxcount" "0").
TEST_P(KioskModifierChanges, KeepEachGroupWithinItsLimits) {
  const std::map<QString, SModifier> all{
      {"a", cardModifier("a", "one", "0", "1")},         {"b", cardModifier("b", "one", "0", "1")},
      {"c", cardModifier("c", "two", "0", "2")},         {"d", cardModifier("d", "two", "0", "2")},
      {"e", cardModifier("e", "two", "0", "2")},         {"k", cardModifier("k", "kept", "1", "3")},
      {"f0", cardModifier("f0", "free", "0", "3", "0")}, {"f1", cardModifier("f1", "free", "0", "3", "1.0")}};
  // One vector goes through all steps. The handler changes it in place, which the comparison of
  // pointers at the end confirms, so the choices add up from step to step.
  auto chosen = std::make_shared<std::vector<TOrder>>();
  auto groups = std::make_shared<GroupedModifiers>();
  for (const auto& [id, change] : GetParam().steps) {
    KioskModifiersOrderChangeEvent event;
    event.selectedModifiers = chosen;
    event.groupedModifiers = groups;
    event.modifier = all.at(QString::fromLatin1(id));
    event.type = change;
    // Waits for a state after each step, refused steps included: a change that has no effect is
    // still answered.
    send(event);
  }
  EXPECT_EQ(lines(*chosen), GetParam().expected);
  const auto* changed = states.back().as<KioskModifiersOrderChangedState>();
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->selectedModifiers, chosen);
}

using M = ModifiersOrderChangeType;
// In FullGroupRefusesAThird "c" and "d" fill the group of 2, so "e" is not created and its
// increase finds no line. In NoOwnMaximumGrowsWithinTheGroup "f0" goes 1, 2, 3, and the fourth
// step stops at the group's 3. "k" sits in a group that needs one, so neither decrease nor remove
// takes it away. "f0" in DecreaseThenRemove goes 1, 2, 1 and then disappears, its group having no
// minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, KioskModifierChanges,
    testing::Values(
        ModifierCase{"SingleChoiceReplaces", {{"a", M::create}, {"b", M::create}}, {"b x1"}},
        ModifierCase{"FullGroupRefusesAThird",
                     {{"c", M::create}, {"d", M::create}, {"e", M::create}, {"e", M::increase}},
                     {"c x1", "d x1"}},
        ModifierCase{"FullGroupRefusesGrowth",
                     {{"c", M::create}, {"d", M::create}, {"c", M::increase}},
                     {"c x1", "d x1"}},
        ModifierCase{"OwnMaximumOfOneRefusesGrowth", {{"f1", M::create}, {"f1", M::increase}}, {"f1 x1"}},
        ModifierCase{"NoOwnMaximumGrowsWithinTheGroup",
                     {{"f0", M::create}, {"f0", M::increase}, {"f0", M::increase}, {"f0", M::increase}},
                     {"f0 x3"}},
        ModifierCase{"GroupMinimumKeepsTheLastLine",
                     {{"k", M::create}, {"k", M::decrease}, {"k", M::remove}},
                     {"k x1"}},
        ModifierCase{"DecreaseThenRemove",
                     {{"f0", M::create}, {"f0", M::increase}, {"f0", M::decrease}, {"f0", M::decrease}},
                     {}},
        ModifierCase{"RepeatedCreateKeepsOneLine", {{"f0", M::create}, {"f0", M::create}}, {"f0 x1"}}),
    [](const testing::TestParamInfo<ModifierCase>& info) { return std::string(info.param.name); });

TEST_F(KioskEngineTest, AModifierLineAddsItsGroupPriceAndTaxesItsOwnPrice) {
  SModifier cheese = cardModifier("521", "520", "0", "2");
  cheese.price = 2;
  cheese.groupprice = QStringLiteral("0.5");
  // Taxes are looked up by this item id and not by the modifier's own id, 521.
  cheese.itemid = QStringLiteral("900");  // taxed by "City", 10 %
  KioskModifiersOrderChangeEvent event;
  event.selectedModifiers = std::make_shared<std::vector<TOrder>>();
  event.groupedModifiers = std::make_shared<GroupedModifiers>();
  event.modifier = cheese;
  event.type = ModifiersOrderChangeType::create;
  send(event);
  ASSERT_EQ(event.selectedModifiers->size(), 1u);
  const TOrder& line = event.selectedModifiers->front();
  // The line costs 2 + 0.5 = 2.5, but the tax is 10 % of the modifier's own 2, which is 0.2; taken
  // from the full price it would be 0.25.
  EXPECT_EQ(line.price, 2.5);
  // On a modifier line this field holds the id of its group, not a yes or no flag.
  EXPECT_EQ(line.isgroup, QStringLiteral("520"));
  ASSERT_EQ(line.t_order_tax.size(), 1u);
  EXPECT_DOUBLE_EQ(line.t_order_tax[0].tax_amount, 0.2);
  EXPECT_EQ(line.t_order_tax[0].tax_percent, 10);
  EXPECT_EQ(line.t_order_tax[0].t_order_id, line.id);
}

TEST_F(KioskEngineTest, AnItemWithModifiersTakesItsCountAndSignatureAndNeverMerges) {
  fullLoad();
  // Just enough of a modifier line for the signature and the scaling. The unit quantity is left at
  // its default, which the expected signature shows to be 1.
  TOrder cheese;
  cheese.id = QStringLiteral("m1");
  cheese.itemid = QStringLiteral("521");
  cheese.name = QStringLiteral("Cheese");
  for (int round = 0; round < 2; ++round) {
    KioskItemSelectEvent add;
    add.item = *item("2001");
    add.modifiers = std::vector<TOrder>{cheese};
    // Marks the modifiers as already chosen, so that Burger is added instead of opening its card
    // again.
    add.isModifiersSelected = true;
    add.count = 2;
    add.addDirectly = true;
    send(add);
  }
  // Both rounds carry the same item and signature and still give two lines.
  EXPECT_EQ(lines(bloc->tOrders), (QStringList{"Burger x2", "Burger x2"}));
  const TOrder& burger = bloc->tOrders.front();
  // The signature joins the modifier's item id and its units: "521" and "1.0" give "5211.0". The
  // units are for one burger, so the count of 2 does not enter it, while the modifier line itself
  // shows 1 * 2 = 2.
  EXPECT_EQ(burger.modifierId.value_or(QString()), QStringLiteral("5211.0"));
  EXPECT_EQ(lines(burger.modifiers), QStringList{"Cheese x2"});
}

// --- line changes and cancel ---

TOrder burgerLine(double quantity, double modifierUnits) {
  // A Burger line with one modifier, keeping the rule that a modifier's quantity is its units
  // times the line's: burgerLine(3, 2) has 6 Cheese. The id and the signature are fixed, so two
  // calls describe the same line in different conditions.
  TOrder line;
  line.id = QStringLiteral("L1");
  line.itemid = QStringLiteral("2001");
  line.name = QStringLiteral("Burger");
  line.quantity = quantity;
  line.parentItemId = QStringLiteral("200");
  line.modifierId = QStringLiteral("5211.0");
  TOrder cheese;
  cheese.itemid = QStringLiteral("521");
  cheese.name = QStringLiteral("Cheese");
  cheese.unit_quantity = modifierUnits;
  cheese.quantity = modifierUnits * quantity;
  line.modifiers = {cheese};
  return line;
}

// The event brings the whole order in tOrders besides the line it is about, and the machine works
// on that list. A test can thus change a line that the machine never held.
KioskOrderChangeEvent change(OrderChangeType type, const TOrder& line, bool fromCheckout = false) {
  KioskOrderChangeEvent event;
  event.type = type;
  event.tOrders = std::vector<TOrder>{line};
  event.tOrder = line;
  event.fromCheckout = fromCheckout;
  return event;
}

TEST_F(KioskEngineTest, DecreasingALineScalesItsModifiersAndTheLastOneClosesThePanel) {
  // A default event carries no line and flips the panel.
  send(KioskOrderChangeEvent{});  // opens the panel
  ASSERT_TRUE(bloc->isOrderOpen);
  // Three burgers become two, and Cheese follows its 2 units per burger: 2 * 2 = 4.
  send(change(OrderChangeType::decrease, burgerLine(3, 2)));
  EXPECT_EQ(lines(bloc->tOrders), QStringList{"Burger x2"});
  EXPECT_EQ(lines(bloc->tOrders.front().modifiers), QStringList{"Cheese x4"});
  EXPECT_TRUE(bloc->isOrderOpen);
  // The event's list replaces the order again, this time with a single burger. Taking that one
  // away leaves no line, and an empty order closes the panel by itself.
  send(change(OrderChangeType::decrease, burgerLine(1, 2)));
  const auto* changed = states.back().as<KioskOrderChangedState>();
  ASSERT_NE(changed, nullptr);
  EXPECT_TRUE(changed->tOrders.empty());
  EXPECT_FALSE(changed->isOrderOpen);
  EXPECT_FALSE(bloc->isOrderOpen);
}

TEST_F(KioskEngineTest, AChangeFromTheCheckoutPostsASubmissionInsteadOfAState) {
  posted.clear();
  // Not sent with send(), since the point is how many states come: a panel state besides the
  // checkout would make two.
  bloc->add(change(OrderChangeType::increase, burgerLine(1, 1), true));
  settle();
  // No panel state: the checkout the submission prices is the only one.
  spinUntil([&] { return !states.empty(); });
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(states.front().is<KioskCheckoutScreenReadyState>());
  // The change is handed on as a submission that already contains the raised quantity. It asks for
  // no progress state, and its tip is present with the value 0, where a missing one would read -1.
  ASSERT_EQ(posted.size(), 1u);
  const auto* submission = std::get_if<KioskOrderSubmittedEvent>(&posted[0]);
  ASSERT_NE(submission, nullptr);
  EXPECT_EQ(submission->type, OrderSubmitType::checkout);
  EXPECT_EQ(lines(submission->tOrders), QStringList{"Burger x2"});
  EXPECT_FALSE(submission->showProgress);
  EXPECT_EQ(submission->tip.value_or(-1), 0);
}

TEST_F(KioskEngineTest, AChangeWhileTheCardIsUpClosesTheCard) {
  // With askCount "1" even Fries opens a card, which is what must be up when the change arrives.
  salesPoint("1");
  fullLoad();
  tap("2002");
  ASSERT_NE(states.back().as<KioskItemModifiersSelectRequiredState>(), nullptr);
  // The same event without a card gives an order changed state. Here the answer closes the card
  // and carries the changed lines along.
  send(change(OrderChangeType::increase, burgerLine(1, 1)));
  const auto* closed = states.back().as<KioskItemModifiersSelecteCanceledState>();
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(lines(closed->tOrders), QStringList{"Burger x2"});
}

TEST_F(KioskEngineTest, EditingALineOpensItsCardOnlyWhenItsItemHasModifiers) {
  fullLoad();
  // Made from the Burger line by swapping the item and dropping the modifiers; its id stays "L1".
  TOrder fries = burgerLine(1, 1);
  fries.itemid = QStringLiteral("2002");
  fries.modifiers.clear();
  const size_t before = states.size();
  // No state is expected, so add() and settle() are used; send() would wait for one that does not
  // come.
  bloc->add(change(OrderChangeType::edit, fries));
  settle();
  EXPECT_EQ(states.size(), before);
  send(change(OrderChangeType::edit, burgerLine(1, 1)));
  const auto* card = states.back().as<KioskItemModifiersSelectRequiredState>();
  ASSERT_NE(card, nullptr);
  // An edit names the line and leaves item empty, which is how the card tells it from a new
  // product.
  EXPECT_FALSE(card->item);
  ASSERT_TRUE(card->tOrder);
  EXPECT_EQ(card->tOrder->id, QStringLiteral("L1"));
  // The choices of the line are filled in from the start, whereas a new card gets its
  // preselections afterwards.
  EXPECT_EQ(lines(*card->selectedModifiers), QStringList{"Cheese x1"});
  EXPECT_EQ(card->groupedModifiers->size(), 4u);
  EXPECT_TRUE(bloc->groupedModifiers->empty()) << "the card's map is the state's own";
}

TEST_F(KioskEngineTest, OpenCloseTwiceFlipsThePanelBackAndRefreshesItBothTimes) {
  // There are no lines in this test, so the panel also opens on an empty order.
  send(KioskOrderChangeEvent{});
  send(KioskOrderChangeEvent{});
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0].as<KioskOrderChangedState>()->isOrderOpen);
  EXPECT_FALSE(states[1].as<KioskOrderChangedState>()->isOrderOpen);
  // Both flags must be set: the refresh is asked for on closing as well as on opening.
  EXPECT_TRUE(states[0].as<KioskOrderChangedState>()->refreshPanel);
  EXPECT_TRUE(states[1].as<KioskOrderChangedState>()->refreshPanel);
}

TEST_F(KioskEngineTest, ClosingAnEditedLineAppliesItsNoteAndModifiersAndKeepsItsSignature) {
  fullLoad();
  // Puts the line into the order directly. The edited copy below has the same id, "L1", with 3
  // units of Cheese instead of 1.
  bloc->tOrders = {burgerLine(2, 1)};
  TOrder edited = burgerLine(2, 3);
  // A signature that differs from the stored line's, to show that closing does not take it over.
  edited.modifierId = QStringLiteral("changed");
  KioskModifiersSelectCancelEvent close;
  close.tOrder = edited;
  close.note = QStringLiteral("well done");
  close.recommendedItems = std::vector<SItem>{*item("1201")};
  send(close);
  // The ticked Lemonade comes in as a new line on top, while the edited line stays in the order
  // with its quantity of 2.
  EXPECT_EQ(lines(bloc->tOrders), (QStringList{"Lemonade x1", "Burger x2"}));
  const TOrder& burger = bloc->tOrders.back();
  EXPECT_EQ(burger.note, QStringLiteral("well done"));
  EXPECT_EQ(burger.modifierId.value_or(QString()), QStringLiteral("5211.0"));
  // The new units times the line's quantity: 3 * 2 = 6.
  EXPECT_EQ(lines(burger.modifiers), QStringList{"Cheese x6"});
  EXPECT_NE(states.back().as<KioskItemModifiersSelecteCanceledState>(), nullptr);
}

TEST_F(KioskEngineTest, CancelEmptiesTheSessionAndKeepsTheDiningOptionAndTheMenu) {
  fullLoad();
  tap("2002");
  // Each field below gets a value other than the one expected after a reset. One left at its
  // default would pass even if the cancel skipped it.
  bloc->orderType = kiosk::OrderType::takeOut;
  bloc->customerName = QStringLiteral("Ann");
  bloc->email = QStringLiteral("ann@example.com");
  bloc->phone = QStringLiteral("555");
  bloc->isContactsAsked = true;
  bloc->isPaymentCanceled = true;
  bloc->orderNote = QStringLiteral("fast");
  bloc->tipAmount = 2;
  bloc->tipId = QStringLiteral("1");
  bloc->feesName = QStringLiteral("Service");
  bloc->feesAmount = 1;
  bloc->feesPercent = 3;
  bloc->taxesAndFeesId = QStringLiteral("7");
  bloc->networkRequestType = NetworkRequestType::terminal;
  bloc->dOrderType = DOrderType::togo;
  bloc->locale = QStringLiteral("es");
  bloc->isOrderOpen = true;
  bloc->canShowTimeoutDialog = false;
  bloc->aiApiKey = QStringLiteral("key");
  bloc->mergeSameItems = false;
  // The pointer itself, to show below that the list of all items survives and is not built again.
  const SharedItems all = bloc->allItems;
  send(KioskOrderCancelEvent{});
  EXPECT_TRUE(states.back().is<KioskMenuInitialState>());
  EXPECT_TRUE(bloc->tOrders.empty());
  EXPECT_TRUE(bloc->tips.empty());
  EXPECT_TRUE(bloc->categoryItems.empty());
  EXPECT_TRUE(bloc->subCategories.empty());
  EXPECT_TRUE(bloc->groupedModifiers->empty());
  EXPECT_TRUE(bloc->menus.list.empty());
  // Joined with "or", so a single field that kept its value fails the check.
  EXPECT_FALSE(bloc->selectedCategory || bloc->selectedItem || bloc->automatedPoint ||
               bloc->itemsRecommended || bloc->categoryTitle || bloc->tipId || bloc->locale || bloc->order ||
               bloc->client);
  EXPECT_FALSE(bloc->isOrderOpen || bloc->isContactsAsked || bloc->isPaymentCanceled ||
               bloc->isVoiceAvailable);
  // Joined text is empty only if each part is. The sum further down works the same way, because
  // the amounts set above are all positive.
  EXPECT_EQ(
      bloc->customerName + bloc->email + bloc->phone + bloc->orderNote + bloc->apid + bloc->taxesAndFeesId,
      QString());
  EXPECT_EQ(bloc->feesAmount + bloc->feesPercent + bloc->tipAmount, 0);
  // These return to a named default instead of to nothing.
  EXPECT_EQ(bloc->feesName, QStringLiteral("fees"));
  EXPECT_EQ(bloc->networkRequestType, NetworkRequestType::initial);
  EXPECT_EQ(bloc->dOrderType, DOrderType::kiosk);
  // Kept across sessions.
  EXPECT_EQ(bloc->orderType, kiosk::OrderType::takeOut);
  EXPECT_EQ(bloc->allItems, all);
  EXPECT_FALSE(bloc->canShowTimeoutDialog);
  EXPECT_EQ(bloc->aiApiKey.value_or(QString()), QStringLiteral("key"));
  EXPECT_FALSE(bloc->mergeSameItems);
  // A cancelled session still has a timer object.
  EXPECT_TRUE(bloc->sessionTimer);
}

// --- closing while a read is pending ---

// What the machine keeps of a session, as text: a handler that went on
// after the machine closed would change it.
std::string sessionOf(const KioskMenuSelectedBloc& b) {
  // Only values that stay comparable between two calls go in: counts, ids, names and flags, no
  // pointers. A field that a handler may write late has to be added here, or the closing test
  // cannot notice the write.
  QStringList kept;
  for (const auto& [id, rows] : b.categoryItems) kept << QStringLiteral("items %1: %2").arg(id).arg(rows.size());
  for (const auto& [id, rows] : b.subCategories) kept << QStringLiteral("groups %1: %2").arg(id).arg(rows.size());
  const auto idOf = [](const std::optional<SItem>& row) { return row ? row->id : QStringLiteral("-"); };
  kept << QStringLiteral("selected %1/%2/%3 item %4")
              .arg(idOf(b.selectedCategory), idOf(b.selectedInnerCategory), idOf(b.selectedInnerInnerCategory),
                   idOf(b.selectedItem));
  kept << QStringLiteral("title %1").arg(b.categoryTitle.value_or(QStringLiteral("-")));
  kept << QStringLiteral("menus %1 tips %2 point %3 apid %4")
              .arg(b.menus.list.size())
              .arg(b.tips.size())
              .arg(b.automatedPoint ? 1 : 0)
              .arg(b.apid);
  // -1 stands for no list at all, so it is told apart from an empty one.
  kept << QStringLiteral("all items %1 recommended %2")
              .arg(b.allItems ? qsizetype(b.allItems->size()) : -1)
              .arg(b.itemsRecommended ? qsizetype(b.itemsRecommended->list.size()) : -1);
  for (const TOrder& line : b.tOrders) kept << QStringLiteral("line %1 x%2").arg(line.name).arg(line.quantity);
  kept << QStringLiteral("order %1 tip %2 fees %3 merge %4 locale %5 key %6")
              .arg(b.order ? b.order->dOrder.id : QStringLiteral("-"))
              .arg(b.tipAmount)
              .arg(b.feesAmount)
              .arg(b.mergeSameItems)
              .arg(b.locale.value_or(QStringLiteral("-")))
              .arg(b.aiApiKey ? 1 : 0);
  return kept.join(u'\n').toStdString();
}

// Holds of the local database, one after the other: while one holds it,
// every read waits behind it in turn.
struct DatabaseHolds {
  // Holds and releases are timed by the fake clock, so the database stays blocked until the test
  // moves it. The clock is kept by reference and must outlive this object.
  explicit DatabaseHolds(FakeClock& c) : clock(c) {}
  // One transaction that occupies the database: started tells that its turn has come, and task
  // keeps the coroutine alive while it sleeps.
  struct Hold {
    bool started = false;
    std::optional<QCoro::Task<>> task;
  };
  void hold() {
    // Each Hold has its own allocation, because the lambda keeps a pointer to it and the vector
    // may move its elements as it grows.
    auto& next = holds.emplace_back(std::make_unique<Hold>());
    Hold* h = next.get();
    FakeClock* c = &clock;
    h->task.emplace(LocalDB::instance().transaction<void>([h, c](LocalTransaction&) -> QCoro::Task<> {
      h->started = true;
      // The sleep starts when the transaction gets its turn, not when it is queued. A hold that
      // starts after the clock has moved therefore waits for the next advance.
      co_await c->sleep(1);
    }));
  }
  // The holding one lets go; the next one holds once the read queued
  // before it has run.
  void passOn(std::source_location where = std::source_location::current()) {
    // Queued before the current holder is released. The order is then holder, waiting read, new
    // holder, so that read gets through and whatever the handler reads next waits again.
    hold();
    clock.advance(1);
    waitUntilHolds([&] { return holds.back()->started; }, where);
  }
  void releaseAll() {
    clock.advance(1);
    // Each read of this test's own goes behind every read queued before it.
    for (int i = 0; i < 64; ++i) run(LocalDB::instance().rawQuery(QStringLiteral("SELECT 1")));
  }
  FakeClock& clock;
  std::vector<std::unique_ptr<Hold>> holds;
};

// Tells whether a state of the given type has arrived. As a plain function it fits the function
// pointer in the test's table.
template <typename S>
bool seen(const std::vector<KioskMenuState>& states) {
  return std::any_of(states.begin(), states.end(), [](const KioskMenuState& s) { return s.is<S>(); });
}

// The kiosk closes while each read of a handler is pending in turn: the
// handler touches nothing of the machine after that, whatever it was reading.
TEST_F(KioskEngineTest, AKioskClosedWhileAReadIsPendingKeepsItsSessionAsItWas) {
  // Once read, this option turns merging off, and sessionOf prints that flag, so applying it after
  // the close would show.
  kioskOptions(Json{{"divide_on_add", "0"}});
  struct Case {
    const char* name;
    // Runs with the database free, to bring the new machine to the point where the event makes
    // sense.
    std::function<void()> before;
    // A function and not a value, since some events need rows from the database or lines of the
    // machine built for that round.
    std::function<KioskMenuSelectedEvent()> event;
    bool (*done)(const std::vector<KioskMenuState>&);  // the handler came to its end
  };
  const auto loaded = [this] { fullLoad(); };
  const auto withFries = [this] {
    fullLoad();
    tap("2002");
  };
  // The cases differ in their handler and in the state that marks its end. Where the event needs a
  // menu or an order first, the before step provides it without any hold.
  const Case cases[] = {
      {"the whole menu", [] {},
       [] {
         KioskMenuLoadEvent load;
         load.isInit = true;
         return KioskMenuSelectedEvent{load};
       },
       &seen<KioskMenuLoadedState>},
      {"a category tapped", loaded,
       [this] {
         KioskMenuLoadEvent tap;
         tap.category = category("100");
         return KioskMenuSelectedEvent{tap};
       },
       &seen<KioskMenuLoadedState>},
      {"an item with recommendations", loaded,
       [this] {
         KioskItemSelectEvent fries;
         fries.item = *item("2002");
         return KioskMenuSelectedEvent{fries};
       },
       &seen<KioskItemSelectedState>},
      {"a recommendation added as the card closes", loaded,
       [this] {
         KioskModifiersSelectCancelEvent close;
         close.recommendedItems = std::vector<SItem>{*item("1201")};
         return KioskMenuSelectedEvent{close};
       },
       &seen<KioskItemModifiersSelecteCanceledState>},
      {"the checkout with a tip", withFries,
       [this] {
         KioskOrderSubmittedEvent checkout;
         checkout.tOrders = bloc->tOrders;
         checkout.tip = 10;
         checkout.isTipAmount = false;
         return KioskMenuSelectedEvent{checkout};
       },
       &seen<KioskCheckoutScreenReadyState>},
      {"the kiosk options", [] {}, [] { return KioskMenuSelectedEvent{KioskGetSettingsEvent{}}; },
       &seen<KioskSettingsLoadedState>},
      {"the guest's language", withFries,
       [] { return KioskMenuSelectedEvent{KioskLanguageChanged{QStringLiteral("es")}}; },
       &seen<KioskItemSelectedState>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int closes = 0;
    // Round closeAt lets closeAt - 1 reads through and closes the machine while the next one
    // waits. A handler with three reads in a row is closed in rounds 1, 2 and 3, and in round 4 it
    // finishes and ends the loop.
    for (int closeAt = 1; closeAt <= 80; ++closeAt) {
      // The subscription is cancelled before the machine it belongs to is replaced.
      watching.cancel();
      bloc = std::make_unique<KioskMenuSelectedBloc>(services());
      watching = bloc->onState([this](const KioskMenuState& state) { states.push_back(state); });
      c.before();
      // Drops the states of the before step; a loaded state from there would look like the end of
      // the handler.
      states.clear();
      // Built before the database is held. item() and category() would otherwise wait for a hold
      // that ends only when this test moves the clock.
      const KioskMenuSelectedEvent event = c.event();
      DatabaseHolds holds(*clock);
      // Taken before add(), so that already the handler's first read has to wait.
      holds.hold();
      bloc->add(event);
      for (int read = 1; read < closeAt && !c.done(states); ++read) holds.passOn();
      if (c.done(states)) {
        // The holds are let go here too, so their transactions finish before holds is destroyed.
        holds.releaseAll();
        break;
      }
      // Taken immediately before close(), with the handler stopped in the middle of a read:
      // anything it has written so far is legitimate and part of the comparison.
      const std::string atClose = sessionOf(*bloc);
      const size_t statesAtClose = states.size();
      bloc->close();
      // The pending read now completes and the handler resumes on a closed machine; neither its
      // fields nor the number of states may change from here on.
      holds.releaseAll();
      ++closes;
      EXPECT_EQ(sessionOf(*bloc), atClose) << "closed at read " << closeAt;
      EXPECT_EQ(states.size(), statesAtClose) << "closed at read " << closeAt;
    }
    EXPECT_GT(closes, 1) << "the handler reads more than once";
    // If the end state never came, the loop would run out with 80 closes, so this also guards
    // against a case whose done function cannot match.
    EXPECT_LT(closes, 80) << "the handler came to its end";
  }
}

}  // namespace

namespace {

// The demo venue as a sign-in pulls it: its kiosk options, the third
// catalogue level and the single-choice modifier group of the sodas.
class KioskDemoVenueTest : public KioskEngineTest {
 protected:
  // Replaces the small catalogue altogether. SetUp calls this after the services are registered,
  // so the sync can be taken from the registry, and before the machine is created.
  void fillLocalTables() override { run(sl<SyncTables>()->handle(true)); }
};

TEST_F(KioskDemoVenueTest, TheDemoVenueLoadsItsKioskMenuAndPreselectsItsSingleChoice) {
  fullLoad();
  const auto* loaded = last<KioskMenuLoadedState>();
  ASSERT_NE(loaded, nullptr);
  // Only the first three are compared; the venue may have more categories after them.
  EXPECT_EQ(names(loaded->categories).mid(0, 3), (QStringList{"All day", "Evening", "Starters"}));
  KioskMenuLoadEvent sodas;
  sodas.category = category("1003");
  sodas.innerCategory = category("1005");
  // Two levels are chosen by this event, and the answer lists the third. The same event is then
  // sent again with that level filled in.
  send(sodas);
  loaded = last<KioskMenuLoadedState>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(names(loaded->innerInnerCategories), QStringList{"Sodas"});
  sodas.innerInnerCategory = category("1006");
  send(sodas);
  // Fetched again after each send, as last() gives the newest state at the time of the call.
  loaded = last<KioskMenuLoadedState>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(names(loaded->items), (QStringList{"Lime soda", "Cherry soda"}));
  tap("2060");
  const auto* card = states.back().as<KioskItemModifiersSelectRequiredState>();
  ASSERT_NE(card, nullptr);
  QStringList groups;
  for (const auto& [name, list] : *card->groupedModifiers) groups << name;
  EXPECT_EQ(groups, (QStringList{"Ice", "Garnish"}));
  // Shared with the machine, so the preselection that follows the card becomes visible here.
  const SharedLines chosen = card->selectedModifiers;
  spinUntil([&] { return !chosen->empty(); });
  settle();
  // One choice, from Ice; Garnish is shown on the card but contributes none.
  EXPECT_EQ(lines(*chosen), QStringList{"With ice x1"});
}

}  // namespace
