/*
 * Checks the two snack bars on a fake clock, so their timeouts are stepped to the exact
 * millisecond without waiting. Each case splices its properties into a QML snippet, loads a fresh
 * bar, invokes show by name and then reads visibility and child items back.
 */
#include <QDateTime>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "kit_qml_fixture.h"

namespace {

using KitSnackBar = KitClockQmlFixture;

TEST_F(KitSnackBar, RefusalBarIsRedKeyedAndGoesAfterItsDuration) {
  struct Case {
    const char* durationValue;
    int shownMs;
  };
  // With no durationValue the bar falls back to 1000 ms; a given value replaces that.
  for (const Case& c : {Case{"", 1000}, Case{"durationValue: 2500", 2500}}) {
    QQuickItem* bar = load(QByteArrayLiteral("CustomSnackBar { message: \"Wrong PIN\"; ") + c.durationValue + " }");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->objectName(), QStringLiteral("custom_snack_bar_error_alert"));
    EXPECT_EQ(bar->width(), 450);
    EXPECT_EQ(bar->property("color").value<QColor>(), QColor(0xFC, 0xE5, 0xE7));
    EXPECT_EQ(find("snackBarText")->property("color").value<QColor>(), QColor(0xC6, 0x28, 0x28));
    EXPECT_EQ(find("snackBarText")->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_FALSE(bar->isVisible());
    QMetaObject::invokeMethod(bar, "show");
    EXPECT_TRUE(bar->isVisible());
    // One millisecond short of the duration the bar must still be up; the next step hides it.
    clock->advance(c.shownMs - 1);
    EXPECT_TRUE(bar->isVisible()) << c.shownMs;
    clock->advance(1);
    EXPECT_FALSE(bar->isVisible()) << c.shownMs;
  }
}

TEST_F(KitSnackBar, DetailsPushTheDetailsPageAndDismissHidesOnlyWhenAsked) {
  struct Case {
    const char* props;
    bool details, dismiss;
  };
  const std::vector<Case> cases = {
      {"", false, false},
      {"details: \"trace token=abc123secret\"", true, false},
      {"displayDismiss: true", false, true},
  };
  for (const Case& c : cases) {
    // Fixed before the bar is shown, since the expected text carries this time to the second.
    clock->setNow(QDateTime(QDate(2026, 4, 2), QTime(8, 30, 15)));
    QQuickItem* bar = load(QByteArrayLiteral(R"(
      SimpleSnackBar {
        property var pushed: []
        width: 600
        message: "Printer offline"
        type: 0
        navigate: (route, args) => pushed = [route, args.details, args.message]
        )") + c.props + "}");
    ASSERT_TRUE(bar);
    QMetaObject::invokeMethod(bar, "show");
    settle();
    EXPECT_EQ(find("snackBarText")->property("text").toString().toStdString(),
              "Printer offline\nTime: 2026-04-02 08:30:15");
    QQuickItem* details = find("snackBarDetails");
    QQuickItem* dismiss = find("snackBarDismiss");
    ASSERT_TRUE(details && dismiss);
    EXPECT_EQ(details->isVisible(), c.details) << c.props;
    EXPECT_EQ(dismiss->isVisible(), c.dismiss) << c.props;
    if (c.details) {
      tap(details);
      // navigate stores route, details and message in that order, so index 1 is the details text,
      // which must not carry the token's value.
      const QStringList pushed = bar->property("pushed").toStringList();
      ASSERT_EQ(pushed.size(), 3);
      EXPECT_EQ(pushed[0], QStringLiteral("/details"));
      EXPECT_FALSE(pushed[1].contains(QStringLiteral("abc123secret"))) << pushed[1].toStdString();
      EXPECT_EQ(pushed[2], QStringLiteral("Printer offline"));
      EXPECT_TRUE(bar->isVisible());
    }
    if (c.dismiss) {
      tap(dismiss);
      EXPECT_FALSE(bar->isVisible());
    }
    // An error bar stays its five seconds unless dismissed.
    QMetaObject::invokeMethod(bar, "show");
    // In the dismiss case the bar was hidden just before, so show also has to bring it back before
    // the five seconds are counted.
    clock->advance(4999);
    EXPECT_TRUE(bar->isVisible()) << c.props;
    clock->advance(1);
    EXPECT_FALSE(bar->isVisible()) << c.props;
  }
}

}  // namespace
