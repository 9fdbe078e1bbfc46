/*
 * Covers merging tables and moving an order from one table to another, each handled by a bloc that
 * takes events and exposes a state. Merge tests store orders and tables first, load them, build a
 * selection by taps and then judge the merge by the resulting state and by the requests that
 * reached the server. Those events finish asynchronously, so helpers wait for a settled status,
 * and requests are cleared right before the merge so that only its own writes are counted.
 * Transfer tests need no server and read the state straight after add().
 */
#include <gtest/gtest.h>

#include "display/table_service/table_service_fixture.h"

namespace {

class MergeTablesBlocTest : public TableServiceTest {
 protected:
  void SetUp() override {
    TableServiceTest::SetUp();
    makeTables();
    makeMerge();
  }

  // Starts from the table as loaded, or from a blank one if the id is not on the plan, and then
  // overrides id and parent. The order is replaced only when one is given, so a loaded table that
  // already has an order stays busy. Parent "0" means that the table is in no group.
  SObjectWithOrderId tableAs(const char* id, const char* parent = "0", std::optional<QString> order = std::nullopt) {
    SObjectWithOrderId t = shown(QLatin1String(id)).value_or(SObjectWithOrderId{});
    t.id = QLatin1String(id);
    t.parentid = QLatin1String(parent);
    if (order) t.order_id = order;
    return t;
  }

  // Waits until the tap is dealt with, whether it was accepted or refused. The returned reference
  // is to the bloc's own state, so read it before sending another event.
  const MergeTablesState& tap(const SObjectWithOrderId& table) {
    merge->add(MergeTablesTableTapped{table});
    spinUntil([&] { return merge->state().status != MergeTablesBlocStatus::loading; });
    return merge->state();
  }

  // A merge ends in initial when it succeeded and in failed when it was refused. Waiting merely
  // for loading to pass could return too early, since accepted taps leave the status at completed.
  // The selection must therefore not be in one of the two end states when this is called.
  const MergeTablesState& merged() {
    merge->add(MergeTablesMerge{});
    spinUntil([&] {
      const MergeTablesBlocStatus status = merge->state().status;
      return status == MergeTablesBlocStatus::initial || status == MergeTablesBlocStatus::failed;
    });
    return merge->state();
  }

  // Ids in the order of the taps, which is also the order of the rows that a merge writes.
  QStringList chosen() const {
    QStringList ids;
    for (const SObjectWithOrderId& t : merge->state().mergeTables) ids << t.id;
    return ids;
  }
};

TEST_F(MergeTablesBlocTest, TapsAddAndRemoveTablesAndRefuseAThirdBusyOrAGroupedTable) {
  loaded();
  tap(tableAs("201", "0", QStringLiteral("1")));
  // The parent "null" counts as no group, just like "0".
  tap(tableAs("202", "null", QStringLiteral("2")));
  EXPECT_EQ(chosen(), (QStringList{"201", "202"}));

  const MergeTablesState& third = tap(tableAs("203", "0", QStringLiteral("3")));
  EXPECT_EQ(third.status, MergeTablesBlocStatus::failed);
  EXPECT_EQ(third.error.value_or(QString()),
            "You cannot merge more than two busy tables. Please, choose another table");
  EXPECT_EQ(chosen(), (QStringList{"201", "202"}));

  // Any other parent, here "5", marks a table as grouped already, and the tap is refused even
  // though the table is free.
  const MergeTablesState& grouped = tap(tableAs("301", "5"));
  EXPECT_EQ(grouped.error.value_or(QString()), "Table is merged yet. Please, choose another table");

  EXPECT_EQ(MergeTablesBarRules::selectedNames(merge->state()), "A1 + A2");
  // A third table may join because it is free: the limit of two applies to busy tables. The next
  // tap is on a table already chosen and takes it out again.
  tap(tableAs("203"));
  tap(tableAs("201", "0", QStringLiteral("1")));
  EXPECT_EQ(chosen(), (QStringList{"202", "203"}));
  EXPECT_FALSE(MergeTablesBarRules::mergeRefusal(merge->state()));
  tap(tableAs("203"));
  EXPECT_EQ(MergeTablesBarRules::mergeRefusal(merge->state()), "tableServiceMergePickTwo");
  // An accepted tap also clears the failure that the refused ones left behind.
  EXPECT_EQ(merge->state().status, MergeTablesBlocStatus::completed);
}

TEST_F(MergeTablesBlocTest, FreeTablesFollowTheFirstBusyTableOrTheFirstTappedOne) {
  struct Case {
    const char* name;
    std::vector<SObjectWithOrderId> taps;
    Json rows;
  };
  // Stored before loaded(), so that table 202 comes back from shown() as busy.
  storeOrder(QStringLiteral("7002"), QStringLiteral("202"));
  loaded();
  // The parent is the busy table if there is one, and otherwise the first tapped. In the first
  // case 202 leads although 201 was tapped before it. The leading table's own row points to
  // itself, and rows keep the order of the taps.
  const std::vector<Case> cases{
      {"free then busy",
       {tableAs("201"), *shown("202")},
       Json::array({{{"id", "201"}, {"parentid", "202"}}, {{"id", "202"}, {"parentid", "202"}}})},
      {"three free",
       {tableAs("201"), tableAs("203"), tableAs("301")},
       Json::array({{{"id", "201"}, {"parentid", "201"}},
                    {{"id", "203"}, {"parentid", "201"}},
                    {{"id", "301"}, {"parentid", "201"}}})},
  };
  for (const Case& c : cases) {
    // The cases share one bloc, and a tap on a chosen table removes it, so a leftover selection
    // would turn the next case's taps around.
    merge->add(MergeTablesDispose{});
    for (const SObjectWithOrderId& t : c.taps) tap(t);
    server.clearRequests();
    const int reloads = tableReloads;

    const MergeTablesState& state = merged();

    EXPECT_EQ(state.status, MergeTablesBlocStatus::initial) << c.name;
    EXPECT_TRUE(state.mergeTables.empty());
    const std::vector<Json> updates = bodiesTo("update");
    ASSERT_EQ(updates.size(), 1u) << c.name;
    EXPECT_EQ(updates[0]["data"], c.rows) << c.name;
    EXPECT_GE(pullsOf("s_objects"), 1) << c.name;
    EXPECT_EQ(tableReloads, reloads + 1) << c.name;
    // With fewer than two busy tables no order has to be closed, so no reason is recorded.
    EXPECT_TRUE(reasons->requests.empty()) << c.name;
  }
}

TEST_F(MergeTablesBlocTest, TapsWhileAMergeRunsAreIgnoredAndTheMergeWritesTheSelectionOfItsTap) {
  loaded();
  tap(tableAs("201"));
  tap(tableAs("203"));
  server.clearRequests();

  // Added directly and not through merged(), which would wait for the end and leave no time for
  // taps during the merge.
  merge->add(MergeTablesMerge{});
  // Taps that arrive while the merge writes neither join nor leave the group.
  merge->add(MergeTablesTableTapped{tableAs("301")});
  // Table 203 is already chosen, so outside a merge this tap would remove it, while the one on 301
  // would add a table. The single update below must still hold exactly 201 and 203.
  merge->add(MergeTablesTableTapped{tableAs("203")});
  spinUntil([&] {
    const MergeTablesBlocStatus status = merge->state().status;
    return status == MergeTablesBlocStatus::initial || status == MergeTablesBlocStatus::failed;
  });
  // One more round of events gives a late tap the chance to show itself before the selection is
  // checked.
  QCoreApplication::processEvents();

  EXPECT_EQ(merge->state().status, MergeTablesBlocStatus::initial);
  EXPECT_TRUE(merge->state().mergeTables.empty());
  const std::vector<Json> updates = bodiesTo("update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["data"],
            Json::array({{{"id", "201"}, {"parentid", "201"}}, {{"id", "203"}, {"parentid", "201"}}}));
}

TEST_F(MergeTablesBlocTest, TwoBusyTablesJoinTheLaterOrderIntoTheEarlierOneWhenItsPaymentsCancelOut) {
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"));
  // The payments 5 and -5 add up to zero, so the order counts as unpaid. A single payment of 5
  // blocks the merge in the next test.
  storeOrder(QStringLiteral("7002"), QStringLiteral("202"), {5.0, -5.0});
  loaded();
  tap(*shown("201"));
  tap(*shown("202"));
  server.clearRequests();

  const MergeTablesState& state = merged();

  ASSERT_EQ(state.status, MergeTablesBlocStatus::initial);
  // Both item rows now belong to order 7001. The emptied order 7002 is closed with -1, and the
  // reason recorded for it names the tables by name, not by id.
  EXPECT_EQ(account->rows("t_order", "orderid = '7001'").size(), 2u);
  EXPECT_EQ(json::text(orders().order("7002")["d_order"], "closed"), "-1");
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].rowId, "7002");
  EXPECT_EQ(reasons->requests[0].reason, "From: A2 to: A1");
  const std::vector<Json> updates = bodiesTo("update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["data"][1]["parentid"], "201");
}

TEST_F(MergeTablesBlocTest, AMergeIsRefusedWithoutAnyWriteForPaymentsOrAnOrderThatCannotBeRead) {
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"));
  storeOrder(QStringLiteral("7002"), QStringLiteral("202"), {5.0});
  loaded();
  struct Case {
    const char* name;
    SObjectWithOrderId second;
    const char* error;
  };
  // No order 99999 was stored, so reading it fails. The name is set by hand because the error
  // message has to mention it.
  SObjectWithOrderId unreadable = tableAs("203", "0", QStringLiteral("99999"));
  unreadable.name = QStringLiteral("A3");
  const std::vector<Case> cases{
      {"payments", *shown("202"), "You cannot merge a table with payments\nPlease, void payments before merging"},
      {"unreadable order", unreadable, "The order of table A3 could not be read. The tables are not merged"},
  };
  for (const Case& c : cases) {
    merge->add(MergeTablesDispose{});
    tap(*shown("201"));
    tap(c.second);
    server.clearRequests();

    const MergeTablesState& state = merged();

    EXPECT_EQ(state.status, MergeTablesBlocStatus::failed) << c.name;
    EXPECT_EQ(state.error.value_or(QString()), c.error) << c.name;
    // A refused merge keeps the selection, unlike a successful one, which empties it. Neither the
    // tables nor the orders may have been written to.
    EXPECT_EQ(state.mergeTables.size(), 2u) << c.name;
    EXPECT_TRUE(bodiesTo("update").empty()) << c.name;
    EXPECT_TRUE(bodiesTo("updateOrder").empty()) << c.name;
  }
}

TEST_F(MergeTablesBlocTest, AnUnmergeReleasesEveryMemberAndLeavesTheOrdersJoined) {
  // Both rows name 201 as parent, which makes them one group led by 201. They have to be synced
  // before loaded() for the unmerge to find them.
  account->putRows(QStringLiteral("s_objects"),
                   Json::array({table("201", "A1", "1", "201"), table("202", "A2", "1", "201")}));
  run(sl<SyncTable>()->handle(QStringLiteral("s_objects")));
  storeOrder(QStringLiteral("7001"), QStringLiteral("201"));
  loaded();
  server.clearRequests();

  // Sent for 202, a member that does not lead the group, and yet both tables must go back to
  // parent "0".
  merge->add(MergeTablesUnmerge{*shown("202")});
  spinUntil([&] { return tableReloads == 1; });

  const std::vector<Json> updates = bodiesTo("update");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["data"],
            Json::array({{{"id", "201"}, {"parentid", "0"}}, {{"id", "202"}, {"parentid", "0"}}}));
  EXPECT_TRUE(bodiesTo("updateOrder").empty());
}

class TransferOrderBlocTest : public ::testing::Test {
 protected:
  // A busy table gets an order id made from its own: "1" becomes order "701" on table "T1". A free
  // table has no order id at all.
  static SObjectWithOrderId tableOf(const char* id, bool busy) {
    SObjectWithOrderId t;
    t.id = QLatin1String(id);
    t.name = QStringLiteral("T") + t.id;
    if (busy) t.order_id = QStringLiteral("70") + t.id;
    return t;
  }
  // The bloc handles these events within add(), so the new state can be read at once, without
  // spinning.
  const TransferOrderState& after(TransferOrderEvent event) {
    bloc.add(std::move(event));
    return bloc.state();
  }
  TransferOrderBloc bloc;
};

TEST_F(TransferOrderBlocTest, TheTransferTurnsOnOnceASourceAndATargetAreChosenInEitherOrder) {
  struct Case {
    const char* name;
    std::vector<TransferOrderEvent> events;
    bool on;
  };
  const std::vector<Case> cases{
      {"source then target",
       {TransferOrderTableFromPicked{tableOf("1", true), false}, TransferOrderTableToPicked{tableOf("2", false)}},
       true},
      {"target then source",
       {TransferOrderToTapped{}, TransferOrderTableToPicked{tableOf("2", false)}, TransferOrderFromTapped{},
        TransferOrderTableFromPicked{tableOf("1", true), false}},
       true},
      {"source only", {TransferOrderTableFromPicked{tableOf("1", true), false}}, false},
  };
  for (const Case& c : cases) {
    // Resets the shared bloc between cases; false stands for a reset without a finished move, so
    // no completion is reported.
    bloc.add(TransferOrderDispose{false});
    for (const TransferOrderEvent& e : c.events) bloc.add(e);
    EXPECT_EQ(bloc.state().isTransferOn, c.on) << c.name;
    // The refusal rule and the state's own flag must agree: a reason is given exactly when the
    // transfer is off.
    EXPECT_EQ(TransferOrderRules::transferRefusal(bloc.state()).has_value(), !c.on) << c.name;
  }
}

TEST_F(TransferOrderBlocTest, PicksAreRefusedForAFreeSourceAndForTheSameTableTwice) {
  // What is refused depends on the side being chosen. A source needs an order to move, so a free
  // table is turned down here.
  EXPECT_EQ(TransferOrderRules::pickRefusal(bloc.state(), tableOf("1", false)), "tableServiceTransferTableEmpty");
  EXPECT_FALSE(TransferOrderRules::pickRefusal(bloc.state(), tableOf("1", true)));
  after(TransferOrderTableFromPicked{tableOf("1", true), false});
  EXPECT_TRUE(bloc.state().focusChoosingTo);
  EXPECT_EQ(TransferOrderRules::pickRefusal(bloc.state(), tableOf("1", true)), "tableServiceTransferSameTable");
  EXPECT_FALSE(TransferOrderRules::pickRefusal(bloc.state(), tableOf("2", true)));
  after(TransferOrderTableToPicked{tableOf("2", false)});
  after(TransferOrderFromTapped{});
  // With the source in focus again, the check runs against the chosen target. Table 2 is passed as
  // busy here, so the refusal comes from the matching id and not from the rule for empty tables.
  EXPECT_EQ(TransferOrderRules::pickRefusal(bloc.state(), tableOf("2", true)), "tableServiceTransferSameTable");
  EXPECT_EQ(TransferOrderRules::transferRefusal(TransferOrderState{}), "tableServiceTransferPickFree");
}

TEST_F(TransferOrderBlocTest, ATransferClearsTheChoiceAndADoneMoveReportsItselfBeforeTheReset) {
  std::vector<TransferOrderBlocStatus> seen;
  Subscription watching = bloc.onState([&](const TransferOrderState& s) { seen.push_back(s.status); });
  after(TransferOrderTableFromPicked{tableOf("1", true), true});
  after(TransferOrderTableToPicked{tableOf("2", false)});

  const TransferOrderState& cleared = after(TransferOrderTransferTapped{});
  EXPECT_FALSE(cleared.fromTable);
  EXPECT_FALSE(cleared.toTable);
  EXPECT_TRUE(cleared.focusChoosingFrom);
  EXPECT_FALSE(cleared.isTransferOn);
  // Set by the true in the source pick. It outlives the cleared choice and is dropped only by the
  // reset after the move.
  EXPECT_TRUE(cleared.navigateToOrderList);

  // Forgets the statuses of the picks, so that the list holds just what the final event publishes:
  // first the completion, then the reset. In the other order a listener would see the completion
  // last.
  seen.clear();
  after(TransferOrderDispose{true});
  EXPECT_EQ(seen, (std::vector<TransferOrderBlocStatus>{TransferOrderBlocStatus::transferCompleted,
                                                        TransferOrderBlocStatus::initial}));
  EXPECT_FALSE(bloc.state().navigateToOrderList);
}

TEST_F(TransferOrderBlocTest, AnOrderWithoutATableTravelsOnAPlaceholderThatCarriesItsId) {
  const SObjectWithOrderId placeholder = TransferOrderRules::orderListSource(QStringLiteral("7001"), std::nullopt);
  EXPECT_EQ(placeholder.id, "0");
  EXPECT_EQ(placeholder.name, "No name");
  EXPECT_EQ(placeholder.order_id.value_or(QString()), "7001");
  // The table passed in is free, yet the result carries order 7001: a known table keeps its id and
  // takes on the order to be moved.
  const SObjectWithOrderId own = TransferOrderRules::orderListSource(QStringLiteral("7001"), tableOf("5", false));
  EXPECT_EQ(own.id, "5");
  EXPECT_EQ(own.order_id.value_or(QString()), "7001");
}

}  // namespace
