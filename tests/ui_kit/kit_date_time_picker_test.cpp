/*
 * Tests date and time range picking at three levels: the picker state driven straight from C++,
 * the live clock, and the QML dialog and field driven by taps. The state tests set the format,
 * mode and latest moment before the two ends, then read back headings, wheel labels or moments.
 * The dialog tests load QML through the fixture, find items by name, and compare the texts on show
 * and the moments handed to the callbacks. A range moves from the field into the dialog, is
 * changed by its wheels, and comes back only through Apply.
 */
#include <QPointer>
#include <QTest>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "kit_qml_fixture.h"
#include "ui_kit/dialogs/date_time_range_picker.h"
#include "ui_kit/text/kit_live_clock.h"

namespace {

// Has to match the date of the fixture's clock: a field without a range is expected to show
// 04/02/2026, and the live clock Thursday, April 2.
const QDate kToday(2026, 4, 2);

// Seconds and milliseconds are zero, so comparing a picked moment with this one also proves that
// the wheels leave no stray seconds behind.
QDateTime at(int h, int m, QDate date = kToday) { return QDateTime(date, QTime(h, m)); }

class DateTimeRangePickerTest : public KitClockQmlFixture {};

TEST_F(DateTimeRangePickerTest, WheelsAndHeadingsFollowTheTimeFormat) {
  struct Case {
    const char* timeFormat;
    // Chooses what the heading shows: 0 the time, 1 the date, 2 the date followed by the time.
    int mode;
    bool use24h;
    int hours;
    const char* from;
  };
  const std::vector<Case> cases = {
      {"HH:mm", 0, true, 24, "From: 14:05"},
      {"hh:mm a", 0, false, 12, "From: 02:05 PM"},
      {"", 0, false, 12, "From: 02:05 PM"},  // unset: "hh:mm a"
      {"H:mm", 0, false, 12, "From: 14:05"},  // only "HH:mm" gives 24-hour wheels
      {"HH:mm", 1, true, 24, "From: 04/02/2026"},
      {"HH:mm", 2, true, 24, "From: 04/02/2026 14:05"},
  };
  for (const Case& c : cases) {
    DateTimeRangePicker picker;
    picker.setTimeFormat(QString::fromLatin1(c.timeFormat));
    picker.setMode(c.mode);
    // The bound is set first and lies after both ends, 23:59:59 against 14:05 and 16:00, so no
    // clamping can disturb the headings.
    picker.setLatest(at(23, 59).addSecs(59));
    picker.setFrom(at(14, 5));
    picker.setTo(at(16, 0));
    EXPECT_EQ(picker.use24h(), c.use24h) << c.timeFormat;
    EXPECT_EQ(picker.hourLabels().size(), c.hours) << c.timeFormat;
    EXPECT_EQ(picker.fromHeading().toStdString(), c.from) << c.timeFormat << " mode " << c.mode;
  }
}

TEST_F(DateTimeRangePickerTest, HeadingSkeletonsWriteBothMomentsInTheLocalesOwnForms) {
  struct Case {
    const char* language;
    // Skeletons are split at spaces and written in the order given, so "jm yMMMd" puts the time
    // before the date. The language picks the form: "jm" gives 2:05 PM in English and 14:05 in
    // Spanish. Extra spaces around a skeleton add nothing to the heading.
    const char* skeletons;
    QStringView from;
    QStringView to;
  };
  const std::vector<Case> cases = {
      {"en", "", u"From: 04/02/2026 14:05", u"To: 04/03/2026 09:30"},  // the mode's pattern
      {"en", "jm yMMMd", u"From: 2:05 PM Apr 2, 2026", u"To: 9:30 AM Apr 3, 2026"},
      {"es", "jm yMMMd", u"Desde: 14:05 2 abr 2026", u"Hasta: 9:30 3 abr 2026"},
      {"uz", " yMMMd  ", u"Dan: 2-apr, 2026", u"Gacha: 3-apr, 2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " [" + c.skeletons + "]");
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    DateTimeRangePicker picker;
    picker.setTimeFormat(QStringLiteral("HH:mm"));
    picker.setMode(2);
    picker.setHeadingSkeletons(QString::fromLatin1(c.skeletons));
    // The to end lies on April 3, so the bound has to move to that day too; with a bound on April
    // 2 the end would be pulled back to it.
    picker.setLatest(at(23, 59, kToday.addDays(1)));
    picker.setFrom(at(14, 5));
    picker.setTo(at(9, 30, kToday.addDays(1)));
    EXPECT_EQ(picker.fromHeading(), c.from.toString());
    EXPECT_EQ(picker.toHeading(), c.to.toString());
    EXPECT_TRUE(picker.use24h());  // the headings leave the wheels alone
  }
  // The localizations are one shared instance and the last case leaves Uzbek loaded, so English is
  // put back for whatever runs next.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

TEST_F(DateTimeRangePickerTest, TurningAWheelSetsItsPartAndNeverPassesTheLatestMoment) {
  struct Case {
    const char* name;
    const char* timeFormat;
    // The index is a row of the wheel, not a value. On the day wheel row kDays - 1 is today and
    // kDays - 2 yesterday; kDays is past the end and leaves the moment as it was.
    int part, index;
    QDateTime expected;
  };
  // Lies between 14:05 and 23:05, so of the hour turns only row 23 runs into it and ends at 15:30.
  const QDateTime latest = at(15, 30);
  const std::vector<Case> cases = {
      {"12-hour: AM turns 14:05 into 02:05", "hh:mm a", DateTimeRangePicker::period, 0, at(2, 5)},
      {"12-hour: the first hour row is 12", "hh:mm a", DateTimeRangePicker::hour, 0, at(12, 5)},
      {"24-hour hour", "HH:mm", DateTimeRangePicker::hour, 9, at(9, 5)},
      {"minute", "HH:mm", DateTimeRangePicker::minute, 59, at(14, 59)},
      {"an hour after the latest moment stops at it", "HH:mm", DateTimeRangePicker::hour, 23, latest},
      {"yesterday", "HH:mm", DateTimeRangePicker::day, DateTimeRangePicker::kDays - 2, at(14, 5, kToday.addDays(-1))},
      {"no day after today", "HH:mm", DateTimeRangePicker::day, DateTimeRangePicker::kDays, at(14, 5)},
  };
  for (const Case& c : cases) {
    DateTimeRangePicker picker;
    picker.setTimeFormat(QString::fromLatin1(c.timeFormat));
    picker.setLatest(latest);
    picker.setFrom(at(14, 5));
    // Pane 0 is the from end. A turn replaces one part and keeps the others: row 0 of the 12-hour
    // wheel stands for 12, and since 14:05 is PM the result is 12:05, not 00:05.
    picker.turn(0, c.part, c.index);
    EXPECT_EQ(picker.from(), c.expected) << c.name;
  }
  DateTimeRangePicker picker;
  picker.setLatest(latest);
  // 20:00 on April 5 is past the bound, so the setter clamps just as a wheel turn does. The day
  // wheel then ends on the day of the bound.
  picker.setTo(at(20, 0, kToday.addDays(3)));
  EXPECT_EQ(picker.to(), latest);
  EXPECT_EQ(picker.dayLabels().size(), DateTimeRangePicker::kDays);
  EXPECT_EQ(picker.dayLabels().last(), QStringLiteral("04/02/2026"));
}

TEST_F(DateTimeRangePickerTest, AReversedRangeCannotBeApplied) {
  struct Case {
    QDateTime from, to;
    bool canApply;
  };
  // Equal ends may be applied. From 9:00 on April 2 to 23:00 on April 1 is refused although 23:00
  // is the later time of day, so whole moments are compared.
  for (const Case& c : {Case{at(9, 0), at(10, 0), true}, Case{at(9, 0), at(9, 0), true},
                        Case{at(10, 0), at(9, 59), false}, Case{at(9, 0, kToday), at(23, 0, kToday.addDays(-1)), false}}) {
    DateTimeRangePicker picker;
    picker.setFrom(c.from);
    picker.setTo(c.to);
    EXPECT_EQ(picker.canApply(), c.canApply) << c.from.toString().toStdString() << " " << c.to.toString().toStdString();
  }
}

TEST_F(DateTimeRangePickerTest, ARangeFieldWithoutARangeShowsTodayWhole) {
  struct Case {
    const char* timeFormat;
    const char* times;
  };
  for (const Case& c : {Case{"", "12:00 AM - 11:59 PM"}, Case{"HH:mm", "00:00 - 23:59"}}) {
    QQuickItem* field = load(QByteArrayLiteral("CustomCupertinoDateTimePickerWidget { timeFormat: \"") +
                             c.timeFormat + "\" }");
    ASSERT_TRUE(field);
    settle();
    EXPECT_EQ(find("faceDates")->property("text").toString(), QStringLiteral("04/02/2026 - 04/02/2026"));
    EXPECT_EQ(find("faceTimes")->property("text").toString().toStdString(), c.times);
    QObject* range = field->property("range").value<QObject*>();
    // The bound is the last millisecond of today and not the present time, so evening hours can be
    // picked while the clock still reads morning.
    EXPECT_EQ(range->property("latest").toDateTime(), QDateTime(kToday, QTime(23, 59, 59, 999)));
  }
}

// The live clock reads the process clock once a second, in its patterns.
TEST_F(DateTimeRangePickerTest, TheLiveClockFollowsTheClockEverySecond) {
  KitLiveClock live;
  EXPECT_EQ(live.time(), QStringLiteral("8:30 AM"));
  EXPECT_EQ(live.date(), QStringLiteral("Thursday, April 2"));
  // A new pattern shows at once, with no need to wait for the next tick.
  live.setTimePattern(QStringLiteral("hh:mm a"));
  EXPECT_EQ(live.time(), QStringLiteral("08:30 AM"));
  int ticks = 0;
  QObject::connect(&live, &KitLiveClock::ticked, [&ticks] { ++ticks; });
  // The two advances make 45 seconds and end exactly on the new minute, so the test starts 15
  // seconds into 8:30. The first 44 seconds change no shown text and bring no tick; the one after
  // them brings both.
  clock->advance(44'000);
  // Runs the event loop for a moment, so that queued or timed updates can arrive before the text
  // is read.
  QTest::qWait(1);
  EXPECT_EQ(live.time(), QStringLiteral("08:30 AM"));
  EXPECT_EQ(ticks, 0);
  clock->advance(1'000);
  QTest::qWait(1);
  EXPECT_EQ(live.time(), QStringLiteral("08:31 AM"));
  EXPECT_EQ(ticks, 1);
  // A venue's 24-hour clock and day-first date.
  live.setTimePattern(QStringLiteral("HH:mm"));
  live.setDatePattern(QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(live.time(), QStringLiteral("08:31"));
  EXPECT_EQ(live.date(), QStringLiteral("02.04.2026"));
}

class KitDateTimePicker : public KitClockQmlFixture {
 protected:
  // Loads a host item around the dialog and returns the host, whose "applied" list receives both
  // ends when Apply goes through. The range starts reversed, from 10:00 to 09:00. JavaScript
  // months count from zero, so month 3 is April. The extra text is spliced into the dialog's body
  // and must be valid QML there, or empty.
  QQuickItem* picker(const QByteArray& extra) {
    return load(QByteArrayLiteral(R"(
      Item {
        anchors.fill: parent
        property var applied: []
        property alias picker: picker
        CustomCupertinoDateTimePicker {
          id: picker
          mode: 0
          timeFormat: "HH:mm"
          latest: new Date(2026, 3, 2, 23, 59, 59, 999)
          from: new Date(2026, 3, 2, 10, 0)
          to: new Date(2026, 3, 2, 9, 0)
          applyAction: (from, to) => parent.applied = [from, to]
          )") + extra + "\n}\n}");
  }
  // Taps the row showing `text` in the named wheel of a pane.
  void tapRow(const char* pane, const char* wheelName, const QString& text) {
    // Both panes hold wheels with the same names, so the search starts at the pane.
    QQuickItem* wheel = findIn(find(pane), wheelName);
    for (QQuickItem* row : findAllIn(wheel, "wheelRow")) {
      // The middle is mapped into the wheel's coordinates, where 0 to the wheel's height is the
      // stretch in view. A row with the right text outside it is passed over, as a tap there would
      // miss the wheel.
      const QPointF middle = row->mapToItem(wheel, QPointF(row->width() / 2, row->height() / 2));
      if (findIn(row, "wheelRowText")->property("text").toString() == text && middle.y() > 0 &&
          middle.y() < wheel->height()) {
        tap(row);
        return;
      }
    }
    // Records a failure without ending the test, so the checks after the call still run.
    ADD_FAILURE() << "no row " << text.toStdString() << " in sight";
  }
};

TEST_F(KitDateTimePicker, ApplyIsRefusedWhileToIsBeforeFrom) {
  QQuickItem* host = picker("");
  ASSERT_TRUE(host);
  settle();
  EXPECT_EQ(find("fromHeading")->property("text").toString(), QStringLiteral("From: 10:00"));
  EXPECT_EQ(find("toHeading")->property("text").toString(), QStringLiteral("To: 09:00"));
  QQuickItem* apply = find("pickerApply");
  EXPECT_TRUE(apply->property("disabled").toBool());
  EXPECT_TRUE(shown(find("rangeReversed")));
  // A tap on the disabled button must neither call applyAction nor close the box.
  tap(apply);
  EXPECT_TRUE(host->property("applied").toList().isEmpty());
  EXPECT_TRUE(shown(find("pickerBox")));

  // The hour goes from 9 to 11 one row at a time, so the wanted row is next to the chosen one when
  // tapRow looks for it.
  tapRow("toWheels", "hourWheel", QStringLiteral("10"));
  tapRow("toWheels", "hourWheel", QStringLiteral("11"));
  settle();
  EXPECT_EQ(find("toHeading")->property("text").toString(), QStringLiteral("To: 11:00"));
  EXPECT_FALSE(apply->property("disabled").toBool());
  tap(apply);
  const QVariantList applied = host->property("applied").toList();
  // Stops here on a wrong size, because the indexing below needs both entries.
  ASSERT_EQ(applied.size(), 2);
  EXPECT_EQ(applied[0].toDateTime(), at(10, 0));
  EXPECT_EQ(applied[1].toDateTime(), at(11, 0));
  EXPECT_FALSE(host->property("picker").value<QQuickItem*>()->isVisible());
}

TEST_F(KitDateTimePicker, PortraitPutsThePanesSideBySideAndLandscapeStacksThem) {
  for (const bool portrait : {true, false}) {
    picker(portrait ? "portrait: true" : "portrait: false");
    settle();
    // Scene coordinates let the two panes be compared whatever their parents are.
    const QPointF from = find("fromWheels")->mapToScene({0, 0});
    const QPointF to = find("toWheels")->mapToScene({0, 0});
    EXPECT_EQ(from.y() == to.y(), portrait) << portrait;
    EXPECT_EQ(from.x() == to.x(), !portrait) << portrait;
    // The from pane comes first in both layouts: on the left in portrait, on top in landscape.
    EXPECT_EQ(to.x() > from.x(), portrait) << portrait;
    EXPECT_EQ(to.y() > from.y(), !portrait) << portrait;
  }
}

TEST_F(KitDateTimePicker, TheFieldHandsOnAnAppliedRangeAndCancelCallsNothing) {
  for (const bool cancel : {true, false}) {
    // concat flattens one level, so the doubled brackets keep each call as a single [from, to]
    // pair; with one pair of brackets a single call would count as two changes.
    QQuickItem* field = load(R"(
      CustomCupertinoDateTimePickerWidget {
        property var changes: []
        mode: 0
        timeFormat: "HH:mm"
        changeAction: (fromDate, toDate) => changes = changes.concat([[fromDate, toDate]])
      })");
    ASSERT_TRUE(field);
    settle();
    tap(field);
    settle();
    // The dialog destroys itself once closed.
    QPointer<QQuickItem> box = findIn(window->contentItem(), "pickerBox");
    ASSERT_TRUE(shown(box));
    QQuickItem* dialog = field->property("dialog").value<QQuickItem*>();
    EXPECT_EQ(dialog->property("from").toDateTime(), at(0, 0));
    QObject* state = dialog->property("pickerState").value<QObject*>();
    // Turns the from end's hour wheel to row 8, making 00:00 into 08:00. Apply has to hand this
    // on, and Cancel has to drop it.
    QMetaObject::invokeMethod(state, "turn", Q_ARG(int, 0), Q_ARG(int, 1), Q_ARG(int, 8));
    QQuickItem* button = findIn(window->contentItem(), cancel ? "pickerCancel" : "pickerApply");
    settle();
    tap(button);
    const QVariantList changes = field->property("changes").toList();
    // The null test must come first: the QPointer clears itself when the dialog is destroyed, and
    // a null box cannot be asked whether it is visible.
    EXPECT_TRUE(!box || !box->isVisible()) << cancel;
    if (cancel) {
      EXPECT_TRUE(changes.isEmpty());
      EXPECT_EQ(findIn(field, "faceTimes")->property("text").toString(), QStringLiteral("00:00 - 23:59"));
    } else {
      ASSERT_EQ(changes.size(), 1);
      EXPECT_EQ(changes[0].toList().value(0).toDateTime(), at(8, 0));
      // The untouched end arrives as 23:59:59 with zero milliseconds, unlike the field's bound,
      // which carries 999.
      EXPECT_EQ(changes[0].toList().value(1).toDateTime(), QDateTime(kToday, QTime(23, 59, 59)));
    }
  }
}

}  // namespace
