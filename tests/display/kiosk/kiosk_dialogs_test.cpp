/*
 * Raises the kiosk's dialogs in a real QML window and drives them by taps, keys, direct calls and
 * a fake clock, then checks what each one answers and which hooks it ran. The window helper is
 * itself the dialog host: raise() builds the view from the dialog's source and keeps the dialog,
 * and tap() finds a visible item by name and clicks it. Timed dialogs are created after the fake
 * clock is installed, so their countdowns move only when a test advances it. The last test goes
 * one level up and runs the menu steps' coroutines against the engine fixture's session, with this
 * window as their host.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "core/fake_clock.h"
#include "display/checkout/checkout_recorders.h"
#include "display/kiosk/screens/controls/item_not_found_dialog.h"
#include "display/kiosk/screens/kiosk_dialogs.h"
#include "display/kiosk/screens/kiosk_menu_steps.h"
#include "display/kiosk/screens/tips/kiosk_tip_calculator_dialog.h"
#include "domain/payment/terminal_operation.h"
#include "display/laid_out_tap.h"
#include "kiosk_engine_fixture.h"
#include "support/wait_bound.h"
#include "ui_kit/qml_import_path.h"

namespace kiosk_dialogs_test {

// A window with one empty page; dialogs raised on it draw over the page as
// the shell's host draws them.
class KioskDialogWindow : public KitDialogHost {
 public:
  // Members are destroyed in reverse order: the scene with its views first, then the engine, then
  // warnings and the raised dialogs. Views therefore never outlive the dialog they are bound to,
  // and the warnings handler always has a list to write to.
  explicit KioskDialogWindow(QSize size) {
    addModuleImportPath(engine_);
    QQmlComponent component(&engine_);
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nWindow { width: %1; height: %2; "
                                     "visible: true\n Item { objectName: \"page\"; anchors.fill: parent } }")
                          .arg(size.width())
                          .arg(size.height())
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/kiosk_dialogs_test.qml")));
    root_.reset(component.create());
    window_ = qobject_cast<QQuickWindow*>(root_.get());
    // Connected once the bare window exists, so the list collects what the dialogs cause, not the
    // window's own creation.
    QObject::connect(&engine_, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
      for (const QQmlError& warning : list) warnings << warning.toString();
    });
    if (window_) QTest::qWaitForWindowExposed(window_);
  }
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    if (!window_) return false;
    QQmlComponent component(&engine_, dialog->source());
    // The dialog is passed as an initial property so that it is set before the view's bindings are
    // first evaluated; set afterwards, they would first run without it and could log warnings.
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("dialog"), QVariant::fromValue<QObject*>(dialog.get())}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
      ADD_FAILURE() << component.errorString().toStdString();
      delete made;
      return false;
    }
    QQuickItem* page = root_->findChild<QQuickItem*>(QStringLiteral("page"));
    // Two parents with two jobs: the QObject parent owns the view, the parent item places it in
    // the scene. Without the second the view would exist but never be drawn.
    view->setParent(page);
    view->setParentItem(page);
    // A tap handler inside the view may be what closes the dialog, so the view is deleted later,
    // not while its own code is still running.
    QObject::connect(dialog.get(), &KitOverlayDialog::closed, view, &QObject::deleteLater);
    // Keeps the dialog alive as long as the window, also after it has closed; tests reach dialogs
    // they did not create themselves through this list.
    raised.push_back(std::move(dialog));
    return true;
  }
  // Walks the visual tree depth first and returns the first visible item of that name, or null.
  // isVisible() also covers hidden ancestors, so a null result can mean "not there" or "not
  // showing", and a hidden namesake does not stop the search.
  QQuickItem* shown(const char* name) const {
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* parent) -> QQuickItem* {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == QLatin1String(name) && child->isVisible()) return child;
        if (QQuickItem* found = find(child)) return found;
      }
      return nullptr;
    };
    return window_ ? find(window_->contentItem()) : nullptr;
  }
  // False when nothing visible has the name or it never gets a size. The default argument is
  // evaluated at the caller, so the wait is given the test's own line.
  bool tap(const char* name, std::source_location where = std::source_location::current()) {
    QQuickItem* target = shown(name);
    if (!target) return false;
    // Layouts place their items on the next polish.
    if (!waitUntilHolds([&] { return target->width() > 0 && target->height() > 0; }, where)) return false;
    return tapLaidOut(window_, target);
  }
  // Captures a bare pointer, so the window must outlive whatever holds the lookup.
  KitDialogHostLookup lookup() {
    return [this]() -> KitDialogHost* { return this; };
  }
  QQuickWindow* window() const { return window_; }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
  QStringList warnings;

 private:
  QQmlEngine engine_;
  std::unique_ptr<QObject> root_;
  QQuickWindow* window_ = nullptr;
};

// The fake clock as the process clock while it lives.
struct KioskDialogClock {
  // The member fake is declared last, yet its initializer runs before this body, so it is ready to
  // install. Create the clock before the dialogs it should time.
  KioskDialogClock() { Clock::install(fake); }
  ~KioskDialogClock() { Clock::install(nullptr); }
  void advance(qint64 ms) { fake->advance(ms); }
  int alarms() const { return fake->alarms(); }
  std::shared_ptr<FakeClock> fake = std::make_shared<FakeClock>();
};

const QSize kioskDialogScreens[] = {{1080, 1920}, {1920, 1080}};

TEST(KioskDialogViews, DiningOffersWhatTheOptionsHoldAndATapChooses) {
  struct Case {
    const char* name;
    // In these cases 0 stands for dine in and 1 for take out; an empty list limits nothing.
    std::vector<int> options;
    bool dineIn;
    bool takeOut;
    const char* tapped;
    std::optional<kiosk::OrderType> choice;
  };
  const Case cases[] = {
      {"no options offer both", {}, true, true, "kioskDineIn", kiosk::OrderType::dineIn},
      {"take out only", {1}, false, true, "kioskTakeOut", kiosk::OrderType::takeOut},
      {"dine in only", {0}, true, false, "kioskDineIn", kiosk::OrderType::dineIn},
  };
  for (const QSize& screen : kioskDialogScreens) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (screen.width() > screen.height() ? ", landscape" : ", portrait"));
      KioskDialogWindow window(screen);
      auto dialog = std::make_shared<KioskDiningDialog>(c.options);
      ASSERT_TRUE(window.raise(dialog));
      EXPECT_EQ(window.shown("kioskDineIn") != nullptr, c.dineIn);
      EXPECT_EQ(window.shown("kioskTakeOut") != nullptr, c.takeOut);
      ASSERT_TRUE(window.tap(c.tapped));
      EXPECT_FALSE(dialog->isOpen());
      EXPECT_EQ(dialog->choice(), c.choice);
      EXPECT_TRUE(window.warnings.isEmpty()) << window.warnings.join(u'\n').toStdString();
    }
  }
  // A choice the options do not offer is never taken.
  KioskDiningDialog takeOutOnly({1});
  // Called directly because the view shows no dine-in button to tap. The refused choice must also
  // leave the dialog open.
  takeOutOnly.choose(true);
  EXPECT_TRUE(takeOutOnly.isOpen());
  takeOutOnly.leave();
  EXPECT_EQ(takeOutOnly.choice(), std::nullopt);
}

TEST(KioskDialogViews, ContactsShowTheAskedFieldsAndNextStaysOnARefusal) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const QSize& screen : kioskDialogScreens) {
    SCOPED_TRACE(screen.width() > screen.height() ? "landscape" : "portrait");
    KioskDialogWindow window(screen);
    int typed = 0;
    auto dialog =
        std::make_shared<KioskContactsDialog>(std::vector<int>{1, 4, 5}, QString(), [&] { ++typed; });
    ASSERT_TRUE(window.raise(dialog));
    EXPECT_EQ(window.shown("kioskContactInput0"), nullptr);
    ASSERT_NE(window.shown("kioskContactInput1"), nullptr);
    ASSERT_NE(window.shown("kioskContactInput2"), nullptr);
    EXPECT_EQ(dialog->phoneMask(), QStringLiteral("+1 ### ### ####"));
    // The mask wants ten digits after +1 and this has three, so the message appears.
    EXPECT_EQ(dialog->messageFor(1, QStringLiteral("+1 555")),
              QStringLiteral("Please, enter a correct number"));
    // Ten bare digits are fitted to the mask with the +1 put in front. The typed hook has then run
    // once in all, across both calls.
    EXPECT_EQ(dialog->typedPhone(QStringLiteral("5551234567")), QStringLiteral("+1 555 123 4567"));
    EXPECT_EQ(typed, 1);
    ASSERT_TRUE(window.tap("koisk_next"));  // the phone is required and empty
    EXPECT_TRUE(dialog->isOpen());
    // A refused next() returns false and leaves the dialog open, so the same dialog can accept the
    // complete number on the next line, close and fill saved().
    EXPECT_FALSE(dialog->next(QString(), QStringLiteral("+1 555"), QString()));
    EXPECT_TRUE(dialog->next(QString(), QStringLiteral("+1 555 123 4567"), QString()));
    EXPECT_FALSE(dialog->isOpen());
    ASSERT_TRUE(dialog->saved());
    EXPECT_EQ(dialog->saved()->phone, QStringLiteral("+1 555 123 4567"));
    EXPECT_TRUE(window.warnings.isEmpty()) << window.warnings.join(u'\n').toStdString();
  }
}

TEST(KioskDialogViews, CancelOrderSubmitsOnceAndReturnKeepsTheOrder) {
  for (const char* button : {"kioskCancelOrderSubmit", "kioskCancelOrderReturn"}) {
    SCOPED_TRACE(button);
    KioskDialogWindow window({1080, 1920});
    int cancelled = 0;
    auto dialog = std::make_shared<KioskCancelOrderDialog>([&] { ++cancelled; });
    ASSERT_TRUE(window.raise(dialog));
    // The confirmation says what it does, never "Submit".
    ASSERT_NE(window.shown("kioskCancelOrderSubmit"), nullptr);
    EXPECT_EQ(window.shown("kioskCancelOrderSubmit")->property("caption").toString(),
              AppLocalizations::instance().text(u"kioskButtonsCancelOrder").toUpper());
    EXPECT_NE(AppLocalizations::instance().text(u"kioskButtonsCancelOrder"),
              AppLocalizations::instance().text(u"kioskCaptionSubmit"));
    ASSERT_TRUE(window.tap(button));
    // After Return this checks something else as well: a late submit() must not turn a kept order
    // into a cancelled one, so the counter stays 0 and submitted() false.
    dialog->submit();  // closed already: nothing more
    EXPECT_FALSE(dialog->isOpen());
    const bool submit = QLatin1String(button) == QLatin1String("kioskCancelOrderSubmit");
    EXPECT_EQ(cancelled, submit ? 1 : 0);
    EXPECT_EQ(dialog->submitted(), submit);
  }
}

TEST(KioskDialogViews, NotFoundClosesAtOkOrByItself) {
  for (const bool tapped : {true, false}) {
    SCOPED_TRACE(tapped ? "OK" : "by itself");
    KioskDialogClock clock;
    KioskDialogWindow window({1920, 1080});
    auto dialog = std::make_shared<ItemNotFoundDialog>();
    ASSERT_TRUE(window.raise(dialog));
    ASSERT_NE(window.shown("kioskNotFound"), nullptr);
    // One millisecond short of the limit: 4,999 + 1 = 5,000 closes it by itself. The tapped case
    // advances by 0, so only OK can have closed it.
    clock.advance(4'999);
    EXPECT_TRUE(dialog->isOpen());
    if (tapped) ASSERT_TRUE(window.tap("kioskNotFoundOk"));
    clock.advance(tapped ? 0 : 1);
    EXPECT_FALSE(dialog->isOpen());
    QCoreApplication::processEvents();
    // Closing by either way must leave no alarm on the clock.
    EXPECT_EQ(clock.alarms(), 0);
    EXPECT_TRUE(window.warnings.isEmpty()) << window.warnings.join(u'\n').toStdString();
  }
}

// A terminal whose session closes as the script says, one answer a call.
class KioskStoppingTerminal : public TerminalOperation {
 public:
  explicit KioskStoppingTerminal(std::vector<bool> answers) : answers(std::move(answers)) {}
  QCoro::Task<TerminalResult> send() override { co_return TerminalResult{}; }
  QCoro::Task<bool> disconnection() override {
    // Once the script is used up the answer is true, so a dialog that asks too often still ends.
    // asked keeps counting past the script, which lets the test catch the extra call.
    const bool stopped = asked < answers.size() ? answers[asked] : true;
    ++asked;
    co_return stopped;
  }
  std::vector<bool> answers;
  size_t asked = 0;
};

// A keyboard types the custom tip as the keypad does; a key that means
// nothing there changes nothing.
TEST(KioskDialogViews, TheCustomTipTakesAKeyboardAsItsKeypad) {
  for (const QSize& screen : kioskDialogScreens) {
    SCOPED_TRACE(screen.width() > screen.height() ? "landscape" : "portrait");
    KioskDialogWindow window(screen);
    std::optional<KioskTipCalculator::Tip> chosen;
    KioskTipCalculatorDialog::Hooks hooks;
    hooks.chosen = [&](KioskTipCalculator::Tip tip) { chosen = tip; };
    auto dialog = std::make_shared<KioskTipCalculatorDialog>(
        KioskTipCalculator(QStringLiteral("$"), QStringLiteral("$"), 40), std::move(hooks));
    ASSERT_TRUE(window.raise(dialog));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.shown("kioskTipCalculator"); }));
    // The letter is ignored and the digits 1, 2, 5 read as 1.25. Backspace then drops the last
    // digit and leaves the point where it is, giving 1.2 and not 0.12.
    for (char key : {'1', '2', 'a', '5'}) QTest::keyClick(window.window(), key);
    EXPECT_EQ(dialog->fieldText(), QStringLiteral("$  1.25"));
    QTest::keyClick(window.window(), Qt::Key_Backspace);
    EXPECT_EQ(dialog->fieldText(), QStringLiteral("$  1.2"));
    QTest::keyClick(window.window(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isOpen());
    ASSERT_TRUE(chosen);
    EXPECT_DOUBLE_EQ(chosen->value, 1.2);
    EXPECT_TRUE(chosen->isAmount);
    EXPECT_TRUE(window.warnings.isEmpty()) << window.warnings.join(u'\n').toStdString();
  }
}

TEST(KioskTimeoutDialogs, NoOrTheCountdownEndsTheSessionOnceTheTerminalLetsGo) {
  struct Case {
    const char* name;
    // One answer for each attempt to end. {false, true} means the first countdown runs out, the
    // terminal refuses, a second countdown starts, and its end succeeds: two countdowns and two
    // questions.
    std::vector<bool> terminal;  // empty: no card payment was started
    bool unpaid;
    bool sayNo;      // else the countdown runs out
    int countdowns;  // how many times it counts down before it ends
  };
  const Case cases[] = {
      {"No without a terminal", {}, false, true, 0},
      {"the countdown ends", {}, false, false, 1},
      {"an unpaid card order is removed", {}, true, false, 1},
      {"a terminal that lets go", {true}, true, true, 0},
      {"a terminal that holds on asks again", {false, true}, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KioskDialogClock clock;
    auto terminal = c.terminal.empty() ? nullptr : std::make_shared<KioskStoppingTerminal>(c.terminal);
    QStringList removed;
    int toStart = 0;
    KioskTimeoutDialog::Services s;
    s.terminal = terminal;
    s.timeoutSeconds = 60;
    if (c.unpaid) {
      AOrder order;
      order.dOrder.id = QStringLiteral("d-7");
      s.unpaid = order;
    }
    // The order is taken by value, so the coroutine owns its copy. The captured list outlives the
    // dialog that stores this hook.
    s.removeUnpaid = [&](AOrder order) -> QCoro::Task<> {
      removed << order.dOrder.id;
      co_return;
    };
    s.toStart = [&] { ++toStart; };
    KioskTimeoutDialog dialog(std::move(s));
    EXPECT_TRUE(dialog.counting());
    // With No the loop below does not run and no events are processed, so the whole ending must
    // finish inside this call. It can, because the scripted terminal and removeUnpaid return
    // without suspending.
    if (c.sayNo) dialog.no();
    for (int i = 0; i < c.countdowns; ++i) {
      EXPECT_TRUE(dialog.isOpen());
      EXPECT_TRUE(dialog.counting()) << "open without a countdown";
      clock.advance(59'999);
      // In the second round this also proves that the terminal's earlier refusal did not send the
      // kiosk to the start.
      EXPECT_EQ(toStart, 0);
      clock.advance(1);
      QCoreApplication::processEvents();
    }
    EXPECT_FALSE(dialog.isOpen());
    // Running out of time counts as No, so each case ends with false, not with an empty answer.
    EXPECT_EQ(dialog.answer(), false);
    EXPECT_EQ(toStart, 1);
    EXPECT_EQ(removed, c.unpaid ? QStringList{QStringLiteral("d-7")} : QStringList{});
    EXPECT_EQ(clock.alarms(), 0);
    if (terminal) EXPECT_EQ(terminal->asked, c.terminal.size());
  }
  KioskDialogClock clock;
  int toStart = 0;
  KioskTimeoutDialog::Services s;
  s.toStart = [&] { ++toStart; };
  s.timeoutSeconds = 60;
  auto kept = std::make_shared<KioskTimeoutDialog>(std::move(s));
  // The question shows the seconds it still waits, counted down.
  KioskDialogWindow window({1080, 1920});
  ASSERT_TRUE(window.raise(kept));
  ASSERT_NE(window.shown("kioskTimeoutSeconds"), nullptr);
  struct Tick {
    qint64 ms;
    int left;
  };
  // Steps add up, and a started second counts as a whole one: after 30,500 ms there are 29.5 s
  // left, shown as 30; another 500 ms makes exactly 29.
  for (const Tick& t : {Tick{0, 60}, Tick{1'000, 59}, Tick{29'500, 30}, Tick{500, 29}}) {
    clock.advance(t.ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(kept->secondsLeft(), t.left) << t.ms;
    EXPECT_EQ(window.shown("kioskTimeoutSeconds")->property("text").toString(), QString::number(t.left));
  }
  kept->yes();
  QCoreApplication::processEvents();
  // Twice the timeout, so a countdown that survived yes() would have run out and called toStart.
  clock.advance(120'000);
  EXPECT_EQ(kept->answer(), true);
  EXPECT_EQ(toStart, 0);
  EXPECT_EQ(clock.alarms(), 0);
}

// Gives the engine fixture's tests their own suite name; bloc and states come from the fixture.
class KioskDialogStepsTest : public KioskEngineTest {};

TEST_F(KioskDialogStepsTest, ContactsAndCancelReachTheKioskSession) {
  KioskDialogWindow window({1080, 1920});
  RecordingCheckoutNavigator navigator;
  KioskDialogSteps::Services s;
  s.dialogHost = window.lookup();
  // The fixture keeps ownership of bloc. The empty deleter stops this shared pointer from deleting
  // it a second time.
  s.bloc = std::shared_ptr<KioskMenuSelectedBloc>(bloc.get(), [](KioskMenuSelectedBloc*) {});
  s.navigator = &navigator;
  KioskDialogSteps steps(std::move(s));

  // Set before askContacts() starts, because the dialog is raised during that call.
  KioskInterfaceSettings::requiredFields = {3};
  bloc->dOrderType = DOrderType::togo;
  std::optional<bool> answered;
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a named
  // variable that outlives the task. A temporary would leave it with dangling references.
  auto ask = [&]() -> QCoro::Task<> { answered = co_await steps.askContacts(); };
  QCoro::Task<> asking = ask();
  // The task starts running when called and suspends at the dialog, so the dialog is already up
  // here without any event processing.
  ASSERT_EQ(window.raised.size(), 1u);
  auto* contacts = dynamic_cast<KioskContactsDialog*>(window.raised.back().get());
  ASSERT_NE(contacts, nullptr);
  ASSERT_TRUE(contacts->next(QStringLiteral(" Maria  Lopez "), QString(), QString()));
  spinUntil([&] { return answered.has_value(); });
  EXPECT_EQ(answered, true);
  // The typed name is trimmed, its double space closed up, and the second word cut to its initial.
  EXPECT_EQ(bloc->customerName, QStringLiteral("Maria L."));
  // The order type was set to togo above, so this shows that answering the contacts changes it.
  EXPECT_EQ(bloc->dOrderType, DOrderType::kiosk);
  EXPECT_FALSE(bloc->client.has_value());

  std::optional<bool> cancelled;
  auto confirm = [&]() -> QCoro::Task<> { cancelled = co_await steps.confirmCancelOrder(); };
  // Taken before the cancel, so the wait below can tell a newly emitted state from earlier ones.
  // Waiting for the answer alone could check the session before it has been reset.
  const size_t before = states.size();
  QCoro::Task<> confirming = confirm();
  ASSERT_TRUE(window.tap("kioskCancelOrderSubmit"));
  spinUntil([&] { return cancelled.has_value() && states.size() > before; });
  EXPECT_EQ(cancelled, true);
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("popUntilRoot")});
  EXPECT_TRUE(bloc->customerName.isEmpty());
}

}  // namespace kiosk_dialogs_test
