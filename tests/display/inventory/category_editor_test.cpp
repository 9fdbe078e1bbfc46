/*
 * Drives the category editor and the catalogue link lists against a scripted back office, and
 * checks what the page shows, which writes go out and where navigation leads. A screen test opens
 * a category on a new controller, edits it through the controller or its form, saves, then reads
 * the recorded writes, the navigator's pops and its opened routes. Several tests also lay the QML
 * page over the same controller, so the window must go before the controller does. Waits spin the
 * Qt event loop, while the pauses before an editor opens run on a fake clock that the test
 * advances. The link list tests work alike, with callbacks that record what the caller is told.
 */
#include "display/inventory/categories/category_editor_controller.h"

#include "display/inventory/categories/catalogue_link_views.h"

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/inventory/editor_navigator.h"
#include "support/held_back_office.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "display/switch_rows.h"
#include "domain/catalogue/category_editor_fixture.h"
#include "domain/catalogue/items_list_bloc.h"
#include "ui_kit/images/webp_picture_encoder.h"
#include "ui_kit/theme/velmar_theme.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Letters after the first stay as typed, so "BBQ" is not lowered to "Bbq", and doubled, leading or
// trailing blanks survive. Empty and all-blank text comes back as it was.
TEST(CategoryEditorNameTest, RaisesOnlyTheFirstLetterOfEachWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"bbq sauce", "Bbq Sauce"},
      {"BBQ Sauce", "BBQ Sauce"},
      {"hot  dogs ", "Hot  Dogs "},
      {"", ""},
      {"   ", "   "},
  };
  for (const auto& [typed, shown] : cases)
    EXPECT_EQ(CategoryEditorController::capitalizeWords(typed), shown) << typed;
}

// Holds one controller at a time with the collaborators it points to. Whatever open() reads, such
// as typedPin or rows added with seed(), has to be in place before it is called.
class CategoryEditorScreenTest : public CategoryEditorFixture {
 protected:
  // Gives the base fixture the same real encoder type that open() hands to the controller, so
  // pictures are encoded and not faked.
  std::shared_ptr<const PictureEncoder> pictureEncoder() const override {
    return std::make_shared<WebpPictureEncoder>();
  }

  // The window goes first because its page was given the controller as a raw pointer. Deferred
  // deletes are then delivered by hand, so that objects released with deleteLater are destroyed
  // while the base fixture still stands.
  void TearDown() override {
    window.reset();
    controller.reset();
    itemsList.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CategoryEditorFixture::TearDown();
  }

  CategoryModel modelOf(const char* id) const {
    for (const CategoryModel& model : categories->allCategories()) {
      if (model.category.id == QLatin1String(id)) return model;
    }
    // ADD_FAILURE does not stop the test: an unknown id is recorded as a failure and the caller
    // goes on with an empty model.
    ADD_FAILURE() << "no category " << id;
    return {};
  }

  // Builds a new items list and controller and spins the event loop until the page is Ready.
  // Without a model the route arguments stay empty, which is how the tests ask for a new category.
  // The ASSERT leaves this helper alone, so after a time-out the calling test still runs on. A
  // controller still held from an earlier call is destroyed only after its successor has been
  // constructed.
  void open(std::optional<CategoryModel> model) {
    itemsList = std::make_shared<ItemsListBloc>(
        ItemsListBloc::Services{.items = items,
                                .units = std::make_shared<GetLocalSUnitMeaseruments>(catalogue),
                                .syncTable = syncTable});
    CategoryEditorController::Services s;
    s.machine = editor;
    s.categoriesList = categories;
    s.itemsList = itemsList;
    // typedPin wins over pin when it is set. The cast gives both branches a common type, as the
    // two recording classes are otherwise unrelated to the conditional operator.
    s.accessPin = typedPin ? std::static_pointer_cast<AccessPinPort>(typedPin) : pin;
    // The navigator and the clock are passed as plain pointers to fixture members, which therefore
    // have to outlive the controller.
    s.navigator = &navigator;
    s.clock = &clock;
    // The id is fixed, so asking twice within one test yields the same one.
    s.newId = [] { return QStringLiteral("880009"); };
    s.encoder = std::make_shared<WebpPictureEncoder>();
    AddCategoryRouteArgs args;
    if (model) args.categoryModel = AddUpdateCategoryBloc::modelJson(*model);
    controller = std::make_unique<CategoryEditorController>(std::move(s), args);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->status() == CategoryEditorController::Status::Ready; }, 10'000));
    // Drops the requests made while loading, so that later checks on what was sent start from a
    // ready page.
    server.clearRequests();
  }

  // Dereferences the form's answer directly, so the key must be one the form has.
  FormField& field(const char* key) const { return *controller->form()->field(QLatin1String(key)); }

  QStringList parentIds() const {
    QStringList ids;
    for (const CategoryModel& m : controller->parentModels()) ids << m.category.id;
    return ids;
  }

  // Ends on either outcome: the page was popped, or the form stopped saving and shows an error. A
  // pop counted earlier ends the wait at once, so pops must be 0 on entry. An error left by an
  // earlier save would end it too, unless save() has cleared it or raised saving() before the
  // first check.
  void saveAndWait() {
    controller->editor()->save();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return navigator.pops > 0 || (!controller->form()->saving() && !controller->form()->error().isEmpty());
        },
        10'000));
  }

  // Notes the rights it was asked for in asked; setting grant to false makes it refuse.
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<TypedPinAccessPin> typedPin;  // in place of `pin` when set
  EditorNavigator navigator;
  FakeClock clock;
  std::shared_ptr<ItemsListBloc> itemsList;
  std::unique_ptr<CategoryEditorController> controller;
  // Declared last and so destroyed first, which matches the order in TearDown: the page before the
  // controller it shows.
  std::unique_ptr<ScreenWindow> window;
};

// The rows form a chain: 1003 holds 1005, which holds 1006. Offering 1005 or 1006 as the parent of
// 1005 would close a loop in the tree, while the present parent 1003 has to stay on offer.
TEST_F(CategoryEditorScreenTest, AStoredCategoryShowsItsParentAndIsNeverOfferedUnderItselfOrItsOwnRows) {
  open(modelOf("1005"));
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoryEditorScreen.qml", controller.get());
  ASSERT_TRUE(window->loaded());
  EXPECT_EQ(window->text("editorTitle"), "Edit Category");
  EXPECT_EQ(field("name").text(), "Soft drinks");
  EXPECT_EQ(field("parentid").chosenIds(), QStringList{"1003"});
  const QStringList offered = parentIds();
  EXPECT_FALSE(offered.contains("1005"));
  EXPECT_FALSE(offered.contains("1006")) << "Sodas sits under Soft drinks";
  EXPECT_TRUE(offered.contains("1003"));
  // Filling the fields on load must not count as an edit, or leaving an untouched page would raise
  // the question.
  EXPECT_FALSE(controller->hasChanges());
  EXPECT_FALSE(window->shows("categoryEditorProcessing"));
}

// The printers wrap onto lines of switches: each switch sits right beside
// its own printer's name, on a wide window and a narrow one.
TEST_F(CategoryEditorScreenTest, EachPrinterSwitchSitsBesideItsOwnPrintersName) {
  open(modelOf("1005"));
  // With a single printer no switch could sit beside the wrong name, so the check needs at least
  // two.
  ASSERT_GT(controller->printers()->rowCount(), 1);
  for (const QSize size : {QSize(1280, 800), QSize(480, 900)}) {
    SCOPED_TRACE(size.width());
    window = std::make_unique<ScreenWindow>(
        "qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoryEditorScreen.qml", controller.get(), size);
    ASSERT_TRUE(window->loaded());
    EXPECT_TRUE(eachSwitchBesideItsLabel(window->item(QStringLiteral("categoryEditorPrinters"))));
  }
}

// Each case loads 1006 anew and makes one edit, so that edit alone has to turn hasChanges() on. A
// change missed here would be lost without a question on leaving.
TEST_F(CategoryEditorScreenTest, EveryEditCountsAsAChangeForTheLeaveQuestion) {
  struct Case {
    const char* name;
    std::function<void(CategoryEditorController&)> edit;
  };
  const Case cases[] = {
      {"a printer switch", [](CategoryEditorController& c) { c.setPrinter(0, true); }},
      {"restore default", [](CategoryEditorController& c) { c.restoreDefaultPrinters(); }},
      {"a child row removed", [](CategoryEditorController& c) { c.removeChild(0); }},
      {"a group removed", [](CategoryEditorController& c) { c.removeGroup(0); }},
      {"a group moved", [](CategoryEditorController& c) { c.moveGroup(1, 0); }},
      {"the menu eye", [](CategoryEditorController& c) { c.toggleUseInMenu(); }},
      {"a tax switched", [](CategoryEditorController& c) { c.toggleTax(1); }},
      {"the name typed", [](CategoryEditorController& c) { c.form()->field("name")->setText("Fizz"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(modelOf("1006"));
    // Moving group 1 to place 0 needs two groups; with fewer, the case would prove nothing.
    ASSERT_EQ(controller->groupCount(), 2);
    c.edit(*controller);
    EXPECT_TRUE(controller->hasChanges());
    controller.reset();
  }
  // The counterpart: toggling tax 0, the default, is ignored, so there is nothing to lose and
  // cancel() pops straight away. No case above saved or cancelled, which is why the count is
  // exactly 1.
  open(modelOf("1006"));
  controller->toggleTax(0);
  EXPECT_FALSE(controller->hasChanges()) << "the default VAT cannot be switched";
  controller->editor()->cancel();
  EXPECT_EQ(navigator.pops, 1) << "without changes the page closes without asking";
}

TEST_F(CategoryEditorScreenTest, ASaveAsksTheItemsRightThenWritesAndCloses) {
  open(modelOf("1005"));
  field("name").setText("fizzy DRINKS");
  // The form capitalizes as the text is set, before any save: only the "f" changes and "DRINKS"
  // stays.
  EXPECT_EQ(field("name").text(), "Fizzy DRINKS");
  controller->removeChild(0);
  saveAndWait();
  EXPECT_EQ(navigator.pops, 1);
  EXPECT_EQ(pin->asked, QStringList{"s_items"});
  const std::vector<SentWrite> sent = writes();
  ASSERT_FALSE(sent.empty());
  // The category's own row is the first write, and it carries the parent along although only the
  // name and a child were edited.
  EXPECT_EQ(sent[0].data.value("name", ""), "Fizzy DRINKS");
  EXPECT_EQ(sent[0].data.value("parentid", ""), "1003");
  // Child row 0 of 1005 is the item 2039, and its removal is the first child entry sent for the
  // category.
  EXPECT_EQ(childTraffic("1005").value(0), "2039=0");
}

// Runs four saves, two categories times two PINs. The result of saveNow() and the presence of
// writes must both follow the PIN, while the flag asked for depends on whether the category is
// new.
TEST_F(CategoryEditorScreenTest, ANewCategoryAsksTheAddFlagAStoredOneTheEditFlagAndOnlyThatFlagGrants) {
  struct Case {
    const char* name;
    const char* id;  // none: a new category
    RightFlag flag;
  };
  const Case cases[] = {
      {"a new category", nullptr, RightFlag::add},
      {"a stored category", "1005", RightFlag::edit},
  };
  // Set before the first open(), since open() chooses between the two PIN ports.
  typedPin = std::make_shared<TypedPinAccessPin>();
  for (const Case& c : cases) {
    for (const bool grantingPin : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (grantingPin ? ", a PIN that holds the flag" : ", one's own PIN"));
      signInWithoutFlag(*typedPin, ApplicationRights::sItems, c.flag, grantingPin);
      open(c.id ? std::optional<CategoryModel>(modelOf(c.id)) : std::nullopt);
      // The two names differ because the granted first case stores "Juices", and a name held by
      // another live category is refused.
      field("name").setText(c.id ? "Fresh juices" : "Juices");
      EXPECT_EQ(run(controller->form()->saveNow()), grantingPin);
      // The whole list is compared, so a second question or the other flag fails the case as well.
      EXPECT_EQ(typedPin->flags, std::vector<RightFlag>{c.flag});
      EXPECT_EQ(!writes().empty(), grantingPin);
      controller.reset();
    }
  }
  // sItems is a static that outlives the test; clearing it keeps the flags used here away from
  // later tests.
  ApplicationRights::sItems.clearFlags();
}

// Two live categories of one name (blanks and letter case aside) are
// refused on the name field before any PIN or write; a category keeps its
// own name.
TEST_F(CategoryEditorScreenTest, ANameAnotherLiveCategoryHasIsRefusedOnItsField) {
  struct Case {
    const char* name;
    const char* id;  // none: a new category
    const char* typed;
    bool refused;
  };
  const Case cases[] = {
      {"a new category named as another", nullptr, "soft drinks", true},
      {"another category renamed as one", "1006", " Soft Drinks ", true},
      {"a category keeping its own name", "1005", "Soft drinks", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by all three cases, so an earlier case's question would otherwise
    // show up in this one.
    pin->asked.clear();
    open(c.id ? std::optional<CategoryModel>(modelOf(c.id)) : std::nullopt);
    // " Soft Drinks " collides with the stored "Soft drinks" because the blanks around it and the
    // letter case do not count.
    field("name").setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(run(controller->form()->saveNow()), !c.refused);
    if (c.refused) {
      // The message quotes the name, so the check starts at the closing quotation mark and leaves
      // out how the name itself is shown.
      EXPECT_TRUE(field("name").error().endsWith(QStringLiteral("\u201d is already used"))) << field("name").error().toStdString();
      EXPECT_TRUE(pin->asked.isEmpty());
      EXPECT_TRUE(writes().empty());
    } else {
      EXPECT_FALSE(writes().empty());
      // The count is not reset between the cases, so 1 also shows that the two refused ones left
      // their page open.
      EXPECT_EQ(navigator.pops, 1);
    }
    controller.reset();
  }
}

TEST_F(CategoryEditorScreenTest, ARefusedSaveStaysOnThePageWithItsMessageAndEdits) {
  open(modelOf("1005"));
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoryEditorScreen.qml", controller.get(), QSize(1280, 800));
  ASSERT_TRUE(window->loaded());
  field("name").setText("Fizzy");
  // Scripts a refusal in the answer's body; its message has to come through to the form's error
  // text.
  server.on(QStringLiteral("/api/v1.9/update"), [](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"error", "409"}, {"message", "row is locked"}});
  });
  const QStringList fields{QStringLiteral("formField_name"), QStringLiteral("formField_parentid")};
  // Taken before the save and compared exactly afterwards, so a banner that pushed the fields down
  // by any amount would fail.
  const std::vector<QPointF> before = window->places(fields);
  saveAndWait();
  EXPECT_EQ(controller->status(), CategoryEditorController::Status::Ready) << "the page is not covered";
  EXPECT_TRUE(controller->form()->error().contains("row is locked"));
  EXPECT_TRUE(window->shows(QStringLiteral("editorError")));
  EXPECT_EQ(window->places(fields), before) << "the banner moves no field";
  EXPECT_EQ(navigator.pops, 0);
  EXPECT_EQ(field("name").text(), "Fizzy");
  EXPECT_TRUE(controller->hasChanges());

  // The edit is still pending here, so without the PIN's refusal a second save would have
  // something to send. The first attempt is cleared from the record beforehand.
  pin->grant = false;
  server.clearRequests();
  controller->editor()->save();
  // A save that sends nothing gives no event to wait for, so the event loop runs for a moment to
  // let an unwanted write appear.
  QTest::qWait(50);
  EXPECT_TRUE(writes().empty()) << "a refused access PIN sends nothing";
}

// A save the back office holds past the wait leaves the processing layer
// with the time-out's message over what was typed; a second save waits for
// the first one's answer instead of sending the change again.
TEST_F(CategoryEditorScreenTest, ASaveTheBackOfficeHoldsGivesThePageBackWithTheTimeOutsMessage) {
  struct Case {
    const char* name;
    std::optional<const char*> categoryId;
    const char* path;
  };
  const Case cases[] = {
      {"a stored category", "1005", "/api/v1.9/update"},
      {"a new category", std::nullopt, "/api/v1.9/create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.categoryId ? std::optional<CategoryModel>(modelOf(*c.categoryId)) : std::nullopt);
    field("name").setText("Fizzy");
    // Holds the one path this case writes through: update for a stored category, create for a new
    // one.
    HeldBackOffice held(server, {QString::fromLatin1(c.path)});
    held.settled = [&] { return editor->isIdle(); };
    EXPECT_FALSE(run(controller->form()->saveNow()));
    EXPECT_EQ(held.held, 1);
    EXPECT_EQ(controller->status(), CategoryEditorController::Status::Ready) << "the page is not covered";
    EXPECT_EQ(controller->form()->error(), heldBackOfficeText());
    EXPECT_EQ(field("name").text(), "Fizzy");
    EXPECT_TRUE(controller->hasChanges());
    EXPECT_EQ(navigator.pops, 0);

    // The first write is still unanswered, so this save returns false without sending. The count
    // stays at 1 and the message changes from the time-out's to the one for a save still waiting.
    EXPECT_FALSE(run(controller->form()->saveNow()));
    EXPECT_EQ(held.held, 1) << "nothing is sent twice";
    EXPECT_EQ(controller->form()->error(), AppLocalizations::instance().text(u"formsStillWaiting"));
    controller.reset();
  }
}

// While a save waits for the back office the page says so in the editors'
// words and its Cancel stops waiting before the forms' wait would: the
// category comes back as edited, the page stays, and once the held save is
// stored the page says so and leaves without asking.
TEST_F(CategoryEditorScreenTest, CancelOnTheWaitGivesThePageBackAsEditedAndTheLateAnswerIsTold) {
  // The test later takes an end of the wait within 1,000 ms as proof that Cancel caused it. That
  // holds only while the forms' own wait is clearly longer.
  ASSERT_GE(FormWrites::answerWait, std::chrono::seconds(5)) << "the forms' own wait";
  open(modelOf("1006"));
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoryEditorScreen.qml", controller.get(), QSize(1280, 800));
  ASSERT_TRUE(window->loaded());
  const QAbstractItemModel* printers = controller->printers();
  // The role is looked up by its name, so the test does not depend on how the model numbers its
  // roles.
  const int on = printers->roleNames().key("on");
  ASSERT_GT(printers->rowCount(), 0);
  // The opposite of the present state, so setting it is a real edit whichever way the printer was
  // stored.
  const bool printerOn = !printers->index(0, 0).data(on).toBool();
  field("name").setText("Fizzy");
  controller->setPrinter(0, printerOn);
  controller->removeGroup(0);
  const int groups = controller->groupCount();
  // The hold has to outlast the tap on Cancel, yet end early enough for the late answer to arrive
  // within the 10,000 ms wait further down.
  server.holdWrites(2000);
  controller->editor()->save();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->form()->saving() && window->shows("editorWaiting"); },
                              5'000));
  EXPECT_EQ(window->text("editorWaitingText"), AppLocalizations::instance().text(u"formsWaitingCancel"));
  // Started right before the tap, so it measures the cancel and not the time the waiting text took
  // to appear.
  QElapsedTimer waited;
  waited.start();
  ASSERT_TRUE(window->tap("editorCancel"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->form()->saving(); }, 5'000));
  EXPECT_LT(waited.elapsed(), 1'000);
  EXPECT_EQ(controller->form()->error(), AppLocalizations::instance().text(u"formsStillWaiting"));
  // notice() tells news from failure: it is false while the answer is outstanding and true once
  // the late answer has come.
  EXPECT_FALSE(controller->form()->notice()) << "a save still unanswered is no news";
  EXPECT_FALSE(window->shows("categoryEditorProcessing")) << "the page takes taps again";
  EXPECT_EQ(field("name").text(), "Fizzy");
  EXPECT_EQ(printers->index(0, 0).data(on).toBool(), printerOn);
  EXPECT_EQ(controller->groupCount(), groups);
  EXPECT_TRUE(controller->hasChanges());
  EXPECT_EQ(navigator.pops, 0);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return controller->form()->error() == AppLocalizations::instance().text(u"formsAnsweredLate"); }, 10'000));
  // News, in the kit's informational colours, not a failure's.
  EXPECT_TRUE(controller->form()->notice());
  ASSERT_TRUE(window->shows("editorError"));
  EXPECT_EQ(window->item("editorError")->property("color").value<QColor>(),
            VelmarTheme::themeData().kitColors.secondaryContainer);
  // The late answer makes the stored values the new basis for comparison, so the edits no longer
  // count as changes and cancel() may pop at once.
  EXPECT_FALSE(controller->hasChanges()) << "what was stored is nothing to lose";
  controller->editor()->cancel();
  EXPECT_EQ(navigator.pops, 1) << "leaving asks nothing";
  // RemoteDB is a singleton that lives on after this test, so the hold is lifted and requests in
  // flight are waited out before the fixture goes down.
  server.holdWrites(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->isIdle() && RemoteDB::instance().requestsInFlight() == 0; }, 10'000));
}

// The field can show nothing for parent 4242, as no offered category has that id. The save must
// still send 4242, since taking the empty field at its word would move the category to the top.
TEST_F(CategoryEditorScreenTest, AStoredParentThatIsNotOfferedIsKept) {
  CategoryModel model = modelOf("1005");
  // Only this copy of the model is altered; the list it came from keeps 1003 as the parent.
  model.category.parentid = "4242";
  open(model);
  EXPECT_TRUE(field("parentid").chosenIds().isEmpty());
  EXPECT_EQ(controller->parentIdForSave(), std::optional<QString>("4242"));
  CategoryModel top = modelOf("1003");
  controller.reset();
  open(top);
  // nullopt means no parent at all, as opposed to a parent that is merely not on offer.
  EXPECT_EQ(controller->parentIdForSave(), std::nullopt) << "a top category stays at the top";
}

TEST_F(CategoryEditorScreenTest, RemovingAPictureBeforeTheMainOneKeepsTheSamePictureMain) {
  // Both rows are seeded before open() because the pictures are read during the load. Status "1"
  // marks the main one, so b.webp at index 1 is main.
  seed("s_pictures", Json{{"items_id", "1005"}, {"name", "a.webp"}, {"status", "0"}, {"mark_deleted", "0"}});
  seed("s_pictures", Json{{"items_id", "1005"}, {"name", "b.webp"}, {"status", "1"}, {"mark_deleted", "0"}});
  open(modelOf("1005"));
  ASSERT_EQ(controller->imageEntries().size(), 2u);
  EXPECT_EQ(controller->mainImageIndex(), 1);
  // Taking out index 0 moves b.webp from 1 to 0, and the main index has to move with it. Left at
  // 1, it would point past the end of the list.
  controller->removePicture(0);
  EXPECT_EQ(controller->mainImageIndex(), 0);
  EXPECT_EQ(std::get<QString>(controller->imageEntries()[0]), "b.webp");
  EXPECT_TRUE(controller->hasChanges());
}

// The carousel's upload page hands over a file: one that is no picture is
// refused where the pictures are, a picture shows at once and is stored as
// the category's main picture with the save.
TEST_F(CategoryEditorScreenTest, APickedPictureShowsInTheCarouselAndIsStoredAsTheMainOne) {
  open(modelOf("1005"));
  ASSERT_TRUE(controller->images().isEmpty());
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoryEditorScreen.qml", controller.get(), QSize(1280, 800));
  ASSERT_TRUE(window->loaded());
  EXPECT_TRUE(window->shows(QStringLiteral("carouselUpload")));

  QTemporaryDir dir;
  // Plain text under a .png name: the refusal has to come from the content, not from the file's
  // extension.
  const QString notes = dir.filePath("notes.png");
  QFile text(notes);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  controller->pickPicture(QUrl::fromLocalFile(notes));
  EXPECT_TRUE(controller->images().isEmpty());
  EXPECT_TRUE(window->shows(QStringLiteral("categoryEditorPictureRefusal")));
  // A refused pick adds nothing, so it must not raise the question on leaving either.
  EXPECT_FALSE(controller->hasChanges());

  const QString png = dir.filePath("soup.png");
  QImage picture(24, 16, QImage::Format_RGB32);
  picture.fill(Qt::darkRed);
  ASSERT_TRUE(picture.save(png));
  controller->pickPicture(QUrl::fromLocalFile(png));
  // The same file picked twice makes two entries; picks are not merged.
  controller->pickPicture(QUrl::fromLocalFile(png));
  ASSERT_EQ(controller->images().size(), 2);
  // The picture is shown from a data: URL, so the carousel needs no upload before the save.
  EXPECT_TRUE(controller->images()[0].startsWith("data:"));
  EXPECT_FALSE(window->shows(QStringLiteral("categoryEditorPictureRefusal")));
  EXPECT_TRUE(window->shows(QStringLiteral("carouselPages")));
  EXPECT_TRUE(controller->hasChanges());
  controller->chooseMainPicture(1);
  // With two pictures, index 5 is out of range and is ignored; the choice of 1 stands.
  controller->chooseMainPicture(5);
  EXPECT_EQ(controller->mainImageIndex(), 1);

  saveAndWait();
  ASSERT_EQ(navigator.pops, 1) << controller->form()->error().toStdString();
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/addImage")).size(), 2);
  // Collects the statuses in the order the picture rows were created, which here is the order of
  // picking: "0" for the first and "1" for the main one.
  QStringList statuses;
  for (const SentWrite& w : writes()) {
    if (w.table == "s_pictures" && w.route == "/create") statuses << QString::fromStdString(w.data.value("status", ""));
  }
  EXPECT_EQ(statuses, QStringList({"0", "1"})) << "the second picked picture is the main one";
}

// A group's price is money text, as the item rows show theirs, not the
// number as stored ("0.0").
TEST_F(CategoryEditorScreenTest, GroupRowsShowTheirPriceAsMoney) {
  open(modelOf("1006"));
  const ModifierGroupEntries& stored = editor->state().modifiers;
  ASSERT_EQ(controller->groupCount(), static_cast<int>(stored.size()));
  // Without this check an empty category would let the loop pass without comparing anything.
  ASSERT_FALSE(stored.empty());
  for (int i = 0; i < controller->groupCount(); ++i) {
    const QString shown = controller->groups()->get(i).value("price").toString();
    EXPECT_EQ(shown, CatalogueItemCells::shownPrice(stored[static_cast<size_t>(i)]->price))
        << stored[i]->name.toStdString();
    EXPECT_TRUE(shown.contains(' ')) << "with the currency symbol: " << shown.toStdString();
  }
}

// A picture the back office refuses fails the save with the refusal's text,
// after the rest was stored: the page stays with its edits and the picture,
// and a second save stores the picture without filing the category twice.
TEST_F(CategoryEditorScreenTest, ARefusedPictureUploadFailsTheSaveAndASecondSaveStoresIt) {
  QTemporaryDir dir;
  const QString png = dir.filePath("tea.png");
  QImage picture(24, 16, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(png));
  const QString notUploaded = AppLocalizations::instance().text(u"inventoryPictureNotUploaded");

  struct Case {
    const char* what;
    std::optional<const char*> categoryId;  // none: a new category
    const char* name;  // each its own: a second category of one name is refused
  };
  const Case cases[] = {{"edited category", "1005", "Green Teas"}, {"new category", std::nullopt, "Herbal Teas"}};
  // The scripted answer captures this flag by reference, so it lives outside the loop, and
  // flipping it changes the answer without scripting the path again.
  bool refuse = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // saveAndWait() stops at any counted pop, so the one from the first case would end the next
    // case's wait before its save was done.
    navigator.pops = 0;
    open(c.categoryId ? std::optional<CategoryModel>(modelOf(*c.categoryId)) : std::nullopt);
    field("name").setText(c.name);
    controller->pickPicture(QUrl::fromLocalFile(png));
    ASSERT_EQ(controller->images().size(), 1);

    refuse = true;
    server.on(QStringLiteral("/api/v1.9/addImage"), [&refuse](const RecordedRequest&) {
      if (refuse) return ScriptedReply::ofJson(Json{{"error", "413"}, {"message", "Too large"}}, 500);
      return ScriptedReply::ofJson(
          Json{{"message", "success"}, {"url", "https://images.velmar.test/tea.jpg"}});
    });
    saveAndWait();
    EXPECT_EQ(navigator.pops, 0);
    EXPECT_EQ(controller->status(), CategoryEditorController::Status::Ready) << "the page is not covered";
    EXPECT_EQ(controller->form()->error(), notUploaded);
    EXPECT_EQ(field("name").text(), c.name);
    ASSERT_EQ(controller->images().size(), 1);
    EXPECT_TRUE(controller->images()[0].startsWith("data:")) << "the picture waits for the next save";
    EXPECT_TRUE(controller->hasChanges());

    refuse = false;
    saveAndWait();
    ASSERT_EQ(navigator.pops, 1) << controller->form()->error().toStdString();
    // Requests were last cleared in open(), so these counts span both saves. A new category must
    // be created once in total, which shows that the second save did not repeat the create; a
    // stored one is not created at all.
    int categoriesFiled = 0;
    QStringList pictures;
    for (const SentWrite& w : writes()) {
      if (w.table == "s_items" && w.route == "/create") ++categoriesFiled;
      if (w.table == "s_pictures" && w.route == "/create")
        pictures << QString::fromStdString(w.data.value("status", ""));
    }
    EXPECT_EQ(categoriesFiled, c.categoryId ? 0 : 1);
    EXPECT_EQ(pictures, QStringList{"1"}) << "stored once, as the main picture";
  }
}

// A dragged child row lands where the list opened its gap: above the row it
// was dropped on, so one place less when it moves down.
TEST_F(CategoryEditorScreenTest, ADroppedChildRowLandsAboveTheRowItWasDroppedOn) {
  open(modelOf("1005"));
  ASSERT_GE(controller->childCount(), 3);
  // Reads the controller through the fixture, so after each open() it lists the rows of the new
  // one.
  const auto ids = [&] {
    QStringList shown;
    for (const SItem& row : controller->childItems()) shown << row.id;
    return shown;
  };
  const QStringList start = ids();
  struct Case {
    int from;
    int onto;
    QList<int> order;  // positions of the start list
  };
  const Case cases[] = {
      {0, 2, {1, 0, 2}},
      {0, 1, {0, 1, 2}},
      {2, 0, {2, 0, 1}},
      {1, -1, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    // Loading again restores the starting order, as the drops are not saved.
    open(modelOf("1005"));
    controller->dropChild(c.from, c.onto);
    QStringList expected;
    for (int at : c.order) expected << start[at];
    // The cases spell out three positions, so rows after the third are left out of the comparison.
    EXPECT_EQ(ids().mid(0, 3), expected) << c.from << " onto " << c.onto;
  }
}

// The rows' three-dot menus: a child's Edit Item and Delete, a group's
// Edit and Copy (the group editor on it, or on a copy) and Delete.
TEST_F(CategoryEditorScreenTest, TheRowMenusReachTheirActions) {
  open(modelOf("1006"));
  ASSERT_GE(controller->groupCount(), 1) << "the fixture's category has a modifier group";
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoryEditorScreen.qml", controller.get(),
      QSize(1080, 1920));
  ASSERT_TRUE(window->loaded());
  controller->toggleItems();
  controller->toggleModifiers();
  const auto tapMenu = [&](const char* row, const char* menu, const char* entry) {
    return window->tapMenuEntry(window->item(QLatin1String(row)), QLatin1String(menu), QLatin1String(entry));
  };

  const int children = controller->childCount();
  // Noted before the deletion: finding it at place 0 afterwards shows that the tapped row went and
  // not another.
  const QString second = controller->childItems()[1].id;
  ASSERT_TRUE(tapMenu("categoryEditorChild0", "categoryEditorChildMenu", "categoryEditorRemoveChild"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->childCount() == children - 1; }, 2000));
  EXPECT_EQ(controller->childItems()[0].id, second);

  ASSERT_NE(controller->modifierGroups()[0], nullptr);
  const QString group = controller->modifierGroups()[0]->id;
  ASSERT_TRUE(tapMenu("categoryEditorGroup0", "modifierRowMenu", "modifierRowCopy"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.opened.empty(); }, 2000));
  // Copy and Edit open the same route type and differ in the member they fill: copiedModifier for
  // a copy, modifier for the group itself.
  const auto* copied = navigator.opened.back().argsAs<AddEditModifierGroupRouteArgs>();
  ASSERT_NE(copied, nullptr);
  ASSERT_TRUE(copied->copiedModifier.has_value());
  EXPECT_EQ((*copied->copiedModifier)["id"], group.toStdString());
  // The next wait ends as soon as a route is recorded, so the copy's route has to be cleared
  // first.
  navigator.opened.clear();
  ASSERT_TRUE(tapMenu("categoryEditorGroup0", "modifierRowMenu", "modifierRowEdit"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.opened.empty(); }, 2000));
  const auto* edited = navigator.opened.back().argsAs<AddEditModifierGroupRouteArgs>();
  ASSERT_NE(edited, nullptr);
  ASSERT_TRUE(edited->modifier.has_value());
  EXPECT_EQ((*edited->modifier)["id"], group.toStdString());

  // Delete comes last because the taps before it rely on the group in row 0.
  const int groups = controller->groupCount();
  ASSERT_TRUE(tapMenu("categoryEditorGroup0", "modifierRowMenu", "modifierRowDelete"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->groupCount() == groups - 1; }, 2000));
}

TEST_F(CategoryEditorScreenTest, EditOnAChildOpensTheCategoryEditorOrTheItemEditorOnceItsCategoriesLoad) {
  open(modelOf("1005"));
  // Finds the row by its id, so the test does not depend on where Sodas stands among the children.
  const int sodas =
      static_cast<int>(std::find_if(controller->childItems().begin(), controller->childItems().end(),
                                    [](const SItem& row) { return row.id == "1006"; }) -
                       controller->childItems().begin());
  run(controller->editChildNow(sodas));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.opened.empty(); }, 5'000));
  const AddCategoryRouteArgs* inner = navigator.opened.back().argsAs<AddCategoryRouteArgs>();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(AddUpdateCategoryBloc::modelOf(*inner->categoryModel)->category.id, "1006");

  navigator.opened.clear();
  // Child 0 is an item, and its editor needs the items list's categories. The call pauses for them
  // on the fake clock, so nothing opens until the test advances it. The short real wait before
  // that lets the call reach its pause.
  QCoro::Task<> pending = controller->editChildNow(0);
  QTest::qWait(50);
  EXPECT_TRUE(navigator.opened.empty()) << "the item editor waits for the items list's categories";
  clock.advance(CategoryEditorController::kCategoriesWaitMs);
  run(std::move(pending));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.opened.empty(); }, 5'000));
  EXPECT_NE(navigator.opened.back().argsAs<AddItemRouteArgs>(), nullptr);
  EXPECT_FALSE(itemsList->categories().empty());
}

// Controllers share one editor bloc, so a page opened on top replaces the bloc's load while this
// page still shows 1005. A save that compared with the bloc's latest load would take the
// differences between 1005 and 1006 for edits and write them.
TEST_F(CategoryEditorScreenTest, AnEditorOpenedOverThisOneLeavesItsListsAndItsSaveComparesWithItsOwnLoad) {
  // Gives 1005 a tax link of its own before the load, so that a wrong comparison would have
  // something to write.
  seed("t_tax", Json{{"itemid", "1005"}, {"idtax", "2"}, {"isgroup", "1"}, {"mark_deleted", "0"}});
  open(modelOf("1005"));
  const int groupsBefore = controller->groupCount();
  // Stands in for the inner page by sending the load it would ask for.
  editor->add(LoadDefaultData{QStringLiteral("1006")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->holdsLoadOf(QStringLiteral("1006")); }, 5'000));
  EXPECT_EQ(controller->groupCount(), groupsBefore) << "the inner page's groups are not this page's";
  server.clearRequests();
  // Nothing was edited on this page, so any tax or group link among the writes would come from the
  // other category's load.
  saveAndWait();
  bool taxWritten = false;
  for (const SentWrite& w : writes()) taxWritten = taxWritten || w.table == "t_tax";
  EXPECT_FALSE(taxWritten) << "the category's own tax link is still switched on: nothing to write";
  bool groupLinks = false;
  for (const SentWrite& w : writes()) groupLinks = groupLinks || w.table == "s_modificator_s_items";
  EXPECT_FALSE(groupLinks) << "no group of the inner category is written to this one";
}

}  // namespace

namespace {

// Builds link lists whose callbacks record: deleted takes the row indexes and applied takes the
// ids of the rows handed over.
class CatalogueLinkViewTest : public CategoryEditorFixture {
 protected:
  // The view keeps plain pointers to the fixture's navigator and clock, so it must not outlive the
  // fixture. The list may be null for the items kind, as the last test shows.
  std::unique_ptr<CatalogueLinkView> view(CatalogueLinkView::Kind kind,
                                          std::shared_ptr<CategoriesListBloc> list) {
    CatalogueLinkView::Services s;
    s.kind = kind;
    s.addShown = true;
    s.selectionTitle = "Add Items to Menu";
    s.onDelete = [this](int index) { deleted << index; };
    s.onApply = [this](std::vector<SItem> rows) {
      for (const SItem& row : rows) applied << row.id;
    };
    s.categoriesList = std::move(list);
    s.navigator = &navigator;
    s.clock = &clock;
    return std::make_unique<CatalogueLinkView>(std::move(s));
  }

  // An unknown id yields an empty model without recording a failure, unlike modelOf() in the
  // screen fixture.
  CategoryModel modelOfList(const char* id) const {
    for (const CategoryModel& model : categories->allCategories()) {
      if (model.category.id == QLatin1String(id)) return model;
    }
    return {};
  }

  EditorNavigator navigator;
  FakeClock clock;
  QList<int> deleted;
  QStringList applied;
};

TEST_F(CatalogueLinkViewTest, EditCategoryLoadsAnEmptyListWaitsThenOpensTheEditorOrNothing) {
  // A separate list that has loaded nothing yet, so the view has to start the load itself.
  auto empty = std::make_shared<CategoriesListBloc>(
      CategoriesListBloc::Services{.items = items, .syncTable = syncTable});
  std::unique_ptr<CatalogueLinkView> links = view(CatalogueLinkView::Kind::categories, empty);
  // A row whose id belongs to no category, used below to show that Edit then opens nothing.
  SItem gone;
  gone.id = "4242";
  links->setRows({rowOf("1005"), gone});

  QCoro::Task<> pending = links->editNow(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return empty->state().status != RecordListStatus::loading; }, 10'000));
  EXPECT_TRUE(navigator.opened.empty()) << "it looks again only after the pause";
  // The pause runs on the fake clock, so even with the list loaded the editor opens only after
  // this step.
  clock.advance(CatalogueLinkView::kCategoriesWaitMs);
  run(std::move(pending));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.opened.empty(); }, 5'000));
  const AddCategoryRouteArgs* opened = navigator.opened.back().argsAs<AddCategoryRouteArgs>();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(AddUpdateCategoryBloc::modelOf(*opened->categoryModel)->category.id, "1005");

  navigator.opened.clear();
  // The list is filled by now, so the clock is not advanced for this call.
  run(links->editNow(1));
  QTest::qWait(20);
  EXPECT_TRUE(navigator.opened.empty()) << "a category the list does not hold opens nothing";

  links->remove(1);
  // remove() reports the index and keeps its rows: with two rows, index 1 is announced and count()
  // stays 2.
  EXPECT_EQ(deleted, QList<int>{1});
  EXPECT_EQ(links->count(), 2) << "the caller removes the row";
}

TEST_F(CatalogueLinkViewTest, ChosenCategoriesReachTheCallerAsRowsAndItemsPassUnchanged) {
  std::unique_ptr<CatalogueLinkView> categoriesView = view(CatalogueLinkView::Kind::categories, categories);
  categoriesView->add();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.opened.empty(); }, 5'000));
  const CategoriesSelectionRouteArgs* picker = navigator.opened.back().argsAs<CategoriesSelectionRouteArgs>();
  ASSERT_NE(picker, nullptr);
  // The category picker has a title of its own and does not use the selectionTitle passed in
  // view(), which the item picker below shows.
  EXPECT_EQ(picker->appBarTitle, "Add to categories");
  // Plays the picker's answer: an array of category models as JSON, which the view turns into item
  // rows before calling onApply.
  picker->onApply(Json::array({AddUpdateCategoryBloc::modelJson(modelOfList("1003"))}));
  EXPECT_EQ(applied, QStringList{"1003"});

  applied.clear();
  navigator.opened.clear();
  std::unique_ptr<CatalogueLinkView> itemsView = view(CatalogueLinkView::Kind::items, nullptr);
  itemsView->add();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.opened.empty(); }, 5'000));
  const ItemSelectionRouteArgs* items = navigator.opened.back().argsAs<ItemSelectionRouteArgs>();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->appBarTitle, "Add Items to Menu");
  // For items the JSON already is the row, so the id reaches the caller as it was picked.
  items->onApply(Json::array({rowOf("2039").toJson()}));
  EXPECT_EQ(applied, QStringList{"2039"});
}

}  // namespace
