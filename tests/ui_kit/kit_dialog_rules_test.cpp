/*
 * Checks the rules behind picture addresses, snack bars, bottom sheets and counter keys, mostly as
 * tables of inputs run through plain C++ calls. Some checks repeat a rule through KitComponents,
 * which hands the answers to QML as maps or colours. Time stamps come from a fake clock that is
 * either passed in or installed for the whole process. The last part loads a QML counter and taps
 * its keys, to see that the item follows the same count and maximum rules.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "ui_kit/buttons/custom_counter_keys.h"
#include "ui_kit/dialogs/bottom_sheet_drag.h"
#include "ui_kit/dialogs/snack_bar_text.h"
#include "ui_kit/dialogs/url_rules.h"
#include "ui_kit/kit_components.h"

namespace {

class KitDialogRulesTest : public ::testing::Test {
 protected:
  // The expected texts are English, such as "Dismiss" and "Please enter valid URL". The
  // localizations are one shared instance, so the language is loaded before each test and does not
  // depend on the test before it.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST(UrlRulesTest, WholeTextMustBeAnHttpAddress) {
  struct Case {
    const char* text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"https://cdn.example.com/images/logo.png", true},
      {"http://example.com", true},
      {"https://shop.example.co.uk/a?b=c&d=e", true},
      {"https://my-host.io/", true},
      {"example.com/logo.png", false},         // no scheme
      {"ftp://example.com/logo.png", false},   // other scheme
      {"file:///etc/passwd", false},
      {"https://example.c/logo.png", false},   // one-letter top-level part
      {"https://localhost/logo.png", false},   // no dot in the host
      {"https://example.com/my logo.png", false},
      {"https://example.com/logo.png\n", false},  // a trailing newline is not the end
      {" https://example.com", false},
      {"HTTPS://example.com", false},  // the scheme is matched as written
      {"https://example.com1", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlRules::isValidUrl(QString::fromUtf8(c.text)), c.valid) << c.text;
  }
}

TEST_F(KitDialogRulesTest, PickerHandsBytesOrValidAddressesAndRefusesTheRest) {
  // Six bytes are no complete picture, yet they are accepted: a byte array is handed on unchanged,
  // without a check that it can be decoded.
  const QByteArray png("\x89PNG\r\n", 6);
  const auto bytes = UrlRules::pickedPicture(QVariant(png));
  EXPECT_EQ(bytes.kind, UrlRules::PickedPicture::Kind::bytes);
  EXPECT_EQ(bytes.bytes, png);

  const auto address = UrlRules::pickedPicture(QVariant(QStringLiteral("https://cdn.example.com/a.png")));
  EXPECT_EQ(address.kind, UrlRules::PickedPicture::Kind::address);
  EXPECT_EQ(address.address, QStringLiteral("https://cdn.example.com/a.png"));
  EXPECT_TRUE(address.refusal.isEmpty());

  // An address without a scheme, an empty variant and a number are refused alike. The address
  // stays empty, so a caller that ignores the kind still gets nothing to load.
  for (const QVariant& bad : {QVariant(QStringLiteral("cdn.example.com/a.png")), QVariant(), QVariant(42)}) {
    const auto refused = UrlRules::pickedPicture(bad);
    EXPECT_EQ(refused.kind, UrlRules::PickedPicture::Kind::refused) << bad.toString().toStdString();
    EXPECT_TRUE(refused.address.isEmpty());
    EXPECT_EQ(refused.refusal, QStringLiteral("Please enter valid URL"));
    EXPECT_EQ(refused.refusalMs, 4000);
  }
  // The map for QML names the kind with a word instead of the enum value, and carries the
  // refusal's display time as durationMs.
  const QVariantMap qml = KitComponents::create(nullptr, nullptr)->pickedPicture(QStringLiteral("no address"));
  EXPECT_EQ(qml.value("kind").toString(), QStringLiteral("refused"));
  EXPECT_EQ(qml.value("durationMs").toInt(), 4000);
}

TEST_F(KitDialogRulesTest, SnackBarTextsByKind) {
  // Month, day, hour, minute and second all have one digit, so the expected 2026-03-04 09:05:07
  // also proves the zero padding.
  FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
  struct Case {
    const char* name;
    SnackBarType type;
    QString timeOccurred;
    QString text;
  };
  // Only errors carry a time line. An error without its own time takes the clock's, and a success
  // drops even a time it was given.
  const std::vector<Case> cases = {
      {"error stamped now", SnackBarType::error, {}, "Printer offline\nTime: 2026-03-04 09:05:07"},
      {"error keeps its own time", SnackBarType::error, "2026-01-02 03:04:05",
       "Printer offline\nTime: 2026-01-02 03:04:05"},
      {"info has no time line", SnackBarType::info, {}, "Printer offline"},
      {"warning has no time line", SnackBarType::warning, {}, "Printer offline"},
      {"success has no time line", SnackBarType::success, "2026-01-02 03:04:05", "Printer offline"},
  };
  for (const Case& c : cases) {
    const SnackBarContent content =
        SnackBarText::simple(QStringLiteral("Printer offline"), c.type, {}, false, 5000, c.timeOccurred, clock);
    EXPECT_EQ(content.text, c.text) << c.name;
    // The message stays without the time line; only the text has it appended.
    EXPECT_EQ(content.message, QStringLiteral("Printer offline")) << c.name;
  }
}

TEST_F(KitDialogRulesTest, SnackBarOffersDetailsAndDismissOnlyWhenAsked) {
  FakeClock clock;
  struct Case {
    QString details;
    bool displayDismiss;
    bool showDetails;
    QString actionLabel;
  };
  // The two offers are independent: details appear when there is a details text, and the action
  // appears when dismissing is asked for. All four combinations are covered.
  const std::vector<Case> cases = {
      {{}, false, false, {}},
      {"stack trace", false, true, {}},
      {{}, true, false, "Dismiss"},
      {"stack trace", true, true, "Dismiss"},
  };
  for (const Case& c : cases) {
    const SnackBarContent content =
        SnackBarText::simple(QStringLiteral("Failed"), SnackBarType::error, c.details, c.displayDismiss, 3000, {},
                             clock);
    const std::string name = c.details.toStdString() + (c.displayDismiss ? " dismiss" : "");
    EXPECT_EQ(content.showDetails, c.showDetails) << name;
    // Without details the label is empty too, so no caption is left for a button that is not
    // shown.
    EXPECT_EQ(content.detailsLabel, c.showDetails ? QStringLiteral("Details") : QString()) << name;
    EXPECT_EQ(content.details, c.details) << name;
    EXPECT_EQ(content.actionLabel, c.actionLabel) << name;
    EXPECT_EQ(content.actionHides, c.displayDismiss) << name;
    EXPECT_EQ(content.durationMs, 3000) << name;
  }
}

TEST_F(KitDialogRulesTest, SnackBarNeverShowsSecrets) {
  FakeClock clock;
  // Three kinds of secret go in: a bearer token in the message, and a password in a query string
  // and a card number in the details. The info type keeps the time line out of the text.
  const SnackBarContent content = SnackBarText::simple(
      QStringLiteral("Request failed: Authorization: Bearer abc.def.ghi"), SnackBarType::info,
      QStringLiteral("POST /pay?password=hunter2 card 4111111111111111"), false, 5000, {}, clock);
  // The text repeats the message while the details travel separately, so each output is searched
  // for all three secrets.
  for (const QString& shown : {content.text, content.message, content.details}) {
    EXPECT_FALSE(shown.contains(QStringLiteral("abc.def.ghi"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("hunter2"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("4111111111111111"))) << shown.toStdString();
  }
  // The ordinary words have to survive; without this check, blanking the whole text would pass.
  EXPECT_TRUE(content.text.startsWith(QStringLiteral("Request failed")));
}

TEST_F(KitDialogRulesTest, SnackBarFromQmlUsesTheInstalledClock) {
  auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 5, 6), QTime(23, 59, 58)));
  // simpleSnackBar is given no clock, so it reads the one installed for the process, which
  // therefore has to be in place before the call.
  Clock::install(clock);
  // Type 0 is the error kind, as the time line in the result shows. The arguments left out give
  // 5000 ms and no details.
  const QVariantMap map = KitComponents::create(nullptr, nullptr)->simpleSnackBar(QStringLiteral("Oops"), 0);
  // Ends the use of the fake clock so that later tests do not run at its time. The map already
  // holds finished text, so the checks below no longer need it.
  Clock::install(nullptr);
  EXPECT_EQ(map.value("text").toString(), QStringLiteral("Oops\nTime: 2026-05-06 23:59:58"));
  EXPECT_EQ(map.value("durationMs").toInt(), 5000);
  EXPECT_FALSE(map.value("showDetails").toBool());
}

TEST(BottomSheetDragTest, ContentHeightIsCappedAtNinetyPercent) {
  struct Case {
    double natural, area, expected;
  };
  // The limit is 0.9 of the area: 950 in 1000 gives 900, and 5000 in 800 gives 720. Exactly 900 in
  // 1000 is left as it is, and empty content gets no minimum height.
  for (const Case& c : std::vector<Case>{{300, 1000, 300}, {900, 1000, 900}, {950, 1000, 900}, {5000, 800, 720},
                                         {0, 800, 0}}) {
    EXPECT_DOUBLE_EQ(BottomSheetDrag::contentHeight(c.natural, c.area), c.expected) << c.natural << " in " << c.area;
  }
}

TEST(BottomSheetDragTest, ReleaseClosesOnFlingOrBelowHalfWay) {
  using Release = BottomSheetDrag::Release;
  struct Case {
    const char* name;
    double dragged;  // pixels downwards on a 400 px sheet
    double speed;    // pixels per second downwards at release
    Release release;
    // False for a sheet dragged fully down: it closes, but has no way left to travel.
    bool fling;
    // Measured in sheet heights per second, negative towards closed: 1400 px/s on a 400 px sheet
    // gives -3.5. A close decided by position gets -1, and a reopen 0.
    double velocity;
  };
  // Speed decides first, but only downwards and only above 700. Otherwise the position decides:
  // 200 of 400 px is exactly half way and reopens, 220 closes, and an upward release at 300 px
  // still closes.
  const std::vector<Case> cases = {
      {"fast fling from fully open", 0, 1400, Release::close, true, -3.5},
      {"fast fling from near the top", 40, 800, Release::close, true, -2},
      {"exactly 700 is no fling: above half reopens", 40, 700, Release::reopen, false, 0},
      {"slow release above half way reopens", 190, 100, Release::reopen, false, 0},
      {"release at half way reopens", 200, 0, Release::reopen, false, 0},
      {"slow release below half way closes", 220, 100, Release::close, true, -1},
      {"upward release below half way still closes", 300, -900, Release::close, true, -1},
      {"dragged fully down: closes without a fling", 400, 0, Release::close, false, -1},
  };
  for (const Case& c : cases) {
    BottomSheetDrag drag;
    drag.dragStart();
    EXPECT_TRUE(drag.dragged()) << c.name;
    // The drag arrives in two halves, so the steps have to add up: 220 px is reached as 110 and
    // 110.
    drag.dragUpdate(c.dragged / 2, 400);
    drag.dragUpdate(c.dragged / 2, 400);
    const BottomSheetDrag::End end = drag.dragEnd(c.speed, 400);
    EXPECT_EQ(end.release, c.release) << c.name;
    EXPECT_EQ(end.fling, c.fling) << c.name;
    EXPECT_DOUBLE_EQ(end.flingVelocity, c.velocity) << c.name;
    EXPECT_EQ(drag.closing(), c.release == Release::close) << c.name;
    EXPECT_FALSE(drag.dragged()) << c.name;
  }
}

TEST(BottomSheetDragTest, DragWhileClosingIsIgnored) {
  BottomSheetDrag drag;
  // 300 of 400 px leaves the sheet a quarter open, below half way, so a release without speed
  // closes it.
  drag.dragUpdate(300, 400);
  ASSERT_EQ(drag.dragEnd(0, 400).release, BottomSheetDrag::Release::close);
  const double value = drag.value();
  // Once the sheet is closing, a new drag may neither move it nor report a second close: the value
  // stays, the release is ignored, and closing remains true.
  drag.dragStart();
  drag.dragUpdate(-300, 400);
  EXPECT_DOUBLE_EQ(drag.value(), value);
  EXPECT_EQ(drag.dragEnd(0, 400).release, BottomSheetDrag::Release::ignored);
  EXPECT_TRUE(drag.closing());

  BottomSheetDrag open;  // an upward drag past the top keeps the sheet fully open
  // Added up freely, 500 px upwards on a 400 px sheet would give 1 + 1.25 = 2.25; the value is
  // held at 1.
  open.dragUpdate(-500, 400);
  EXPECT_DOUBLE_EQ(open.value(), 1.0);
  // release() gives the answer as a map, with the enum as a number.
  EXPECT_EQ(open.release(0, 400).value("release").toInt(), static_cast<int>(BottomSheetDrag::Release::reopen));
}

TEST(CustomCounterKeysTest, KeysAnswerByCountAndMaximum) {
  struct Case {
    double count, maximum;
    bool minus, plus;
  };
  // Minus answers while the count is above zero, and plus while it is below the maximum. A maximum
  // of 0 means no limit, so plus stays active at 0/0 and 5/0. Fractions count: 0.5 is enough for
  // minus, and 1.5 of 1.5 stops plus.
  const std::vector<Case> cases = {
      {0, 3, false, true}, {3, 3, true, false}, {1, 3, true, true},    {1.5, 1.5, true, false},
      {0, 0, false, true}, {5, 0, true, true},  {0.5, 3, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CustomCounterKeys::minusActive(c.count), c.minus) << c.count << "/" << c.maximum;
    EXPECT_EQ(CustomCounterKeys::plusActive(c.count, c.maximum), c.plus) << c.count << "/" << c.maximum;
  }
  EXPECT_EQ(KitComponents::create(nullptr, nullptr)->counterInactiveColor(), QColor(0xC4, 0xC4, 0xC4));
}

}  // namespace

#include "kit_qml_fixture.h"

namespace {

using KitCounter = KitQmlFixture;

TEST_F(KitCounter, InactiveKeysAreGreyAndTakeNoTap) {
  struct Case {
    double count, maximum;
    bool minus, plus;
  };
  const QColor grey(0xC4, 0xC4, 0xC4);
  for (const Case& c : std::vector<Case>{{0, 3, false, true}, {3, 3, true, false}, {7, 0, true, true}}) {
    // The numbers are written into the QML source as literals, and the callbacks count taps
    // without touching the count.
    QQuickItem* counter = load(QByteArrayLiteral(R"(
      CustomCounter {
        property int minusTaps: 0
        property int plusTaps: 0
        count: )") + QByteArray::number(c.count) + "; maximum: " + QByteArray::number(c.maximum) + R"(
        minusAction: () => minusTaps++
        plusAction: () => plusTaps++
      })");
    ASSERT_TRUE(counter);
    settle();
    QQuickItem* minus = find("remove");
    QQuickItem* plus = find("add");
    ASSERT_TRUE(minus && plus);
    tap(minus);
    // The tap on minus cannot change what plus does, because the count stays as loaded: at 3 of 3,
    // plus still refuses after minus was taken.
    tap(plus);
    EXPECT_EQ(counter->property("minusTaps").toInt(), c.minus ? 1 : 0) << c.count << "/" << c.maximum;
    EXPECT_EQ(counter->property("plusTaps").toInt(), c.plus ? 1 : 0) << c.count << "/" << c.maximum;
    // Compares two truth values, so a grey border on an active key fails just as a coloured one on
    // an inactive key does. The border is a grouped property, so its object is fetched before its
    // color.
    EXPECT_EQ(minus->property("border").value<QObject*>()->property("color").value<QColor>() == grey, !c.minus);
    EXPECT_EQ(plus->property("border").value<QObject*>()->property("color").value<QColor>() == grey, !c.plus);
    // The counter leaves the count to its callbacks.
    EXPECT_EQ(counter->property("count").toDouble(), c.count);
  }
}

}  // namespace
