#include "display/inventory/modifiers/modifier_group_editor_controller.h"

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/inventory/editor_navigator.h"
#include "support/held_back_office.h"
#include "display/inventory/modifiers/modifier_group_selection_controller.h"
#include "display/recording_access_pin.h"
#include "display/recording_dialog_host.h"
#include "display/screen_window.h"
#include "domain/catalogue/modifier_group_fixture.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_model.h"

namespace {

// Builds a live top-level group in memory and stores nothing, so the id has to match a fixture row
// when the editor is to load its links. The price is the one a read gives, already raised: 11
// under a factor of 1.1 stands for a base price of 10.
SModifier storedGroup(const char* id, const char* name, double price) {
  SModifier g;
  g.id = QLatin1String(id);
  g.name = QLatin1String(name);
  g.isgroup = "1";
  g.parentid = "0";
  g.mark_deleted = "0";
  g.mincount = "0";
  g.maxcount = "1";
  g.price = price;
  return g;
}

// Adds the editor's surroundings to the catalogue fixture. Callbacks that would open other pages
// just record their arguments here, so a test plays the other page by calling the stored function.
class ModifierGroupEditorTest : public ModifierGroupFixture {
 protected:
  void TearDown() override {
    // The window was given raw controller pointers, so it goes first, then the controllers, then
    // the bloc they share. Deferred deletes are flushed before the base teardown, so that objects
    // released with deleteLater are gone while the fixture still stands.
    window.reset();
    editor.reset();
    picker.reset();
    modifiers.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ModifierGroupFixture::TearDown();
  }

  // The factor reaches the controller alone; a test that also needs reads raised by it sets
  // OrderUtils as well. The ASSERT inside ends this helper and not the calling test.
  void open(AddEditModifierGroupRouteArgs args, double factor = 1) {
    // Built once and kept over editor.reset(), so a test that reopens the editor goes on with the
    // same bloc.
    if (!modifiers) modifiers = modifierEditor(clock);  // the fixture's clock
    ModifierGroupEditorController::Services s;
    s.machine = group;
    // The cast gives both branches of the conditional a common pointer type. typedPin has to be
    // set before open() is called, as the choice is made here.
    s.accessPin = typedPin ? std::static_pointer_cast<AccessPinPort>(typedPin) : pin;
    s.itemEditor = bloc;
    s.modifierEditor = modifiers;
    s.dialogs = [this] { return &host; };
    s.navigator = &navigator;
    s.priceFactor = factor;
    s.links.editPending = [this](std::optional<NewSModifiersModel> entry,
                                 std::function<void(NewSModifiersModel)> done) {
      pendingOpened.push_back(entry);
      pendingDone = std::move(done);
    };
    s.links.openModifier = [this](SModifier g, std::optional<SModifier> m) {
      modifierOpened << g.id + "/" + (m ? m->id : QStringLiteral("new"));
    };
    s.links.pickItems = [this](std::vector<SItem>, std::function<void(std::vector<SItem>)> applied) {
      itemsApplied = std::move(applied);
    };
    editor = std::make_unique<ModifierGroupEditorController>(std::move(s), std::move(args));
    // A stored group loads its links and modifiers first; a new group or a copy has nothing to
    // wait for.
    if (editor->editing()) {
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return editor->status() == ModifierGroupEditorController::Status::Ready; }, 10'000));
    }
    // Drops the requests made by the opening, so that later checks on writes see what the test
    // itself caused.
    server.clearRequests();
  }

  AddEditModifierGroupRouteArgs editing(const SModifier& g) {
    AddEditModifierGroupRouteArgs args;
    args.modifier = g.toJson();
    return args;
  }

  // The key has to name a field of the form, because the pointer is dereferenced directly.
  FormField& field(const char* key) const { return *editor->form()->field(QLatin1String(key)); }

  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<TypedPinAccessPin> typedPin;  // in place of `pin` when set
  EditorNavigator navigator;
  RecordingDialogHost host;
  // Declared before the controllers and the window: members are destroyed in reverse order, so the
  // users of an object go before it.
  std::shared_ptr<AddUpdateModifierBloc> modifiers;
  std::unique_ptr<ModifierGroupEditorController> editor;
  std::unique_ptr<ModifierGroupSelectionController> picker;
  std::unique_ptr<ScreenWindow> window;
  // One entry per opening of the pending page: empty when it was opened for a new modifier, filled
  // with the current values when opened for an edit.
  std::vector<std::optional<NewSModifiersModel>> pendingOpened;
  // Belongs to the latest opening and is replaced by the next one, so a test calls it before it
  // opens the page again.
  std::function<void(NewSModifiersModel)> pendingDone;
  // Stays empty until addItem() opens the item pick; calling it plays the user applying a
  // selection.
  std::function<void(std::vector<SItem>)> itemsApplied;
  // Entries read "group/modifier", with "new" where no modifier was handed over, as in "504/new".
  QStringList modifierOpened;
};

TEST_F(ModifierGroupEditorTest, TheCountsAndTheNameAreCheckedAsTheyAreTyped) {
  open({});
  struct Case {
    const char* minCount;
    const char* maxCount;
    const char* error;
  };
  // A max of 0 does not cap the min, so 3/0 passes, while an empty max beside a min of 3 is an
  // error. Equal counts pass too: 3/3 is accepted although the message says "less than".
  const Case cases[] = {
      {"3", "", "Please enter a valid number"},
      {"3", "0", ""},
      {"5", "3", "Min value must be less than Max value"},
      {"3", "3", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minCount) + "/" + c.maxCount);
    // The max goes in before the min, so the min is typed against the max of its own row and not
    // that of the row before.
    field("maxcount").setText(QLatin1String(c.maxCount));
    field("mincount").setText(QLatin1String(c.minCount));
    EXPECT_EQ(field("mincount").error(), QLatin1String(c.error));
  }
  // Here the min stays at 5 and only the max moves, 3 and then 9, so the error on the min has to
  // appear and clear without the min being touched.
  field("mincount").setText("5");
  field("maxcount").setText("3");
  EXPECT_EQ(field("mincount").error(), "Min value must be less than Max value") << "the min follows the max";
  field("maxcount").setText("9");
  EXPECT_TRUE(field("mincount").error().isEmpty());

  // Typing a letter first makes the empty text a real change of the field.
  field("name").setText("x");
  field("name").setText("");
  EXPECT_EQ(field("name").error(), "Please enter name");
  field("name").setText("big bowl");
  EXPECT_EQ(field("name").text(), "Big Bowl");
  field("name").setText("BBQ sauce");
  EXPECT_EQ(field("name").text(), "BBQ Sauce") << "only each word's first letter changes";
}

TEST_F(ModifierGroupEditorTest, AnEditOpensWithTheBasePriceTheCardPriceAndTheGroupsLinks) {
  // The stored 11 is divided by 1.1 and shows as 10.00, while the card price stays at 11. That
  // conversion must not count as an edit, which the hasChanges() check below guards.
  open(editing(storedGroup("504", "Garnish", 11)), 1.1);
  EXPECT_EQ(editor->title(), "Edit Garnish");
  EXPECT_EQ(field("price").text(), "10.00");
  EXPECT_EQ(editor->cardPrice(), DecimalExtension::correctWithMark(11));
  EXPECT_EQ(idsOf(editor->linkedItems()), (QStringList{"2046"}));
  EXPECT_EQ(idsOf(editor->linkedCategories()), (QStringList{"1006"}));
  EXPECT_FALSE(editor->editor()->hasChanges());

  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/modifiers/ModifierGroupEditorScreen.qml", editor.get());
  ASSERT_TRUE(window->loaded());
  EXPECT_TRUE(window->tap(QStringLiteral("editorCancel")));
  EXPECT_EQ(navigator.pops, 1) << "nothing changed: back leaves at once";
}

// The card price follows only a price the field takes: a refused one has
// none.
TEST_F(ModifierGroupEditorTest, TheCardPriceFollowsOnlyAPriceTheFieldTakes) {
  open(editing(storedGroup("504", "Garnish", 11)), 1.1);
  struct Case {
    const char* typed;
    QString card;
  };
  // 4.70 times 1.1 gives 5.17. The refused prices come first, so the last row also shows that the
  // card price returns after an error.
  const Case cases[] = {{"-5", QString()}, {"abc", QString()}, {"4.70", DecimalExtension::correctWithMark(5.17)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field("price").setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(editor->cardPrice(), c.card);
  }
}

// An open price (-1) is never raised by the read, so the editor opens it as
// it is, not divided by the price increase (-0.96).
TEST_F(ModifierGroupEditorTest, AnOpenPriceOpensAsStoredUnderAPriceIncrease) {
  open(editing(storedGroup("504", "Garnish", -1)), 1.04);
  EXPECT_EQ(field("price").text(), "-1.00");
}

// The group's modifiers are read raised by the price increase; the list
// shows each as stored, the price its own editor opens with.
TEST_F(ModifierGroupEditorTest, TheGroupsModifiersShowTheirPricesAsStored) {
  run(LocalDB::instance().rawQuery(QStringLiteral("UPDATE s_modifier SET price = ? WHERE id = ?"),
                                   Json::array({0.5, "600"})));
  // The factor is set globally for the read and passed to open() for the controller. Both must be
  // 1.04: the read raises 0.5 to 0.52 and the editor divides it back to 0.5.
  OrderUtils::setPriceIncreaseFactor(1.04);
  open(editing(storedGroup("500", "Doneness", 0)), 1.04);
  const auto* rows = dynamic_cast<RecordListModel<GroupModifierRow>*>(editor->modifiers());
  ASSERT_NE(rows, nullptr);
  // Stays null if row 600 is not in the list, so a missing row fails the comparison instead of
  // passing unnoticed.
  QString shown;
  for (const GroupModifierRow& row : rows->records()) {
    if (row.id == QLatin1String("600")) shown = row.price;
  }
  EXPECT_EQ(shown, DecimalExtension::correctWithMark(0.5));
}

TEST_F(ModifierGroupEditorTest, ACopyStartsChangedWithTheHeaderOnlyAndBackAsksFirst) {
  AddEditModifierGroupRouteArgs args;
  // The group travels as copiedModifier and not as modifier, which makes the editor treat it as a
  // new group with values filled in, hence the "Add" title.
  args.copiedModifier = storedGroup("504", "Garnish", 2).toJson();
  open(args);
  EXPECT_EQ(editor->title(), "Add Modifier Group");
  EXPECT_EQ(field("name").text(), "Garnish");
  EXPECT_EQ(field("price").text(), "2.00");
  EXPECT_TRUE(editor->linkedItems().empty());
  EXPECT_TRUE(server.requests().isEmpty()) << "a copy loads nothing";
  EXPECT_TRUE(editor->editor()->hasChanges());
  editor->editor()->cancel();
  EXPECT_EQ(navigator.pops, 0) << "it asks before it discards";
}

TEST_F(ModifierGroupEditorTest, ChangesToTheLinksCountForTheLeaveQuestion) {
  open(editing(storedGroup("504", "Garnish", 0)));
  // Removing the one linked category leaves the list empty and is a change by itself, with no form
  // field touched.
  editor->removeCategory(0);
  EXPECT_TRUE(editor->editor()->hasChanges());
  EXPECT_TRUE(editor->linkedCategories().empty());
  // Picked again: the same rows as before is no change.
  editor->addItem();
  ASSERT_TRUE(itemsApplied);
  // Item 2046 was linked already, so this pick adds no difference. The removed category still
  // does, and cancel() therefore must not leave the page.
  itemsApplied({*itemOf("2046")});
  editor->editor()->cancel();
  EXPECT_EQ(navigator.pops, 0);
}

TEST_F(ModifierGroupEditorTest, AddModifierOpensThePendingPageForANewGroupAndTheModifierEditorForAStoredOne) {
  open({});
  // With no stored group there is no id to hang a modifier on, so the entry is collected in memory
  // through the pending page.
  editor->addModifier();
  ASSERT_EQ(pendingOpened.size(), 1u);
  EXPECT_FALSE(pendingOpened[0].has_value());
  pendingDone(NewSModifiersModel{"Olives", "0", "1", "0.5"});
  editor->addModifier();
  pendingDone(NewSModifiersModel{"Capers", "0", "1", "abc"});
  ASSERT_EQ(editor->pendingModifiers().size(), 2u);
  // Opens the page with the entry at index 1. Its callback then has to replace that entry, where
  // the callback of addModifier() appends one.
  editor->editPending(1);
  ASSERT_TRUE(pendingOpened.back().has_value());
  EXPECT_EQ(pendingOpened.back()->name, "Capers");
  pendingDone(NewSModifiersModel{"Pickles", "0", "2", "1"});
  EXPECT_EQ(editor->pendingModifiers()[1].name, "Pickles") << "edited in place";
  editor->removePending(0);
  ASSERT_EQ(editor->pendingModifiers().size(), 1u);
  EXPECT_TRUE(editor->editor()->hasChanges());

  // Assigning a new controller would build it before the old one is destroyed, so the old one is
  // released first.
  editor.reset();
  open(editing(storedGroup("504", "Garnish", 0)));
  editor->addModifier();
  EXPECT_EQ(modifierOpened, QStringList{"504/new"});
}

// A save the back office holds past the wait leaves the processing layer
// with the time-out's message over what was typed, and Back asks before the
// typed name goes.
TEST_F(ModifierGroupEditorTest, ASaveTheBackOfficeHoldsGivesTheFormBackWithTheTimeOutsMessage) {
  open(editing(storedGroup("504", "Garnish", 0)));
  field("name").setText("Garnishes");
  HeldBackOffice held(server, {QStringLiteral("/api/v1.9/update"), QStringLiteral("/api/v1.9/create")});
  // The group bloc is the same object the controller got as its machine, so its idle state tells
  // when the save has run its course.
  held.settled = [&] { return group->isIdle(); };
  EXPECT_FALSE(run(editor->form()->saveNow()));
  EXPECT_GE(held.held, 1);
  EXPECT_EQ(editor->status(), ModifierGroupEditorController::Status::Ready) << "the processing layer goes";
  EXPECT_EQ(editor->form()->error(), heldBackOfficeText());
  EXPECT_EQ(field("name").text(), "Garnishes");
  // The count is taken after the first save; the second one has to fail without raising it.
  const int sent = held.held;
  EXPECT_FALSE(run(editor->form()->saveNow()));
  EXPECT_EQ(held.held, sent) << "nothing is sent twice";
  // Cleared so that the single dialog counted below is the one cancel() raises.
  host.raised.clear();
  editor->editor()->cancel();
  EXPECT_EQ(host.raised.size(), 1u) << "Back asks before the typed name goes";
  EXPECT_EQ(navigator.pops, 0);
}

TEST_F(ModifierGroupEditorTest, ASaveAsksTheModifierRightAndAFailureKeepsTheEditsAndSaysWhy) {
  open(editing(storedGroup("504", "Garnish", 0)));
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/modifiers/ModifierGroupEditorScreen.qml", editor.get(),
      QSize(1080, 1920));
  ASSERT_TRUE(window->loaded());
  field("name").setText("Garnishes");
  // The reply's message has to reach the form's error unchanged, which is how the user learns the
  // reason.
  server.on(QStringLiteral("/api/v1.9/update"), [](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"error", "409"}, {"message", "group is locked"}});
  });
  const QStringList fields{QStringLiteral("formField_name"), QStringLiteral("formField_mincount"),
                           QStringLiteral("formField_maxcount")};
  // Positions are taken before the failure and compared after it, when the error banner is
  // showing.
  const std::vector<QPointF> before = window->places(fields);
  EXPECT_FALSE(run(editor->form()->saveNow()));
  EXPECT_EQ(pin->asked, QStringList{"s_modifier"});
  EXPECT_EQ(editor->status(), ModifierGroupEditorController::Status::Ready) << "the processing layer goes";
  EXPECT_EQ(editor->form()->error(), "group is locked");
  EXPECT_TRUE(window->shows(QStringLiteral("editorError")));
  EXPECT_EQ(window->places(fields), before) << "the banner moves no field";
  EXPECT_EQ(field("name").text(), "Garnishes");
  EXPECT_EQ(navigator.pops, 0);

  // From here the server accepts updates again, so the PIN alone decides the next two saves:
  // refused, it sends nothing; granted, the kept name "Garnishes" is written and the page closes.
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  pin->grant = false;
  // The failed save has already sent a write, which would otherwise be counted against the refused
  // PIN.
  server.clearRequests();
  EXPECT_FALSE(run(editor->form()->saveNow()));
  EXPECT_TRUE(writes().empty()) << "a refused PIN sends nothing";
  pin->grant = true;
  EXPECT_TRUE(run(editor->form()->saveNow()));
  EXPECT_EQ(navigator.pops, 1);
  ASSERT_FALSE(writes().empty());
  EXPECT_EQ(writes().back().data.value("name", ""), "Garnishes");
}

// A stored modifier goes only after the question and the "s_modifier" PIN
// with the delete flag; a refusal or a failure leaves it listed and says why.
TEST_F(ModifierGroupEditorTest, AStoredModifiersDeleteAsksFirstThenTheRightAndAFailureSaysWhy) {
  open(editing(storedGroup("500", "Doneness", 0)));
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/modifiers/ModifierGroupEditorScreen.qml", editor.get());
  ASSERT_TRUE(window->loaded());
  QQuickItem* row = window->item(QStringLiteral("groupEditorModifier0"));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(ScreenWindow::child(row, QStringLiteral("modifierRowHandle"))->isVisible());
  window->tapItem(ScreenWindow::child(row, QStringLiteral("modifierRowMenu")));
  // The menu entry is raised apart from the row, so it is looked up with raisedItem() once it
  // exists and not as a child of the row.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->raisedItem(QStringLiteral("modifierRowDelete")) != nullptr; }, 2000));
  EXPECT_EQ(window->raisedItem(QStringLiteral("modifierRowEdit")), nullptr) << "Delete is its one entry";
  ASSERT_TRUE(window->tapRaised(QStringLiteral("modifierRowDelete")));
  ASSERT_NE(host.last<KitConfirmDialog>(), nullptr);
  EXPECT_TRUE(host.last<KitConfirmDialog>()->message().contains("modifier"));
  EXPECT_TRUE(pin->flags.empty());
  EXPECT_TRUE(writes().empty()) << "nothing before the answer";

  // Reads the ids through the list model, as the screen does. If the cast fails the list comes
  // back empty, and the size check below stops the test before an index is used.
  const auto storedIds = [&] {
    QStringList ids;
    auto* rows = qobject_cast<RecordListModelBase*>(editor->modifiers());
    for (int i = 0; rows && i < rows->rowCount(); ++i) ids << rows->get(i).value(QStringLiteral("id")).toString();
    return ids;
  };
  const QStringList before = storedIds();
  ASSERT_EQ(before.size(), 3);

  struct Case {
    bool grant;
    bool refusedByTheBackOffice;
    const char* error;
  };
  // The first row fails at the PIN and the second at the server. Their error texts differ, so the
  // wait on the second cannot be satisfied by the message the first one left.
  const Case cases[] = {
      {false, false, "No access to change modifiers"},
      {true, true, "modifier is locked"},
  };
  for (const Case& c : cases) {
    pin->grant = c.grant;
    server.clearRequests();
    if (c.refusedByTheBackOffice) {
      server.on(QStringLiteral("/api/v1.9/update"), [](const RecordedRequest&) {
        return ScriptedReply::ofJson(Json{{"error", "409"}, {"message", "modifier is locked"}});
      });
    }
    editor->deleteModifier(0);
    host.last<KitConfirmDialog>()->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->form()->error() == QLatin1String(c.error); }, 10'000))
        << editor->form()->error().toStdString();
    EXPECT_EQ(editor->status(), ModifierGroupEditorController::Status::Ready) << "the processing layer goes";
    EXPECT_EQ(storedIds(), before);
    if (!c.grant) EXPECT_TRUE(writes().empty()) << "a refused PIN sends nothing";
    server.removeHandler(QStringLiteral("/api/v1.9/update"));
  }
  // Two confirmed deletes, two questions for the remove flag; the refused PIN counts as asked as
  // well.
  EXPECT_EQ(pin->flags, std::vector<RightFlag>({RightFlag::remove, RightFlag::remove}));

  pin->grant = true;
  server.clearRequests();
  editor->deleteModifier(0);
  host.last<KitConfirmDialog>()->confirm();
  // Three modifiers become two. The delete was for row 0, so the first id of the earlier list is
  // the one that has to be missing, and the old error has to be cleared.
  ASSERT_TRUE(QTest::qWaitFor([&] { return storedIds().size() == 2; }, 10'000)) << "the group reloads without it";
  EXPECT_FALSE(storedIds().contains(before[0]));
  EXPECT_TRUE(editor->form()->error().isEmpty());
  const std::vector<SentWrite> sent = writes();
  ASSERT_GE(sent.size(), 1u);
  // A delete is sent as a write that sets mark_deleted to "1" on the modifier's own row, and it
  // comes before any other write.
  EXPECT_EQ(sent.front().table, "s_modifier");
  EXPECT_EQ(sent.front().data.value("mark_deleted", ""), "1");
}

// A new group asks the add flag, a stored group's save the edit flag and a
// stored modifier's delete the delete flag: one's own PIN without that flag
// sends nothing, a PIN that holds it goes through.
TEST_F(ModifierGroupEditorTest, EachChangeAsksItsOwnFlagAndOnlyThatFlagGrants) {
  enum class Step { create, edit, removeModifier };
  struct Case {
    const char* name;
    RightFlag flag;
    Step step;
  };
  typedPin = std::make_shared<TypedPinAccessPin>();
  // Runs the lambda with a case and whether the PIN grants it; the lambda performs the step and
  // returns how many s_modifier writes went out. It returns a value, so the waits inside use
  // EXPECT, as ASSERT needs a void function.
  expectEachFlagAskedAndOnlyItGrants(
      *typedPin, ApplicationRights::sModifier,
      std::vector<Case>{{"a new group", RightFlag::add, Step::create},
                        {"a stored group", RightFlag::edit, Step::edit},
                        {"a stored modifier's delete", RightFlag::remove, Step::removeModifier}},
      [&](const Case& c, bool grantingPin) -> std::size_t {
        editor.reset();
        if (c.step == Step::removeModifier) {
          open(editing(storedGroup("500", "Doneness", 0)));
          editor->deleteModifier(0);
          host.last<KitConfirmDialog>()->confirm();
          // The status is still Ready just after the confirm, so waiting for Ready alone could end
          // before the delete began. The asked flag marks the start; a granted PIN is also waited
          // on until its write is out.
          EXPECT_TRUE(QTest::qWaitFor([&] { return !typedPin->flags.empty(); }, 10'000));
          EXPECT_TRUE(QTest::qWaitFor(
              [&] { return editor->status() == ModifierGroupEditorController::Status::Ready && (!grantingPin || !writes().empty()); },
              10'000));
        } else {
          open(c.step == Step::create ? AddEditModifierGroupRouteArgs{} : editing(storedGroup("504", "Garnish", 0)));
          // Each a name of its own: a second group of one name is refused.
          field("name").setText(QLatin1String(c.step == Step::create ? "Dressings " : "Relishes ") +
                                QString::number(grantingPin));
          EXPECT_EQ(run(editor->form()->saveNow()), grantingPin);
        }
        const std::vector<SentWrite> sent = writes();
        // Writes to other tables are left out, so the count stands for the change that needed the
        // right.
        return static_cast<std::size_t>(
            std::count_if(sent.begin(), sent.end(), [](const SentWrite& w) { return w.table == "s_modifier"; }));
      });
}

// A name another live group has (blanks and letter case aside) is refused
// on the name field before any PIN or write; a group keeps its own name.
TEST_F(ModifierGroupEditorTest, ANameAnotherLiveGroupHasIsRefusedOnItsField) {
  struct Case {
    const char* name;
    std::optional<SModifier> group;  // none: a new group
    const char* typed;
    bool refused;
  };
  // The first row differs from the stored "Doneness" in letter case, the second in the blanks
  // around it. The third saves a name that is in use, but by the group itself.
  const Case cases[] = {
      {"a new group named as another", std::nullopt, "doneness", true},
      {"another group renamed as one", storedGroup("504", "Garnish", 0), " Doneness ", true},
      {"a group keeping its own name", storedGroup("504", "Garnish", 0), "Garnish", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.reset();
    // The same pin object serves all rows, so its record is emptied before each one; open() does
    // the same for the server's requests.
    pin->asked.clear();
    open(c.group ? editing(*c.group) : AddEditModifierGroupRouteArgs{});
    field("name").setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(run(editor->form()->saveNow()), !c.refused);
    if (c.refused) {
      EXPECT_TRUE(field("name").error().endsWith(QStringLiteral("\u201d is already used"))) << field("name").error().toStdString();
      EXPECT_TRUE(pin->asked.isEmpty());
      EXPECT_TRUE(writes().empty());
    } else {
      EXPECT_EQ(field("name").error(), QString());
      EXPECT_EQ(pin->asked, QStringList{"s_modifier"});
    }
  }
}

// A modifier group's price is a price like an item's: below nothing or no
// number at all, it is refused on its field before any PIN is asked, and
// nothing is written.
TEST_F(ModifierGroupEditorTest, APriceNoVenueCanChargeIsRefusedOnItsField) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // -0.01 tests the edge just below the allowed 0. Text that is no number gets its own message and
  // not the range one.
  const Case cases[] = {
      {"-5", "At least 0"},
      {"-0.01", "At least 0"},
      {"abc", "Enter a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    editor.reset();
    pin->asked.clear();
    open(editing(storedGroup("504", "Garnish", 0)));
    field("price").setText(QString::fromUtf8(c.typed));
    EXPECT_FALSE(run(editor->form()->saveNow()));
    EXPECT_EQ(field("price").error(), QString::fromUtf8(c.message));
    EXPECT_EQ(field("price").text(), QString::fromUtf8(c.typed)) << "the form keeps what was typed";
    EXPECT_TRUE(pin->asked.isEmpty());
    EXPECT_TRUE(writes().empty());
  }
}

TEST_F(ModifierGroupEditorTest, ANewGroupWithoutTheLinkedSectionIsSavedWithItsPendingModifiersOnly) {
  AddEditModifierGroupRouteArgs args;
  // Hides the section for linked items and categories; the save must then write no link rows
  // either.
  args.showAddToItem = false;
  open(args);
  field("name").setText("Dunks");
  field("price").setText("1.00");
  editor->addModifier();
  pendingDone(NewSModifiersModel{"Ketchup", "0", "1", "0"});
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/modifiers/ModifierGroupEditorScreen.qml", editor.get());
  ASSERT_TRUE(window->loaded());
  EXPECT_FALSE(window->item(QStringLiteral("groupEditorLinks"))->isVisible());
  EXPECT_FALSE(window->item(QStringLiteral("groupEditorProcessing"))->isVisible());
  // Starts the save without waiting for it, unlike run(saveNow()), so the processing layer can be
  // seen before the page closes.
  editor->editor()->save();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window->item(QStringLiteral("groupEditorProcessing"))->isVisible(); }, 10'000))
      << "a dark layer holds the page while the save runs";
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.pops == 1; }, 10'000));
  EXPECT_FALSE(writesOnly().contains("create s_modificator_s_items"));
  EXPECT_TRUE(writesOnly().contains("create s_items")) << "the new modifier's menu item";
}

TEST_F(ModifierGroupEditorTest, TheItemEditorsSaveRefreshesALinkedItemInPlace) {
  open(editing(storedGroup("504", "Garnish", 0)));
  // The event goes to the item bloc that open() handed to the controller, so the editor has to
  // pick up the new name from that bloc without being reopened. Item 2046 is the group's one
  // linked item, hence index 0.
  UpdateItemEvent update = loaded("2046");
  update.fields.name = "Grain bowl";
  send(update);
  ASSERT_EQ(bloc->state().status, AddUpdateItemStatus::saved);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->linkedItems()[0].name == "Grain bowl"; }, 10'000));
}

// Inherits the window, the navigator and the teardown from the editor's tests and adds a picker
// over the fixture's group list.
class ModifierGroupPickerTest : public ModifierGroupEditorTest {
 protected:
  void openPicker(Json selected = Json::array()) {
    ModifiersGroupSelectionRouteArgs args;
    args.appBarTitle = "Add Modifier Group";
    args.selectedModifier = std::move(selected);
    // One list per apply, so its size tells how often the picker handed something over.
    args.onApply = [this](const Json& list) { applied.push_back(list); };
    picker = std::make_unique<ModifierGroupSelectionController>(
        ModifierGroupSelectionController::Services{.list = groups, .navigator = &navigator}, std::move(args));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->loading(); }, 10'000)) << "it loads on open";
  }

  // Gives the position in the list as shown now, which is what toggle() takes. A search changes
  // the positions, so look the row up just before use; -1 means the group is not shown.
  int rowOf(const char* id) const {
    const std::vector<SModifier>& shown = groups->state().records;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].id == QLatin1String(id)) return static_cast<int>(i);
    }
    return -1;
  }

  // Keeps the picker's own order, so tests can check the order of ticking as well as the set.
  QStringList tickedIds() const {
    QStringList ids;
    for (const SModifier& g : picker->ticked()) ids << g.id;
    return ids;
  }

  std::vector<Json> applied;
};

TEST_F(ModifierGroupPickerTest, TickingOffAndOnLeavesTheGroupOnceAtTheEndAndApplyHandsTheList) {
  openPicker(
      Json::array({storedGroup("500", "Doneness", 0).toJson(), storedGroup("501", "Extras", 0).toJson()}));
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/modifiers/ModifierGroupSelectionScreen.qml", picker.get());
  ASSERT_TRUE(window->loaded());
  // From 500, 501 the first toggle leaves 501, the second appends 500 and the third adds 504,
  // giving 501, 500, 504. That order has to survive into the applied JSON.
  picker->toggle(rowOf("500"));
  picker->toggle(rowOf("500"));
  picker->toggle(rowOf("504"));
  EXPECT_EQ(tickedIds(), (QStringList{"501", "500", "504"}));
  picker->apply();
  ASSERT_EQ(applied.size(), 1u);
  ASSERT_EQ(applied[0].size(), 3u);
  EXPECT_EQ(applied[0][1].value("id", ""), "500");
  EXPECT_EQ(navigator.pops, 1);

  applied.clear();
  // openPicker() replaces the picker this window points to, so the window goes first.
  window.reset();
  openPicker();
  picker->back();
  EXPECT_TRUE(applied.empty()) << "back hands nothing";
}

// A caller's list that holds a group twice: one tap unticks it.
TEST_F(ModifierGroupPickerTest, AGroupHandedInTwiceIsUntickedByOneTap) {
  const Json doneness = storedGroup("500", "Doneness", 0).toJson();
  openPicker(Json::array({doneness, doneness}));
  // The toggle has to drop both copies; removing just the first would leave the group ticked.
  picker->toggle(rowOf("500"));
  EXPECT_TRUE(tickedIds().isEmpty()) << tickedIds().join(",").toStdString();
  // Asks the model as a view would, finding the role number by its name, so the row's tick is
  // checked as well as the picker's list.
  const QModelIndex shown = picker->groups()->index(rowOf("500"), 0);
  EXPECT_FALSE(picker->groups()->data(shown, picker->groups()->roleNames().key("ticked")).toBool());
}

TEST_F(ModifierGroupPickerTest, SelectAllTicksAndUnticksOnlyTheGroupsShown) {
  openPicker(Json::array({storedGroup("500", "Doneness", 0).toJson()}));
  picker->setSearch("Sauc");  // "Sauces" alone
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The search waits for a pause on the fixture's clock, which moves only when advanced.
        // Advancing on each poll lets the pause run out and the wait continue until the result is
        // in.
        clock->advance(ModifierListBloc::kSearchPauseMs);
        return groups->state().records.size() == 1;
      },
      10'000));
  EXPECT_FALSE(picker->allTicked()) << "one ticked group, but not the one shown";
  // Adds 506, the group shown, to the ticked 500 that the search hides. Unticking all then takes
  // away 506 and leaves 500.
  picker->setAllTicked(true);
  EXPECT_TRUE(picker->allTicked());
  EXPECT_EQ(tickedIds(), (QStringList{"500", "506"})) << "a ticked group the search hides stays";
  picker->setAllTicked(false);
  EXPECT_EQ(tickedIds(), (QStringList{"500"}));
}

}  // namespace
