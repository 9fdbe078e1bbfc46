/*
 * Checks the panel that picks a period, kind, stage and order number for sorting deliveries, then
 * the dialog that picks a cooking time. The sort tests build panels over one shared engine: a
 * panel writes its choices into the engine, a later panel reads them back, and apply() turns them
 * into a search whose period is recorded. Time comes from a fake clock, so "today" is fixed and
 * can be moved. The dialog tests need no engine, as a callback collects what would be sent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/fake_clock.h"
#include "display/delivery/delivery_dialogs.h"
#include "display/delivery/delivery_sort_panel.h"
#include "domain/settings/delivery_interface_settings.h"

namespace delivery_sort_panel_test {

// 14 December 2026, in the afternoon.
QDateTime sortPanelNow() {
  return QDateTime(QDate(2026, 12, 14), QTime(17, 8, 30));
}

// Newer locale data puts a narrow no-break space (U+202F) before AM and PM, which would not equal
// the plain blank in the expected texts. The text is taken by value because replace() changes it
// in place.
QString sortPanelPlain(QString text) {
  return text.replace(QChar(0x202F), QLatin1Char(' '));
}

class DeliverySortPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These settings are static state shared by the whole test program, so they are reset before a
    // test and again in TearDown; otherwise a choice from one test could show up in the next.
    DeliveryInterfaceSettings::resetForTests();
    clock->setNow(sortPanelNow());
    DeliveryBloc::Services s;
    s.fetch = []() -> QCoro::Task<std::vector<AOrder>> { co_return std::vector<AOrder>{}; };
    // The coroutine awaits nothing, so it completes within the call, and the tests can read the
    // recorded period straight after apply() without running an event loop.
    s.searchRange = [this](QDateTime from, QDateTime to) -> QCoro::Task<std::vector<AOrder>> {
      searches.push_back({from, to});
      co_return std::vector<AOrder>{};
    };
    s.clock = clock;
    engine = std::make_shared<DeliveryBloc>(s);
  }
  void TearDown() override { DeliveryInterfaceSettings::resetForTests(); }

  // Builds a new panel over whichever engine the fixture holds at that moment, so two calls in a
  // row show what survives from one panel to the next. The fixed US English locale keeps the
  // expected 12-hour texts independent of the machine.
  std::unique_ptr<DeliverySortPanel> panel() {
    DeliverySortPanel::Services s;
    s.engine = engine;
    s.clock = clock;
    s.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return std::make_unique<DeliverySortPanel>(s);
  }

  // Created with the fixture itself, because SetUp already sets its time and hands it to the
  // engine.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<DeliveryBloc> engine;
  std::vector<std::pair<QDateTime, QDateTime>> searches;
};

TEST_F(DeliverySortPanelTest, WithoutAFilterItOpensOnTodayAndApplySearchesToday) {
  auto sheet = panel();
  EXPECT_EQ(sortPanelPlain(sheet->startText()), QStringLiteral("12:00 AM 12/14/2026"));
  EXPECT_EQ(sortPanelPlain(sheet->endText()), QStringLiteral("11:59 PM 12/14/2026"));
  EXPECT_EQ(sheet->kind(), 1);   // delivery
  EXPECT_EQ(sheet->stage(), 0);  // "New"
  EXPECT_TRUE(sheet->orderText().isEmpty());

  sheet->apply();
  EXPECT_FALSE(sheet->isOpen());
  ASSERT_EQ(searches.size(), 1u);
  // The period covers the whole day whatever the hour of the clock: at 17:08:30 it still starts at
  // 00:00:00. Its end reaches 23:59:59, although the panel's text stops at 11:59 PM.
  EXPECT_EQ(searches[0].first, QDateTime(QDate(2026, 12, 14), QTime(0, 0, 0)));
  EXPECT_EQ(searches[0].second, QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59)));
  EXPECT_TRUE(engine->state().showSorted);
}

TEST_F(DeliverySortPanelTest, APickedMomentMustFallOnAPickableDay) {
  struct PickCase {
    const char* name;
    QDateTime picked;
    bool taken;
  };
  // With today at 14 December 2026 the pickable days run from 1 December 2025 up to and including
  // today. The refused moments sit right at the borders: 30 November 2025 at 23:59 is a minute too
  // early, and 15 December 2026 at 00:00 is the first moment too late.
  const PickCase cases[] = {
      {"today", QDateTime(QDate(2026, 12, 14), QTime(9, 30, 45)), true},
      {"the first of this month a year back", QDateTime(QDate(2025, 12, 1), QTime(0, 0)), true},
      {"the day before it", QDateTime(QDate(2025, 11, 30), QTime(23, 59)), false},
      {"tomorrow", QDateTime(QDate(2026, 12, 15), QTime(0, 0)), false},
      {"no moment", QDateTime(), false},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one engine, so a start taken by an earlier case must be cleared; otherwise
    // the check that a refused pick leaves no start would find the old one.
    engine->dateFrom.reset();
    auto sheet = panel();
    const QString before = sheet->startText();
    EXPECT_EQ(sheet->pickStart(c.picked), c.taken);
    if (c.taken) {
      // The seconds are dropped: a period starts on a whole minute.
      const QDateTime minute(c.picked.date(), QTime(c.picked.time().hour(), c.picked.time().minute()));
      EXPECT_EQ(sheet->start(), minute);
      EXPECT_EQ(engine->dateFrom, minute);
    } else {
      EXPECT_EQ(sheet->startText(), before);
      EXPECT_FALSE(engine->dateFrom.has_value());
    }
  }
  // The first pickable day is the first of the same month a year earlier, so the day of the month
  // plays no part: 31 March 2026 gives 1 March 2025, and 29 February 2028 works although 2027 has
  // no such day.
  EXPECT_EQ(DeliverySortRules::firstPickableDay(QDate(2026, 3, 31)), QDate(2025, 3, 1));
  EXPECT_EQ(DeliverySortRules::firstPickableDay(QDate(2028, 2, 29)), QDate(2027, 2, 1));
}

TEST_F(DeliverySortPanelTest, ARangeIsTakenWholeOrNotAtAll) {
  auto sheet = panel();
  const QDateTime morning(QDate(2026, 12, 10), QTime(8, 0));
  const QDateTime evening(QDate(2026, 12, 10), QTime(20, 0));
  sheet->pickRange(evening, morning);                                      // reversed
  sheet->pickRange(morning, QDateTime(QDate(2026, 12, 20), QTime(8, 0)));  // ends after today
  // The second call had a valid start and only its end was out of range, so an empty dateFrom
  // proves that neither end is written unless both are accepted.
  EXPECT_FALSE(engine->dateFrom.has_value());
  EXPECT_FALSE(engine->dateTo.has_value());
  sheet->pickRange(morning, evening);
  EXPECT_EQ(engine->dateFrom, morning);
  EXPECT_EQ(engine->dateTo, evening);
  sheet->apply();
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0], std::make_pair(morning, evening));
}

TEST_F(DeliverySortPanelTest, TheStageAndOrderNumberAreKeptButDoNotNarrowThePeriod) {
  struct StageCase {
    QString stored;
    int shown;
  };
  // Stored stage codes differ from the row numbers the panel shows: "3" is row 1 and "8" is row 6.
  // A code without a row, such as "1", and text that is no number, such as "x", both fall back to
  // row 0.
  const StageCase cases[] = {{"0", 0}, {"3", 1}, {"5", 3}, {"8", 6}, {"1", 0}, {"x", 0}};
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    engine->stageFilter = c.stored;
    EXPECT_EQ(panel()->stage(), c.shown);
  }

  AOrder delivery;
  delivery.dOrder.id = QStringLiteral("1");
  delivery.dOrderDelivery = DOrderDelivery{};
  delivery.dOrderDelivery->status_id = QStringLiteral("0");
  delivery.dOrderDelivery->use_delivery = QStringLiteral("1");
  // The two orders differ only in their id and use_delivery. Both have status "0" and neither has
  // the number 1234, so a filter on the stage "4" or on the order number would leave nothing to
  // find later.
  AOrder pickup = delivery;
  pickup.dOrder.id = QStringLiteral("2");
  pickup.dOrderDelivery->use_delivery = QStringLiteral("0");
  DeliveryBloc::Services s;
  // The orders are captured by reference and are locals of this test, while the engine belongs to
  // the fixture and outlives them, so no search may run after the test body ends.
  s.searchRange = [&](QDateTime, QDateTime) -> QCoro::Task<std::vector<AOrder>> {
    co_return std::vector<AOrder>{delivery, pickup};
  };
  s.clock = clock;
  engine = std::make_shared<DeliveryBloc>(s);

  auto sheet = panel();
  sheet->chooseStage(2);  // "Ready"
  sheet->editOrder(QStringLiteral("1234"));
  sheet->chooseKind(0);  // pickup
  sheet->cancel();       // what was chosen stays for the next sort
  EXPECT_EQ(engine->stageFilter, QStringLiteral("4"));
  EXPECT_EQ(engine->searchText, QStringLiteral("1234"));

  auto again = panel();
  EXPECT_EQ(again->stage(), 2);
  EXPECT_EQ(again->kind(), 0);
  EXPECT_EQ(again->orderText(), QStringLiteral("1234"));
  again->apply();
  ASSERT_EQ(engine->state().sorting.size(), 1u);
  EXPECT_EQ(engine->state().sorting[0].dOrder.id, QStringLiteral("2"));  // kind only

  // A reset does not treat the fields alike: the order number becomes absent, the stage returns to
  // "0", and the kind goes back to 1, which the next panel shows.
  engine->add(DeliverySortResetEvent{});
  EXPECT_FALSE(engine->searchText.has_value());
  EXPECT_EQ(engine->stageFilter, QStringLiteral("0"));
  EXPECT_EQ(panel()->kind(), 1);
}

TEST_F(DeliverySortPanelTest, ResetReturnsTheNextSortToToday) {
  auto sheet = panel();
  sheet->pickStart(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
  sheet->apply();
  engine->add(DeliverySortResetEvent{});
  // The clock moves only after the first search and the reset, so the second period can come
  // neither from the picked 1 December nor from the day on which the first panel opened.
  clock->setNow(sortPanelNow().addDays(1));
  panel()->apply();
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches[1].first, QDateTime(QDate(2026, 12, 15), QTime(0, 0, 0)));
  EXPECT_EQ(searches[1].second, QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
}

// The cooking-time chooser.
struct CookingSent {
  QString orderId;
  QString minutes;
};

// The callback holds a reference to the caller's vector, so that vector must be declared before
// the dialog and outlive it. The order id is fixed at "7".
std::unique_ptr<DeliveryCookingTimeDialog> cookingDialog(std::vector<CookingSent>& sent,
                                                         std::vector<int> delays = {5, 10, 20, 30}) {
  return std::make_unique<DeliveryCookingTimeDialog>(QStringLiteral("7"), delays,
                                                     [&sent](QString id, QString minutes) {
                                                       sent.push_back({id, minutes});
                                                     });
}

TEST(DeliveryCookingTimeTest, TheCellsAreTheOfferedDelays) {
  std::vector<CookingSent> sent;
  auto dialog = cookingDialog(sent, {15, 45});
  ASSERT_EQ(dialog->cellRows().size(), 2u);
  EXPECT_EQ(dialog->cellRows()[0].text, QStringLiteral("15"));
  EXPECT_EQ(dialog->cellRows()[1].text, QStringLiteral("45"));
  EXPECT_FALSE(dialog->cellRows()[0].chosen);
}

TEST(DeliveryCookingTimeTest, TheLastOfACellAndATypedTimeIsSent) {
  struct Step {
    int cell;  // -1: type `typed`
    QString typed;
  };
  struct OrderCase {
    const char* name;
    std::vector<Step> steps;
    QString sent;
    int chosenCell;  // after the steps, -1 for none
    QString custom;
  };
  // A cell and a typed time exclude each other and the later one wins. Typing "7" after cell 2
  // unmarks the cell; choosing cell 2 after "7" empties the field and sends the third default
  // delay, "20". Blanks stay in the field as typed and are removed only from what is sent.
  const OrderCase cases[] = {
      {"a cell then 7", {{2, ""}, {-1, "7"}}, "7", -1, "7"},
      {"7 then a cell", {{-1, "7"}, {2, ""}}, "20", 2, ""},
      {"two cells", {{0, ""}, {3, ""}}, "30", 3, ""},
      {"blanks around a typed time", {{-1, " 12 "}}, "12", -1, " 12 "},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CookingSent> sent;
    auto dialog = cookingDialog(sent);
    for (const Step& step : c.steps) {
      if (step.cell >= 0)
        dialog->chooseCell(step.cell);
      else
        dialog->editCustom(step.typed);
    }
    EXPECT_EQ(dialog->custom(), c.custom);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(dialog->cellRows()[static_cast<size_t>(i)].chosen, i == c.chosenCell) << i;
    dialog->save();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].orderId, QStringLiteral("7"));
    EXPECT_EQ(sent[0].minutes, c.sent);
    EXPECT_FALSE(dialog->isOpen());
  }
}

TEST(DeliveryCookingTimeTest, ATypedTimeIsWholeMinutesFromOneTo999) {
  struct TypedCase {
    QString typed;
    bool taken;
  };
  // Only plain ASCII digits count: "1e2" is refused although a floating-point parser reads it as
  // 100, and so is an Arabic-Indic three. The value decides rather than the length, so "045"
  // passes as 45 while "0" and "1000" lie just outside the range.
  const TypedCase cases[] = {{"1", true},    {"999", true}, {"045", true},  {"0", false},   {"1000", false},
                             {"2.5", false}, {"-3", false}, {"abc", false}, {"1e2", false}, {"٣", false}};
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    std::vector<CookingSent> sent;
    auto dialog = cookingDialog(sent);
    dialog->editCustom(c.typed);
    dialog->save();
    EXPECT_EQ(sent.size(), c.taken ? 1u : 0u);
    EXPECT_EQ(dialog->isOpen(), !c.taken);
    EXPECT_EQ(dialog->message().isEmpty(), c.taken);
    if (!c.taken) {
      dialog->editCustom(QStringLiteral("15"));
      EXPECT_TRUE(dialog->message().isEmpty());  // an edit takes the message away
    }
  }
}

TEST(DeliveryCookingTimeTest, SaveWithNothingChosenKeepsTheDialogAndCancelSendsNothing) {
  std::vector<CookingSent> sent;
  auto dialog = cookingDialog(sent);
  // An empty choice is not treated like a wrong one: the dialog stays open but shows no message.
  dialog->save();
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_TRUE(dialog->message().isEmpty());
  dialog->chooseCell(1);
  dialog->cancel();
  EXPECT_FALSE(dialog->isOpen());
  // Cell 1 was chosen before the cancel, so this shows that a closed dialog sends nothing even
  // when it has a valid choice.
  dialog->save();
  EXPECT_TRUE(sent.empty());
}

}  // namespace delivery_sort_panel_test
