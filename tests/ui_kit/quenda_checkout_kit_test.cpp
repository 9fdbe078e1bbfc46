/*
 * Shows dialogs on a small QML page and checks what closes them and which actions run. A test
 * builds a NewQuendaDialog, show() loads the page and hands the dialog over through its dlg
 * property, and a tap on a button or barrier comes back to the C++ object, whose isOpen() is then
 * read. The page only points at the dialog, so it has to go first. The amount entry follows the
 * same path with its own dialog and page, but gets its keys through the calculator state.
 */
#include <QTest>

#include <memory>

#include "kit_qml_fixture.h"
#include "ui_kit/calculators/quenda_checkout_calculator_state.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"
#include "ui_kit/dialogs/quenda_amount_dialog.h"

namespace {

// A page that draws the dialog it is handed as the shell's host does.
constexpr char kDialogPage[] = R"(
  Item {
    id: page
    anchors.fill: parent
    property NewQuendaDialog dlg: null
    Loader {
      anchors.fill: parent
      active: page.dlg !== null
      sourceComponent: Component { NewQuendaDialogOverlay { dialog: page.dlg } }
    }
  })";

// Owns the dialogs a test makes and keeps them alive as long as the page may draw them.
class QuendaCheckoutKit : public KitClockQmlFixture {
 protected:
  // The page goes before the dialogs it draws.
  void TearDown() override {
    // Bindings in the page read the dialog through a plain pointer, so clearing the dialogs first
    // would leave them pointing at freed objects.
    root.reset();
    dialogs.clear();
    KitClockQmlFixture::TearDown();
  }
  // The reference stays good until TearDown even when more dialogs are made: a growing vector
  // moves the unique_ptrs, not the dialogs they hold.
  template <typename... Args>
  NewQuendaDialog& make(Args&&... args) {
    dialogs.push_back(std::make_unique<NewQuendaDialog>(std::forward<Args>(args)...));
    return *dialogs.back();
  }
  // The page loads with dlg null, so its Loader stays idle until the property is set and then
  // builds the overlay. Returns null when the page fails to load, which callers assert on.
  QQuickItem* show(NewQuendaDialog* dialog) {
    QQuickItem* page = load(kDialogPage);
    if (page) page->setProperty("dlg", QVariant::fromValue<QObject*>(dialog));
    settle();
    return page;
  }
  // Hidden items are left out, so a text counts only if the user could see it.
  QStringList shownTexts(const char* name) const {
    QStringList out;
    for (QQuickItem* item : findAll(name))
      if (item->isVisible()) out << item->property("text").toString();
    return out;
  }
  std::vector<std::unique_ptr<NewQuendaDialog>> dialogs;
};

// An empty action list would leave an alert with no way out, as its barrier ignores taps; the
// dialog therefore supplies an OK of its own.
TEST_F(QuendaCheckoutKit, AlertWithoutActionsHasOneOkThatCloses) {
  NewQuendaDialog& dialog = make(QStringLiteral("Error"), QStringLiteral("Operation is not permitted."),
                                 QList<NewQuendaDialog::Action>{}, true);
  ASSERT_TRUE(show(&dialog));
  EXPECT_EQ(dialog.labels(), QStringList{QStringLiteral("OK")});
  EXPECT_TRUE(shownTexts("alertActionText").contains(QStringLiteral("OK")));
  // The alert's barrier does not close it.
  tap(find("alertBarrier"), QPointF(4, 4));
  EXPECT_TRUE(dialog.isOpen());
  tap(findAll("alertAction").first());
  EXPECT_FALSE(dialog.isOpen());
}

// An alert raised as an ordinary dialog closes on a tap beside it.
TEST_F(QuendaCheckoutKit, ADismissibleAlertClosesOnATapBeside) {
  // Tells closing apart from choosing: a tap beside the box closes the dialog without running its
  // one action. A tap within the box, 5 pixels from its corner, must not count as beside.
  bool ran = false;
  NewQuendaDialog& dialog =
      make(QStringLiteral("Discount"), std::nullopt,
           QList<NewQuendaDialog::Action>{NewQuendaDialog::closing(QStringLiteral("Add to order"), [&] { ran = true; })},
           true, true);
  ASSERT_TRUE(show(&dialog));
  tap(find("alertBox"), QPointF(5, 5));
  EXPECT_TRUE(dialog.isOpen());
  tap(find("alertBarrier"), QPointF(4, 4));
  EXPECT_FALSE(dialog.isOpen());
  EXPECT_FALSE(ran);
}

// Runs once as an alert and once as a card, since both draw the same actions with different
// buttons. A plain action gets the dialog and leaves it open; one made by closing() runs its
// callback and closes it. The callbacks refer to ran, which ends with each pass while the dialog
// lives on until TearDown, so they must not run later.
TEST_F(QuendaCheckoutKit, ActionsRunInOrderAndCloseOnlyWhenTheyMeanTo) {
  for (const bool isAlert : {true, false}) {
    QStringList ran;
    NewQuendaDialog& dialog = make(QStringLiteral("Other payment"), std::nullopt,
                                   QList<NewQuendaDialog::Action>{
                                       {QStringLiteral("Check"), [&](NewQuendaDialog&) { ran << "Check"; }},
                                       {QStringLiteral("Voucher"), [&](NewQuendaDialog&) { ran << "Voucher"; }},
                                       NewQuendaDialog::closing(QStringLiteral("Cancel"), [&] { ran << "Cancel"; })},
                                   isAlert);
    ASSERT_TRUE(show(&dialog));
    const char* button = isAlert ? "alertAction" : "quendaCardButton";
    const QList<QQuickItem*> buttons = findAll(button);
    ASSERT_EQ(buttons.size(), 3) << isAlert;
    // Tapped out of list order on purpose: the expected "Voucher", "Check", "Cancel" is the order
    // of the taps and shows that each button runs its own action.
    tap(buttons.at(1));
    EXPECT_TRUE(dialog.isOpen()) << isAlert;
    tap(buttons.at(0));
    tap(buttons.at(2));
    EXPECT_EQ(ran, (QStringList{"Voucher", "Check", "Cancel"})) << isAlert;
    EXPECT_FALSE(dialog.isOpen()) << isAlert;
    // Once closed, nothing runs any more.
    dialog.trigger(0);
    EXPECT_EQ(ran.size(), 3);
  }
}

// Unlike an alert, a card without actions gets no button, because a tap beside it is enough to
// close it. The markup in the text must appear as typed, so an item name that looks like a tag
// cannot change how it is drawn.
TEST_F(QuendaCheckoutKit, CardShowsItsTextAsPlainTextAndClosesOnATapBeside) {
  NewQuendaDialog& dialog = make(QStringLiteral("Void"), QStringLiteral("<b>Burger</b>"),
                                 QList<NewQuendaDialog::Action>{}, false);
  ASSERT_TRUE(show(&dialog));
  EXPECT_TRUE(findAll("quendaCardButton").isEmpty());
  // More than one item may carry this name, so the visible one is picked.
  QQuickItem* text = nullptr;
  for (QQuickItem* item : findAll("quendaDialogText"))
    if (item->isVisible()) text = item;
  ASSERT_TRUE(text);
  EXPECT_EQ(text->property("text").toString(), QStringLiteral("<b>Burger</b>"));
  EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
  tap(find("quendaCard"));
  EXPECT_TRUE(dialog.isOpen());
  tap(find("quendaCardBarrier"), QPointF(4, 4));
  EXPECT_FALSE(dialog.isOpen());
}

// The amount entry: its title, the hint in the empty field and the typed
// amount after the currency symbol; OK hands the amount on once and closes
// it, a tap beside it closes it with nothing.
TEST_F(QuendaCheckoutKit, TheAmountEntryHandsOnTheTypedAmountOnceOrNothingOnATapBeside) {
  // Each pass has its own dialog and page: one ends with OK, the other with a tap beside. The list
  // is declared before the dialog, whose callback refers to it.
  for (const bool ok : {true, false}) {
    std::vector<double> entered;
    QuendaAmountDialog dialog(QStringLiteral("Enter Refund amount"), QStringLiteral("$ 0.00"),
                              [&](double amount) { entered.push_back(amount); });
    QQuickItem* page = load(R"(
      Item {
        id: amountPage
        anchors.fill: parent
        property QuendaAmountDialog dlg: null
        Loader {
          anchors.fill: parent
          active: amountPage.dlg !== null
          sourceComponent: Component { QuendaAmountOverlay { dialog: amountPage.dlg } }
        }
      })");
    ASSERT_TRUE(page);
    page->setProperty("dlg", QVariant::fromValue<QObject*>(&dialog));
    settle();
    ASSERT_TRUE(shown(find("quendaAmountCalculator"))) << ok;
    EXPECT_EQ(find("checkoutCalculatorTitle")->property("text").toString(), QStringLiteral("Enter Refund amount"));
    EXPECT_EQ(find("checkoutCalculatorText")->property("text").toString(), QStringLiteral("$ 0.00"));
    EXPECT_FALSE(shown(find("checkoutCalculatorTypeRow")));
    // Keys go straight to the state object inside the calculator, without taps. 1, 2, 5, 0 build
    // up 0.01, 0.12, 1.25 and 12.50.
    auto* keys = find("quendaAmountCalculator")->findChild<QuendaCheckoutCalculatorState*>("checkoutCalculatorState");
    ASSERT_TRUE(keys);
    for (const char* key : {"1", "2", "5", "0"}) keys->pressKey(QString::fromLatin1(key));
    settle();
    // Only the end is compared, with its leading blank, so the test does not depend on which
    // currency symbol is set.
    EXPECT_TRUE(find("checkoutCalculatorText")->property("text").toString().endsWith(QStringLiteral(" 12.50")))
        << find("checkoutCalculatorText")->property("text").toString().toStdString();
    if (ok) {
      // Pressed twice, as a quick double tap would: the list must hold one 12.5, or a refund could
      // be entered twice.
      keys->pressKey(QStringLiteral("OK"));
      keys->pressKey(QStringLiteral("OK"));
      EXPECT_EQ(entered, std::vector<double>{12.5});
    } else {
      tap(root.get(), QPointF(4, 4));
      EXPECT_TRUE(entered.empty());
    }
    EXPECT_FALSE(dialog.isOpen()) << ok;
    // The dialog is a local that dies at the end of this pass, so the page that points at it goes
    // now; TearDown would come too late.
    root.reset();
  }
}

// The disabled button is tapped first, so a count of 0 can only mean that its tap was ignored. Its
// face fades through alpha, 180 of 255, while the label takes a colour of its own. The height of
// 76 is the button's own, as the page sets just the width.
TEST_F(QuendaCheckoutKit, DisabledCheckoutButtonIgnoresTapsAndFades) {
  QQuickItem* host = load(R"(
    Column {
      property int taps: 0
      NewQuendaCheckoutButton { objectName: "on"; width: 200; text: "Cash"; tapAction: () => parent.taps++ }
      NewQuendaCheckoutButton { objectName: "off"; width: 200; text: "Cash"; disabled: true; tapAction: () => parent.taps++ }
    })");
  ASSERT_TRUE(host);
  settle();
  QQuickItem* on = find("on");
  QQuickItem* off = find("off");
  EXPECT_EQ(on->height(), 76);
  tap(off);
  EXPECT_EQ(host->property("taps").toInt(), 0);
  tap(on);
  EXPECT_EQ(host->property("taps").toInt(), 1);
  const QColor offFace = findIn(off, "quendaCheckoutButtonFace")->property("color").value<QColor>();
  EXPECT_EQ(offFace.alpha(), 180);
  EXPECT_EQ(findIn(off, "quendaCheckoutButtonLabel")->property("color").value<QColor>(), QColor(0xFF4F6279));
}

// The text property itself must be in capitals; a capitalising font setting would leave it
// unchanged and fail here.
TEST_F(QuendaCheckoutKit, IndicatorSaysPleaseWaitInCapitals) {
  ASSERT_TRUE(load("QuendaIndicator {}"));
  EXPECT_EQ(find("quendaIndicatorPlease")->property("text").toString(), QStringLiteral("PLEASE"));
  EXPECT_EQ(find("quendaIndicatorWait")->property("text").toString(), QStringLiteral("WAIT"));
  EXPECT_EQ(find("quendaIndicatorBox")->width(), 142);
}

}  // namespace
