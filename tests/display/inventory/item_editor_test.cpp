/*
 * Exercises the item editor at two levels: the pure conversions between stored rows and form
 * values, and a live controller that saves, deletes and leaves against a scripted back office. The
 * screen tests share a fixture whose open() builds the controller over recording doubles for the
 * navigator, the dialogs, the access PIN, the snacks and the label printer. A test then types into
 * the form's fields or calls the controller, runs the save or delete to its end, and compares the
 * recorded requests, questions and page closings with what it expects. Rights flags are static and
 * the recorders live as long as the fixture, so tests that loop over cases have to reset what they
 * count.
 */
#include "display/inventory/items/item_editor_controller.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "data/db/local_db.h"
#include "ui_kit/images/webp_picture_encoder.h"
#include "display/inventory/editor_navigator.h"
#include "support/held_back_office.h"
#include "display/inventory/items/item_editor_fields.h"
#include "display/recording_access_pin.h"
#include "display/recording_dialog_host.h"
#include "display/screen_window.h"
#include "domain/catalogue/item_editor_fixture.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/scanner_routes.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/color_edit_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_model.h"

namespace {

// The id doubles as the printer's name. `link` is the id of the stored row that ties the item to
// the printer; nullopt means no such row exists yet, and the printer then shows by its default
// alone.
ItemPrinter printer(const char* id, std::optional<QString> link, bool active, bool deleted, bool byDefault) {
  ItemPrinter p;
  p.printer.id = QLatin1String(id);
  p.printer.name = QLatin1String(id);
  p.id = std::move(link);
  p.isActive = active;
  p.isDeleted = deleted;
  p.isDefault = byDefault;
  return p;
}

// Pins two rules together: how an entry is shown, and what a save makes of it. An entry whose
// switch ends where it was shown must come back with its row id and active flag untouched, or
// opening and saving an item would create rows nobody asked for.
TEST(ItemEditorFormTest, APrinterSwitchChangesOnlyTheEntriesTheOperatorFlipped) {
  struct Case {
    const char* name;
    ItemPrinter entry;
    bool shownOn;
    bool switchedOn;
    std::optional<QString> linkAfter;
    bool activeAfter;
  };
  // For example, printer 1 is a default without a row, so it shows on. Left on, it stays without a
  // row and inactive; switched off, it gets the row "new" with isActive false, because the default
  // can be overruled only by a stored row.
  const Case cases[] = {
      {"a default printer left on needs no row", printer("1", std::nullopt, false, false, true), true, true,
       std::nullopt, false},
      {"a default printer switched off gets a row", printer("1", std::nullopt, false, false, true), true, false,
       QString("new"), false},
      {"another printer switched on gets a row", printer("2", std::nullopt, false, false, false), false, true,
       QString("new"), true},
      {"a stored link shows as it is stored", printer("2", QString("70"), true, false, false), true, true,
       QString("70"), true},
      {"a link marked deleted falls back to the default", printer("2", QString("71"), true, true, false), false,
       false, QString("71"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ItemEditorForm::printerOn(c.entry), c.shownOn);
    // The switched-on list holds printer ids, not ids of link rows: "2" here, never "70".
    const QStringList on = c.switchedOn ? QStringList{c.entry.printer.id} : QStringList{};
    // The id maker returns the fixed text "new", so a freshly made row can be told from a kept one
    // such as "70".
    const std::vector<ItemPrinter> after = ItemEditorForm::flipped({c.entry}, on, [] { return QStringLiteral("new"); });
    EXPECT_EQ(after[0].id, c.linkAfter);
    EXPECT_EQ(after[0].isActive, c.activeAfter);
    // Checked for flipped entries alone. An entry left as shown may keep its deleted mark, as link
    // 71 in the last case may.
    if (c.switchedOn != c.shownOn) EXPECT_FALSE(after[0].isDeleted);
  }
  // The first list is what is switched on, the second the default taxes: 1, 2 and 3 less the
  // default 1 leaves 2 and 3 to link.
  EXPECT_EQ(ItemEditorForm::linkedTaxIds({"1", "2", "3"}, {"1"}), (QStringList{"2", "3"}))
      << "a default tax is shown on and never linked";
}

// Stored values need translating before they can be shown: a price of -1 becomes the open-price
// switch with "0.00" in the price field, the text "null" becomes an empty barcode, and a stock row
// not marked deleted turns the stock switch on, with the quantity 5 shown as "5.0".
TEST(ItemEditorFormTest, TheFormOpensWithTheStoredValuesAndOffersNoHiddenGroup) {
  AddUpdateItemState state;
  SItem drinks;
  drinks.id = "1003";
  drinks.name = "Drinks";
  SItem hidden;
  hidden.id = "1999";
  hidden.name = "Modifiers";
  // Apart from id and name, this type is all that sets the second category apart from the first,
  // and the choices built below must leave it out.
  hidden.product_type = "7";
  state.categories = {drinks, hidden};
  SStopList stock;
  stock.id = "4";
  stock.mark_deleted = "0";
  stock.stock_quantity = 5;
  state.stockData = stock;
  SItem open;
  open.id = "2100";
  open.price = -1;
  open.mainShtrih = "null";
  open.i_useInMenu = "1";
  const Json row = ItemEditorForm::openingRow(open, state, std::nullopt, {});
  EXPECT_EQ(row[ItemEditorForm::kOpenPrice], "1");
  EXPECT_EQ(row["price"], "0.00");
  EXPECT_EQ(row["mainShtrih"], "");
  EXPECT_EQ(row["stock_quantity"], "5.0");
  EXPECT_EQ(row[ItemEditorForm::kStockTracked], "1");

  const std::vector<FormFieldSpec> fields = ItemEditorForm::fields(state, {}, false);
  const auto category = std::find_if(fields.begin(), fields.end(), [](const FormFieldSpec& f) { return f.key == "parentid"; });
  // Stops the test here when the category field is missing, since the lines below dereference the
  // iterator.
  ASSERT_NE(category, fields.end());
  ASSERT_EQ(category->choices.size(), 1u);
  EXPECT_EQ(category->choices[0].text, "Drinks");
}

// Holds the controller together with the doubles it is given. The controller gets the address of
// `navigator` and lambdas that capture the fixture, so it must not outlive them: they are declared
// before it, and TearDown drops it first.
class ItemEditorScreenTest : public ItemEditorFixture {
 protected:
  // The page's picked pictures are stored through the shared writes.
  std::shared_ptr<const PictureEncoder> pictureEncoder() const override {
    return std::make_shared<WebpPictureEncoder>();
  }

  // The order matters. The window was built on a raw pointer to the controller, so it goes first;
  // the rights flags are static and would leak into the next test if they were not cleared.
  void TearDown() override {
    window.reset();
    controller.reset();
    ApplicationRights::sItems.clearFlags();
    // Runs the deletions Qt has queued with deleteLater now, while the base fixture is still up,
    // instead of leaving them to some later event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ItemEditorFixture::TearDown();
  }

  // Opens the page on a stored item, or on a new one for nullopt, and waits until it is ready.
  // Calling it again replaces the former controller, which is how looping tests get a fresh page.
  // It has to return void, because ASSERT_TRUE returns without a value; a failure ends this helper
  // and not the calling test.
  void open(std::optional<const char*> itemId, double factor = 1) {
    ItemEditorController::Services s;
    s.encoder = std::make_shared<WebpPictureEncoder>();
    s.machine = bloc;
    s.itemsList = list;
    // A test that wants the typed PIN must set `typedPin` before open(), since the port is chosen
    // here once. The cast gives both branches of the conditional a common pointer type.
    s.accessPin = typedPin ? std::static_pointer_cast<AccessPinPort>(typedPin) : pin;
    s.navigator = &navigator;
    s.dialogs = [this]() -> KitDialogHost* { return &dialogs; };
    // Text and duration are recorded as one string, so expectations read like "Item Updated
    // Successfully 3000".
    s.snack = [this](const QString& text, int ms) { snacks << QStringLiteral("%1 %2").arg(text).arg(ms); };
    s.newId = [] { return QStringLiteral("880001"); };
    s.priceFactor = factor;
    // Nothing is printed: each call leaves one line of the form name|price|barcode xCopies for the
    // test to compare.
    s.printLabels = [this](QString name, QString price, QString barcode, int copies) -> QCoro::Task<> {
      labels << QStringLiteral("%1|%2|%3 x%4").arg(name, price, barcode).arg(copies);
      co_return;
    };
    AddItemRouteArgs args;
    // Without an item in the route's arguments the controller starts a new one.
    if (itemId) args.item = itemOf(*itemId)->toJson();
    controller = std::make_unique<ItemEditorController>(std::move(s), args);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->status() == ItemEditorController::Status::Ready; }, 10'000));
    // Drops the requests made while loading, so writes() later lists what the test itself caused.
    server.clearRequests();
  }

  // A small picture file in `dir`, as a manager would pick one; empty when
  // it could not be written.
  static QString dishPicture(const QTemporaryDir& dir) {
    const QString png = dir.filePath("dish.png");
    QImage picture(24, 16, QImage::Format_RGB32);
    // A QImage built from a size has uninitialised pixels; filling it gives the file defined
    // content.
    picture.fill(Qt::darkGreen);
    return picture.save(png) ? png : QString();
  }

  FormModel& form() const { return *controller->editor()->form(); }
  FormField& field(const char* key) const { return *form().field(QLatin1String(key)); }

  // Saves as the page's Save does, with the page's answer awaited.
  std::optional<QVariant> saveAndClose() {
    // The result is requested before the save starts, so that somebody is already waiting when the
    // page closes. A QCoro task runs as soon as it is called, up to its first real wait.
    QCoro::Task<std::optional<QVariant>> answer = navigator.openForResult(PageRouteInfo(QStringLiteral("AddItemRoute")));
    controller->editor()->save();
    // Waits on the count of closings, so `navigator.pops` must be 0 on entry. Left over from an
    // earlier case, it would end the wait before this save had closed anything.
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigator.pops > 0; }, 10'000));
    return run(std::move(answer));
  }

  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<TypedPinAccessPin> typedPin;  // in place of `pin` when set
  EditorNavigator navigator;
  RecordingDialogHost dialogs;
  // Declared after the doubles it uses and before the window that uses it, so that plain member
  // destruction also takes them down in a workable order.
  std::unique_ptr<ItemEditorController> controller;
  std::unique_ptr<ScreenWindow> window;
  QStringList snacks;
  QStringList labels;
};

// The count starts at 1, stays there when lowered and reaches 3 after two raises. The barcode is
// printed without the blanks typed around it, and switching to an open price replaces the amount
// on the label with words.
TEST_F(ItemEditorScreenTest, LabelsPrintAsManyCopiesAsChosenAndAnOpenPriceAsSuch) {
  open("2013");
  controller->fewerLabels();
  EXPECT_EQ(controller->labelCopies(), 1) << "never below one";
  controller->moreLabels();
  controller->moreLabels();
  field("mainShtrih").setText(" 4600 ");
  run(controller->printLabelsNow());
  field(ItemEditorForm::kOpenPrice).setChecked(true);
  run(controller->printLabelsNow());
  EXPECT_EQ(labels, (QStringList{"Chicken curry|14.50|4600 x3", "Chicken curry|Open price|4600 x3"}));
}

TEST_F(ItemEditorScreenTest, AStoredItemIsSavedAfterTheAccessPinAndThePageClosesWithTrue) {
  open("2013");
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/items/ItemEditorScreen.qml",
                                          controller.get());
  ASSERT_TRUE(window->loaded());
  EXPECT_EQ(field("name").text(), "Chicken curry");
  EXPECT_FALSE(form().dirty()) << "nothing changed: leaving asks nothing";
  field("name").setText("Chicken korma");
  EXPECT_TRUE(form().dirty());

  const std::optional<QVariant> answer = saveAndClose();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->toBool());
  // No flag was granted in this test, so the save has to go through the PIN, which is asked once
  // and for the item table.
  EXPECT_EQ(pin->asked, QStringList{"s_items"}) << "the signed-in employee lacks the edit flag";
  const std::vector<SentWrite> sent = writes();
  ASSERT_FALSE(sent.empty());
  // The first write carries the changed column and the id and nothing more. Sending the whole row
  // would overwrite columns the operator never touched.
  EXPECT_EQ(sent[0].data, (Json{{"name", "Chicken korma"}, {"id", "2013"}}));
  EXPECT_EQ(snacks, QStringList{"Item Updated Successfully 3000"});
}

// A save the back office holds past the wait gives the form back with the
// time-out's message over what was typed; a second save is refused until
// the first has its answer, so a late answer meets no second copy, and
// Cancel asks before leaving the typed name.
TEST_F(ItemEditorScreenTest, ASaveTheBackOfficeHoldsGivesTheFormBackWithTheTimeOutsMessage) {
  struct Case {
    const char* name;
    std::optional<const char*> itemId;
    const char* path;
  };
  const Case cases[] = {
      {"a stored item", "2013", "/api/v1.9/update"},
      {"a new item", std::nullopt, "/api/v1.9/create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a page of its own; the flags stay off in both, so the recording PIN port is
    // what lets the save through.
    open(c.itemId);
    dialogs.raised.clear();
    field("name").setText("Chicken korma");
    if (!c.itemId) field("price").setText("12");
    // Holds just the path this case writes to. Being local to the loop, it is destroyed at the end
    // of the pass, after the controller has been reset.
    HeldBackOffice held(server, {QString::fromLatin1(c.path)});
    held.settled = [&] { return bloc->isIdle(); };
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(run(form().saveNow()));
    EXPECT_LT(waited.elapsed(), 1000) << "the form does not wait for the held answer";
    EXPECT_EQ(held.held, 1);
    EXPECT_EQ(form().error(), heldBackOfficeText());
    EXPECT_FALSE(form().saving());
    EXPECT_EQ(field("name").text(), "Chicken korma");
    EXPECT_EQ(navigator.pops, 0);

    // The second attempt fails for another reason than the first: the message changes from the
    // time-out's to the one about a save still waiting, and the held count stays at 1 because no
    // request went out.
    EXPECT_FALSE(run(form().saveNow()));
    EXPECT_EQ(form().error(), AppLocalizations::instance().text(u"formsStillWaiting"));
    EXPECT_EQ(held.held, 1) << "nothing is sent twice";

    controller->editor()->cancel();
    EXPECT_EQ(dialogs.raised.size(), 1u) << "Cancel asks before the typed name goes";
    controller.reset();
  }
}

// Cancel during a save stops waiting for the back office before the forms'
// wait would: the form comes back as typed and the page stays; once the
// held save is stored the form says so, and leaving asks nothing.
TEST_F(ItemEditorScreenTest, CancelOnAWaitingSaveKeepsTheFormAndTheLateAnswerIsTold) {
  // Gives the time limit below its meaning. With the forms' own wait at five seconds or more, a
  // form that comes back within one second after Cancel was released by Cancel and not by the
  // time-out.
  ASSERT_GE(FormWrites::answerWait, std::chrono::seconds(5)) << "the forms' own wait";
  open("2013");
  dialogs.raised.clear();
  field("name").setText("Chicken korma");
  server.holdWrites(1500);
  controller->editor()->save();
  // Both conditions are needed: the form must be saving and the update must have reached the
  // server. A Cancel before that would not be about a write already on its way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form().saving() && !server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty(); },
                              5'000));
  QElapsedTimer waited;
  waited.start();
  controller->editor()->cancel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form().saving(); }, 5'000));
  EXPECT_LT(waited.elapsed(), 1'000);
  EXPECT_EQ(form().error(), AppLocalizations::instance().text(u"formsStillWaiting"));
  EXPECT_EQ(field("name").text(), "Chicken korma");
  EXPECT_EQ(navigator.pops, 0);
  EXPECT_TRUE(dialogs.raised.empty()) << "Cancel during the save asks nothing";
  // The held write is stored after all, and its late answer replaces the message shown since
  // Cancel.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return form().error() == AppLocalizations::instance().text(u"formsAnsweredLate"); }, 15'000))
      << form().error().toStdString();
  server.holdWrites(0);
  // Lets the save's remaining work finish before the page is left, so nothing is still in flight
  // when the fixture goes down.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->isIdle() && RemoteDB::instance().requestsInFlight() == 0; }, 10'000));
  // The same call that would ask about typed changes now asks nothing, because the late answer has
  // made the typed name the stored one.
  controller->editor()->cancel();
  EXPECT_TRUE(dialogs.raised.empty()) << "what was stored is nothing to lose";
}

TEST_F(ItemEditorScreenTest, EveryEditCountsAsAChangeForTheLeaveQuestionButThePriceAsShownDoesNot) {
  open("2013");
  struct Case {
    const char* name;
    std::function<void(FormModel&)> edit;
  };
  const Case cases[] = {
      {"a printer", [](FormModel& f) { f.field(ItemEditorForm::kPrinters)->choose(1); }},
      {"the stock", [](FormModel& f) { f.field("stock_quantity")->setText("9"); }},
      {"the stock switch", [](FormModel& f) { f.field(ItemEditorForm::kStockTracked)->setChecked(!f.field(ItemEditorForm::kStockTracked)->checked()); }},
      {"the category", [](FormModel& f) { f.field("parentid")->chooseId("1000"); }},
      {"a tax", [](FormModel& f) { f.field(ItemEditorForm::kTaxes)->choose(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes back the edit of the case before, so that each edit has to make the form dirty by
    // itself.
    form().revert();
    EXPECT_FALSE(form().dirty());
    c.edit(form());
    EXPECT_TRUE(form().dirty());
  }
  form().revert();
  // Writing the opening text again is no change: what counts is whether the value differs, not
  // whether the field was touched.
  field("price").setText("14.50");  // the text the field opened with
  EXPECT_FALSE(form().dirty());
}

TEST_F(ItemEditorScreenTest, WhatNoVenueCanSellIsRefusedOnItsFieldAndNothingIsStored) {
  // With the edit flag held, a refused save can be blamed on the field alone and not on a missing
  // right.
  ApplicationRights::sItems.edit = true;
  struct Case {
    const char* name;
    const char* key;
    const char* typed;
    QString message;
  };
  // The barcode is typed with blanks around it and its message quotes it without them, so it is
  // trimmed before it is compared. Price and cost are both limited from below at 0.
  const Case cases[] = {
      {"a negative price", "price", "-5", "At least 0"},
      {"a price in words", "price", "abc", "Enter a number"},
      {"a negative cost", "cost_price", "-0.5", "At least 0"},
      {"the barcode of another live item", "mainShtrih", " 46000002025 ",
       "Another item already has the barcode 46000002025"},
      {"the name of another item", "name", "cola", "\u201ccola\u201d is already used"},
  };
  open("2013");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form().revert();
    field(c.key).setText(QString::fromUtf8(c.typed));
    EXPECT_FALSE(run(form().saveNow()));
    EXPECT_EQ(field(c.key).error(), c.message);
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(pin->asked.isEmpty()) << "nothing to ask a PIN for";
  }
  form().revert();
  field("mainShtrih").setText("46000002013");
  field("name").setText("Chicken curry");
  EXPECT_TRUE(field("mainShtrih").error().isEmpty()) << "a barcode no other item carries";
  EXPECT_TRUE(field("name").error().isEmpty()) << "its own name";
}

TEST_F(ItemEditorScreenTest, WithoutTheFlagOrAPinNothingIsWrittenAndThePageStays) {
  struct Case {
    const char* name;
    bool held;
    bool granted;
    bool writes;
  };
  // The PIN would refuse in both cases. The first save goes through all the same, which shows that
  // a held flag skips the PIN altogether; in the second the refusal stops the write.
  const Case cases[] = {
      {"flag held: no PIN asked", true, false, true},
      {"PIN refused", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pin->asked.clear();
    pin->grant = c.granted;
    // Set before open() and on the add flag, because the page creates a new item here.
    ApplicationRights::sItems.add = c.held;
    open(std::nullopt);
    // A name of its own each time: the first case stores its item.
    field("name").setText(QStringLiteral("Masala chai (%1)").arg(QString::fromLatin1(c.name)));
    ASSERT_TRUE(run(form().saveNow()) == c.writes);
    EXPECT_EQ(pin->asked.isEmpty(), c.held);
    EXPECT_EQ(!writes().empty(), c.writes);
    controller.reset();
  }
}

// The footer prices only what the price field takes: a refused price has
// no card price.
TEST_F(ItemEditorScreenTest, TheCardPriceFollowsOnlyAPriceTheFieldTakes) {
  ApplicationRights::sItems.add = true;
  open(std::nullopt, 1.1);
  struct Case {
    const char* typed;
    QString card;
  };
  // With the factor 1.1 a price of 10 gives 11 and 4.70 gives 5.17. An empty price counts as 0 and
  // still has a card price, while a refused one gives an empty text. The valid price at the end
  // shows that the footer recovers after refusals.
  const Case cases[] = {{"10", DecimalExtension::correctWithMark(11)},
                        {"", DecimalExtension::correctWithMark(0)},
                        {"-5", QString()},
                        {"abc", QString()},
                        {"4.70", DecimalExtension::correctWithMark(5.17)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field("price").setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(controller->cardPrice(), c.card);
  }
}

// Follows the open-price switch through on, off and on again. Switching it off does not bring back
// the 10 typed before but starts from "0.00", so the operator has to enter a price anew.
TEST_F(ItemEditorScreenTest, OpenPriceStoresMinusOneAndSwitchedOffStartsFromZero) {
  ApplicationRights::sItems.add = true;
  open(std::nullopt, 1.1);
  field("price").setText("10");
  EXPECT_EQ(controller->cardPrice(), DecimalExtension::correctWithMark(11));
  field(ItemEditorForm::kOpenPrice).setChecked(true);
  EXPECT_FALSE(field("price").visible());
  EXPECT_TRUE(controller->cardPrice().isEmpty()) << "an open price is never raised";
  field(ItemEditorForm::kOpenPrice).setChecked(false);
  EXPECT_EQ(field("price").text(), "0.00") << "not the former price";
  field(ItemEditorForm::kOpenPrice).setChecked(true);
  field("name").setText("Market fish");
  ASSERT_TRUE(run(form().saveNow()));
  const std::vector<SentWrite> sent = writes();
  ASSERT_FALSE(sent.empty());
  // An open price has no column of its own in this check: it is stored as the number -1 in the
  // price, the same value openingRow turns back into the switch.
  EXPECT_EQ(sent[0].data["price"], -1.0);
  EXPECT_EQ(snacks, QStringList{"Item added Successfully 3000"});
}

TEST_F(ItemEditorScreenTest, CreateEditAndDeleteEachAskTheirOwnFlagAndOnlyThatFlagGrants) {
  struct Case {
    const char* name;
    std::optional<const char*> itemId;
    bool remove;
    RightFlag flag;
  };
  const Case cases[] = {
      {"a new item", std::nullopt, false, RightFlag::add},
      {"a stored item", "2013", false, RightFlag::edit},
      {"a delete", "2013", true, RightFlag::remove},
  };
  // From here on open() hands this port to the controller in place of `pin`.
  typedPin = std::make_shared<TypedPinAccessPin>();
  for (const Case& c : cases) {
    for (const bool grantingPin : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (grantingPin ? ", a PIN that holds the flag" : ", one's own PIN"));
      // Signs in again for each of the six passes, before the page opens, with the one flag
      // missing and a PIN that either holds it or does not.
      signInWithoutFlag(*typedPin, ApplicationRights::sItems, c.flag, grantingPin);
      open(c.itemId);
      // A name of its own each time: two live items may not share one.
      field("name").setText(QStringLiteral("Masala chai (%1, %2)")
                                .arg(QString::fromLatin1(c.name), grantingPin ? QStringLiteral("granted") : QString()));
      const bool stored = c.remove ? run(form().removeNow()) : run(form().saveNow());
      // Exactly one question, for the flag of this very action: a save of a stored item must not
      // ask for the add flag, nor a delete for the edit flag.
      EXPECT_EQ(typedPin->flags, std::vector<RightFlag>{c.flag});
      EXPECT_EQ(stored, grantingPin);
      EXPECT_EQ(!writes().empty(), grantingPin);
      // A delete is a write that marks the row as deleted; the row itself is not removed.
      if (grantingPin && c.remove) EXPECT_EQ(writes()[0].data["mark_deleted"], "1");
      controller.reset();
    }
  }
}

TEST_F(ItemEditorScreenTest, ARefusedStockShowsUnderItsFieldAndTheDeleteAsksItsOwnFlag) {
  ApplicationRights::sItems.edit = true;
  open("2013");
  field("stock_quantity").setText("-3");
  EXPECT_FALSE(run(form().saveNow()));
  EXPECT_EQ(field("stock_quantity").error(), "The stock cannot be below 0");
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(navigator.pops, 0);

  // The refused stock of -3 is still in its field, yet the delete goes through: it does not depend
  // on the form's values being valid.
  ASSERT_TRUE(run(form().removeNow()));
  EXPECT_EQ(pin->asked, QStringList{"s_items"}) << "the edit flag does not let a delete through";
  // The delete sends the mark and the id alone, so nothing typed into the form is stored along
  // with it.
  EXPECT_EQ(writes()[0].data, (Json{{"mark_deleted", "1"}, {"id", "2013"}}));
  EXPECT_EQ(snacks, QStringList{"Item Deleted Successfully 4000"});
}

}  // namespace

namespace {

QStringList linkedGroupIds(const ModifierGroupEntries& groups) {
  QStringList ids;
  // An entry may be empty. It yields an empty id instead of being skipped, so the positions in the
  // list still match those shown.
  for (const ModifierGroupEntry& g : groups) ids << (g ? g->id : QString());
  return ids;
}

}  // namespace

// Drives the group list from loading to the stored links: removing, moving, picking and saving.
// The order shown is what counts, since a group's place in the list becomes its stored sort index.
TEST_F(ItemEditorScreenTest, TheItemsModifierGroupsAreEditedInPlaceAndTheSaveLinksThemInTheShownOrder) {
  open("2015");
  EXPECT_EQ(linkedGroupIds(controller->modifierGroups()), (QStringList{"505", "501", "506", "507", "508"}));
  EXPECT_EQ(controller->groupCount(), 5);
  EXPECT_FALSE(controller->hasChanges());
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/items/ItemEditorScreen.qml",
                                          controller.get());
  ASSERT_TRUE(window->loaded());
  EXPECT_NE(window->item("itemEditorGroupsHeader"), nullptr);
  controller->toggleModifiers();
  EXPECT_TRUE(controller->modifiersExpanded());
  EXPECT_TRUE(window->loaded()) << "no QML warning with the groups shown";

  // Positions outside the list change nothing.
  controller->removeGroup(5);
  // Five groups occupy positions 0 to 4, so 5 is the first position outside, both for removing and
  // as the target of a move.
  controller->moveGroup(0, 5);
  EXPECT_FALSE(controller->hasChanges());
  EXPECT_TRUE(snacks.isEmpty());

  // Removes 508, which leaves 505, 501, 506, 507. Moving position 3 to 0 then takes 507 to the
  // front and shifts the others back by one.
  controller->removeGroup(4);
  EXPECT_EQ(snacks, QStringList{"Modifier Deleted Successfully 3000"});
  EXPECT_TRUE(controller->hasChanges()) << "the leave question asks about the groups too";
  controller->moveGroup(3, 0);
  EXPECT_EQ(linkedGroupIds(controller->modifierGroups()), (QStringList{"507", "505", "501", "506"}));

  // The picker opens over the shown groups; its Apply replaces them.
  controller->addGroups();
  ASSERT_FALSE(navigator.opened.empty());
  const auto* picker = navigator.opened.back().argsAs<ModifiersGroupSelectionRouteArgs>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->appBarTitle, "Add Modifier Group");
  ASSERT_EQ(picker->selectedModifier.size(), 4u);
  EXPECT_EQ(picker->selectedModifier[0].value("id", ""), "507");
  // Keeps 507 and 505, drops 501 and 506 by leaving them out, and adds an entry that is not an
  // object, which the page has to ignore.
  Json chosen = Json::array({picker->selectedModifier[0], picker->selectedModifier[1], "not a row"});
  Json added = picker->selectedModifier[1];
  added["id"] = "520";
  added["name"] = "Dips";
  // In a group's row this holds the id of its link to the item. Emptied, it marks the copied group
  // as not linked yet, so the save has to create a link for it.
  added["modifier_id"] = "";
  chosen.push_back(added);
  picker->onApply(chosen);
  EXPECT_EQ(linkedGroupIds(controller->modifierGroups()), (QStringList{"507", "505", "520"}));

  const std::optional<QVariant> answer = saveAndClose();
  ASSERT_TRUE(answer.has_value());
  std::vector<SentWrite> links;
  for (const SentWrite& w : writes()) {
    if (w.table == "s_modificator_s_items") links.push_back(w);
  }
  ASSERT_FALSE(links.empty());
  bool created = false;
  for (const SentWrite& w : links) {
    if (w.route != "/create") continue;
    created = true;
    // In the link table the same column name means something else: here it is the id of the group.
    EXPECT_EQ(w.data.value("modifier_id", ""), "520");
    EXPECT_EQ(w.data.value("itemid", ""), "2015");
    // Positions count from 0, so the third group shown gets "2".
    EXPECT_EQ(w.data.value("sortindex", ""), "2") << "linked at its shown position";
  }
  EXPECT_TRUE(created);
  QStringList unlinked;
  for (const SentWrite& w : links) {
    if (w.route == "/create" || !w.data.is_object()) continue;  // arrays: the kept links' new positions
    if (w.data.value("mark_deleted", "") == "1") unlinked << QString::fromStdString(w.data.value("id", ""));
  }
  // The order in which links are dropped is not part of the expectation, so the ids are sorted
  // before comparing. Three groups went: 508 by the remove button, 501 and 506 through the picker.
  unlinked.sort();
  EXPECT_EQ(unlinked, (QStringList{"702", "723", "725"})) << "the links of the dropped groups, no other";
}

TEST_F(ItemEditorScreenTest, AGroupOpenedFromTheItemShowsAsStoredOnceItsEditorCloses) {
  open("2015");
  // Changes the stored name behind the page's back, standing in for what the group's own editor
  // would save.
  run(LocalDB::instance().rawQuery(QStringLiteral("UPDATE s_modifier SET name = 'Batter mix' WHERE id = '505'"),
                                   Json::array()));
  // The call does not finish until the opened route closes, so it is kept as a running task.
  // Running it to its end here would wait for a pop that comes only below.
  QCoro::Task<> opened = controller->openGroupNow(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.opened.empty(); }, 10'000));
  navigator.pop();  // the group's editor closes
  run(std::move(opened));
  const auto* editor = navigator.opened.back().argsAs<AddEditModifierGroupRouteArgs>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->modifier.has_value());
  EXPECT_EQ(editor->modifier->value("id", ""), "505");
  // The re-read may end after the call itself, hence a wait instead of a direct comparison.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->modifierGroups()[0]->name == "Batter mix"; }, 10'000));
  EXPECT_EQ(controller->modifierGroups()[0]->modifier_id, "722") << "still the item's own link";
  EXPECT_FALSE(controller->hasChanges()) << "a fresh copy of a group is no change of the item";
  // Position 9 does not exist: the call returns without opening a route, and the count stays at 1.
  run(controller->openGroupNow(9));
  EXPECT_EQ(navigator.opened.size(), 1u);

  // Saved as it stands, the fresh copy keeps its link: nothing is linked anew.
  field("name").setText("Fish and chips");
  ASSERT_TRUE(saveAndClose().has_value());
  // Updates of existing links are allowed, as the save may write their positions again. Any other
  // route on this table would mean the refreshed group had lost its link id.
  for (const SentWrite& w : writes()) {
    EXPECT_FALSE(w.table == "s_modificator_s_items" && w.route != "/update") << w.route.toStdString();
  }
}

TEST_F(ItemEditorScreenTest, PickedPictureFilesAreCheckedAndSavedWithTheChosenMainPicture) {
  open("2013");
  ASSERT_TRUE(controller->imageEntries().empty());
  QTemporaryDir dir;
  const QString png = dir.filePath("dish.png");
  QImage picture(32, 18, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(png));
  // Named like a picture but holding plain text: the check must look at the content, not at the
  // extension.
  const QString text = dir.filePath("notes.png");
  QFile notes(text);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("not a picture");
  notes.close();
  const QString huge = dir.filePath("huge.png");
  QFile big(huge);
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // One megabyte over the limit. The file holds no picture either, so a refusal that names the
  // limit shows that the size is what the operator is told about.
  ASSERT_TRUE(big.resize((ItemEditorController::kMaxPictureMb + 1) * 1024 * 1024));
  big.close();

  struct Case {
    QString file;
    const char* refusal;
  };
  const Case refused[] = {{text, "not a picture"}, {dir.filePath("gone.png"), "not a picture"}, {huge, "10"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.file.toStdString());
    controller->pickPicture(QUrl::fromLocalFile(c.file));
    EXPECT_TRUE(controller->imageEntries().empty());
    EXPECT_TRUE(controller->pictureRefusal().contains(QLatin1String(c.refusal), Qt::CaseInsensitive))
        << controller->pictureRefusal().toStdString();
  }
  EXPECT_FALSE(controller->hasChanges());

  controller->pickPicture(QUrl::fromLocalFile(png));
  // Picking the same file twice gives two entries; duplicates are not merged.
  controller->pickPicture(QUrl::fromLocalFile(png));
  ASSERT_EQ(controller->imageEntries().size(), 2u);
  EXPECT_TRUE(controller->pictureRefusal().isEmpty());
  // A freshly picked picture is held as bytes, already encoded as WebP and with its size of 32 by
  // 18 kept.
  const QByteArray* webp = std::get_if<QByteArray>(&controller->imageEntries()[0]);
  ASSERT_NE(webp, nullptr);
  EXPECT_EQ(QImage::fromData(*webp, "WEBP").size(), QSize(32, 18));
  EXPECT_TRUE(controller->hasChanges());
  controller->chooseMainPicture(1);
  // Only two pictures exist, so 7 is ignored and the main one stays at 1. Removing picture 0 then
  // moves that same picture to index 0.
  controller->chooseMainPicture(7);
  EXPECT_EQ(controller->mainImageIndex(), 1);
  controller->removePicture(0);
  EXPECT_EQ(controller->mainImageIndex(), 0) << "the chosen picture stays the main one";
  EXPECT_EQ(controller->images().size(), 1);

}

// Taking a picture away keeps a main picture among those left: the same one
// when another goes, the one before it when the main one was the last.
TEST_F(ItemEditorScreenTest, TakingAPictureAwayLeavesAMainPictureAmongTheRest) {
  QTemporaryDir dir;
  const QString png = dir.filePath("dish.png");
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::darkRed);
  ASSERT_TRUE(picture.save(png));
  struct Case {
    int main;
    int removed;
    int mainAfter;
  };
  // Three pictures each time. Main 2 with 0 removed is the same picture, now at 1; main 2 removed
  // itself falls back to 1, the new last one; main 1 removed keeps index 1, which is now the
  // picture that followed it.
  const Case cases[] = {{2, 2, 1}, {2, 0, 1}, {1, 0, 0}, {0, 2, 0}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "main " << c.main << ", removed " << c.removed);
    // A new controller for each case, so the pictures of the previous one are gone and the count
    // starts from none.
    open("2013");
    for (int i = 0; i < 3; ++i) controller->pickPicture(QUrl::fromLocalFile(png));
    ASSERT_EQ(controller->imageEntries().size(), 3u);
    controller->chooseMainPicture(c.main);
    controller->removePicture(c.removed);
    EXPECT_EQ(controller->imageEntries().size(), 2u);
    EXPECT_EQ(controller->mainImageIndex(), c.mainAfter);
  }
}

// A picture the back office refuses fails the save with the refusal's text,
// after the rest was stored: the page stays with its edits and the picture,
// and a second save stores the picture once and files nothing else again.
TEST_F(ItemEditorScreenTest, ARefusedPictureUploadFailsTheSaveAndASecondSaveStoresItOnce) {
  // Both flags are held because the new item needs the two in turn: its first save creates it, and
  // the second works on an item already stored.
  ApplicationRights::sItems.add = true;
  ApplicationRights::sItems.edit = true;
  QTemporaryDir dir;
  const QString png = dishPicture(dir);
  ASSERT_FALSE(png.isEmpty());
  const QString notUploaded = AppLocalizations::instance().text(u"inventoryPictureNotUploaded");
  bool refuse = true;
  // The handler reads `refuse` by reference, so the test switches between refusing and accepting
  // without registering it again.
  server.on(QStringLiteral("/api/v1.9/addImage"), [&refuse](const RecordedRequest&) {
    if (refuse) return ScriptedReply::ofJson(Json{{"error", "413"}, {"message", "Too large"}}, 500);
    return ScriptedReply::ofJson(Json{{"message", "success"}, {"url", "https://images.velmar.test/dish.jpg"}});
  });

  struct Case {
    const char* what;
    std::optional<const char*> itemId;  // none: a new item
    // The edited item keeps its new name: the new one takes another.
    const char* name;
  };
  const Case cases[] = {{"edited item", "2013", "Garden curry"}, {"new item", std::nullopt, "Garden korma"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // saveAndClose() below waits for this count to rise above 0, and the previous case has left it
    // at 1.
    navigator.pops = 0;
    snacks.clear();
    open(c.itemId);
    field("name").setText(QString::fromLatin1(c.name));
    // Gives the first save a stock change to store as well, so that the second save has something
    // it could wrongly file again.
    field("stock_quantity").setText("5");
    controller->pickPicture(QUrl::fromLocalFile(png));
    ASSERT_EQ(controller->imageEntries().size(), 1u);

    refuse = true;
    EXPECT_FALSE(run(form().saveNow())) << "the save reports the picture's failure";
    EXPECT_EQ(form().error(), notUploaded);
    EXPECT_TRUE(snacks.isEmpty()) << snacks.join(", ").toStdString();
    EXPECT_EQ(navigator.pops, 0);
    EXPECT_EQ(field("name").text(), QString::fromLatin1(c.name));
    ASSERT_EQ(controller->imageEntries().size(), 1u);
    // Still held as bytes, so the picture was not taken for stored and can be sent again without
    // picking the file anew.
    EXPECT_NE(std::get_if<QByteArray>(&controller->imageEntries()[0]), nullptr) << "the file waits for the next save";
    EXPECT_TRUE(controller->hasChanges());
    int itemsFiled = 0;
    for (const SentWrite& w : writes()) {
      if (w.table == "s_items" && w.route == "/create") ++itemsFiled;
    }
    EXPECT_EQ(itemsFiled, c.itemId ? 0 : 1) << "the rest of the item is stored";

    refuse = false;
    // From here on the recorded writes belong to the second save alone.
    server.clearRequests();
    const std::optional<QVariant> answer = saveAndClose();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->toBool());
    QStringList created;
    QStringList pictures;
    for (const SentWrite& w : writes()) {
      if (w.route != "/create") continue;
      created << QString::fromStdString(w.table);
      if (w.table == "s_pictures") pictures << QString::fromStdString(w.data.value("status", ""));
    }
    // The whole list of creations is compared, so an extra row in any table fails the test, not
    // just a second item.
    EXPECT_EQ(created, QStringList{"s_pictures"}) << "no item, stock row or change record a second time";
    EXPECT_EQ(pictures, QStringList{"1"}) << "stored once, as the main picture";
  }
}

// A new item stored with its picture refused, whose stored row could not be
// read back (the pulls after the create failed), is never created a second
// time: the page's next save is refused and says to open it from the list.
TEST_F(ItemEditorScreenTest, ANewItemStoredButNotReadBackIsNotCreatedAgainByTheNextSave) {
  ApplicationRights::sItems.add = true;
  ApplicationRights::sItems.edit = true;
  QTemporaryDir dir;
  const QString png = dishPicture(dir);
  ASSERT_FALSE(png.isEmpty());
  server.on(QStringLiteral("/api/v1.9/addImage"), [](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"error", "413"}, {"message", "Too large"}}, 500);
  });
  // Makes the pulls fail too, so the page cannot read back the row it has just created and is left
  // without a stored item to edit.
  server.on(QStringLiteral("/api/v1.9/get"), [](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"error", "500"}, {"message", "Pull failed"}}, 500);
  });
  open(std::nullopt);
  field("name").setText("Garden tikka");
  controller->pickPicture(QUrl::fromLocalFile(png));
  EXPECT_FALSE(run(form().saveNow()));
  // Counts the item creations since the last clearRequests(), so the same helper serves both
  // saves.
  const auto itemsFiled = [this] {
    int filed = 0;
    for (const SentWrite& w : writes()) {
      if (w.table == "s_items" && w.route == "/create") ++filed;
    }
    return filed;
  };
  ASSERT_EQ(itemsFiled(), 1) << "the item is stored";

  // With both handlers gone neither scripted failure is left, so the refusal below is the page's
  // own decision.
  server.removeHandler(QStringLiteral("/api/v1.9/get"));
  server.removeHandler(QStringLiteral("/api/v1.9/addImage"));
  server.clearRequests();
  EXPECT_FALSE(run(form().saveNow()));
  EXPECT_EQ(itemsFiled(), 0) << "no second item";
  // Stronger than the count above: the refused save sends no write of any kind, the picture
  // included.
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(form().error(), AppLocalizations::instance().text(u"formsAnsweredLate"));
  EXPECT_EQ(field("name").text(), "Garden tikka") << "the form is kept";
}

namespace {

TEST_F(ItemEditorScreenTest, TheEyeTheColourDialogAndTheScannerWriteTheirFields) {
  open("2013");
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/items/ItemEditorScreen.qml",
                                          controller.get());
  ASSERT_TRUE(window->loaded());
  QQuickItem* eye = window->item(QStringLiteral("itemEditorUseInMenu"));
  ASSERT_TRUE(eye);
  EXPECT_FALSE(window->item(QStringLiteral("formField_i_useInMenu"))->isVisible()) << "the eye stands for it";

  // The eye flips the menu flag; flipped back nothing is left to ask about.
  EXPECT_TRUE(controller->useInMenu());
  EXPECT_EQ(eye->property("iconCodePoint").toInt(), 0xE906);
  // The eye and the hidden field are one value: toggling changes the icon and makes the form
  // dirty, and toggling back to the stored value makes it clean again.
  controller->toggleUseInMenu();
  EXPECT_FALSE(controller->useInMenu());
  EXPECT_EQ(eye->property("iconCodePoint").toInt(), 0xE905);
  EXPECT_TRUE(form().dirty());
  controller->toggleUseInMenu();
  EXPECT_FALSE(form().dirty());

  // The colour is chosen in its dialog, never typed; Cancel leaves it.
  EXPECT_TRUE(field("color_button").readOnly());
  // act() presses the field's own button, which for this field opens the dialog.
  field("color_button").act();
  auto* colour = dialogs.last<ColorEditDialog>();
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->title(), QStringLiteral("Button color"));
  colour->type(QStringLiteral("#12ab34"));
  colour->cancel();
  EXPECT_EQ(field("color_button").text(), QString());
  field("color_button").act();
  // Fetched again, because each press raises a new dialog and the cancelled one must not be used
  // any further.
  colour = dialogs.last<ColorEditDialog>();
  ASSERT_TRUE(colour);
  colour->type(QStringLiteral("#12ab34"));
  colour->save();
  // The colour typed in small letters is stored in capitals, so the same colour has one spelling.
  EXPECT_EQ(field("color_button").text(), QStringLiteral("#12AB34"));
  // It opens again on the colour now chosen.
  field("color_button").act();
  EXPECT_EQ(dialogs.last<ColorEditDialog>()->text(), QStringLiteral("#12AB34"));

  // The barcode's button opens the camera scanner; its first code replaces
  // the barcode and closes it.
  field("mainShtrih").setText(QStringLiteral("111"));
  field("mainShtrih").act();
  ASSERT_FALSE(navigator.opened.empty());
  const auto* scanner = navigator.opened.back().argsAs<SimpleBarcodeScannerRouteArgs>();
  ASSERT_TRUE(scanner && scanner->onScan);
  // The scanner reports two codes at once; the first one wins and the second is dropped.
  scanner->onScan({QStringLiteral("4600123"), QStringLiteral("999")});
  EXPECT_EQ(navigator.pops, 1);
  EXPECT_EQ(field("mainShtrih").text(), QStringLiteral("4600123"));
}

// Covers the three ways out: nothing changed leaves at once, Keep editing stays, and Discard
// leaves without storing anything.
TEST_F(ItemEditorScreenTest, LeavingWithChangesAsksTheFormsLeaveQuestionAndOnlyDiscardLeaves) {
  open("2013");
  controller->editor()->cancel();
  EXPECT_EQ(navigator.pops, 1) << "nothing changed: no question";
  EXPECT_TRUE(dialogs.raised.empty());

  // The first Cancel has already closed one page, so the count starts over before the second page
  // is opened.
  navigator.pops = 0;
  open("2013");
  field("name").setText(QStringLiteral("Chicken korma"));
  controller->editor()->cancel();
  auto* question = dialogs.last<KitConfirmDialog>();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->title(), QStringLiteral("Unsaved changes"));
  EXPECT_EQ(question->message(), QStringLiteral("Leave without saving your changes?"));
  EXPECT_EQ(question->confirmText(), QStringLiteral("Discard"));
  EXPECT_EQ(question->cancelText(), QStringLiteral("Keep editing"));
  EXPECT_TRUE(controller->editor()->asking());
  question->cancel();
  EXPECT_EQ(navigator.pops, 0);
  // The answered question has to clear this state, and the next Cancel must raise a new question
  // that can be confirmed.
  EXPECT_FALSE(controller->editor()->asking());
  controller->editor()->cancel();
  dialogs.last<KitConfirmDialog>()->confirm();
  EXPECT_EQ(navigator.pops, 1);
  EXPECT_TRUE(writes().empty());
}

}  // namespace
