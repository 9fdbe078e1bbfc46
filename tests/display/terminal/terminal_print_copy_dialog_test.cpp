#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickWindow>

#include "app/gui/shell_dialog_host.h"
#include "app/gui/shell_root.h"
#include "app/router/router_fixture.h"
#include "display/screen_window.h"
#include "display/terminal/navigator_terminal_screen_shell.h"
#include "display/terminal/terminal_print_copy_choices.h"
#include "display/terminal/terminal_screen_dialog.h"
#include "display/terminal/terminal_screen_flow.h"
#include "ui_kit/kit_theme.h"

// The print-copy dialog that the terminal screen asks for after a card
// payment, raised through the dialog host over whatever page is shown and
// tapped.

namespace {

const char* kDialog = "qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreenPrintCopyDialog.qml";

class TerminalPrintCopyDialogTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    host = std::make_unique<ShellDialogHost>(std::function<bool()>());
    flow = std::make_shared<TerminalScreenFlow>(router->navigator(), [this] { return host.get(); });
    NavigatorTerminalScreenShell::Hooks hooks;
    hooks.printCopy = [this](AOrder order, bool customerCopy) -> QCoro::Task<> {
      printed << (customerCopy ? QStringLiteral("customer:") : QStringLiteral("merchant:")) + order.dOrder.id;
      co_return;
    };
    hooks.showPrintCopy = [this](std::shared_ptr<TerminalPrintCopyChoices> dialog) {
      kept = dialog;
      flow->showPrintCopyDialog(dialog);
    };
    shell = std::make_shared<NavigatorTerminalScreenShell>(router->navigator(), hooks);
    order.dOrder.id = QStringLiteral("810");
  }
  void TearDown() override {
    KitTheme::instance().setLight(true);
    shell.reset();
    flow.reset();
    host.reset();
    RouterFixture::TearDown();
  }
  void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  // The dialog host, with a window always up.
  std::unique_ptr<ShellDialogHost> host;
  std::shared_ptr<TerminalScreenFlow> flow;
  std::shared_ptr<NavigatorTerminalScreenShell> shell;
  // Kept past its close, as the window that shows it may still read it.
  std::shared_ptr<TerminalPrintCopyChoices> kept;
  AOrder order;
  QStringList printed;
};

TEST_F(TerminalPrintCopyDialogTest, EveryCopyLeftToAskIsAChoiceInOrderAndEachPrintsAndCloses) {
  using O = ReceiptPrintOption;
  struct Case {
    const char* name;
    O merchant;
    O customer;
    QStringList labels;
    const char* tapped;
    QStringList printed;
  };
  const std::vector<Case> cases = {
      {"both asked", O::alwaysAsk, O::alwaysAsk,
       {"Customer and merchant copy", "Merchant copy", "Customer copy"}, "printCopy_both",
       {"merchant:810", "customer:810"}},
      {"the merchant copy asked", O::alwaysAsk, O::alwaysPrint, {"Merchant copy"}, "printCopy_merchant",
       {"merchant:810"}},
      {"the customer copy asked", O::doNotPrint, O::alwaysAsk, {"Customer copy"}, "printCopy_customer",
       {"customer:810"}},
      {"the close button prints nothing", O::alwaysAsk, O::alwaysAsk,
       {"Customer and merchant copy", "Merchant copy", "Customer copy"}, "printCopyClose", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printed.clear();
    shell->askPrintCopy(order, c.merchant, c.customer);
    ASSERT_NE(flow->printCopyDialog(), nullptr);
    EXPECT_EQ(host->shown(), flow->printCopyDialog()) << "raised through the dialog host";
    EXPECT_EQ(host->source(), QUrl(QString::fromLatin1(kDialog)));
    ScreenWindow window(kDialog, QStringLiteral("dialog"), flow->printCopyDialog());
    ASSERT_TRUE(window.loaded());
    EXPECT_EQ(window.text("printCopyHeading"), "Print Copy");
    QStringList labels;
    qreal above = -1;
    for (const QString& choice : kept->choices()) {
      QQuickItem* button = window.item(QStringLiteral("printCopy_") + choice);
      ASSERT_NE(button, nullptr) << choice.toStdString();
      EXPECT_GT(button->y(), above);
      above = button->y();
      labels << button->property("text").toString();
    }
    EXPECT_EQ(labels, c.labels);
    ASSERT_TRUE(window.tap(QString::fromLatin1(c.tapped)));
    settle();
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(flow->printCopyDialog(), nullptr);
    EXPECT_EQ(host->shown(), nullptr);
    EXPECT_FALSE(kept->isOpen());
  }
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join("\n").toStdString();
}

TEST_F(TerminalPrintCopyDialogTest, NothingLeftToAskShowsNoDialogAndANewOneTakesTheOldOnesPlace) {
  shell->askPrintCopy(order, ReceiptPrintOption::alwaysPrint, ReceiptPrintOption::doNotPrint);
  EXPECT_EQ(flow->printCopyDialog(), nullptr);

  shell->askPrintCopy(order, ReceiptPrintOption::alwaysAsk, ReceiptPrintOption::doNotPrint);
  std::shared_ptr<TerminalPrintCopyChoices> first = kept;
  shell->askPrintCopy(order, ReceiptPrintOption::doNotPrint, ReceiptPrintOption::alwaysAsk);
  EXPECT_FALSE(first->isOpen());
  EXPECT_EQ(flow->printCopyDialog(), kept.get());
  EXPECT_EQ(host->shown(), kept.get());
  first->choose(QStringLiteral("merchant"));
  settle();
  EXPECT_TRUE(printed.isEmpty());
  EXPECT_EQ(flow->printCopyDialog(), kept.get());
}

// Nobody could answer them: the print-copy choice is not shown, the device
// choice ends at once without starting anything.
TEST_F(TerminalPrintCopyDialogTest, WithoutAWindowNeitherTerminalDialogIsShown) {
  ShellDialogHost closed([] { return false; });
  auto noWindow = std::make_shared<TerminalScreenFlow>(router->navigator(), [&closed] { return &closed; });
  noWindow->screenShell()->askPrintCopy(order, ReceiptPrintOption::alwaysAsk, ReceiptPrintOption::alwaysAsk);
  EXPECT_EQ(noWindow->printCopyDialog(), nullptr);
  EXPECT_EQ(closed.shown(), nullptr);

  bool started = false;
  SPaymentDevices devices;
  devices.list = {SPaymentDevice(), SPaymentDevice()};
  auto choice = std::make_shared<TerminalScreenDialog>(devices, TerminalRouteArgs(), 0,
                                                       [&](TerminalRouteArgs) { started = true; });
  run(noWindow->showDeviceDialog(choice));
  EXPECT_FALSE(choice->isOpen());
  EXPECT_FALSE(started);
  EXPECT_EQ(closed.shown(), nullptr);
}

TEST_F(TerminalPrintCopyDialogTest, TheDialogTakesTheKitsLightOrDarkTheme) {
  QColor panels[2];
  for (const bool light : {true, false}) {
    KitTheme::instance().setLight(light);
    shell->askPrintCopy(order, ReceiptPrintOption::alwaysAsk, ReceiptPrintOption::doNotPrint);
    ScreenWindow window(kDialog, QStringLiteral("dialog"), flow->printCopyDialog());
    ASSERT_TRUE(window.loaded());
    panels[light ? 0 : 1] = window.item(QStringLiteral("printCopyPanel"))->property("color").value<QColor>();
    kept->close();
    settle();
  }
  EXPECT_GT(panels[0].lightness(), panels[1].lightness());
}

// Repeater rows are children in the visual tree only.
bool shownBelow(QQuickItem* item, const QString& name) {
  for (QQuickItem* child : item->childItems()) {
    if ((child->objectName() == name && child->isVisible()) || shownBelow(child, name)) return true;
  }
  return false;
}

// The root view, the dialog host of the moment as the shell wires the
// terminal screens, raises the dialog over the open page and drops it when
// it closes.
TEST(TerminalPrintCopyDialogRoot, TheRootViewShowsTheDialogOverThePageUntilItIsClosed) {
  ShellRoot root;
  root.show();
  auto* window = qobject_cast<QQuickWindow*>(root.window());
  ASSERT_NE(window, nullptr);
  AOrder order;
  order.dOrder.id = QStringLiteral("811");
  auto flow = std::make_shared<TerminalScreenFlow>(root.router().navigator(), &ShellDialogHost::current);
  flow->screenShell()->askPrintCopy(order, ReceiptPrintOption::alwaysAsk, ReceiptPrintOption::doNotPrint);
  QCoreApplication::processEvents();
  auto* close = window->findChild<QQuickItem*>(QStringLiteral("printCopyClose"));
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->isVisible());
  EXPECT_TRUE(shownBelow(window->contentItem(), QStringLiteral("printCopy_merchant")));
  const QPointF centre = close->mapToScene(QPointF(close->width() / 2, close->height() / 2));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(flow->printCopyDialog(), nullptr);
  EXPECT_EQ(window->findChild<QQuickItem*>(QStringLiteral("printCopyClose")), nullptr);
}

}  // namespace
