/*
 * Sends events to the item editor's state machine and checks three results: the state it ends in,
 * the requests that reached the scripted server, and the rows given to the log. The two
 * ItemChangesTest cases call static functions and need no venue; the rest share the fixture's
 * bloc, server, item list and employee. A scenario loads an item or the defaults first, then
 * changes the form fields and sends the save, because a save starts from what was loaded. Requests
 * are compared in order, since links need the item's id and pulls must follow the writes.
 */
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/catalogue/item_editor_fixture.h"

namespace {

class AddUpdateItemBlocTest : public ItemEditorFixture {};

// The base for the table of changes below. Its values show up as the old side of the expected
// texts: name Tea, price 12, parentid 10, measurement 1. Picture, colour and cost are unset, so a
// case can test a first value as well as "nothing there".
SItem storedItem() {
  SItem item;
  item.id = "2000";
  item.name = "Tea";
  item.price = 12;
  item.i_useInMenu = "1";
  item.parentid = "10";
  item.measurement = "1";
  item.picture = std::nullopt;
  item.color_button = std::nullopt;
  item.cost_price = std::nullopt;
  return item;
}

TEST(ItemChangesTest, EachChangedFieldAddsItsPartAndItsColumn) {
  struct Case {
    const char* name;
    // Takes both sides, because a difference can come from an edited form or from a stored value
    // that the form does not share.
    std::function<void(SItem&, ItemFormFields&)> change;
    // Left empty in cases that have no main picture. With an unset stored picture that counts as
    // no change, and with a stored one it means the picture was removed.
    QString mainPicture;
    QString text;
    Json columns;
  };
  const Case cases[] = {
      {"name and price, numbers with a fraction",
       [](SItem&, ItemFormFields& f) {
         // The two parts of the text are joined without a separator, so the expected log line
         // reads "Green TeaPrice". The whole number 12 is written as 12.0.
         f.name = "Green Tea";
         f.price = 15;
       },
       {}, "Name updated Tea => Green TeaPrice update 12.0 => 15.0", Json{{"name", "Green Tea"}, {"price", 15.0}}},
      {"nothing changed", [](SItem&, ItemFormFields&) {}, {}, "", Json::object()},
      {"no stored cost is no cost", [](SItem&, ItemFormFields& f) { f.costPrice = 0; }, {}, "", Json::object()},
      {"a first cost", [](SItem&, ItemFormFields& f) { f.costPrice = 2.5; }, {}, "Cost price changed null => 2.5",
       Json{{"cost_price", 2.5}}},
      {"a stored null text is an empty field",
       [](SItem& s, ItemFormFields& f) {
         // The stored value here is the four-letter word "null", not a missing value. It has to
         // compare equal to an empty field, or opening and saving such an item would log a change
         // nobody made.
         s.description = "null";
         s.mainShtrih = "null";
         f.description = "";
         f.mainShtrih = "";
       },
       {}, "", Json::object()},
      {"no stored colour is no colour", [](SItem&, ItemFormFields& f) { f.colorButton = ""; }, {}, "",
       Json::object()},
      {"a colour chosen", [](SItem&, ItemFormFields& f) { f.colorButton = "0xFF112233"; }, {},
       "Color button changed null => 0xFF112233", Json{{"color_button", "0xFF112233"}}},
      {"taken out of the menu", [](SItem&, ItemFormFields& f) { f.iUseInMenu = "0"; }, {},
       "Use in menu changed set to false", Json{{"i_useInMenu", "0"}}},
      {"a first main picture", [](SItem&, ItemFormFields&) {}, "https://cdn/tea.webp", "Main picture updated",
       Json{{"picture", "https://cdn/tea.webp"}}},
      {"the main picture removed",
       [](SItem& s, ItemFormFields&) { s.picture = "https://cdn/tea.webp"; }, {}, "Main picture updated",
       Json{{"picture", ""}}},
      {"category, unit, barcode and description in the log's order",
       [](SItem&, ItemFormFields& f) {
         // The fields are set in another order than they are reported: the text and the columns
         // both go unit, description, category, barcode. An empty old value leaves two spaces
         // before the arrow.
         f.parentid = "11";
         f.mainShtrih = "460";
         f.measurement = "2";
         f.description = "Loose leaf";
       },
       {}, "Unit changed 1 => 2Description updated  => Loose leafCategory changed 10 => 11Barcode changed  => 460",
       Json{{"measurement", "2"}, {"description", "Loose leaf"}, {"parentid", "11"}, {"mainShtrih", "460"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SItem stored = storedItem();
    // The form is copied before the change runs. A case that edits the stored item therefore
    // leaves the form as it was, and that gap is the difference under test.
    ItemFormFields form = formOf(stored);
    c.change(stored, form);
    const ItemChanges changes = AddUpdateItemBloc::changesOf(stored, form, c.mainPicture);
    EXPECT_EQ(changes.text, c.text);
    EXPECT_EQ(changes.columns, c.columns);
  }
}

// The check returns a message for the user, and an empty string means the input is accepted. Blank
// input passes, and so does a fraction such as 2.5; text that is no number and numbers below zero
// each have their own message.
TEST(ItemChangesTest, TheStockFieldTakesOnlyAWholeOrEmptyNonNegativeNumber) {
  // The expected messages are English, so the language is loaded before they are compared.
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const char* accepted : {"", "  ", "0", "3", "2.5"}) {
    EXPECT_TRUE(AddUpdateItemBloc::stockQuantityProblem(accepted).isEmpty()) << accepted;
  }
  EXPECT_EQ(AddUpdateItemBloc::stockQuantityProblem("abc"), "Enter the stock as a number");
  EXPECT_EQ(AddUpdateItemBloc::stockQuantityProblem("-2"), "The stock cannot be below 0");
}

// Flattens each printer entry to one string, so a failed comparison prints all its fields at once.
// A missing link id becomes "-", and the flags print as 0 or 1.
QStringList printerLine(const std::vector<ItemPrinter>& printers) {
  QStringList line;
  for (const ItemPrinter& p : printers) {
    line << QStringLiteral("%1 id=%2 active=%3 deleted=%4 default=%5")
                .arg(p.printer.name, p.id.value_or("-"))
                .arg(p.isActive)
                .arg(p.isDeleted)
                .arg(p.isDefault);
  }
  return line;
}

// With no item in the event there are no links to read: both entries lack an id and are inactive,
// and only the default flag tells them apart. The kitchen has it and the bar does not.
TEST_F(AddUpdateItemBlocTest, ANewItemGetsOnePrinterPerPrinterWithTheKitchenPrintersOnByDefault) {
  send(AddItemDefaultDataLoadEvent{});
  const AddUpdateItemState& state = bloc->state();
  EXPECT_EQ(state.status, AddUpdateItemStatus::addLoaded);
  EXPECT_EQ(printerLine(state.itemPrinters),
            (QStringList{"Bar id=- active=0 deleted=0 default=0", "Kitchen id=- active=0 deleted=0 default=1"}));
  EXPECT_TRUE(bloc->storedPrinters().empty());
  EXPECT_EQ(state.ndsTypes.size(), 3u);
  // The check below would also hold for an empty list, so the list must have entries first.
  ASSERT_FALSE(state.categories.empty());
  EXPECT_TRUE(std::all_of(state.categories.begin(), state.categories.end(),
                          [](const SItem& c) { return c.isgroup == "1" && c.mark_deleted == "0"; }));
}

TEST_F(AddUpdateItemBlocTest, AStoredItemFollowsItsCategorysPrinterLinksAndTakesItsTaxesOnce) {
  // The category switches the receipt printer on and the kitchen off; the
  // item has its own kitchen link, a second VAT link and a link to a gone type.
  auto seed = [&](const char* table, Json row) {
    const Json stored = run(catalogue->createRemote(std::move(row), QLatin1String(table)));
    run(LocalDB::instance().insert(QLatin1String(table), stored));
  };
  // Printer 2 is the bar and printer 1 the kitchen. These two category links turn the defaults of
  // a new item round: bar 1 and kitchen 0 instead of bar 0 and kitchen 1.
  seed("t_items_printers", Json{{"s_items_id", "1001"}, {"s_printers_id", "2"}, {"is_active", "1"}, {"mark_deleted", "0"}});
  seed("t_items_printers", Json{{"s_items_id", "1001"}, {"s_printers_id", "1"}, {"is_active", "0"}, {"mark_deleted", "0"}});
  seed("t_tax", Json{{"itemid", "1001"}, {"idtax", "2"}, {"mark_deleted", "0"}});
  seed("t_tax", Json{{"itemid", "2013"}, {"idtax", "1"}, {"mark_deleted", "0"}});
  seed("t_tax", Json{{"itemid", "2013"}, {"idtax", "99"}, {"mark_deleted", "0"}});

  send(AddItemDefaultDataLoadEvent{itemOf("2013")});
  const AddUpdateItemState& state = bloc->state();
  EXPECT_EQ(state.status, AddUpdateItemStatus::updateLoaded);
  const QStringList printers = printerLine(state.itemPrinters);
  ASSERT_EQ(printers.size(), 2);
  // The category's link sets the default flag but does not activate the printer. The bar has no
  // link of its own, so it stays without an id and inactive.
  EXPECT_EQ(printers[0], "Bar id=- active=0 deleted=0 default=1");
  // The item's own link wins for the active flag: the kitchen stays on although the category's
  // link for it is off.
  EXPECT_TRUE(printers[1].startsWith("Kitchen id=2013 active=1 deleted=0 default=0")) << printers[1].toStdString();
  // The copy kept as stored equals the form's list right after a load, including the bar's entry
  // that has no link yet.
  EXPECT_EQ(printerLine(bloc->storedPrinters()), printers);
  // Three links lead to one tax: the second VAT link is folded into the first, and type 99 matches
  // no known tax and is dropped.
  ASSERT_EQ(state.itemTaxes.size(), 1u);
  EXPECT_EQ(state.itemTaxes[0].name, "VAT");
  EXPECT_EQ(state.defaultTaxesIds, (QStringList{"2", "1"})) << "the category's taxes, then the default types";
  ASSERT_TRUE(state.stockData.has_value());
  EXPECT_EQ(state.stockData->stock_quantity, 5.0);
}

TEST_F(AddUpdateItemBlocTest, ACreateWritesTheItemThenItsLinksAndPullsTheirTables) {
  // An item moved far down the manual order: the new one goes after it,
  // whatever the number of items.
  row({{"id", "3500"}, {"name", "Moved down"}, {"sortindex", "500"}});
  send(AddItemDefaultDataLoadEvent{});
  // Gives the list a search text, so the empty text expected after the save proves that the save
  // cleared it.
  list->setSearchText("cur");
  // Drops the requests made so far, so the traffic compared below belongs to the create alone.
  server.clearRequests();
  CreateNewItemEvent event;
  event.fields.name = "Masala chai";
  event.fields.price = 4.5;
  event.fields.iUseInMenu = "1";
  event.fields.parentid = "1004";
  event.fields.stockQuantity = "12";
  event.fields.isStockTracked = true;
  event.fields.taxIds = {"1", "2"};
  event.fields.printers = bloc->state().itemPrinters;
  event.fields.printers[0].id = "9100";  // the bar's printer, which prints the receipts, switched on
  // The kitchen's entry stays inactive although it is on by default, and no row is written for it.
  // That is why the traffic below has a single "create t_items_printers" for two printers.
  event.fields.printers[0].isActive = true;
  send(event);

  ASSERT_EQ(bloc->state().status, AddUpdateItemStatus::saved) << bloc->state().message.toStdString();
  const QString id = bloc->state().itemId;
  EXPECT_FALSE(id.isEmpty());
  EXPECT_TRUE(list->searchText().isEmpty());
  EXPECT_EQ(menuReloads, 1);
  // The item is created and pulled before its links, which carry its id. The tables of the links
  // are pulled only after the last of them is written.
  EXPECT_EQ(traffic(), (QStringList{"create s_items", "get s_items", "create s_stop_list", "create t_tax",
                                    "create t_tax", "create t_items_printers", "get t_items_printers",
                                    "get s_stop_list", "get t_tax", "get s_modificator_s_items"}));
  // Holds the writes without the pulls, in the order sent: the item at 0, the stock at 1, the two
  // taxes at 2 and 3, the printer link at 4.
  const std::vector<SentWrite> sent = writes();
  Json item = sent[0].data;
  std::vector<std::string> keys;
  for (auto it = item.begin(); it != item.end(); ++it) keys.push_back(it.key());
  // The keys are compared as a sequence, so this fixes the order of the columns as well as their
  // names. A column added to the create has to be added here too.
  EXPECT_EQ(keys, (std::vector<std::string>{"idout", "idlink", "mark_deleted", "name", "measurement", "description",
                                            "price", "i_useInMenu", "weight", "isgroup", "parentid", "mainShtrih",
                                            "sortindex", "id", "color_button", "cost_price"}));
  EXPECT_EQ(item["weight"], "0");
  EXPECT_EQ(item["isgroup"], "0");
  EXPECT_EQ(item["price"], 4.5);
  // One more than the highest sortindex: the row seeded above has 500, so the new item gets 501,
  // sent as text.
  EXPECT_EQ(item["sortindex"], "501");
  const Json& stock = sent[1].data;
  EXPECT_EQ(stock["menu_item_id"], id.toStdString());
  EXPECT_EQ(stock["idout"], "");
  EXPECT_EQ(stock["dtedit"], "now()");
  EXPECT_EQ(stock["mark_deleted"], "0");
  EXPECT_EQ(stock["source"], "VelmarPOS");
  // The form holds the stock as the text "12", and the row carries it as a number.
  EXPECT_EQ(stock["stock_quantity"], 12.0);
  EXPECT_EQ(stock["sun"], "0");
  EXPECT_EQ(stock["parent_itemid"], "1004");
  EXPECT_EQ(sent[2].data["idtax"], "1");
  EXPECT_EQ(sent[3].data["idtax"], "2");
  EXPECT_EQ(sent[4].data["s_printers_id"], "2");
  EXPECT_EQ(sent[4].data["is_active"], "1");
}

// The quantity is never set here, and the item must still be saved, just without a stock row.
TEST_F(AddUpdateItemBlocTest, ACreateWithoutAStockNumberWritesNoStockRow) {
  send(AddItemDefaultDataLoadEvent{});
  server.clearRequests();
  CreateNewItemEvent event;
  event.fields.name = "Chai";
  event.fields.iUseInMenu = "1";
  send(event);
  ASSERT_EQ(bloc->state().status, AddUpdateItemStatus::saved);
  EXPECT_FALSE(traffic().contains("create s_stop_list"));
}

TEST_F(AddUpdateItemBlocTest, AnUpdateWritesTheChangedColumnsEveryMenuRowTheLinksAndTheLogLine) {
  // Chicken curry is on a second menu as well.
  const Json second = run(catalogue->createRemote(
      Json{{"menuid", "2"}, {"itemid", "2013"}, {"price", "14.5"}, {"mark_deleted", "0"}}, "t_menu_items"));
  run(LocalDB::instance().insert("t_menu_items", second));
  run(LocalDB::instance().insert("t_menu_items", Json{{"id", "990"}, {"menuid", "1"}, {"itemid", "2013"},
                                                      {"price", "14.5"}, {"mark_deleted", "0"}}));
  // The event comes back filled from the loaded item, so the fields set below are the only
  // differences the save can find.
  UpdateItemEvent event = loaded("2013");
  event.fields.name = "Chicken korma";
  event.fields.price = 15;
  event.fields.taxIds = {"2"};  // VAT off, city tax on
  event.fields.stockQuantity = "7";
  send(event);

  ASSERT_EQ(bloc->state().status, AddUpdateItemStatus::saved) << bloc->state().message.toStdString();
  EXPECT_EQ(bloc->state().itemId, "2013");
  const std::vector<SentWrite> sent = writes();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].table, "s_items");
  // The two changed columns and the id, nothing else: columns the user did not touch are not sent.
  EXPECT_EQ(sent[0].data, (Json{{"name", "Chicken korma"}, {"price", 15.0}, {"id", "2013"}}));
  int menuRows = 0;
  for (const SentWrite& w : sent) {
    if (w.table != "t_menu_items") continue;
    ++menuRows;
    EXPECT_EQ(w.data["name"], "Chicken korma");
    EXPECT_EQ(w.data["price"], 15.0);
  }
  // A lower bound, because the demo data may hold menu rows of this item besides the two added
  // above.
  EXPECT_GE(menuRows, 2) << "every menu row of the item, not only the first";
  const QStringList t = traffic();
  const int taxCreate = t.indexOf("create t_tax");
  // indexOf gives -1 when the request is absent, so this must hold before the index is used as a
  // position below.
  ASSERT_GE(taxCreate, 0);
  EXPECT_LT(t.indexOf("update s_stop_list"), taxCreate);
  EXPECT_EQ(t.indexOf("create t_tax", taxCreate + 1), -1) << "one new link, for the city tax";
  EXPECT_GT(t.indexOf("update t_tax"), taxCreate) << "the VAT link marked deleted";
  // Guards the index on the next line: the list needs more than the six pulls and one write.
  ASSERT_GT(t.size(), 7);
  EXPECT_FALSE(t[t.size() - 7].startsWith("get")) << "the six pulls follow the last write";
  EXPECT_EQ(t.mid(t.size() - 6), (QStringList{"get s_stop_list", "get s_pictures", "get t_items_printers", "get t_menu_items",
                                "get s_modificator_s_items", "get t_tax"}));
  for (const SentWrite& w : sent) {
    if (w.table == "s_stop_list") EXPECT_EQ(w.data["stock_quantity"], 7.0);
  }
  ASSERT_EQ(reasons->rows.size(), 1u);
  EXPECT_EQ(reasons->rows[0].type, RTableDetailType::itemEdited);
  EXPECT_EQ(reasons->rows[0].rowId, "2013");
  // Compares with the values as loaded: the old price 14.5 keeps its fraction and the new 15 is
  // written as 15.0. Tax and stock changes add nothing to this line.
  EXPECT_EQ(reasons->rows[0].reason, "Name updated Chicken curry => Chicken kormaPrice update 14.5 => 15.0");
  EXPECT_EQ(menuReloads, 1);
}

// Sends the event just as it was loaded. No difference means no item write and no log row, yet the
// stock row still goes out, so a save is not free of writes.
TEST_F(AddUpdateItemBlocTest, AnUnchangedSaveWritesNoItemRowAndNoLogLineButStillSucceeds) {
  UpdateItemEvent event = loaded("2013");
  send(event);
  ASSERT_EQ(bloc->state().status, AddUpdateItemStatus::saved) << bloc->state().message.toStdString();
  for (const SentWrite& w : writes()) EXPECT_NE(w.table, "s_items") << w.data.dump();
  EXPECT_TRUE(traffic().contains("update s_stop_list")) << "the stock row is sent again";
  EXPECT_TRUE(reasons->rows.empty());
}

TEST_F(AddUpdateItemBlocTest, ASaveThatMayNotBeWrittenSendsNothingAndSaysWhy) {
  struct Case {
    const char* name;
    bool creates;
    const char* stock;
    bool signedIn;
    QString message;
    QString stockError;
  };
  // The stock cases are signed in and the sign-in cases have a valid or blank stock, so each row
  // has one reason to fail. Only a stock problem fills stockError; a missing employee is reported
  // in the message alone.
  const Case cases[] = {
      {"a stock that is no number", false, "abc", true, "Enter the stock as a number", "Enter the stock as a number"},
      {"a negative stock", true, "-2", true, "The stock cannot be below 0", "The stock cannot be below 0"},
      {"nobody signed in, create", true, "1", false, "Employee is not loaded correctly!", ""},
      {"nobody signed in, update", false, "", false, "Employee is not loaded correctly!", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Signed in again before each load, because the case before may have left nobody signed in.
    // The case's own value is set after the load and so affects the save alone.
    employee = QStringLiteral("1");
    UpdateItemEvent update = loaded("2013");
    employee = c.signedIn ? std::optional<QString>("1") : std::nullopt;
    update.fields.name = "Renamed";
    update.fields.stockQuantity = c.stock;
    if (c.creates) {
      // The create reuses the fields loaded from a stored item; what matters is that it is stopped
      // before anything is written.
      send(CreateNewItemEvent{update.fields});
    } else {
      send(update);
    }
    EXPECT_EQ(bloc->state().status, AddUpdateItemStatus::failed);
    EXPECT_EQ(bloc->state().message, c.message);
    EXPECT_EQ(bloc->state().stockError, c.stockError);
    EXPECT_TRUE(writes().empty());
    EXPECT_FALSE(bloc->state().itemPrinters.empty()) << "the form keeps what it loaded";
  }
}

TEST_F(AddUpdateItemBlocTest, ARefusedUpdateOrDeleteEndsInFailureWithTheServersWords) {
  UpdateItemEvent event = loaded("2013");
  // Answers all updates with an error body. It also refuses the delete further down, since a
  // delete is sent as an update that sets mark_deleted.
  server.on(QStringLiteral("/api/v1.9/update"), [](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"error", "409"}, {"message", "row is locked"}});
  });
  event.fields.name = "Chicken korma";
  send(event);
  EXPECT_EQ(bloc->state().status, AddUpdateItemStatus::failed);
  EXPECT_TRUE(bloc->state().message.contains("row is locked")) << bloc->state().message.toStdString();
  EXPECT_EQ(bloc->state().itemTaxes.size(), 1u) << "the form goes on from what it loaded";
  EXPECT_TRUE(reasons->rows.empty());
  EXPECT_EQ(menuReloads, 0);

  send(DeleteItemEvent{"2013"});
  EXPECT_EQ(bloc->state().status, AddUpdateItemStatus::failed);
  EXPECT_TRUE(bloc->state().message.contains("row is locked"));
  // A refused delete is not followed by a pull of the items.
  EXPECT_TRUE(getsOf("s_items").isEmpty());
}

// The row is not removed: the delete writes mark_deleted and the id, and the pull then brings the
// change into the local copy.
TEST_F(AddUpdateItemBlocTest, ADeleteMarksTheItemDeletedThenPulls) {
  loaded("2013");
  send(DeleteItemEvent{"2013"});
  EXPECT_EQ(bloc->state().status, AddUpdateItemStatus::deleted);
  EXPECT_EQ(traffic(), (QStringList{"update s_items", "get s_items"}));
  EXPECT_EQ(writes()[0].data, (Json{{"mark_deleted", "1"}, {"id", "2013"}}));
}

TEST_F(AddUpdateItemBlocTest, AGroupRefreshAndTheDisposeChangeOnlyWhatTheyName) {
  send(AddItemDefaultDataLoadEvent{itemOf("2012")});
  send(ModifierGroupUpdated{"500"});
  EXPECT_EQ(bloc->state().status, AddUpdateItemStatus::modifierGroupAdded);
  ASSERT_TRUE(bloc->state().modifierGroup.has_value());
  EXPECT_EQ(bloc->state().modifierGroup->id, "500");
  EXPECT_FALSE(bloc->state().itemPrinters.empty());

  // Emptied so that any state recorded from here on comes from the unknown group.
  statuses.clear();
  bloc->add(ModifierGroupUpdated{"no-such-group"});
  // A fixed wait, because no state is expected that could end it. The event needs time to be
  // handled before the empty list proves anything.
  QTest::qWait(50);
  EXPECT_TRUE(statuses.empty());

  bloc->add(ItemsScreenDisposeEvent{});
  // Waits for the form's printers to go, then checks that the loaded item and the stored printers
  // went with them.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->state().itemPrinters.empty(); }, 10'000));
  EXPECT_FALSE(bloc->loadedItem().has_value());
  EXPECT_TRUE(bloc->storedPrinters().empty());
}

}  // namespace
