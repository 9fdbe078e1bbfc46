/*
 * Drives the line list of an order through its controller, its rule functions and, in two tests,
 * its drawn QML. A fixture owns the order state, modes, clock, access pin, edit recorder and
 * dialog host, and make() wires them into a controller as callbacks. What the controller sends
 * comes back as short words in a log, so a test compares both content and order. The state is
 * never changed by those events: a line tapped to a new priority still has its old one at the next
 * tap. Tests therefore edit the state by hand, then build a new controller, call refresh() or act
 * directly.
 */
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/order/quenda/quenda_line_list_controller.h"
#include "display/order/quenda/quenda_line_list_rules.h"
#include "display/order/quenda/quenda_priority_wheel_dialog.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"
#include "ui_kit/dialogs/quenda_reason_dialog.h"
#include "ui_kit/theme/role_palette.h"

namespace {

// Builds a line that is unsaved and unprinted unless a test sets more. The item id derives from
// the line id, so two lines share an item only when a test copies itemid over. The amount follows
// the quantity: 2 units at price 5 give a sumWithModifiers of 10, but a test that changes price or
// quantity later must set the sum itself.
TOrder lineListLine(const char* id, const char* course = "0", qint64 priority = 0, double quantity = 1) {
  TOrder line;
  line.id = QString::fromLatin1(id);
  line.itemid = QStringLiteral("item-") + line.id;
  line.name = QStringLiteral("Soup ") + line.id;
  line.cooking_priority = QString::fromLatin1(course);
  line.print_priority = priority;
  line.quantity = quantity;
  line.price = 5;
  line.sumWithModifiers = 5 * quantity;
  return line;
}

// The map keys are seat indexes that match positions in the labels, so key 1 holds the lines of
// the second label. Tab 0 is the default and shows all seats.
OrderLoaded lineListOrder(QStringList labels, std::map<int, std::vector<TOrder>> seats, int current = 0) {
  OrderLoaded state;
  state.seatLabels = std::move(labels);
  state.tabOrders = std::move(seats);
  state.currentTab = current;
  return state;
}

// Keeps every dialog raised, for the test to read and answer.
class LineListDialogs : public KitDialogHost {
 public:
  // Returning true tells the caller the dialog was taken. Nothing is drawn, and the shared pointer
  // keeps the dialog alive after the controller lets go of it.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  // Finds the newest dialog of type T that is still open, or null. Answered dialogs stay in the
  // vector but are passed over once closed, so a test can ask again after each step without
  // clearing anything.
  template <typename T>
  std::shared_ptr<T> last() const {
    // Walks from the back because later dialogs are appended; the cast skips dialogs of other
    // types lying on top.
    for (auto it = raised.rbegin(); it != raised.rend(); ++it)
      if (auto typed = std::dynamic_pointer_cast<T>(*it); typed && typed->isOpen()) return typed;
    return nullptr;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// Stands in for the modifier editor: it keeps each edit it is handed, so a test can read the item,
// seat count and courses the controller worked out.
class LineListEditRecorder : public QuendaLineEditPort {
 public:
  void openModifiers(QuendaLineEdit edit) override { opened.push_back(std::move(edit)); }
  std::vector<QuendaLineEdit> opened;
};

// What the list sent, in order, as short words.
struct LineListSent {
  // One log for events, moves, stock returns and table picks together, which is what lets a test
  // prove that one came before another.
  QStringList log;
  // Full events beside their short words, for checks that need more than the word holds.
  std::vector<OrderEvent> events;
  std::vector<MoveOrderEvent> moves;
};

// A controller from make() holds callbacks that capture this fixture, so it must not outlive the
// test body. The tests keep it in a local, which is destroyed before the members below.
class QuendaLineListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected titles, buttons and questions are English texts, so the language is fixed
    // before a controller can read one.
    AppLocalizations::instance().load(QStringLiteral("en"));
    // Rights are reached through static calls and outlast a test, hence the reset both before and
    // after each one.
    ApplicationRights::resetRights();
  }
  void TearDown() override { ApplicationRights::resetRights(); }

  // The first right governs moving and the second voiding, as the action cases further down show.
  // Both are granted unless a test says otherwise.
  std::unique_ptr<QuendaLineListController> make(QuendaLineRules::ActionRights rights = {true, true}) {
    QuendaLineListServices s;
    // Hands out a pointer to the fixture's own state, so a change made after make() is seen at the
    // next call without wiring a new controller.
    s.loaded = [this] { return &state; };
    // The word is taken before the event is moved into the vector; the other way round it would
    // read a moved-from event.
    s.toOrder = [this](OrderEvent event) {
      sent.log << eventWord(event);
      sent.events.push_back(std::move(event));
    };
    s.modes = [this] { return modes; };
    s.reorderTap = [this](const QString& id) { sent.log << QStringLiteral("reorder ") + id; };
    s.move = [this](MoveOrderEvent event) {
      sent.log << QStringLiteral("move");
      sent.moves.push_back(std::move(event));
    };
    // Answers at once, inside the call. With no pickedTable the callback is not run, as when the
    // picker is closed without a choice.
    s.pickTable = [this](std::function<void(const SObjectWithOrderId&)> picked) {
      sent.log << QStringLiteral("tables");
      if (pickedTable) picked(*pickedTable);
    };
    s.accessPin = pin;
    s.dialogHost = [this] { return &dialogs; };
    s.rights = [rights] { return rights; };
    // These coroutines finish without suspending, so an action that awaits them can run through
    // before runAction returns and the tests can check the result on the next line. The value is
    // read when the lookup runs, so a test may change it between actions.
    s.itemById = [this](QString) -> QCoro::Task<std::optional<SItem>> { co_return item; };
    s.countedItem = [this](QString) -> QCoro::Task<bool> { co_return counted; };
    // Logs the quantity returned, so "stock 2" ahead of a decrement shows both the amount and the
    // order.
    s.returnToStock = [this](TOrder line) -> QCoro::Task<> {
      sent.log << QStringLiteral("stock %1").arg(line.quantity);
      co_return;
    };
    s.edit = edits;
    // A fixed two-decimal form without a currency, so 11 reads "11.00" whatever the locale.
    s.formatPrice = [](double amount) { return QString::number(amount, 'f', 2); };
    s.clock = &clock;
    return std::make_unique<QuendaLineListController>(std::move(s));
  }

  // Turns an event into its kind and the fields the tests compare, for example "fire b -1" for
  // line b sent with print priority -1. An event of another kind becomes "other", which makes an
  // unexpected one show up in a log comparison instead of vanishing.
  static QString eventWord(const OrderEvent& event) {
    if (const auto* fire = std::get_if<OrderEventTapOnFire>(&event))
      return QStringLiteral("fire %1 %2").arg(fire->lineId).arg(fire->printPriority);
    if (const auto* course = std::get_if<OrderEventCourseFireTapped>(&event))
      return QStringLiteral("course %1 %2").arg(course->course).arg(course->printPriority);
    // Prints whatever the event carries in its course field; cancelling a course puts a line id
    // there, so the word reads "courseChanged c 1".
    if (const auto* changed = std::get_if<OrderEventCourseChanged>(&event))
      return QStringLiteral("courseChanged %1 %2").arg(changed->course).arg(changed->flag);
    if (const auto* decrement = std::get_if<OrderEventTOrderDecremented>(&event))
      return QStringLiteral("decrement %1 %2").arg(decrement->line.id, decrement->reason);
    if (const auto* deleted = std::get_if<OrderEventTOrderWeightDeleted>(&event))
      return QStringLiteral("delete %1 %2").arg(deleted->lineId).arg(deleted->seatIndex);
    if (const auto* comp = std::get_if<OrderEventTOrderCompliment>(&event))
      return QStringLiteral("comp %1 %2").arg(comp->lineId, comp->reason);
    return QStringLiteral("other");
  }

  // The list drawn in a window of its own, as the album page draws it.
  std::unique_ptr<ScreenWindow> draw(QuendaLineListController& list) {
    // The host file lives in the fixture's temporary folder and is removed with it. Its required
    // property "list" has to match the name given to the window, or the QML would fail to load.
    const QString file = folder.filePath(QStringLiteral("LineListHost.qml"));
    QFile qml(file);
    // A file that cannot be written gives null, so callers check the pointer before asking whether
    // the window loaded.
    if (!qml.open(QIODevice::WriteOnly)) return nullptr;
    qml.write(
        "import QtQuick\nimport Velmar.Display.Order\n"
        "Item {\n  required property QtObject list\n"
        "  QuendaAlbumLineList { anchors.fill: parent; screen: null; part: parent.list; scale1: 0.6 }\n}\n");
    // Closing flushes the text to disk; the engine would otherwise risk reading an incomplete
    // file.
    qml.close();
    const QByteArray url = QUrl::fromLocalFile(file).toString().toUtf8();
    // The window gets the bare address of the controller, so the controller must live longer. The
    // tests declare the list first and the window after it, and locals are destroyed in reverse.
    return std::make_unique<ScreenWindow>(url.constData(), QStringLiteral("list"), &list, QSize(820, 600));
  }

  // Gives the index among all rows, seat bands included, which is the index fireCourse and
  // cancelCourse take. With bands, the first line of the first seat is at 1, not 0. An unknown id
  // gives -1, which must not be used to index the rows.
  int rowOf(const QuendaLineListController& list, const QString& id) const {
    const auto& rows = list.rowRecords();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].seatHeader && rows[i].lineId == id) return static_cast<int>(i);
    return -1;
  }

  QTemporaryDir folder;
  // One seat label and no lines: the smallest order, with no seat band.
  OrderLoaded state = lineListOrder({"center"}, {});
  QuendaOrderRules::Modes modes;
  LineListSent sent;
  // Shared with the controller, so a test can switch grant and read the asked rights while the
  // controller is in use.
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::shared_ptr<LineListEditRecorder> edits = std::make_shared<LineListEditRecorder>();
  LineListDialogs dialogs;
  FakeClock clock;
  // Empty means no table is chosen.
  std::optional<SObjectWithOrderId> pickedTable;
  // Empty means the catalogue no longer has the item.
  std::optional<SItem> item;
  bool counted = false;
};

}  // namespace

// A seat band appears when there is more than one label, even if a single seat is shown. A course
// title stands on the first line of a run only. Lines of course 0 get no title at the start, but
// do after another course: courses 1, 0 read "1 Course", then "0 Course", so that the second line
// is not taken for part of course 1.
TEST_F(QuendaLineListTest, SeatSectionsAndCourseRunsFollowTheSeatsAndCourses) {
  struct Case {
    const char* name;
    QStringList labels;
    std::vector<std::vector<const char*>> courses;  // per seat, one course per line
    int current;
    QStringList expected;  // "# band" for a seat band, "line course-title" for a line
  };
  const std::vector<Case> cases{
      {"all seats",
       {"center", "1", "2"},
       {{"0"}, {"0"}, {"0"}},
       0,
       {"# Center", "a0 ", "# Seat # 1", "b0 ", "# Seat # 2", "c0 "}},
      {"a single label has no band", {"center"}, {{"0", "0"}}, 0, {"a0 ", "a1 "}},
      {"a seat tab shows its seat only",
       {"center", "1", "2"},
       {{"0"}, {"0"}, {"0"}},
       2,
       {"# Seat # 2", "c0 "}},
      {"courses 0 1 1 2",
       {"center"},
       {{"0", "1", "1", "2"}},
       0,
       {"a0 ", "a1 1 Course", "a2 ", "a3 2 Course"}},
      {"a line without course after a course", {"center"}, {{"1", "0"}}, 0, {"a0 1 Course", "a1 0 Course"}},
  };
  for (const Case& c : cases) {
    std::map<int, std::vector<TOrder>> seats;
    for (std::size_t seat = 0; seat < c.courses.size(); ++seat) {
      for (std::size_t i = 0; i < c.courses[seat].size(); ++i) {
        // Ids are the seat's letter and the line's place in it: the second line of seat 0 is "a1"
        // and the first of seat 2 is "c0". The cast picks one overload of number() for a size_t on
        // all platforms.
        const QByteArray id = QByteArray(1, char('a' + seat)) + QByteArray::number(qulonglong(i));
        seats[int(seat)].push_back(lineListLine(id.constData(), c.courses[seat][i]));
      }
    }
    state = lineListOrder(c.labels, seats, c.current);
    // The rows are ready as soon as the controller is built; no refresh() is needed first.
    auto list = make();
    QStringList shown;
    for (const QuendaLineRow& row : list->rowRecords())
      shown << (row.seatHeader ? QStringLiteral("# ") + row.sectionTitle
                               : row.lineId + QLatin1Char(' ') + row.courseTitle);
    EXPECT_EQ(shown, c.expected) << c.name;
  }
}

// Three lines go in and two rows come out. A line with a parentid is a modifier and gets no row. A
// line of quantity 0 keeps its row but is left out of its course: z is unfired at priority 0, yet
// course 1 counts as fired because a, its one remaining line, is at -1.
TEST_F(QuendaLineListTest, ModifierLinesHaveNoEntryAndAnEmptiedLineIsNoCourseLine) {
  TOrder modifier = lineListLine("m", "1");
  modifier.parentid = QStringLiteral("a");
  state =
      lineListOrder({"center"}, {{0, {lineListLine("a", "1", -1), modifier, lineListLine("z", "1", 0, 0)}}});
  auto list = make();
  ASSERT_EQ(list->rowRecords().size(), 2u);
  EXPECT_EQ(list->rowRecords()[1].lineId, "z");  // the emptied line keeps its entry
  const std::vector<QuendaLineRules::Entry> entries =
      QuendaLineRules::entries({lineListLine("a", "1", -1), lineListLine("z", "1", 0, 0)});
  // Asserted rather than expected, since the next lines dereference the optional header.
  ASSERT_TRUE(entries[0].header);
  EXPECT_EQ(entries[0].header->lineIds, QStringList{"a"});
  EXPECT_FALSE(entries[0].header->hasUnfired);  // the emptied line does not hold the course back
  EXPECT_TRUE(entries[0].courseFired);
  EXPECT_TRUE(list->rowRecords()[0].courseAllFired);
  // The emptied line offers neither a status button nor a slide, as there is nothing left to fire
  // or remove.
  EXPECT_FALSE(list->rowRecords()[1].statusShown);
  EXPECT_FALSE(list->rowRecords()[1].slides);
}

// Selection matches on the item id, not the line id: picking a also marks b, which was given the
// same itemid, while c stays plain.
TEST_F(QuendaLineListTest, LinesOfOneItemShowSelectedWhenOneIsPicked) {
  TOrder first = lineListLine("a");
  TOrder second = lineListLine("b");
  second.itemid = first.itemid;
  state = lineListOrder({"center"}, {{0, {first, second, lineListLine("c")}}});
  modes.reorder = true;
  modes.selected = {first};
  auto list = make();
  const auto& rows = list->rowRecords();
  EXPECT_TRUE(rows[0].selected);
  EXPECT_TRUE(rows[1].selected);
  EXPECT_FALSE(rows[2].selected);
  EXPECT_EQ(rows[1].background, QColor::fromRgba(0xFF2B63F3));
  // The tap passes the line id on; the row's own selection is left to whoever owns the modes.
  list->tapLine(QStringLiteral("c"));
  EXPECT_EQ(sent.log, QStringList{"reorder c"});
}

// Colour and marks follow three facts: isDisabled false means unsaved, printed 0 means saved but
// not sent, and a cooking row of status 3 means cooked. The time appears once the line is printed;
// a line that is merely saved shows the clock without a time.
TEST_F(QuendaLineListTest, ALineShowsItsStateColourTitleTimeAndMarks) {
  struct Case {
    const char* name;
    bool disabled;
    qint64 printed;
    bool cookedRow;
    quint32 colour;
    bool clock;
    QString time;
  };
  const std::vector<Case> cases{
      {"new", false, 0, false, 0xFFF5F3FC, false, ""},
      {"saved", true, 0, false, 0xFFFFF3E0, true, ""},
      {"sent", true, 1, false, 0xFFC2E5F2, true, "02:05 PM"},
      {"cooked", true, 1, true, 0xFFCEF4AA, true, "02:05 PM"},
  };
  for (const Case& c : cases) {
    TOrder line = lineListLine("a");
    line.isDisabled = c.disabled;
    line.printed = c.printed;
    line.dt = QStringLiteral("2026-01-15 14:05:00");
    if (c.cookedRow) {
      TOrderCookingTime done;
      done.cooking_status = 3;
      // Fifteen minutes later than the line's own time on purpose. The cooked case still expects
      // 02:05 PM, so the text comes from the line's dt and not from the cooking row.
      done.dt = QStringLiteral("2026-01-15 14:20:00");
      line.t_order_cookingtime = std::vector<TOrderCookingTime>{done};
    }
    state = lineListOrder({"center"}, {{0, {line}}});
    auto list = make();
    const QuendaLineRow& row = list->rowRecords().front();
    EXPECT_EQ(row.background, QColor::fromRgba(c.colour)) << c.name;
    EXPECT_EQ(row.unsaved, !c.disabled) << c.name;
    EXPECT_EQ(row.clockShown, c.clock) << c.name;
    EXPECT_EQ(row.timeText, c.time) << c.name;
    EXPECT_EQ(row.cooked, c.cookedRow) << c.name;
  }
  // Move plates come first.
  EXPECT_EQ(
      RolePalette::steady(QuendaLineRules::lineColor(TOrderType::saved, true, true), ThemeFamily::quenda),
      QColor::fromRgba(0xFFF99227));
  // Times read in the venue's form, 12-hour unless it says otherwise.
  EXPECT_EQ(QuendaLineRules::timeText(QStringLiteral("later"), QDateTime(QDate(2026, 1, 1), QTime(9, 7))),
            "09:07 AM");
  // A readable text wins over the second argument, which is why an invalid QDateTime does no harm
  // here. In the check above, "later" cannot be parsed and the fallback of 9:07 is used.
  EXPECT_EQ(QuendaLineRules::timeText(QStringLiteral("2026-01-15 14:05:00"), QDateTime(), QStringLiteral("HH:mm")),
            "14:05");

  // A weighed line shows its quantity and unit, "3 kg", and a unit of "null" is treated as none. A
  // counted line ignores the unit and shows "x2" only when the quantity is not 1. At zero or below
  // the bare name remains and the line is dimmed.
  struct Title {
    double quantity;
    const char* unit;
    bool weighed;
    const char* expected;
    bool dimmed;
  };
  for (const Title& t : std::vector<Title>{{1, nullptr, false, "SOUP A", false},
                                           {3, "kg", true, "SOUP A 3 kg", false},
                                           {0.5, "null", true, "SOUP A 0.5", false},
                                           {0.25, "kg", true, "SOUP A 0.25 kg", false},
                                           {1, "pcs", false, "SOUP A", false},
                                           {2, "pcs", false, "SOUP A x2", false},
                                           {2.5, nullptr, false, "SOUP A x2.5", false},
                                           {0, nullptr, false, "SOUP A", true},
                                           {-1, nullptr, false, "SOUP A", true}}) {
    TOrder line = lineListLine("a", "0", 0, t.quantity);
    // A null unit leaves the name unset, which is a different case from the text "null".
    if (t.unit) line.measurementName = QString::fromLatin1(t.unit);
    line.isWeight = t.weighed;
    EXPECT_EQ(QuendaLineRules::title(line), t.expected) << t.quantity;
    EXPECT_EQ(QuendaLineRules::dimmed(line, false), t.dimmed) << t.quantity;
    // With the second argument true, no quantity dims the line, not even 0 or -1.
    EXPECT_FALSE(QuendaLineRules::dimmed(line, true));
  }

  // A price counts as edited when a detail row's table_row_id is the line's own id. The
  // custom_price row of line b does not mark line a, and the matching row is found even when it
  // comes second.
  TOrder priced = lineListLine("a");
  RTableDetail other;
  other.table_row_id = QStringLiteral("b");
  other.key_name = QStringLiteral("custom_price");
  RTableDetail own = other;
  own.table_row_id = QStringLiteral("a");
  EXPECT_FALSE(QuendaLineRules::priceEdited(priced, {other}));
  EXPECT_TRUE(QuendaLineRules::priceEdited(priced, {other, own}));
}

// Taps go 0, -1, -2 and back to 0, while a timed hold goes to -1 whatever its minutes. The button
// reads "Fire" for both 0 and -1; the ticket text and the orange colour tell them apart. The wheel
// starts on the stop for 15 or 30 minutes, but 20 has no stop and starts at 0, as -2 does.
TEST_F(QuendaLineListTest, PriorityTextsTheTapCycleAndTheWheelStart) {
  struct Case {
    qint64 priority;
    const char* button;
    const char* ticket;
    bool orange;
    qint64 next;
    int wheel;
  };
  for (const Case& c : std::vector<Case>{{0, "Fire", "", false, -1, 0},
                                         {-1, "Fire", "Fire", true, -2, 1},
                                         {-2, "Hold", "Hold", true, 0, 0},
                                         {15, "Hold 15 min", "Hold 15 min", true, -1, 3},
                                         {30, "Hold 30 min", "Hold 30 min", true, -1, 4},
                                         {20, "Hold 20 min", "Hold 20 min", true, -1, 0}}) {
    EXPECT_EQ(QuendaLineRules::statusPriority(c.priority), c.button) << c.priority;
    EXPECT_EQ(QuendaLineRules::printingPriority(c.priority), c.ticket) << c.priority;
    EXPECT_EQ(QuendaLineRules::priorityOrange(c.priority), c.orange) << c.priority;
    EXPECT_EQ(QuendaLineRules::nextPriority(c.priority), c.next) << c.priority;
    EXPECT_EQ(QuendaLineRules::wheelStart(c.priority), c.wheel) << c.priority;
  }
}

// Lines f and g are the whole of course 2 and both are at -1, so that course is fired and neither
// a tap nor a hold on f does anything. Line s shows that the two gestures differ: a saved and
// printed line takes a tap, but a hold opens no wheel.
TEST_F(QuendaLineListTest, TheStatusButtonSendsTheNextPriorityAndTheWheelItsChoiceUnlessTheCourseIsFired) {
  TOrder printedSaved = lineListLine("s", "0", 0);
  printedSaved.isDisabled = true;
  printedSaved.printed = 1;
  state = lineListOrder({"center"}, {{0,
                                      {lineListLine("a", "0", -2), lineListLine("b", "0", 15), printedSaved,
                                       lineListLine("f", "2", -1), lineListLine("g", "2", -1)}}});
  auto list = make();
  list->tapStatus(QStringLiteral("a"));
  list->tapStatus(QStringLiteral("b"));
  list->tapStatus(QStringLiteral("s"));  // a saved and printed line still cycles
  list->tapStatus(QStringLiteral("f"));  // its course is fired
  // Line a goes from -2 to 0, b from 15 to -1 and s from 0 to -1; f adds nothing.
  EXPECT_EQ(sent.log, (QStringList{"fire a 0", "fire b -1", "fire s -1"}));

  sent.log.clear();
  list->holdStatus(QStringLiteral("s"));
  list->holdStatus(QStringLiteral("f"));
  EXPECT_TRUE(dialogs.raised.empty());
  // Line b is still at 15 because the earlier tap was only logged, so the wheel opens at index 3.
  list->holdStatus(QStringLiteral("b"));
  auto wheel = dialogs.last<QuendaPriorityWheelDialog>();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->start(), 3);
  EXPECT_EQ(wheel->labels().at(wheel->start()), "Hold 15 min");
  // Confirming the stop the wheel started on still sends an event; an unchanged choice is not
  // filtered out.
  wheel->confirm(wheel->start());
  EXPECT_FALSE(wheel->isOpen());
  list->holdStatus(QStringLiteral("a"));
  // Index 6 on the wheel stands for a hold of 60 minutes, as the log below shows.
  dialogs.last<QuendaPriorityWheelDialog>()->confirm(6);
  EXPECT_EQ(sent.log, (QStringList{"fire b 15", "fire a 60"}));
}

// A tap on a line's price hands the line and its own price to the price
// change, never in re-order mode, where taps select lines.
TEST_F(QuendaLineListTest, APriceTapChangesThatLinesPriceOutsideReorderMode) {
  // The price is moved off the builder's 5 so the check shows that the line's own price is passed
  // on.
  TOrder priced = lineListLine("p", "0", 0);
  priced.price = 12.5;
  state = lineListOrder({"center"}, {{0, {priced}}});
  QStringList taps;
  // Declared before the list, as is taps, because the callbacks capture both by reference.
  bool tappable = true;
  // Wires just the four callbacks this test needs and leaves the rest of the services empty, so
  // the controller has to refresh and handle price taps without them.
  auto list = [&] {
    QuendaLineListServices s;
    s.loaded = [this] { return &state; };
    s.modes = [this] { return modes; };
    s.priceTappable = [&tappable] { return tappable; };
    s.tapPrice = [&taps](const QString& id, double price) { taps << id + QLatin1Char(' ') + QString::number(price); };
    return std::make_unique<QuendaLineListController>(std::move(s));
  }();
  list->refresh();
  list->tapPrice(QStringLiteral("p"));
  // An id with no row is ignored and does not reach the callback.
  list->tapPrice(QStringLiteral("missing"));
  EXPECT_EQ(taps, QStringList{"p 12.5"});

  modes.reorder = true;
  list->refresh();
  list->tapPrice(QStringLiteral("p"));
  // Re-order mode is switched off again first, so that the last tap can be stopped by the flag
  // alone.
  modes.reorder = false;
  list->refresh();
  // No refresh() follows: the controller asks the callback when it needs the answer and does not
  // keep an earlier one.
  tappable = false;  // no view flag of the price-change right
  EXPECT_FALSE(list->priceTappable());
  list->tapPrice(QStringLiteral("p"));
  EXPECT_EQ(taps, QStringList{"p 12.5"});
}

// Course 1 is partly fired, course 2 fully, and course 3 has one emptied line. The header button
// sends -1 while a line is unfired and 0 once all are fired, so the same button takes the course
// back.
TEST_F(QuendaLineListTest, TheCourseHeaderFiresTakesBackAndCancelsItsCourse) {
  state = lineListOrder({"center"},
                        {{0,
                          {lineListLine("a", "1", -1), lineListLine("b", "1", 0), lineListLine("c", "2", -1),
                           lineListLine("d", "2", -1), lineListLine("e", "3", 0, 0)}}});
  auto list = make();
  const auto& rows = list->rowRecords();
  EXPECT_FALSE(rows[rowOf(*list, "a")].courseAllFired);
  EXPECT_TRUE(rows[rowOf(*list, "c")].courseAllFired);
  EXPECT_FALSE(rows[rowOf(*list, "e")].courseEnabled);  // only an emptied line
  list->fireCourse(rowOf(*list, "a"));
  list->fireCourse(rowOf(*list, "c"));
  list->fireCourse(rowOf(*list, "e"));
  // Line b belongs to course 1 but is not the first of its run, so its row carries no header and
  // the call is dropped.
  list->fireCourse(rowOf(*list, "b"));  // no header there
  EXPECT_EQ(sent.log, (QStringList{"course 1 -1", "course 2 0"}));

  sent.log.clear();
  list->cancelCourse(rowOf(*list, "c"));
  auto ask = dialogs.last<NewQuendaDialog>();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->title(), "2 Course");
  EXPECT_EQ(ask->text(), "Are you sure you want to delete course?");
  EXPECT_EQ(ask->labels(), (QStringList{"Cancel", "Confirm"}));
  // Button 0 is "Cancel", which sends nothing; the course can then be asked about again.
  ask->trigger(0);
  EXPECT_TRUE(sent.log.isEmpty());
  list->cancelCourse(rowOf(*list, "c"));
  dialogs.last<NewQuendaDialog>()->trigger(1);
  // Confirming sets each line of the course back to 0 one by one, then sends a single course
  // change. That change comes last and carries c, the id of the line under the header.
  EXPECT_EQ(sent.log, (QStringList{"fire c 0", "fire d 0", "courseChanged c 1"}));
}

// The cases show what each action depends on. Edit is for unsaved lines. A saved line is voided,
// unless it is on hold at -2, when it is removed. Comp needs a price, so price 0 drops it even
// with a total of 3, and payments drop it for saved lines but not for new ones. Remove on a new
// line needs neither of the two rights here.
TEST_F(QuendaLineListTest, TheActionsALineSlidesOutFollowItsStateAmountsAndRights) {
  struct Case {
    const char* name;
    bool disabled;
    qint64 priority;
    qint64 printed;
    double price;
    double total;
    bool payments;
    QuendaLineRules::ActionRights rights;
    QStringList expected;
  };
  const std::vector<Case> cases{
      {"new", false, 0, 0, 5, 5, false, {true, true}, {"remove", "comp", "move", "edit"}},
      {"new, free, no move right", false, 0, 0, 0, 0, false, {false, true}, {"remove", "edit"}},
      {"new with payments", false, 0, 0, 5, 5, true, {true, true}, {"remove", "comp", "move", "edit"}},
      {"saved on hold, printed", true, -2, 1, 5, 5, false, {true, true}, {"remove", "comp", "move"}},
      {"saved", true, 0, 1, 5, 5, false, {true, true}, {"void", "comp", "move"}},
      {"saved, free", true, 0, 1, 0, 3, false, {true, true}, {"void", "move"}},
      {"saved with payments", true, 0, 1, 5, 5, true, {true, true}, {"void", "move"}},
      {"saved without rights", true, 0, 1, 5, 5, false, {false, false}, {"comp"}},
  };
  for (const Case& c : cases) {
    TOrder line = lineListLine("a", "0", c.priority);
    line.isDisabled = c.disabled;
    line.printed = c.printed;
    line.price = c.price;
    line.sumWithModifiers = c.total;
    QStringList shown;
    for (QuendaLineRules::Action action : QuendaLineRules::actions(line, c.rights, c.payments)) {
      // The action's text key starts with "quendaLines"; cutting that off and lowering the rest
      // leaves the short word that runAction also takes.
      const QString key = QString::fromUtf16(QuendaLineRules::actionKey(action));
      shown << key.mid(QStringLiteral("quendaLines").size()).toLower();
    }
    EXPECT_EQ(shown, c.expected) << c.name;
  }
  // Any amount above zero slides, a half unit included; an emptied line does not.
  EXPECT_FALSE(QuendaLineRules::slides(lineListLine("a", "0", 0, 0)));
  EXPECT_TRUE(QuendaLineRules::slides(lineListLine("a", "0", 0, 0.5)));
}

// Which right is asked depends on the line as well as the action: removing the unsaved n asks
// allow_cancel_items, removing the held, already saved h asks allow_remove_items. The pin is asked
// before a dialog is raised, so a refusal leaves no trace but the question itself.
TEST_F(QuendaLineListTest, RemoveAndCompAskTheirRightsBeforeTheEngineHearsOfThem) {
  TOrder held = lineListLine("h", "0", -2);
  held.isDisabled = true;
  held.printed = 1;
  // The current tab is seat 1, which is why the delete event reads "delete n 1".
  state = lineListOrder({"center", "1"}, {{0, {}}, {1, {lineListLine("n"), held}}}, 1);
  auto list = make();

  pin->grant = false;
  list->runAction(QStringLiteral("n"), QStringLiteral("remove"));
  list->runAction(QStringLiteral("h"), QStringLiteral("remove"));
  list->runAction(QStringLiteral("n"), QStringLiteral("comp"));
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.allow_cancel_items", "pos.order.allow_remove_items",
                                     "pos.order.allow_change_discount"}));
  EXPECT_TRUE(sent.log.isEmpty());
  EXPECT_TRUE(dialogs.raised.empty());

  pin->grant = true;
  list->runAction(QStringLiteral("n"), QStringLiteral("remove"));
  list->runAction(QStringLiteral("h"), QStringLiteral("remove"));
  list->runAction(QStringLiteral("n"), QStringLiteral("comp"));
  // Remove acts at once for both lines; comp is the one that stops here to ask for a reason.
  auto reasons = dialogs.last<QuendaReasonDialog>();
  ASSERT_TRUE(reasons);
  EXPECT_EQ(reasons->kind(), static_cast<int>(ReasonType::compliment));
  reasons->choose(QStringLiteral("Birthday"));
  // An unsaved line is deleted outright, while a saved one is decremented with the fixed reason
  // "Remove item". The comp event follows once a reason is chosen.
  EXPECT_EQ(sent.log, (QStringList{"delete n 1", "decrement h Remove item", "comp n Birthday"}));
}

// The checks run in a fixed order: the right, unsaved changes, payments, then the table picker.
// Neither refusal gets as far as the picker, so the log is still empty after both.
TEST_F(QuendaLineListTest, MoveRefusesUnsavedOrPaidOrdersAndMovesOnlyToAnotherTable) {
  TOrder saved = lineListLine("a");
  saved.isDisabled = true;
  saved.printed = 1;
  state = lineListOrder({"center"}, {{0, {saved}}});
  state.tableName = QStringLiteral("T1");
  auto list = make();

  // Changed after the controller was built and without refresh(): the action reads the loaded
  // order at the moment it runs.
  state.isChanged = true;
  list->runAction(QStringLiteral("a"), QStringLiteral("move"));
  auto unsaved = dialogs.last<NewQuendaDialog>();
  ASSERT_TRUE(unsaved);
  EXPECT_EQ(unsaved->title(), "The order is unsaved");
  EXPECT_EQ(unsaved->text(), "Save the order before moving items");
  unsaved->trigger(0);

  state.isChanged = false;
  TOrderPriceType paid;
  paid.sum = 4;
  state.tOrderPriceTypes = {paid};
  list->runAction(QStringLiteral("a"), QStringLiteral("move"));
  ASSERT_TRUE(dialogs.last<NewQuendaDialog>());
  EXPECT_EQ(dialogs.last<NewQuendaDialog>()->title(), "Please, void all payments before moving item");
  dialogs.last<NewQuendaDialog>()->trigger(0);
  EXPECT_TRUE(sent.log.isEmpty());

  state.tOrderPriceTypes.clear();
  SObjectWithOrderId own;
  own.name = QStringLiteral("T1");
  // Picking the table the order is already on is matched by name and ends quietly: "tables" is
  // logged without a "move" after it.
  pickedTable = own;
  list->runAction(QStringLiteral("a"), QStringLiteral("move"));
  SObjectWithOrderId other;
  other.name = QStringLiteral("T2");
  pickedTable = other;
  list->runAction(QStringLiteral("a"), QStringLiteral("move"));
  EXPECT_EQ(sent.log, (QStringList{"tables", "tables", "move"}));
  ASSERT_EQ(sent.moves.size(), 1u);
  const auto* moved = std::get_if<MoveTOrderEvent>(&sent.moves.front());
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->table.name, "T2");
  ASSERT_EQ(moved->tOrders.size(), 1u);
  EXPECT_EQ(moved->tOrders.front().id, "a");
  // Four attempts, four questions: the right is asked again each time, also for the two attempts
  // that were then refused.
  EXPECT_EQ(pin->asked, (QStringList(4, "pos.order.move_items")));
}

// Payments block the void before a reason is asked. After the reason, an item that is not counted
// is decremented at once, while a counted one first raises the waste-or-return question.
TEST_F(QuendaLineListTest, VoidAsksTheReasonThenForACountedItemReturnsTheStockBeforeTheDecrement) {
  TOrder saved = lineListLine("a", "0", 0, 2);
  saved.isDisabled = true;
  saved.printed = 1;
  state = lineListOrder({"center"}, {{0, {saved}}});
  auto list = make();

  TOrderPriceType paid;
  paid.sum = 4;
  state.tOrderPriceTypes = {paid};
  list->runAction(QStringLiteral("a"), QStringLiteral("void"));
  ASSERT_TRUE(dialogs.last<NewQuendaDialog>());
  EXPECT_EQ(dialogs.last<NewQuendaDialog>()->title(), "Please, void all payments before void item");
  dialogs.last<NewQuendaDialog>()->trigger(0);
  // Cleared so that the cases below get past the payment check.
  state.tOrderPriceTypes.clear();

  struct Case {
    bool counted;
    int answer;  // 0 waste, 1 save; -1 no question
    QStringList expected;
  };
  for (const Case& c : std::vector<Case>{{false, -1, {"decrement a Broken"}},
                                         {true, 0, {"decrement a Broken"}},
                                         {true, 1, {"stock 2", "decrement a Broken"}}}) {
    sent.log.clear();
    // Read by the countedItem callback during the action, so one controller serves all three
    // cases.
    counted = c.counted;
    list->runAction(QStringLiteral("a"), QStringLiteral("void"));
    auto reasons = dialogs.last<QuendaReasonDialog>();
    ASSERT_TRUE(reasons);
    EXPECT_EQ(reasons->kind(), static_cast<int>(ReasonType::voided));
    // The lookup of the counted flag completes within this call, so either the decrement is
    // already logged or the question is already open when it returns.
    reasons->choose(QStringLiteral("Broken"));
    if (c.answer >= 0) {
      auto question = dialogs.last<NewQuendaDialog>();
      ASSERT_TRUE(question);
      EXPECT_EQ(question->title(), "Attention");
      EXPECT_EQ(question->text(), "It's countable item, would you return this item or waste?");
      // Nothing may be sent while the question is open; otherwise the decrement could precede the
      // stock return.
      EXPECT_TRUE(sent.log.isEmpty());
      question->trigger(c.answer);
    }
    // Waste sends the decrement alone. Returning sends "stock 2", the line's full quantity, and
    // then the decrement.
    EXPECT_EQ(sent.log, c.expected) << c.counted << c.answer;
  }
  EXPECT_TRUE(pin->asked.contains("pos.order.allow_remove_items"));
}

// The stock passed to the editor is what is left after the lines of the same item on all seats,
// not just the line's own seat.
TEST_F(QuendaLineListTest, EditOpensTheModifiersWithTheStockTheOrderLeaves) {
  TOrder first = lineListLine("a", "2", 0, 2.7);
  TOrder second = lineListLine("b", "1", 0, 1);
  second.itemid = first.itemid;
  state = lineListOrder({"center", "1"}, {{0, {first}}, {1, {second}}});
  auto list = make();

  list->runAction(QStringLiteral("a"), QStringLiteral("edit"));
  // The fixture's item is still empty here, so the lookup finds nothing; a dialog is raised and
  // the editor stays shut.
  ASSERT_TRUE(dialogs.last<NewQuendaDialog>());  // the item is gone from the catalogue
  EXPECT_TRUE(edits->opened.empty());

  // Stock counts when the item has a stop list id, a mark of "0" and a quantity. The cases below
  // take these away in turn, and each then gives no limit at all rather than zero.
  SItem counted;
  counted.id = first.itemid;
  counted.stock_quantity = 10;
  counted.s_stop_list_id = QStringLiteral("s1");
  counted.s_stop_list_mark_deleted = QStringLiteral("0");
  item = counted;
  list->runAction(QStringLiteral("a"), QStringLiteral("edit"));
  ASSERT_EQ(edits->opened.size(), 1u);
  EXPECT_EQ(edits->opened[0].item.stock_quantity, 7);  // 2 whole units here and 1 on seat 1
  EXPECT_EQ(edits->opened[0].line.id, "a");
  EXPECT_EQ(edits->opened[0].seatCount, 2);
  // The courses in use, 2 and 1, come back sorted with the next free one, 3, added.
  EXPECT_EQ(edits->opened[0].courses, (QStringList{"1", "2", "3"}));

  struct Stock {
    std::optional<QString> listId;
    const char* mark;
    std::optional<int> stock;
    std::optional<int> expected;
  };
  for (const Stock& s : std::vector<Stock>{{QStringLiteral("s1"), "1", 10, std::nullopt},
                                           {QStringLiteral("s1"), "null", 10, std::nullopt},
                                           {std::nullopt, "0", 10, std::nullopt},
                                           {QStringLiteral("s1"), "0", std::nullopt, std::nullopt}}) {
    SItem row = counted;
    row.s_stop_list_id = s.listId;
    row.s_stop_list_mark_deleted = QString::fromLatin1(s.mark);
    row.stock_quantity = s.stock;
    EXPECT_EQ(QuendaLineRules::remainingStock(row, {first, second}), s.expected) << s.mark;
  }
  EXPECT_EQ(QuendaLineRules::courseChoices({}), QStringList{"1"});
  // The courses are sorted as text, so "10" stands before "9", but the added course is one above
  // the largest number: 11. Taking the last text, "9", would give 10 twice.
  EXPECT_EQ(QuendaLineRules::courseChoices({lineListLine("a", "10"), lineListLine("b", "9")}),
            (QStringList{"10", "9", "11"}));
}

// The quantity label is rounded while the amount is not: 1.5 of the sauce reads "2x Sauce" but
// costs 1.5 times 2, so 3.00. The line's total is its own 5 plus 3 and 3.
TEST_F(QuendaLineListTest, TheInfoCardListsModifiersByQuantityAndTheNote) {
  TOrder line = lineListLine("a");
  TOrder cheese = lineListLine("m");
  cheese.name = QStringLiteral("Cheese");
  cheese.quantity = 2;
  cheese.price = 1.5;
  TOrder sauce = lineListLine("n");
  sauce.name = QStringLiteral("Sauce");
  sauce.quantity = 1.5;
  sauce.price = 2;
  line.modifiers = {cheese, sauce};
  line.sumWithModifiers = 11;  // as the order's calculation sums the line and its modifiers
  line.note = QStringLiteral("No salt");
  state = lineListOrder({"center"}, {{0, {line}}});
  auto list = make();
  const QuendaLineRow& row = list->rowRecords().front();
  EXPECT_EQ(row.infoName, "SOUP A");
  EXPECT_EQ(row.infoModifiers, (QStringList{"2x Cheese", "2x Sauce"}));
  EXPECT_EQ(row.infoModifierPrices, (QStringList{"3.00", "3.00"}));
  EXPECT_EQ(row.priceText, "11.00");  // the price with the modifiers' amounts
  EXPECT_EQ(row.note, "No salt");
}

// A line reads what it costs: a weighed line its weight's amount, never its
// price per unit, and a counted line its price with its modifiers'.
TEST_F(QuendaLineListTest, ALineShowsItsAmount) {
  struct Case {
    const char* name;
    double price, quantity, sumWithModifiers;
    bool weighed;
    const char* shows;
  };
  // In each case price and sum differ, so showing the wrong one fails. The first is 18.63 times
  // 0.35, or 6.5205, given as 6.52; the counted one is 5 plus a modifier of 1.50.
  const Case cases[] = {
      {"0.35 kg at 18.63", 18.63, 0.35, 6.52, true, "6.52"},
      {"2.5 kg at 4.00", 4, 2.5, 10, true, "10.00"},
      {"one counted with a 1.50 modifier", 5, 1, 6.5, false, "6.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrder line = lineListLine("w");
    line.price = c.price;
    line.quantity = c.quantity;
    line.isWeight = c.weighed;
    line.sumWithModifiers = c.sumWithModifiers;
    state = lineListOrder({"center"}, {{0, {line}}});
    auto list = make();
    EXPECT_EQ(list->rowRecords().front().priceText, c.shows);
  }
}

// With animateToLast set, refresh() asks for one scroll, and in re-order mode for none.
TEST_F(QuendaLineListTest, AnAddedLineScrollsTheListUnlessInReorderModeAndReasonFailuresShow) {
  state = lineListOrder({"center", "1"}, {{0, {lineListLine("a")}}, {1, {}}});
  state.animateToLast = true;
  auto list = make();
  int asked = 0;
  // Connected after the controller is built, so a request made during construction would not be
  // counted.
  QObject::connect(list.get(), &QuendaLineListController::scrollRequested, [&] { ++asked; });
  list->refresh();
  EXPECT_EQ(asked, 1);
  modes.reorder = true;
  list->refresh();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(list->allSeatsTab());
  // The results fit 700 less 400, kept between 0 and the first argument: 300 here, 0 when 300 less
  // 400 goes negative, and 0 when the first argument is 0.
  EXPECT_EQ(list->scrollTarget(500, 700, 400), 300);  // the end of "Center" at the bottom
  EXPECT_EQ(list->scrollTarget(500, 300, 400), 0);
  EXPECT_EQ(list->scrollTarget(0, 700, 400), 0);
  // Outside the all-seats tab the first argument comes back unchanged, as there is no shared
  // section to stop at.
  EXPECT_EQ(QuendaLineRules::scrollTarget(false, 500, 700, 400), 500);

  // The message becomes the title and there is no body text. With nothing to choose, one button is
  // enough and a tap beside the dialog may close it too.
  list->reasonsFailed(QStringLiteral("Reasons could not be read"));
  auto failure = dialogs.last<NewQuendaDialog>();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->title(), "Reasons could not be read");
  EXPECT_FALSE(failure->hasText());
  EXPECT_EQ(failure->labels(), QStringList{"Accept"});
  EXPECT_TRUE(failure->barrierDismissible());
}

// A line held on the terminal after a store that failed shows "Not sent";
// the others do not.
TEST_F(QuendaLineListTest, ALineKeptAfterAFailedStoreIsMarkedNotSent) {
  state = lineListOrder({"center"}, {{0, {lineListLine("kept"), lineListLine("plain")}}});
  // Matched by line id, so both rows come from the same order and differ in this mark alone.
  state.keptLineIds = {QStringLiteral("kept")};
  auto list = make();
  const std::unique_ptr<ScreenWindow> drawn = draw(*list);
  ASSERT_TRUE(drawn && drawn->loaded());
  ScreenWindow& window = *drawn;
  for (const auto& [id, shown] : {std::pair{"kept", true}, std::pair{"plain", false}}) {
    SCOPED_TRACE(id);
    const int index = rowOf(*list, QString::fromLatin1(id));
    ASSERT_GE(index, 0);
    QQuickItem* row = window.row(QStringLiteral("quendaLines"), index);
    ASSERT_TRUE(row);
    // The mark exists in both rows and is merely hidden on the plain one, so a missing item is a
    // failure in either case.
    QQuickItem* mark = ScreenWindow::child(row, QStringLiteral("quendaLineNotSent"));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->isVisible(), shown);
    if (shown) EXPECT_EQ(mark->property("text").toString(), QStringLiteral("Not sent"));
  }
}

TEST_F(QuendaLineListTest, TheListDrawsItsRowsLazilyAndTapsReachTheEngine) {
  std::vector<TOrder> many;
  // The first two lines form course 1, which gives row 1 a course header to tap; the rest are in
  // course 0.
  for (int i = 0; i < 60; ++i)
    many.push_back(lineListLine(QByteArray::number(i).constData(), i < 2 ? "1" : "0"));
  state = lineListOrder({"center", "1"}, {{0, many}, {1, {lineListLine("z")}}});
  auto list = make();
  const std::unique_ptr<ScreenWindow> drawn = draw(*list);
  ASSERT_TRUE(drawn && drawn->loaded());
  ScreenWindow& window = *drawn;
  QQuickItem* lines = window.item(QStringLiteral("quendaLines"));
  ASSERT_TRUE(lines);
  // 62 rows, but only those in view are made.
  EXPECT_LT(lines->property("contentItem").value<QQuickItem*>()->childItems().size(), 30);
  // An added line: the all-seats tab jumps to the end of the shared seat's section.
  state.animateToLast = true;
  // Raises the scroll request that the drawn list must follow; the flag is cleared again below so
  // that later refreshes do not move the rows.
  list->refresh();
  // The position is measured from originY, since a lazy list may shift its origin as it learns the
  // real row heights. The wait allows for a scroll that is animated or delayed.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return lines->property("contentY").toReal() > lines->property("originY").toReal() + 100; },
      2000));
  const qreal jumped = lines->property("contentY").toReal();
  // Short of the very end, because the section of seat 1 lies below the shared seat's.
  EXPECT_LT(jumped, lines->property("contentHeight").toReal() - lines->property("height").toReal());
  state.animateToLast = false;

  // Row 0 is the "Center" band, so the first line is at index 1.
  QQuickItem* first = window.row(QStringLiteral("quendaLines"), 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(ScreenWindow::child(first, QStringLiteral("quendaLineTitle"))->property("text").toString(),
            "SOUP 0");
  window.tapItem(ScreenWindow::child(first, QStringLiteral("quendaLineStatus")));
  window.tapItem(ScreenWindow::child(first, QStringLiteral("quendaCourseFire")));
  window.tapItem(ScreenWindow::child(first, QStringLiteral("quendaLineTitle")));
  // The status and course buttons each send one event of their own, and a tap on the title goes to
  // the line. No tap is reported twice by an element lying beneath.
  EXPECT_EQ(sent.log, (QStringList{"fire 0 -1", "course 1 -1", "reorder 0"}));
  EXPECT_TRUE(ScreenWindow::child(first, QStringLiteral("quendaCourseHeader"))->isVisible());

  // A slide to the left shows the new line's actions; "Remove" asks its right.
  QQuickItem* face = ScreenWindow::child(first, QStringLiteral("quendaLine"));
  // Starts right of the middle, to leave room for a long slide to the left.
  const QPoint start = face->mapToScene(QPointF(face->width() * 0.6, face->height() / 2)).toPoint();
  // Static, so the touch device is made once and not again for each use.
  static QPointingDevice* finger = QTest::createTouchDevice();
  QTest::touchEvent(&window.view(), finger).press(0, start);
  // Ten steps of 40 pixels with a short wait between them, so the list sees a drag that passes its
  // threshold and not a single jump.
  for (int step = 1; step <= 10; ++step) {
    QTest::touchEvent(&window.view(), finger).move(0, start - QPoint(step * 40, 0));
    QTest::qWait(10);
  }
  // Released where the last move ended, 400 pixels from the start, so the release adds no
  // movement.
  QTest::touchEvent(&window.view(), finger).release(0, start - QPoint(400, 0));
  // The slide may still be settling after the release, so the actions are waited for and not read
  // at once.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return ScreenWindow::child(first, QStringLiteral("quendaLineActions"))->isVisible(); }, 2000));
  // Refused, so the tap shows which right is asked and the line stays as it is for the last check.
  pin->grant = false;
  QQuickItem* remove = ScreenWindow::child(first, QStringLiteral("quendaLineAction_remove"));
  ASSERT_TRUE(remove);
  window.tapItem(remove);
  // An exact match: the unsaved line asks the cancel right, and none of the earlier taps asked for
  // one.
  EXPECT_EQ(pin->asked, QStringList{"pos.order.allow_cancel_items"});
  EXPECT_TRUE(ScreenWindow::child(first, QStringLiteral("quendaUnsavedDot"))->isVisible());
}
