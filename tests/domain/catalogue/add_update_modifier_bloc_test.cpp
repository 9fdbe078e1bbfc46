/*
 * Runs the modifier editor through load, create, update and delete and checks what it writes, what
 * it pulls and when the group editor is told. A modifier is kept as two rows, one in s_modifier
 * and a mirror in s_items, and most checks concern keeping the two in step. Tests send an event
 * through sendEditor, which waits for the final state and moves the fake clock past the wait that
 * follows a create. Statuses of both editors are recorded on the way, so that a test can tell what
 * had happened by the time the editor finished.
 */
#include "domain/catalogue/add_update_modifier_bloc.h"

#include "core/fake_clock.h"
#include "domain/catalogue/modifier_group_fixture.h"

namespace {

// The device's single-modifier editor over the demo venue's catalogue, with
// the group editor it tells and a clock moved by hand.
class AddUpdateModifierBlocTest : public ModifierGroupFixture {
 protected:
  // The base runs first, because the editor is built on what it sets up. The subscription comes
  // last, once there is an editor to listen to.
  void SetUp() override {
    ModifierGroupFixture::SetUp();
    editor = modifierEditor(clock);
    editorSubscription = editor->onState([this](const AddUpdateModifierState& state) {
      ended.push_back(state.status);
      // Copies the group's statuses at the moment the editor ends. A group reload that comes later
      // is not in this copy, so it shows what was seen up to the end.
      if (state.status != AddUpdateModifierStatus::loading) groupSeenAtEnd = seen;
    });
  }

  // The subscription goes first, since its callback writes to this object's fields; then the
  // editor, and the base it was built on last.
  void TearDown() override {
    editorSubscription.cancel();
    editor.reset();
    ModifierGroupFixture::TearDown();
  }

  // Sends the event and waits for the state that ends it, moving the clock
  // past the create's settling time once the machine sleeps on it.
  void sendEditor(AddUpdateModifiersEvent event) {
    // Both records are emptied before the event is added, so a final status left by the event
    // before cannot end the wait at once.
    ended.clear();
    seen.clear();
    editor->add(std::move(event));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // Done inside the wait, because the editor reaches its sleep only while the event loop
          // runs. The clock moves only when something sleeps on it; moved earlier, it would not
          // count towards a sleep that starts later.
          if (clock->sleepers() > 0) clock->advance(AddUpdateModifierBloc::kCreateSettleMs);
          return !ended.empty() && ended.back() != AddUpdateModifierStatus::loading;
        },
        10'000));
  }

  std::vector<SentWrite> writesTo(const char* table) const {
    std::vector<SentWrite> found;
    for (const SentWrite& w : writes()) {
      if (w.table == table) found.push_back(w);
    }
    return found;
  }

  // The demo's mirrors live under the hidden group.
  QString hiddenGroupId() {
    const std::optional<SItem> mirror = itemOf("2900");
    return mirror ? mirror->parentid : QString();
  }

  // Counts the local rows that carry the hidden group's guid. More than one would mean a save had
  // made a second group.
  size_t hiddenGroups() const {
    return run(LocalDB::instance().rawQuery(QStringLiteral("SELECT id FROM s_items WHERE guid = ?"),
                                            Json::array({SItem::modifierGroupGuid().toStdString()})))
        .size();
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<AddUpdateModifierBloc> editor;
  Subscription editorSubscription;
  std::vector<AddUpdateModifierStatus> ended;
  std::vector<AddEditModifierGroupStatus> groupSeenAtEnd;
};

TEST_F(AddUpdateModifierBlocTest, ALoadFindsTheMirrorItemOrNoneWithoutAskingAnything) {
  struct Case {
    const char* name;
    std::optional<QString> itemId;
    std::optional<QString> found;
  };
  // No id and an empty id are separate cases: the second is an optional that holds a value, an
  // empty string. Both must end as loaded without an item, as must an id that matches nothing, and
  // not as a failure.
  const Case cases[] = {
      {"mirror", QStringLiteral("2900"), QStringLiteral("Rare")},
      {"no id", std::nullopt, std::nullopt},
      {"empty id", QString(), std::nullopt},
      {"unknown id", QStringLiteral("999999"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    sendEditor(LoadModifierDataEvenet{c.itemId});
    ASSERT_EQ(ended, (std::vector{AddUpdateModifierStatus::loading, AddUpdateModifierStatus::loaded}));
    EXPECT_EQ(editor->state().item ? std::optional<QString>(editor->state().item->name) : std::nullopt, c.found);
    EXPECT_TRUE(server.requests().isEmpty());
  }
}

TEST_F(AddUpdateModifierBlocTest, ACreateStoresTheMirrorAndTheModifierPullsBothWaitsAndReloadsTheGroup) {
  AddModifiersEvent event;
  event.name = "Blue";
  event.minCount = "0";
  event.maxCount = "1";
  event.price = 0.75;
  event.groupId = "500";
  // Added directly and not through sendEditor, which would move the clock itself and hide the wait
  // this test is about.
  editor->add(event);
  // Once something sleeps on the clock, the create has done its work up to the wait, and the state
  // between can be checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock->sleepers() > 0; }, 10'000));
  EXPECT_EQ(pulls(), (QStringList{"s_items", "s_modifier"})) << "both pulled before the wait";
  EXPECT_NE(editor->state().status, AddUpdateModifierStatus::success) << "not before the second has passed";
  clock->advance(AddUpdateModifierBloc::kCreateSettleMs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->state().status == AddUpdateModifierStatus::success; }, 10'000));

  const std::vector<SentWrite> mirror = writesTo("s_items");
  ASSERT_EQ(mirror.size(), 1u);
  EXPECT_EQ(mirror[0].data.value("product_type", ""), "7");
  EXPECT_EQ(mirror[0].data.value("parentid", ""), hiddenGroupId().toStdString());
  const std::vector<SentWrite> modifier = writesTo("s_modifier");
  ASSERT_EQ(modifier.size(), 1u);
  EXPECT_EQ(modifier[0].route, "/create");
  EXPECT_EQ(modifier[0].data.value("parentid", ""), "500");
  // The modifier points at its mirror by id, so the mirror has to be created before it.
  EXPECT_EQ(modifier[0].data.value("modifier_id", ""), mirror[0].data.value("id", ""));
  EXPECT_DOUBLE_EQ(modifier[0].data.value("price", 0.0), 0.75);
  // The group reloads on its own and may still be busy when the editor reports success, so this
  // needs its own wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return group->state().status == AddEditModifierGroupStatus::loaded; }, 10'000));
  EXPECT_EQ(group->state().modifiers.back().name, "Blue") << "the group re-read its modifiers";

  AddModifiersEvent loose;
  loose.name = "Loose";
  sendEditor(loose);
  ASSERT_EQ(editor->state().status, AddUpdateModifierStatus::success);
  // The requests were not cleared after the first create, so the last write is the one for
  // "Loose".
  EXPECT_EQ(writesTo("s_modifier").back().data.value("parentid", ""), "0") << "no group chosen";
}

TEST_F(AddUpdateModifierBlocTest, AnUpdateWritesTheModifierAndOneListChangeOfItsMirror) {
  UpdateModifiersEvent event;
  event.name = "Blue Rare";
  event.minCount = "0";
  event.maxCount = "2";
  event.price = 1.25;
  event.groupId = "501";
  event.modifierId = "600";
  event.itemId = "2900";
  sendEditor(event);
  ASSERT_EQ(editor->state().status, AddUpdateModifierStatus::success) << editor->state().message.toStdString();

  const std::vector<SentWrite> sent = writes();
  // One write for each of the two rows, the modifier first. The pull check at the end shows that
  // s_items is not pulled after an update that had a mirror.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].table, "s_modifier");
  EXPECT_EQ(sent[0].data, (Json{{"mincount", "0"},
                                {"maxcount", "2"},
                                {"parentid", "501"},
                                {"name", "Blue Rare"},
                                {"price", 1.25},
                                {"dtedit", "now()"},
                                {"id", "600"}}));
  EXPECT_EQ(sent[1].table, "s_items");
  // The mirror is sent as an array with one entry, unlike the modifier's plain object. It carries
  // the shared name and price; the counts and the group belong to the modifier alone.
  EXPECT_EQ(sent[1].data, (Json::array({Json{{"id", "2900"}, {"name", "Blue Rare"}, {"price", 1.25}}})));
  EXPECT_EQ(pulls(), (QStringList{"s_modifier"}));
}

TEST_F(AddUpdateModifierBlocTest, AModifierWithoutAMirrorGetsOneUnderTheHiddenGroupOnlyOnce) {
  const QString hidden = hiddenGroupId();
  ASSERT_FALSE(hidden.isEmpty());
  // itemId is left unset, which is how the editor learns that modifier 600 has no mirror and needs
  // one.
  UpdateModifiersEvent event;
  event.name = "Rare";
  event.minCount = "0";
  event.maxCount = "1";
  event.price = 2;
  event.groupId = "500";
  event.modifierId = "600";
  sendEditor(event);
  ASSERT_EQ(editor->state().status, AddUpdateModifierStatus::success) << editor->state().message.toStdString();
  const std::vector<SentWrite> mirror = writesTo("s_items");
  ASSERT_EQ(mirror.size(), 1u);
  EXPECT_EQ(mirror[0].route, "/create");
  EXPECT_EQ(mirror[0].data.value("product_type", ""), "7");
  EXPECT_EQ(mirror[0].data.value("parentid", ""), hidden.toStdString());
  const QString mirrorId = QString::fromStdString(mirror[0].data.value("id", ""));
  const std::vector<SentWrite> modifier = writesTo("s_modifier");
  ASSERT_EQ(modifier.size(), 1u);
  // The update that saves the modifier also stores the new mirror's id. Without it the next save
  // would find no mirror and create another.
  EXPECT_EQ(modifier[0].data.value("modifier_id", ""), mirrorId.toStdString());
  EXPECT_EQ(pulls(), (QStringList{"s_items", "s_modifier"}));

  // The modifier as now pulled points at its new mirror, which is found.
  const std::vector<SModifier> stored = run(GetLocalModifiers(catalogue).getModifiersByGroupId("500"));
  const auto rare = std::find_if(stored.begin(), stored.end(), [](const SModifier& m) { return m.id == "600"; });
  // Checked before the iterator is used below, since the end of the list must not be dereferenced.
  ASSERT_NE(rare, stored.end());
  EXPECT_EQ(rare->modifier_id, mirrorId);
  // Forgets the first save, whose create of the mirror would otherwise fail the check for a second
  // one.
  server.clearRequests();
  event.itemId = rare->modifier_id;
  sendEditor(event);
  for (const SentWrite& w : writes()) EXPECT_NE(w.route, "/create") << "no second mirror";
  EXPECT_EQ(hiddenGroups(), 1u) << "still one hidden group";
}

TEST_F(AddUpdateModifierBlocTest, ADeleteMarksTheModifierAndItsMirrorAndOnlyTheModifierWithoutOne) {
  struct Case {
    const char* name;
    const char* itemId;
    QStringList marked;
  };
  const Case cases[] = {
      {"with mirror", "2903", {"s_modifier 603", "s_items 2903"}},
      {"without", "", {"s_modifier 604"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    // Takes the part after the space, so "s_modifier 603" gives 603. The first expected mark names
    // the modifier to delete.
    const QString id = c.marked.front().section(' ', 1);
    sendEditor(DeleteModifiersEvent{id, QLatin1String(c.itemId), "501"});
    ASSERT_EQ(editor->state().status, AddUpdateModifierStatus::success);
    QStringList marked;
    for (const SentWrite& w : writes()) {
      EXPECT_EQ(w.data.value("mark_deleted", ""), "1");
      EXPECT_FALSE(w.data.contains("dtedit"));
      marked << QString::fromStdString(w.table + " " + w.data.value("id", ""));
    }
    // The order counts: the modifier is marked before its mirror. With an empty item id there is
    // one write and s_items is left alone.
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(pulls().front(), "s_modifier");
  }
}

TEST_F(AddUpdateModifierBlocTest, ARefusedWriteEndsInFailureWithTheWordsPullsNothingAndLeavesTheGroupAlone) {
  // Only the update route refuses. That covers both cases below, since a delete also goes out as
  // an update.
  server.on(QStringLiteral("/api/v1.9/update"), [](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"error", "409"}, {"message", "modifier is locked"}});
  });
  UpdateModifiersEvent update;
  update.name = "Rare";
  update.modifierId = "600";
  update.itemId = "2900";
  update.groupId = "500";
  struct Case {
    const char* name;
    AddUpdateModifiersEvent event;
  };
  const Case cases[] = {
      {"update", update},
      {"delete", DeleteModifiersEvent{"600", "2900", "500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    sendEditor(c.event);
    EXPECT_EQ(editor->state().status, AddUpdateModifierStatus::failed);
    EXPECT_EQ(editor->state().message, "modifier is locked");
    EXPECT_TRUE(pulls().isEmpty());
    // Both cases have a mirror and would send two writes if accepted. The refused modifier row
    // stops the save before the mirror is touched.
    EXPECT_EQ(writes().size(), 1u) << "nothing after the refused row";
    EXPECT_TRUE(groupSeenAtEnd.empty()) << "the group is not re-read";
  }
  // The update route works again from here, so the failure that follows can only come from the
  // refused create.
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  server.on(QStringLiteral("/api/v1.9/create"), [](const RecordedRequest&) {
    return ScriptedReply::ofJson(Json{{"error", "500"}, {"message", "no room"}});
  });
  AddModifiersEvent create;
  create.name = "Late";
  create.groupId = "500";
  sendEditor(create);
  EXPECT_EQ(editor->state().status, AddUpdateModifierStatus::failed);
  EXPECT_TRUE(editor->state().message.contains("no room"));
}

}  // namespace
