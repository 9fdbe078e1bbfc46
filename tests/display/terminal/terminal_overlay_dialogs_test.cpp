/*
 * Checks the two dialogs a terminal payment can raise, the QR code and the instant funding offer,
 * both as QML and as the coroutines that wait on them. A recording host stands in for the
 * application window: it keeps the raised dialogs so that a test can draw them in a ScreenWindow
 * or act on them directly, and it refuses them while up is false. The coroutines stay suspended
 * until the status check ends or an answer comes. Tests therefore start one, act on the dialog and
 * spin the loop until a variable assigned after the co_await changes.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "core/money/money_settings.h"
#include "display/screen_window.h"
#include "display/terminal/instant_funding_prompt.h"
#include "display/terminal/terminal_qr_dialog.h"
#include "hardware/printer/app_printer_functions.h"
#include "support/temp_profile.h"

namespace {

constexpr const char* kQrView = "qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreenDialogQr.qml";
constexpr const char* kFundingView = "qrc:/qt/qml/Velmar/Display/Terminal/InstantFundingAlert.qml";

// A window that keeps what it was asked to show, or has none.
class RecordingHost : public KitDialogHost {
 public:
  // False tells the caller that nothing is on screen, and the refused dialog is not kept.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    if (!up) return false;
    raised.push_back(std::move(dialog));
    return true;
  }
  bool up = true;
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// Repeater delegates are found in the visual tree only.
QList<QQuickItem*> allNamed(QQuickItem* root, const QString& name) {
  // Goes depth first and adds a child before its descendants, so the matches come in tree order.
  // The funding test relies on this to find Deny at index 0. The root itself is not compared.
  QList<QQuickItem*> found;
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name) found << child;
    found << allNamed(child, name);
  }
  return found;
}

QByteArray qrPng() {
  const std::optional<PrintImage> image = AppPrinterFunctions::qrDataToImage(QStringLiteral("https://qr.test/p/7"), 10);
  return image ? image->encodePng() : QByteArray();
}

class TerminalOverlayDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
  void TearDown() override {
    // The money settings are shared by the whole process. Without this reset the tenge sign of the
    // first test would turn up where a later one expects "$ 20.00".
    MoneySettings::current() = MoneySettings();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }

  template <typename Done>
  static void spinUntil(const Done& done) {
    // Gives up after five seconds instead of hanging. The failure is recorded but does not end the
    // test, so the lines after the wait still run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done(); }, 5'000));
  }

  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  KitDialogHostLookup lookup = [this]() -> KitDialogHost* { return host.get(); };
};

TEST_F(TerminalOverlayDialogsTest, TheQrDialogShowsTheAmountAndAHalfHeightCodeAndCancelsOnce) {
  MoneySettings::current().currencySymbol = QString::fromUtf8("₸");
  // Position "1" puts the symbol after the amount, so 1234.5 is shown as "1234.50 ₸".
  MoneySettings::current().currencyPosition = QStringLiteral("1");
  int cancels = 0;
  TerminalQrDialog dialog(qrPng(), 1234.5, [&] { ++cancels; });
  // The two bank texts are the bank's own, whatever the interface speaks.
  for (const char* language : {"en", "kk", "zh"}) {
    // Loaded before the window is made, so the screen is built in that language.
    AppLocalizations::instance().load(QString::fromLatin1(language));
    ScreenWindow window(kQrView, QStringLiteral("dialog"), &dialog, QSize(1024, 720));
    ASSERT_TRUE(window.loaded()) << language;
    EXPECT_EQ(window.text("qrCaption"), QString::fromUtf8("К оплате")) << language;
    EXPECT_EQ(window.text("qrHint"), QString::fromUtf8("Сканируйте QR-код в приложении\nHalyk Super App"));
    EXPECT_EQ(window.text("qrAmount"), QString::fromUtf8("1234.50 ₸"));
    QQuickItem* code = window.item(QStringLiteral("qrImage"));
    ASSERT_TRUE(code);
    // In a QML Image status 2 is loading and 1 is ready; anything else here means that the PNG was
    // not accepted.
    spinUntil([&] { return code->property("status").toInt() != 2; });
    EXPECT_EQ(code->property("status").toInt(), 1) << "the PNG did not load";
    // Half of the 720 pixel window height gives 360.
    EXPECT_DOUBLE_EQ(code->width(), 360);
    EXPECT_DOUBLE_EQ(code->height(), 360);
    // The panel holds the whole code.
    EXPECT_GE(window.item(QStringLiteral("qrPanel"))->width(), 360 + 48);
    EXPECT_TRUE(window.shows(QStringLiteral("qrBankLogo")));
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
  ScreenWindow window(kQrView, QStringLiteral("dialog"), &dialog, QSize(1024, 720));
  ASSERT_TRUE(window.loaded());
  // A tap beside the dialog leaves the payment waiting.
  QTest::mouseClick(&window.view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(dialog.isOpen());
  EXPECT_EQ(window.text("inkWellLabel"), "Cancel");
  ASSERT_TRUE(window.tap(QStringLiteral("qrCancel")));
  EXPECT_FALSE(dialog.isOpen());
  // The button can still be tapped because this window is not the host and keeps drawing the
  // closed dialog. The second tap must not cancel the payment again.
  ASSERT_TRUE(window.tap(QStringLiteral("qrCancel")));
  EXPECT_EQ(cancels, 1);
}

TEST_F(TerminalOverlayDialogsTest, TheQrDialogClosesWhenTheStatusCheckEndsHoweverItEnds) {
  struct Case {
    const char* name;
    bool fails;
    bool cancelFirst;
  };
  for (const Case& c : {Case{"paid or out of rounds", false, false}, Case{"refused", true, false},
                        Case{"cancelled", false, true}}) {
    host->raised.clear();
    OverlayQrPaymentDialog overlay(lookup);
    bool statusDone = false;
    bool finishStatus = false;
    int cancels = 0;
    std::function<QCoro::Task<>()> status = [&]() -> QCoro::Task<> {
      while (!finishStatus) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
      statusDone = true;
      // Thrown after the check has finished. The coroutine below must still reach its last line,
      // so show() may not pass this error on.
      if (c.fails) throw std::runtime_error("expired");
    };
    TerminalData data(SPaymentDevice(), TransactionType::sale);
    data.mainAmt = 20;
    bool shown = false;
    // A coroutine lambda reaches its captures through the lambda object, so it needs a name that
    // outlives the task; calling a temporary would leave the captures dangling.
    auto show = [&]() -> QCoro::Task<> {
      co_await overlay.show(PrintImage::filled(8, 8, 0), status, [&] { ++cancels; }, data);
      shown = true;
    };
    // A QCoro task runs at once up to its first suspension, so the dialog has been raised when
    // this line returns.
    auto task = show();
    ASSERT_EQ(host->raised.size(), 1u) << c.name;
    auto* dialog = qobject_cast<TerminalQrDialog*>(host->raised.front().get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->amountText(), "$ 20.00");
    EXPECT_TRUE(dialog->isOpen());
    if (c.cancelFirst) {
      dialog->cancel();
      EXPECT_FALSE(dialog->isOpen()) << "Cancel closes at once";
      EXPECT_EQ(cancels, 1);
    }
    // Long enough for several 5 ms rounds of the status loop. Even after Cancel has closed the
    // dialog, show() returns only when the check itself has ended.
    QTest::qWait(20);
    EXPECT_FALSE(shown) << c.name << ": the check is still under way";
    finishStatus = true;
    spinUntil([&] { return shown; });
    EXPECT_TRUE(statusDone);
    EXPECT_FALSE(dialog->isOpen()) << c.name;
    EXPECT_EQ(cancels, c.cancelFirst ? 1 : 0) << c.name;
  }
}

TEST_F(TerminalOverlayDialogsTest, WithoutAWindowTheQrIsNotShownAndNotPolled) {
  host->up = false;
  bool polled = false;
  std::function<QCoro::Task<>()> status = [&]() -> QCoro::Task<> {
    polled = true;
    co_return;
  };
  const TerminalData data(SPaymentDevice(), TransactionType::sale);
  // Two ways of having no window: a host that refuses the dialog and a lookup that finds no host.
  // Both must end in the same error.
  for (KitDialogHostLookup none : {lookup, KitDialogHostLookup([]() -> KitDialogHost* {
                                           return nullptr;
                                         })}) {
    OverlayQrPaymentDialog overlay(none);
    try {
      run(overlay.show(PrintImage::filled(8, 8, 0), status, [] {}, data));
      ADD_FAILURE() << "shown without a window";
    } catch (const std::runtime_error& e) {
      // The payment's failure page shows it.
      EXPECT_STREQ(e.what(), "The QR code cannot be shown: the application window is not open");
    }
  }
  // The status check must not even start, since nobody could have scanned the code.
  EXPECT_FALSE(polled);
}

TEST_F(TerminalOverlayDialogsTest, TheFundingAlertDeniesByDefaultAndOnATapBeside) {
  struct Case {
    const char* name;
    const char* tap;  // an action's text, or null for a tap beside the alert
    bool accepted;
  };
  for (const Case& c : {Case{"accept", "Accept", true}, Case{"deny", "Deny", false},
                        Case{"beside", nullptr, false}}) {
    host->raised.clear();
    OverlayInstantFundingDialog overlay(lookup);
    // Stays empty until an answer arrives, so "not answered yet" cannot be mistaken for a refusal.
    std::optional<bool> answer;
    auto ask = [&]() -> QCoro::Task<> {
      answer = co_await overlay.ask(QStringLiteral("instant funding service"),
                                    QStringLiteral("$250.0 available for instant deposit."), QStringLiteral("Accept"),
                                    QStringLiteral("Deny"));
    };
    auto task = ask();
    ASSERT_EQ(host->raised.size(), 1u);
    ScreenWindow window(kFundingView, QStringLiteral("dialog"), host->raised.front().get());
    ASSERT_TRUE(window.loaded()) << c.name;
    EXPECT_EQ(window.text("alertTitle"), "instant funding service");
    EXPECT_EQ(window.text("alertMessage"), "$250.0 available for instant deposit.");
    const QList<QQuickItem*> labels = allNamed(window.view().rootObject(), QStringLiteral("alertActionText"));
    ASSERT_EQ(labels.size(), 2);
    // Deny is drawn first although ask() takes the accept text before the deny text.
    EXPECT_EQ(labels[0]->property("text").toString(), "Deny");
    EXPECT_EQ(labels[0]->property("font").value<QFont>().weight(), QFont::DemiBold) << "Deny is the default";
    EXPECT_EQ(labels[1]->property("text").toString(), "Accept");
    if (c.tap) {
      window.tapItem(labels[QString::fromLatin1(c.tap) == QLatin1String("Deny") ? 0 : 1]);
    } else {
      QTest::mouseClick(&window.view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    spinUntil([&] { return answer.has_value(); });
    // A missing answer is replaced by the wrong one, so the check fails instead of passing by
    // chance.
    EXPECT_EQ(answer.value_or(!c.accepted), c.accepted) << c.name;
  }
}

TEST_F(TerminalOverlayDialogsTest, AGoneWindowAnswersTheFundingOfferWithNo) {
  host->up = false;
  OverlayInstantFundingDialog noWindow(lookup);
  // With no window the offer counts as denied, and no error is thrown as it is for the QR code.
  EXPECT_FALSE(run(noWindow.ask("t", "c", "Accept", "Deny")));
  OverlayInstantFundingDialog noHost([]() -> KitDialogHost* { return nullptr; });
  EXPECT_FALSE(run(noHost.ask("t", "c", "Accept", "Deny")));

  // The window goes while the operator has not answered.
  host->up = true;
  OverlayInstantFundingDialog overlay(lookup);
  std::optional<bool> answer;
  auto ask = [&]() -> QCoro::Task<> { answer = co_await overlay.ask("t", "c", "Accept", "Deny"); };
  auto task = ask();
  ASSERT_EQ(host->raised.size(), 1u);
  // Closes the dialog without choosing an action, and the waiting coroutine must still be resumed.
  host->raised.front()->dismiss();
  spinUntil([&] { return answer.has_value(); });
  // An empty optional does not equal false, so this also proves that an answer was given.
  EXPECT_EQ(answer, false);
}

}  // namespace
