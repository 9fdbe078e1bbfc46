/*
 * Runs the access types section against the demo back office of AccessTypesMachinesTest, partly
 * through the controller alone and partly in its QML window. section() gives a page with its roles
 * loaded, openManager() loads the first role into the editor, toggles change the ticks, and
 * saveNow() or removeConfirmed() ask for a PIN before they write. The tests then read the requests
 * recorded by `server`, so they clear that record or count only where it matters. Answers come
 * over the real event loop, which is why waits spin until a state is reached instead of moving a
 * fake clock.
 */
#include <gtest/gtest.h>

#include <map>

#include <QElapsedTimer>

#include "../screen_window.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/access_types/access_types_controller.h"
#include "domain/venue/access_types/access_types_fixture.h"
#include "support/held_back_office.h"

namespace {

// The access types section's page over the machines' demo roles and rights.
class AccessTypesTest : public AccessTypesMachinesTest {
 protected:
  // Each call builds a new page and returns once its roles are there, so callers can read
  // roleRows() straight away. The services capture the fixture, so a page must not outlive the
  // test.
  std::unique_ptr<AccessTypesController> section() {
    AccessTypesServices s;
    s.repository = repository;
    // Both branches need one common type, hence the cast to the port. A typedPin has to be set
    // before section() is called, as the choice is made once for each page.
    s.accessPin = typedPin ? std::static_pointer_cast<AccessPinPort>(typedPin) : accessPin;
    s.snack = [this](const QString& text) { snacks << text; };
    s.wide = [this] { return wide; };
    s.knownNames = known;
    // Gives 771, 772 and so on. The counter belongs to the fixture, so two pages of one test do
    // not hand out the same id.
    s.newId = [this] { return QStringLiteral("77") + QString::number(++ids); };
    auto page = std::make_unique<AccessTypesController>(std::move(s));
    page->start();
    page->list()->reload();
    spinUntil([&] { return page->rolesStatus() == AccessTypesController::Roles::RolesLoaded; });
    return page;
  }
  // Opens the first role, which in the demo data is "Manager", and waits for its rights, since a
  // toggle needs the lines to be there.
  void openManager(AccessTypesController& page) {
    page.openRole(0);
    spinUntil([&] { return page.editorStatus() == AccessTypesController::Editor::EditorLoaded; });
  }
  // Types into the open editor's name.
  static void type(AccessTypesController& page, const QString& text) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(page.form(), nullptr);
    page.form()->field(QStringLiteral("name"))->setText(text);
  }
  // Finds the heading line of one rights list, or null if the list has none. Tests look it up
  // again after each toggle instead of keeping the pointer across a change.
  static const AccessTypeLine* head(const AccessTypesController& page, int list) {
    for (const AccessTypeLine& line : page.lineRows())
      if (line.kind == AccessTypeLineKind::Head && line.list == list) return &line;
    return nullptr;
  }

  std::shared_ptr<RecordingAccessPin> accessPin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<TypedPinAccessPin> typedPin;  // in place of `accessPin` when set
  QStringList snacks;
  // Read through a lambda at each call, so it can be changed between pages or under a living one.
  bool wide = true;
  int ids = 0;
};

}  // namespace

TEST_F(AccessTypesTest, HeadBoxesSetOrClearTheirListAndAChangeUndoneIsNoChange) {
  auto page = section();
  openManager(*page);
  ASSERT_NE(head(*page, 0), nullptr);
  // The box on a heading has three values: 0 when no right in its list is ticked, 1 when all are,
  // and 2 when they are mixed.
  EXPECT_EQ(head(*page, 0)->view, 1);  // the manager holds every guide
  EXPECT_FALSE(page->changed());
  page->toggleRight(0, 0, AccessTypesController::ViewColumn);
  EXPECT_EQ(head(*page, 0)->view, 2);  // mixed
  EXPECT_TRUE(page->changed());
  page->toggleRight(0, 0, AccessTypesController::ViewColumn);
  // The same toggle twice ends where it began, so `changed` has to compare the ticks with the
  // loaded ones and not just remember that something was touched.
  EXPECT_FALSE(page->changed());
  // Makes the list mixed again for the heading's turn: 1 becomes 2, the first heading tap makes it
  // 0, and the second makes it 1.
  page->toggleRight(0, 0, AccessTypesController::ViewColumn);
  page->toggleHead(0, AccessTypesController::ViewColumn);  // mixed clears all
  EXPECT_EQ(head(*page, 0)->view, 0);
  page->toggleHead(0, AccessTypesController::ViewColumn);  // off sets all
  EXPECT_EQ(head(*page, 0)->view, 1);
  EXPECT_EQ(head(*page, 2)->view, 2);  // "s_tips" has no row: off among the others
}

TEST_F(AccessTypesTest, SavingAsksTheRoleRightAndWritesTheRoleThenItsRights) {
  auto page = section();
  openManager(*page);
  EXPECT_EQ(page->roleRows()[0].selected, true);
  page->toggleRight(1, 0, AccessTypesController::EditColumn);
  // The PIN is refused first. The role's right must have been asked with the edit flag, and no
  // update may have gone out.
  accessPin->grant = false;
  run(page->saveNow());
  EXPECT_EQ(accessPin->asked, QStringList{"s_role"});
  EXPECT_EQ(accessPin->flags.back(), RightFlag::edit);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());

  std::map<std::string, std::string> hidden;  // id: the stored add, delete and print
  // The stored flags are read before the save and joined into one text for each row, so add 1,
  // delete 0 and print 0 give "100". The page shows view and edit only, so the other three have to
  // come through the save unchanged.
  for (const Json& row : account->rows("z_rights", "groupid = '1'"))
    hidden[row["id"].get<std::string>()] = row["add"].get<std::string>() + row["delete"].get<std::string>() +
                                          row["print"].get<std::string>();
  accessPin->grant = true;
  // The same form is saved a second time without another tick, so the refused attempt must have
  // kept the change.
  run(page->saveNow());
  spinUntil([&] { return page->pane() == AccessTypesController::Pane::PlaceholderPane; });
  ASSERT_EQ(sent("update", "s_role").size(), 1u);
  const std::vector<Json> updates = sent("update", "z_rights");
  // The existing rights travel together in one request, which is why the rows are looped over
  // inside updates[0].
  ASSERT_EQ(updates.size(), 1u);
  // Every stored row keeps its add, delete and print.
  for (const Json& row : updates[0]["data"]) {
    EXPECT_EQ(row["add"].get<std::string>() + row["delete"].get<std::string>() + row["print"].get<std::string>(),
              hidden[row["id"].get<std::string>()])
        << row.dump();
  }
  const std::vector<Json> creates = sent("create", "z_rights");
  ASSERT_EQ(creates.size(), 1u);  // "s_tips" had no row
  EXPECT_EQ(creates[0]["data"][0]["print"], "0");
  // The list is loaded again after the save, and with the editor closed no role may stay selected.
  spinUntil([&] { return page->rolesStatus() == AccessTypesController::Roles::RolesLoaded; });
  for (const AccessTypeRoleRow& row : page->roleRows()) EXPECT_FALSE(row.selected);
}

// A save refused by the back office, at once or after the form stopped
// waiting for it, keeps the role, its ticks and the typed name in the
// editor, and the form says why in the back office's words.
TEST_F(AccessTypesTest, ARefusedOrHeldSaveKeepsTheEditorAsTyped) {
  struct Case {
    const char* name;
    bool held;
  };
  for (const Case& c : {Case{"refused at once", false}, Case{"held past the wait", true}}) {
    SCOPED_TRACE(c.name);
    auto page = section();
    openManager(*page);
    type(*page, QStringLiteral("Floor manager"));
    page->toggleRight(1, 0, AccessTypesController::EditColumn);
    const std::vector<AccessTypeLine> ticked = page->lineRows();
    // Optional, so that only the held case takes hold of the server and reset() can let go of it
    // at a chosen point.
    std::optional<HeldBackOffice> held;
    if (c.held) {
      held.emplace(server, QStringList{QStringLiteral("/api/v1.9/update")});
    } else {
      // The refusal is an ordinary answer with an error number and a message; that message is what
      // the form has to show word for word.
      server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 5}, {"message", "row is locked"}});
    }
    EXPECT_FALSE(run(page->saveNow()));
    EXPECT_EQ(page->form()->error(), c.held ? heldBackOfficeText() : QStringLiteral("row is locked"));
    if (c.held) {
      // The form has given up by now, but its request is still under way. It is waited out, with a
      // little time for the late answer to be handled, so the checks below also cover what that
      // answer does to the editor.
      spinUntil([&] { return RemoteDB::instance().requestsInFlight() == 0; });
      QTest::qWait(50);
    }
    ASSERT_NE(page->form(), nullptr);
    EXPECT_EQ(page->pane(), AccessTypesController::Pane::EditorPane);
    EXPECT_EQ(page->editorStatus(), AccessTypesController::Editor::EditorLoaded);
    EXPECT_EQ(page->name(), QStringLiteral("Floor manager")) << "the typed name stays";
    EXPECT_EQ(page->lineRows().size(), ticked.size()) << "the rights stay";
    EXPECT_TRUE(snacks.isEmpty()) << snacks.join(" | ").toStdString();
    // Both the hold and the fixed reply are taken away, so the next case starts by loading its
    // page from a server that answers normally.
    held.reset();
    server.removeHandler(QStringLiteral("/api/v1.9/update"));
  }
}

// Cancel while a save waits for the back office gives the editor back at
// once: the rights ticks show again as they were left, not behind the
// machine's spinner, with the typed name; a tick changed then is kept.
TEST_F(AccessTypesTest, CancelOnAWaitingSaveShowsTheTicksAsTheyWereLeft) {
  // Guards the timing below. The form's own wait has to be far longer than the one second allowed
  // for Cancel, or the form could stop saving by itself and the test would prove nothing.
  ASSERT_GE(FormWrites::answerWait, std::chrono::seconds(5)) << "the forms' own wait";
  auto page = section();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Venue/access_types/AccessTypesScreen.qml", page.get(),
                      QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  openManager(*page);
  type(*page, QStringLiteral("Floor manager"));
  page->toggleRight(1, 0, AccessTypesController::EditColumn);
  page->toggleRight(0, 1, AccessTypesController::ViewColumn);
  const std::vector<AccessTypeLine> ticked = page->lineRows();
  // Writes are held for 1500 ms. An end of saving in under 1000 ms can then come neither from the
  // server's answer nor from the form's own wait, only from Cancel.
  server.holdWrites(1500);
  // Started without run(), which would wait for the save to finish; the test has to go on while it
  // is pending.
  page->save();
  // Cancel is tapped only after the window has drawn its waiting text, so the tap meets the state
  // the test is about.
  spinUntil([&] { return page->form()->saving() && window.shows(QStringLiteral("editorWaitingText")); });
  QElapsedTimer waited;
  waited.start();
  window.tapItem(window.item(QStringLiteral("editorCancel")));
  spinUntil([&] { return !page->form()->saving(); });
  EXPECT_LT(waited.elapsed(), 1'000);
  EXPECT_EQ(page->form()->error(), AppLocalizations::instance().text(u"formsStillWaiting"));
  EXPECT_EQ(page->editorStatus(), AccessTypesController::Editor::EditorLoaded);
  // Gives the window time to draw again before its visibility is read.
  QTest::qWait(50);
  EXPECT_TRUE(window.shows(QStringLiteral("accessTypesLines"))) << "the ticks are not hidden";
  EXPECT_TRUE(page->lineRows() == ticked) << "the ticks as they were left";
  EXPECT_EQ(page->name(), QStringLiteral("Floor manager"));
  page->toggleRight(1, 0, AccessTypesController::EditColumn);
  EXPECT_FALSE(page->lineRows() == ticked) << "a tick taken after Cancel";
  server.holdWrites(0);
  // The held write is let through and finished while the page and the window still exist, so that
  // no late answer is left for the next test.
  spinUntil([&] { return RemoteDB::instance().requestsInFlight() == 0; });
  QTest::qWait(50);
}

// Two access types alike could not be told apart in the employee editor: a
// name another access type holds, however it is written, is refused on the
// name before any PIN is asked and nothing is sent; a type keeps its own.
TEST_F(AccessTypesTest, ANameAnotherAccessTypeHoldsIsRefusedOnItsField) {
  auto page = section();
  ASSERT_GE(page->roleRows().size(), 2u);
  // The names come from the loaded list, so the cases follow the demo data. This first page serves
  // only to read them.
  const QString manager = page->roleRows()[0].name;
  const QString other = page->roleRows()[1].name;
  struct Case {
    const char* name;
    bool isNew;
    QString typed;
    QString message;
  };
  // The first case differs from the stored name by a leading blank and by its case. The message
  // quotes the text without the blank but in the case that was typed.
  const std::vector<Case> cases = {
      {"a new type named as the manager", true, QStringLiteral(" ") + manager.toLower(),
       QStringLiteral("\u201c%1\u201d is already used").arg(manager.toLower())},
      {"the manager renamed as another type", false, other,
       QStringLiteral("\u201c%1\u201d is already used").arg(other)},
      {"the manager keeping its own name", false, manager, QString()},
      {"a new type of a new name", true, QStringLiteral("Night shift"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A page of its own: the last case's refused name is a change, which
    // another record would ask about before it is dropped.
    page = section();
    if (c.isNew) {
      page->add();
    } else {
      openManager(*page);
    }
    // A new role and an opened one both get their form after a wait, and type() needs it.
    spinUntil([&] { return page->form() != nullptr; });
    type(*page, c.typed);
    server.clearRequests();
    accessPin->asked.clear();
    // The PIN refuses in all four cases, so an accepted name stops there. Nothing is written even
    // then, and the roles stay the same for the next case.
    accessPin->grant = false;
    run(page->saveNow());
    EXPECT_EQ(page->nameError(), c.message);
    // A refused name must be stopped before the PIN. For the other cases the empty message only
    // says that the field shows no error.
    if (!c.message.isEmpty()) {
      EXPECT_TRUE(accessPin->asked.isEmpty());
      EXPECT_EQ(page->name(), c.typed) << "the form keeps what was typed";
    }
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());
    accessPin->grant = true;
  }
}

TEST_F(AccessTypesTest, ACopyAndANewRoleAskTheAddFlagAndADeleteTheDeleteFlag) {
  auto page = section();
  openManager(*page);
  // Left unsaved on purpose: the copy has to take the ticks from the editor, not from the stored
  // role.
  page->toggleRight(0, 0, AccessTypesController::ViewColumn);
  page->clone();
  spinUntil([&] { return page->isNew(); });
  EXPECT_EQ(page->name(), "Manager copy");
  EXPECT_EQ(head(*page, 0)->view, 2);  // the unsaved tick came along
  // Copying by itself sends nothing. The new role exists only in the editor until it is saved, and
  // that save asks for the add flag.
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());
  run(page->saveNow());
  EXPECT_EQ(accessPin->flags.back(), RightFlag::add);
  spinUntil([&] { return page->pane() == AccessTypesController::Pane::PlaceholderPane; });
  ASSERT_EQ(sent("create", "s_role").size(), 1u);
  EXPECT_EQ(sent("create", "s_role")[0]["data"]["name"], "Manager copy");

  openManager(*page);
  // Clears the record, so the one update counted below belongs to the delete.
  server.clearRequests();
  run(page->removeConfirmed());
  EXPECT_EQ(accessPin->flags.back(), RightFlag::remove);
  spinUntil([&] { return page->pane() == AccessTypesController::Pane::PlaceholderPane; });
  ASSERT_EQ(sent("update", "s_role").size(), 1u);
  // A role is not erased: the delete is an update that marks its row.
  EXPECT_EQ(sent("update", "s_role")[0]["data"]["mark_deleted"], "1");
}

TEST_F(AccessTypesTest, ANewRoleASaveAndADeleteEachAskTheirOwnFlagAndOnlyThatFlagGrants) {
  struct Case {
    const char* name;
    bool created;
    bool remove;
    RightFlag flag;
    const char* endpoint;
  };
  // A delete goes to the update endpoint as well, so the flag asked for is what sets it apart from
  // a save. It stands last because, once granted, it takes away the role that openManager() opens.
  const Case cases[] = {
      {"a new role", true, false, RightFlag::add, "create"},
      {"a save", false, false, RightFlag::edit, "update"},
      {"a delete", false, true, RightFlag::remove, "update"},
  };
  typedPin = std::make_shared<TypedPinAccessPin>();
  for (const Case& c : cases) {
    // The refused round comes first and sends nothing, so the granted round starts from the same
    // roles.
    for (const bool grantingPin : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (grantingPin ? ", a PIN that holds the flag" : ", one's own PIN"));
      signInWithoutFlag(*typedPin, ApplicationRights::sRole, c.flag, grantingPin);
      auto page = section();
      if (c.created) {
        page->add();
        spinUntil([&] { return page->editorStatus() == AccessTypesController::Editor::EditorLoaded; });
        type(*page, QStringLiteral("Night shift"));
      } else {
        openManager(*page);
      }
      server.clearRequests();
      run(c.remove ? page->removeConfirmed() : page->saveNow());
      // Compares the whole list, so a second question or a question for another flag fails the
      // case.
      EXPECT_EQ(typedPin->flags, std::vector<RightFlag>{c.flag});
      // Only a granted write closes the editor; waiting for that in the refused round would wait
      // in vain.
      if (grantingPin) spinUntil([&] { return page->pane() == AccessTypesController::Pane::PlaceholderPane; });
      EXPECT_EQ(sent(c.endpoint, "s_role").size(), grantingPin ? 1u : 0u);
    }
  }
  // The rights object is shared by the whole process, so its flags are cleared for the tests that
  // follow.
  ApplicationRights::sRole.clearFlags();
}

TEST_F(AccessTypesTest, TheSectionShowsItsPanesAtBothWidths) {
  for (const bool isWide : {true, false}) {
    SCOPED_TRACE(isWide ? "wide" : "narrow");
    wide = isWide;
    auto page = section();
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Venue/access_types/AccessTypesScreen.qml", page.get(),
                        isWide ? QSize(1280, 800) : QSize(600, 900));
    ASSERT_TRUE(window.loaded());
    spinUntil([&] { return page->rolesStatus() == AccessTypesController::Roles::RolesLoaded; });
    // The wide layout gives the list a fixed 360 beside the editor, while the narrow one gives it
    // the full 600 of the window.
    EXPECT_EQ(window.item(QStringLiteral("accessTypesListPane"))->width(), isWide ? 360 : 600);
    EXPECT_FALSE(window.item(QStringLiteral("masterDetailEditor"))->isVisible());
    openManager(*page);
    QTest::qWait(50);
    EXPECT_TRUE(window.item(QStringLiteral("masterDetailEditor"))->isVisible());
    // With an editor open, the narrow layout shows one pane at a time and hides the list; the wide
    // one keeps both.
    EXPECT_EQ(window.item(QStringLiteral("accessTypesListPane"))->isVisible(), isWide);
    EXPECT_NE(window.item(QStringLiteral("accessTypesLine1")), nullptr);
    QQuickItem* name = window.item(QStringLiteral("formField_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("field").value<FormField*>()->text(), "Manager");
    // The eye and the edit mark stand over their columns' boxes.
    const auto centreX = [&](const char* name) {
      QQuickItem* item = window.item(QString::fromLatin1(name));
      return item && item->isVisible() ? item->mapToScene(QPointF(item->width() / 2, 0)).x() : -1.0;
    };
    EXPECT_GT(centreX("accessTypesViewHead"), 0);
    EXPECT_DOUBLE_EQ(centreX("accessTypesViewHead"), centreX("accessTypesHeadView"));
    EXPECT_DOUBLE_EQ(centreX("accessTypesEditHead"), centreX("accessTypesHeadEdit"));
    EXPECT_TRUE(window.loaded());
  }
}
