/*
 * Runs the modifier editor's controller, and the page for an entry that is only handed back to its
 * caller, against the fixture's catalogue and test server. open() builds a controller over the
 * shared machine and the loaded groups, waits for Ready and clears the requests, so writes()
 * reports what the test itself caused. A save or delete is started on the form and carried to its
 * end by finished(), which also moves the fake clock. Outcomes are read from the writes, the
 * rights asked, the dialogs raised, the form's error and the navigator's pops.
 */
#include "display/inventory/modifiers/modifier_editor_controller.h"

#include "core/fake_clock.h"
#include "display/inventory/editor_navigator.h"
#include "support/held_back_office.h"
#include "display/recording_access_pin.h"
#include "display/recording_dialog_host.h"
#include "display/screen_window.h"
#include "domain/catalogue/add_update_modifier_bloc.h"
#include "domain/catalogue/modifier_group_fixture.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_model.h"

namespace {

class ModifierEditorTest : public ModifierGroupFixture {
 protected:
  void SetUp() override {
    ModifierGroupFixture::SetUp();
    machine = modifierEditor(clock);
    // The groups have to be loaded before a test calls open(), which looks up the parent group
    // among them.
    groups->add(ModifierGroupListLoadEvent{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !groups->modifiers().empty(); }, 10'000));
  }

  // The window holds raw pointers to the pages, so it goes first. The machine is let go after the
  // pages that use it.
  void TearDown() override {
    window.reset();
    editor.reset();
    pending.reset();
    machine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ModifierGroupFixture::TearDown();
  }

  // Without a modifier the page starts a new one under the given group. An unknown group id does
  // not fail here: the page then gets an empty object as its group.
  void open(std::optional<SModifier> modifier, const char* groupId = "500", double factor = 1) {
    ModifierEditorController::Services s;
    s.machine = machine;
    s.groups = groups;
    // The cast gives both branches of the conditional a common type, as the two PIN classes do not
    // convert to each other.
    s.accessPin = typedPin ? std::static_pointer_cast<AccessPinPort>(typedPin) : pin;
    s.navigator = &navigator;
    s.dialogs = [this] { return &host; };
    s.priceFactor = factor;
    s.openItem = [this](const SItem& item) { itemOpened << item.id; };
    AddUpdateModifierRouteArgs args;
    const auto found = std::find_if(groups->modifiers().begin(), groups->modifiers().end(),
                                    [&](const SModifier& g) { return g.id == QLatin1String(groupId); });
    args.modifierGroup = found != groups->modifiers().end() ? found->toJson() : Json::object();
    if (modifier) args.modifier = modifier->toJson();
    editor = std::make_unique<ModifierEditorController>(std::move(s), std::move(args));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return editor->status() == ModifierEditorController::Status::Ready; }, 10'000));
    server.clearRequests();
  }

  // Reads through the local query, so the price comes back already raised by the increase factor
  // in force. A missing id is recorded as a failure and an empty modifier is returned, because the
  // ASSERT macros cannot leave a function that returns a value.
  SModifier storedModifier(const char* groupId, const char* id) {
    for (const SModifier& m : run(GetLocalModifiers(catalogue).getModifiersByGroupId(QLatin1String(groupId)))) {
      if (m.id == QLatin1String(id)) return m;
    }
    ADD_FAILURE() << "no modifier " << id;
    return {};
  }

  // The key has to name a field of the open form, since the pointer is dereferenced at once.
  FormField& field(const char* key) const { return *editor->form()->field(QLatin1String(key)); }

  // Runs the write the page started and waits for the machine to end it.
  bool finished(QCoro::Task<bool> task) {
    bool done = false;
    bool result = false;
    // The coroutine's captures live in this lambda object and refer to the locals above, so
    // `wrapper` has to stay in scope while the task runs. That is why the lambda is not called as
    // a temporary.
    auto wrapper = [&]() -> QCoro::Task<> {
      result = co_await std::move(task);
      done = true;
    };
    auto running = wrapper();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // Moved only while something sleeps on the clock, one settle time per poll, so several
          // pauses in a row are all passed.
          if (clock->sleepers() > 0) clock->advance(AddUpdateModifierBloc::kCreateSettleMs);
          return done;
        },
        10'000));
    return result;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<AddUpdateModifierBloc> machine;
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<TypedPinAccessPin> typedPin;  // in place of `pin` when set
  EditorNavigator navigator;
  RecordingDialogHost host;
  std::unique_ptr<ModifierEditorController> editor;
  std::unique_ptr<PendingModifierController> pending;
  std::unique_ptr<ScreenWindow> window;
  QStringList itemOpened;
};

TEST_F(ModifierEditorTest, AnUnchangedSaveAtAPriceIncreaseKeepsTheBasePriceForTheModifierAndItsMirror) {
  // Prices are raised as they are read: 1.5 × 1.1 = 1.65. The page gets the same factor and takes
  // it out again, so the field shows 1.5. Otherwise every unchanged save would store a higher
  // price than the last.
  OrderUtils::setPriceIncreaseFactor(1.1);
  const SModifier bacon = storedModifier("501", "604");
  ASSERT_DOUBLE_EQ(bacon.price, 1.65) << "read raised";
  open(bacon, "501", 1.1);
  EXPECT_EQ(field("price").text(), "1.5");
  EXPECT_TRUE(editor->hasMirror());
  EXPECT_EQ(editor->groupNames().at(editor->groupIndex()), "Extras");
  ASSERT_TRUE(finished(editor->form()->saveNow())) << editor->form()->error().toStdString();
  EXPECT_EQ(pin->asked, QStringList{"s_modifier"});
  EXPECT_EQ(pin->flags, std::vector<RightFlag>{RightFlag::edit});
  const std::vector<SentWrite> sent = writes();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_DOUBLE_EQ(sent[0].data.value("price", 0.0), 1.5);
  // The second write is the mirror's and carries its rows in an array, hence the index before the
  // price.
  EXPECT_DOUBLE_EQ(sent[1].data[0].value("price", 0.0), 1.5);
  EXPECT_EQ(navigator.pops, 1);
}

TEST_F(ModifierEditorTest, APriceTakesDigitsAndOnePointAndAnEmptyOrBarePointSavesZero) {
  open(std::nullopt);
  // The letter and the second point are dropped, but the digit after that point stays, which gives
  // 12.50.
  field("price").setText("1a2.5.0");
  EXPECT_EQ(field("price").text(), "12.50");
  for (const char* typed : {"", "."}) {
    SCOPED_TRACE(typed);
    server.clearRequests();
    machine->add(LoadModifierDataEvenet{});
    field("name").setText("olives");
    field("price").setText(QLatin1String(typed));
    ASSERT_TRUE(finished(editor->form()->saveNow()));
    const std::vector<SentWrite> sent = writes();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().table, "s_modifier");
    // The fallback of -1 tells a write with no price from one that stores 0.
    EXPECT_DOUBLE_EQ(sent.back().data.value("price", -1.0), 0);
    EXPECT_EQ(sent.back().data.value("name", ""), "Olives");
    EXPECT_EQ(sent.back().data.value("parentid", ""), "500");
  }
}

// A save the back office holds past the wait leaves the processing layer
// with the time-out's message over what was typed, and Back asks before the
// typed name goes.
TEST_F(ModifierEditorTest, ASaveTheBackOfficeHoldsGivesTheFormBackWithTheTimeOutsMessage) {
  open(storedModifier("500", "600"));
  field("name").setText("Blue");
  HeldBackOffice held(server, {QStringLiteral("/api/v1.9/update"), QStringLiteral("/api/v1.9/create")});
  held.settled = [&] { return machine->isIdle(); };
  EXPECT_FALSE(finished(editor->form()->saveNow()));
  EXPECT_GE(held.held, 1);
  EXPECT_EQ(editor->status(), ModifierEditorController::Status::Ready);
  EXPECT_EQ(editor->form()->error(), heldBackOfficeText());
  EXPECT_EQ(field("name").text(), "Blue");
  const int sent = held.held;
  EXPECT_FALSE(finished(editor->form()->saveNow()));
  EXPECT_EQ(held.held, sent) << "nothing is sent twice";
  // Drops the dialogs raised so far, so that the one counted below is the one Back raised.
  host.raised.clear();
  editor->editor()->cancel();
  EXPECT_EQ(host.raised.size(), 1u) << "Back asks before the typed name goes";
  EXPECT_EQ(navigator.pops, 0);
}

TEST_F(ModifierEditorTest, ARefusedSaveLeavesTheProcessingLayerKeepsTheEditsAndSaysWhy) {
  open(storedModifier("500", "600"));
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/modifiers/ModifierEditorScreen.qml",
                                          editor.get());
  ASSERT_TRUE(window->loaded());
  EXPECT_TRUE(window->item(QStringLiteral("modifierEditorMirror"))->isVisible());
  // The form shows this body's message word for word, not its error number.
  server.on(QStringLiteral("/api/v1.9/update"), [](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"error", "409"}, {"message", "modifier is locked"}});
  });
  field("name").setText("Blue");
  const QStringList fields{QStringLiteral("formField_name"), QStringLiteral("formField_mincount")};
  // Taken while no error is shown, so equal places afterwards mean that the banner pushed nothing
  // down.
  const std::vector<QPointF> before = window->places(fields);
  EXPECT_FALSE(finished(editor->form()->saveNow()));
  EXPECT_EQ(editor->status(), ModifierEditorController::Status::Ready);
  EXPECT_FALSE(window->item(QStringLiteral("editorSaving"))->isVisible());
  EXPECT_EQ(editor->form()->error(), "modifier is locked");
  EXPECT_TRUE(window->shows(QStringLiteral("editorError")));
  EXPECT_EQ(window->places(fields), before) << "the banner moves no field";
  EXPECT_EQ(field("name").text(), "Blue");
  EXPECT_EQ(navigator.pops, 0);

  // The update route would still refuse, yet the form now names the missing right, so the right is
  // settled before the server's answer can matter.
  pin->grant = false;
  EXPECT_FALSE(finished(editor->form()->saveNow()));
  EXPECT_EQ(editor->form()->error(), "No access to change modifiers");
}

TEST_F(ModifierEditorTest, DeleteAsksTheQuestionThenTheRightAndMarksTheModifierAndItsMirror) {
  open(storedModifier("500", "601"));
  editor->editor()->remove();
  ASSERT_EQ(host.raised.size(), 1u);
  auto* question = qobject_cast<KitConfirmDialog*>(host.raised[0].get());
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(writes().empty()) << "nothing before the answer";
  question->confirm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.pops == 1; }, 10'000));
  EXPECT_EQ(pin->flags, std::vector<RightFlag>{RightFlag::remove});
  QStringList marked;
  for (const SentWrite& w : writes()) marked << QString::fromStdString(w.table + " " + w.data.value("id", ""));
  // One confirmed delete gives two marks in this order: the modifier 601, then its mirror, the
  // item 2901.
  EXPECT_EQ(marked, (QStringList{"s_modifier 601", "s_items 2901"}));
}

// A new modifier asks the add flag, a stored one's save the edit flag and
// its delete the delete flag: one's own PIN without that flag sends nothing,
// a PIN that holds it writes the modifier.
TEST_F(ModifierEditorTest, EachChangeAsksItsOwnFlagAndOnlyThatFlagGrants) {
  // Set before open(), which prefers it to the recording port.
  typedPin = std::make_shared<TypedPinAccessPin>();
  expectEachFlagAskedAndOnlyItGrants(
      *typedPin, ApplicationRights::sModifier, addEditDeleteCases("a new modifier"),
      [&](const RowRightCase& c, bool grantingPin) -> std::size_t {
        // The page of the previous case goes before the next one is built on the same machine.
        editor.reset();
        open(c.flag == RightFlag::add ? std::nullopt : std::optional<SModifier>(storedModifier("500", "600")));
        if (c.flag == RightFlag::remove) {
          EXPECT_EQ(finished(editor->form()->removeNow()), grantingPin);
        } else {
          // The name ends in 0 or 1 depending on the PIN, so the granted save types another name
          // than the refused one.
          field("name").setText(QStringLiteral("Pickles ") + QString::number(grantingPin));
          EXPECT_EQ(finished(editor->form()->saveNow()), grantingPin);
        }
        const std::vector<SentWrite> sent = writes();
        // Counts only writes to the modifier's own table on the expected route, so a mirror's
        // write to s_items does not add to the result.
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const SentWrite& w) {
          return w.table == "s_modifier" && w.route == QLatin1String("/") + QLatin1String(c.endpoint);
        }));
      });
}

TEST_F(ModifierEditorTest, WithoutAMirrorTheSectionIsHiddenAndAnUntouchedPageLeavesAtOnce) {
  SModifier loose = storedModifier("500", "602");
  // Clearing the id on this copy is enough, because the page judges the mirror by the modifier it
  // is given.
  loose.modifier_id.clear();
  open(loose);
  EXPECT_FALSE(editor->hasMirror());
  // One landscape and one portrait size. The portrait window is still open after the loop and
  // takes the tap below.
  for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
    window = std::make_unique<ScreenWindow>(
        "qrc:/qt/qml/Velmar/Display/Inventory/modifiers/ModifierEditorScreen.qml", editor.get(), size);
    ASSERT_TRUE(window->loaded());
    EXPECT_FALSE(window->item(QStringLiteral("modifierEditorMirror"))->isVisible());
  }
  EXPECT_TRUE(window->tap(QStringLiteral("editorCancel")));
  EXPECT_EQ(navigator.pops, 1);
  // The page left is gone: the change is typed on the page opened again.
  window.reset();
  editor.reset();
  open(loose);
  field("maxcount").setText("4");
  editor->editor()->cancel();
  EXPECT_EQ(navigator.pops, 1) << "a typed change asks first";
  EXPECT_EQ(host.raised.size(), 1u);
}

TEST_F(ModifierEditorTest, ThePendingPageHandsBackTheUntrimmedTextsToTheRightCallback) {
  QStringList added;
  QStringList edited;
  // Hides the fixture's open(). This page needs only the navigator and the dialogs, with no
  // machine, groups or right.
  const auto open = [&](std::optional<Json> entry) {
    AddNewModifiersIntoRouteArgs args;
    args.newSItem = std::move(entry);
    args.onAddNew = [&](const Json& row) { added << QString::fromStdString(row.dump()); };
    args.onEditNew = [&](const Json& row) { edited << QString::fromStdString(row.dump()); };
    pending = std::make_unique<PendingModifierController>(
        PendingModifierController::Services{&navigator, [this] { return &host; }}, std::move(args));
  };
  open(std::nullopt);
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/modifiers/PendingModifierScreen.qml", pending.get());
  ASSERT_TRUE(window->loaded());
  pending->editor()->save();
  EXPECT_TRUE(added.isEmpty()) << "a nameless entry is not handed back";
  pending->form()->field("name")->setText(" olives ");
  pending->form()->field("mincount")->setText("5");
  pending->form()->field("maxcount")->setText("3");
  pending->editor()->save();
  EXPECT_TRUE(added.isEmpty()) << "min above max";
  // A maximum of 0 does not count as below the minimum of 5, so this pair passes where 5 and 3 did
  // not.
  pending->form()->field("maxcount")->setText("0");
  pending->form()->field("price")->setText(".");
  pending->editor()->save();
  // The texts go back as typed: the spaces stay, the bare point does not become 0, and the counts
  // remain strings. The comparison is on the dumped text, so the order of the keys matters too.
  EXPECT_EQ(added, QStringList{R"({"name":" olives ","mincount":"5","maxcount":"0","price":"."})"});
  EXPECT_EQ(navigator.pops, 1);

  // The screen points at the page that open() is about to replace, so the window has to go first.
  window.reset();
  open(Json{{"name", "Capers"}, {"mincount", "0"}, {"maxcount", "1"}, {"price", "2"}});
  EXPECT_EQ(pending->form()->field("name")->text(), "Capers");
  EXPECT_FALSE(pending->editor()->hasChanges());
  // An unchanged entry is still handed back. It goes to onEditNew because the page was opened with
  // an entry, so `added` keeps its single row.
  pending->editor()->save();
  EXPECT_EQ(edited.size(), 1);
  EXPECT_EQ(added.size(), 1);
}

}  // namespace
