/*
 * Draws the kit's alerts, sheets, confirm panels and popups in a real window and drives them with
 * taps and a fake clock, checking what is shown, what closes it and how often an answer is heard.
 * Many cases load a small QML host and have it evaluate a JavaScript call; others build the C++
 * dialog object and load its overlay view around it. The fixture shares root, window and clock,
 * and loadHost replaces the first two, so an item found before such a load must not be used after
 * it.
 */
#include <QDateTime>
#include <QImage>
#include <QQmlComponent>
#include <QTest>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "kit_qml_fixture.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/dialogs/need_update_dialog.h"
#include "ui_kit/dialogs/update_installed_dialog.h"
#include "ui_kit/kit_components.h"

namespace {

// A host item whose `raise(code)` runs the given JavaScript with `host`
// in scope and keeps what it returned as `shown`, counting its closings.
constexpr char kHost[] = R"(
  Item {
    id: host
    anchors.fill: parent
    property var shown: null
    property int closedCount: 0
    property var closedWith: "never"
    property int presses: 0
    property var picked: null
    function raise(code) {
      shown = eval(code);
      if (shown && shown.closed)
        shown.closed.connect(value => { closedCount++; closedWith = value; });
    }
  })";

// Adds a fresh window per load and lookups by name to the shared QML fixture. The lookups start at
// the window's content item and not at root, so a dialog placed beside the loaded item is found as
// well as one inside it.
class KitAlerts : public KitClockQmlFixture {
 protected:
  // The exit handler is static state that outlives a test, and the one set below captures a local
  // vector by reference. Clearing it here keeps a later test from calling into a vector that is
  // gone.
  void TearDown() override {
    KitClockQmlFixture::TearDown();
    KitComponents::setExitHandler(nullptr);
  }
  // Each case on a window of its own, so no dialog of an earlier case is left.
  QQuickItem* loadHost(const QByteArray& body, QSize size = {800, 600}) {
    // The order matters: the old root is destroyed while its window still exists, then the window
    // is replaced, and then the new body is loaded into it.
    root.reset();
    window = std::make_unique<QQuickWindow>();
    window->resize(size);
    return load(body);
  }
  // Loads a new host and evaluates the code in it, then lets the scene settle so the caller can
  // look items up at once. The host connects to the closed signal after the evaluated call has
  // returned, so closedCount counts closings from then on. Gives null when the host does not load.
  QQuickItem* raise(const QString& code, QSize size = {800, 600}) {
    QQuickItem* host = loadHost(kHost, size);
    if (!host) return nullptr;
    QMetaObject::invokeMethod(host, "raise", Q_ARG(QVariant, code));
    settle();
    return host;
  }
  QQuickItem* inWindow(const char* name) const { return findIn(window->contentItem(), name); }
  QList<QQuickItem*> allInWindow(const char* name) const { return findAllIn(window->contentItem(), name); }
  // Finds a button by its label. The label is a direct child of the button, so the text is
  // compared on the children and the parent is returned as the thing to tap. Alert actions are
  // tried before sheet actions, the first match wins, and null means no button has that text. The
  // match is exact: "Ok" and "OK" are different labels, and the tests use both.
  QQuickItem* action(const QString& text) const {
    for (QQuickItem* item : allInWindow("alertAction") + allInWindow("sheetAction")) {
      for (QQuickItem* child : item->childItems())
        if (child->property("text").toString() == text) return item;
    }
    return nullptr;
  }
  int closedCount() const { return root->property("closedCount").toInt(); }
  // Polls for up to five seconds while events keep running, for a closing that is not reported
  // within the tap itself. The count is a lower bound, so more closings than asked for also pass.
  bool waitClosed(int count = 1) {
    return QTest::qWaitFor([&] { return closedCount() >= count; }, 5000);
  }
};

TEST_F(KitAlerts, AlertTitlesAndWhoClosesIt) {
  struct Case {
    const char* options;
    const char* title;
    bool closedByOk;
    int presses;
  };
  // Without onPressed the button closes the alert itself; with it, closing is left to the
  // callback. So the fourth row ends with one press and no closing, while the fifth calls d.close
  // and ends with one of both. The title is Error by default and Info for alertType 1, and a given
  // title replaces it.
  const std::vector<Case> cases = {
      {"{}", "Error", true, 0},
      {"{alertType: 1}", "Info", true, 0},
      {"{title: 'Heads up'}", "Heads up", true, 0},
      {"{onPressed: d => host.presses++}", "Error", false, 1},
      {"{onPressed: d => { host.presses++; d.close(undefined); }}", "Error", true, 1},
  };
  for (const Case& c : cases) {
    QQuickItem* host =
        raise(QStringLiteral("CoreBase.iShowAlert(host, 'Card declined', %1)").arg(QLatin1String(c.options)));
    ASSERT_TRUE(host);
    ASSERT_TRUE(inWindow("alertTitle")) << c.options;
    EXPECT_EQ(inWindow("alertTitle")->property("text").toString(), QString::fromUtf8(c.title)) << c.options;
    EXPECT_EQ(inWindow("alertMessage")->property("text").toString(), QStringLiteral("Card declined"));
    // Plain text makes a message that contains tags appear as written instead of being rendered as
    // markup.
    EXPECT_EQ(inWindow("alertMessage")->property("textFormat").toInt(), Qt::PlainText);
    QQuickItem* ok = action(QStringLiteral("Ok"));
    ASSERT_TRUE(ok) << c.options;
    tap(ok);
    EXPECT_EQ(closedCount(), c.closedByOk ? 1 : 0) << c.options;
    EXPECT_EQ(host->property("presses").toInt(), c.presses) << c.options;
  }
}

TEST_F(KitAlerts, BarrierClosesTheAlertOnlyWhenDismissible) {
  for (const bool dismissible : {true, false}) {
    raise(QStringLiteral("CoreBase.iShowAlert(host, 'Saved', {alertType: 1, barrierDismissible: %1})")
              .arg(dismissible ? "true" : "false"));
    // The point is near the barrier's corner to stay clear of the alert box standing over it.
    tap(inWindow("alertBarrier"), QPointF(5, 5));
    EXPECT_EQ(closedCount(), dismissible ? 1 : 0) << dismissible;
  }
}

// The box is opaque: a line of the page behind (a divider, a bar's edge)
// must not show through between the message and the actions.
TEST_F(KitAlerts, NothingOfThePageBehindShowsThroughTheAlert) {
  // One sample for each page colour, white in slot 0 and black in slot 1. The same spot is read
  // over both pages, so a box that let the page through would give two different colours.
  QRgb gap[2] = {0, 0};
  for (const char* page : {"white", "black"}) {
    ASSERT_TRUE(loadHost(QByteArray(R"(
      Item {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: ")") + page + R"(" }
        CupertinoAlertDialog {
          title: "instant funding service"; message: "$250.0 available for instant deposit."
          actions: [{text: "Deny", isDefault: true}, {text: "Accept"}]
        }
      })"));
    settle();
    QQuickItem* box = inWindow("alertBox");
    QQuickItem* message = inWindow("alertMessage");
    ASSERT_TRUE(box && message);
    // Halfway between the message's last line and the first action's top.
    const QPointF at = message->mapToScene(QPointF(-8, message->height() + 9));
    // The sample lies to the left of the message to keep its letters out. Had it slipped past the
    // box's edge, the test would compare the pages themselves, so this is checked first.
    ASSERT_GT(at.x(), box->mapToScene(QPointF(0, 0)).x());
    gap[QByteArray(page) == "black"] = window->grabWindow().pixel(at.toPoint());
  }
  EXPECT_EQ(QColor(gap[1]).name().toStdString(), QColor(gap[0]).name().toStdString());
}

TEST_F(KitAlerts, CustomDialogSheetWidthFollowsTheOrientation) {
  struct Case {
    QSize window;
    double width;
  };
  // In landscape, 800 by 600, the sheet is 450 wide; in portrait, 600 by 800, it is 600 wide and
  // so fills the window's width.
  for (const Case& c : {Case{{800, 600}, 450}, Case{{600, 800}, 600}}) {
    raise(QStringLiteral("CoreBase.showCustomDialog('Close shift', host, {bodyText: 'Are you sure?'})"), c.window);
    QQuickItem* sheet = inWindow("sheet");
    ASSERT_TRUE(sheet);
    EXPECT_DOUBLE_EQ(sheet->width(), c.width) << c.window.width();
    EXPECT_EQ(inWindow("dialogTitle")->property("text").toString(), QStringLiteral("Close shift"));
    EXPECT_EQ(inWindow("dialogBody")->property("text").toString(), QStringLiteral("Are you sure?"));
  }
}

TEST_F(KitAlerts, CustomDialogButtonRows) {
  struct Case {
    const char* name;
    const char* options;
    const char* tapped;  // objectName tapped, or "" for none
    bool cancelShown, applyShown, customShown;
    int presses;
    bool closes;
  };
  // Apply normally runs onAccept and leaves the sheet open unless the callback closes it: the
  // second row ends with one press and no closing, the third with both. With onlyAccept the sheet
  // closes after the same kind of callback, which does not call close, and the cancel button is
  // hidden. The caller's own buttons stand in for both standard ones, and tapping one closes
  // nothing by itself.
  const std::vector<Case> cases = {
      {"cancel closes", "{}", "dialogCancel", true, true, false, 0, true},
      {"apply leaves closing to onAccept", "{onAccept: s => host.presses++}", "dialogApply", true, true, false, 1,
       false},
      {"apply whose onAccept closes", "{onAccept: s => { host.presses++; s.close('done'); }}", "dialogApply", true,
       true, false, 1, true},
      {"only accept runs onAccept and closes", "{onlyAccept: true, onAccept: s => host.presses++}", "dialogApply",
       false, true, false, 1, true},
      {"hidden buttons", "{hideButtons: true}", "", false, false, false, 0, false},
      {"caller's buttons", "{customButtons: customRow}", "customButton", false, false, true, 1, false},
      {"the handle closes", "{}", "dialogHandle", true, true, false, 0, true},
  };
  for (const Case& c : cases) {
    // The extra component becomes a property of the host so that an options string can refer to it
    // as customRow. The replacement looks for the exact text of the presses line in kHost; if that
    // line is reworded, nothing is replaced and customRow is undefined.
    QQuickItem* host = loadHost(QByteArray(kHost).replace(
        "property int presses: 0",
        "property int presses: 0\n property Component customRow: Component { Rectangle { objectName: "
        "'customButton'; width: 100; height: 40; MouseArea { anchors.fill: parent; onClicked: host.presses++ } } "
        "}"));
    ASSERT_TRUE(host);
    // Object.assign lays the options of the case over the body text, so a row with empty options
    // still shows a body and a row may override it.
    QMetaObject::invokeMethod(
        host, "raise",
        Q_ARG(QVariant, QStringLiteral("CoreBase.showCustomDialog('Title', host, Object.assign({bodyText: 'Body'}, "
                                       "%1))")
                            .arg(QLatin1String(c.options))));
    // Waits until the sheet's drag value has reached 1.0 before anything is tapped, since a tap on
    // a sheet that is still moving could miss its button. The null check on the sheet comes first
    // because the condition is polled from the moment of the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inWindow("sheet") && !inWindow("sheet")->property("y").isNull() &&
                                             root->property("shown").value<QObject*>()->property("drag")
                                                     .value<QObject*>()->property("value").toDouble() == 1.0; }))
        << c.name;
    EXPECT_EQ(shown(inWindow("dialogCancel")), c.cancelShown) << c.name;
    EXPECT_EQ(shown(inWindow("dialogApply")), c.applyShown) << c.name;
    EXPECT_EQ(shown(inWindow("customButton")), c.customShown) << c.name;
    if (*c.tapped) tap(inWindow(c.tapped));
    EXPECT_EQ(host->property("presses").toInt(), c.presses) << c.name;
    if (c.closes)
      EXPECT_TRUE(waitClosed()) << c.name;
    else
      EXPECT_EQ(closedCount(), 0) << c.name;
  }
}

TEST_F(KitAlerts, NeedUpdateAlertClosesAfterAMinuteAndItsWaitEndsWithIt) {
  QQuickItem* alert = load(R"(
    NeedUpdateAlert {
      property int closedCount: 0
      onClosed: closedCount++
    })");
  ASSERT_TRUE(alert);
  EXPECT_EQ(find("alertTitle")->property("text").toString(), QStringLiteral("Update required"));
  EXPECT_EQ(find("alertMessage")->property("text").toString(), QStringLiteral("A program update is required"));
  EXPECT_TRUE(findAll("alertAction").isEmpty());
  // With no action to tap and a barrier that does not react, the user has no way to close this
  // alert; the clock does it.
  tap(find("alertBarrier"), QPointF(5, 5));
  EXPECT_EQ(alert->property("closedCount").toInt(), 0);
  // One millisecond short of the minute and then the last one, which pins the wait at 60000 ms
  // exactly.
  clock->advance(59999);
  EXPECT_EQ(alert->property("closedCount").toInt(), 0);
  clock->advance(1);
  EXPECT_EQ(alert->property("closedCount").toInt(), 1);

  QQuickItem* early = load(R"(
    NeedUpdateAlert {
      property int closedCount: 0
      onClosed: closedCount++
    })");
  // The second alert is closed before its minute is up. Its timer must stop with it: if it ran on,
  // the full minute below would close the alert again and the count would be 2.
  QObject* timer = early->property("timer").value<QObject*>();
  ASSERT_TRUE(timer && timer->property("running").toBool());
  // The QML function takes one argument, so an empty QVariant is passed to stand for undefined.
  QMetaObject::invokeMethod(early, "close", Q_ARG(QVariant, QVariant()));
  EXPECT_FALSE(timer->property("running").toBool());
  clock->advance(60000);
  EXPECT_EQ(early->property("closedCount").toInt(), 1);
}

// The update notices as the dialog host raises them: drawn from their own
// source with the dialog as `dialog`.
TEST_F(KitAlerts, TheRaisedUpdateNoticesCloseAsTheirAlertsDo) {
  // Builds the view from the source the dialog names. The dialog goes in as an initial property,
  // so it is set before the view's bindings are first evaluated. Setting the parent item places
  // the view in the window without giving it an owner, which is why the returned pointer owns it.
  // When the component cannot be created, the QML error is reported and null comes back.
  auto drawn = [this](KitOverlayDialog& dialog) -> std::unique_ptr<QQuickItem> {
    QQmlComponent component(engine.get(), dialog.source());
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("dialog"), QVariant::fromValue<QObject*>(&dialog)}});
    EXPECT_TRUE(made) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (item) item->setParentItem(window->contentItem());
    window->show();
    return std::unique_ptr<QQuickItem>(item);
  };
  NeedUpdateDialog required;
  std::unique_ptr<QQuickItem> shown = drawn(required);
  ASSERT_TRUE(shown);
  EXPECT_EQ(inWindow("alertTitle")->property("text").toString(), QStringLiteral("Update required"));
  EXPECT_TRUE(allInWindow("alertAction").isEmpty());
  tap(inWindow("alertBarrier"), QPointF(5, 5));
  clock->advance(59'999);
  EXPECT_TRUE(required.isOpen());
  clock->advance(1);
  EXPECT_FALSE(required.isOpen());
  // Dropped before the next view is built. Assignment alone would create the second view while the
  // first still stood in the window, and a lookup for alertTitle could then find the old one.
  shown.reset();

  int restarts = 0;
  UpdateInstalledDialog installed([&restarts] { ++restarts; });
  shown = drawn(installed);
  ASSERT_TRUE(shown);
  EXPECT_EQ(inWindow("alertTitle")->property("text").toString(), QStringLiteral("Auto Update"));
  tap(action(QStringLiteral("Restart")));
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(installed.isOpen());
}

TEST_F(KitAlerts, UpdateAlertOkClosesAndRestartEndsTheProcessWithZero) {
  std::vector<int> exits;
  // Takes the place of ending the process, which would end the test run as well, and records the
  // codes. Restart must give one exit with code 0, and the later tap on OK must close the alert
  // without adding another.
  KitComponents::setExitHandler([&](int code) { exits.push_back(code); });
  raise(QStringLiteral("CoreBase.showUpdateAlert(host)"));
  EXPECT_EQ(inWindow("alertTitle")->property("text").toString(), QStringLiteral("Auto Update"));
  tap(inWindow("alertBarrier"), QPointF(5, 5));
  EXPECT_EQ(closedCount(), 0);
  tap(action(QStringLiteral("Restart")));
  EXPECT_EQ(exits, std::vector<int>{0});
  tap(action(QStringLiteral("OK")));
  EXPECT_EQ(closedCount(), 1);
  EXPECT_EQ(exits.size(), 1u);
}

TEST_F(KitAlerts, QuendaDialogReturnsWhatItWasClosedWith) {
  struct Case {
    const char* description;
    const char* tapped;  // action text, or "" for a tap outside
    QVariant closedWith;
  };
  // These strings are spliced into a QML object as property bindings, so they are separated by
  // semicolons and are not a JavaScript options object. Accept without a callback and a tap
  // outside both close with undefined, which arrives as an empty QVariant, while Void hands over
  // its own string. Since closedWith starts as "never", an undefined result can be told from no
  // closing at all.
  const std::vector<Case> cases = {
      {"onlyAccept: true", "Accept", QVariant()},
      {"actions: [{text: 'Void', isDestructive: true, onPressed: d => d.close('void')}]", "Void",
       QStringLiteral("void")},
      {"content: 'Void the order?'; actions: [{text: 'Void', onPressed: d => d.close('void')}]", "", QVariant()},
  };
  for (const Case& c : cases) {
    // Declares the dialog as a property of the host, in place of the line that holds picked, so
    // the evaluated code can reach it as host.dialog. What show returns becomes shown, and its
    // closing is counted like that of the other dialogs.
    QQuickItem* host = loadHost(QByteArray(kHost).replace(
        "property var picked: null",
        QByteArray("property var picked: null\n property QuendaCupertinoDialog dialog: QuendaCupertinoDialog { "
                   "title: 'Void'; ") +
            c.description + " }"));
    ASSERT_TRUE(host);
    QMetaObject::invokeMethod(host, "raise", Q_ARG(QVariant, QStringLiteral("host.dialog.show(host)")));
    settle();
    if (*c.tapped)
      tap(action(QString::fromUtf8(c.tapped)));
    else
      tap(inWindow("alertBarrier"), QPointF(5, 5));
    EXPECT_EQ(closedCount(), 1) << c.description;
    EXPECT_EQ(host->property("closedWith"), c.closedWith) << c.description;
  }
  QQuickItem* host = loadHost(QByteArray(kHost).replace(
      "property var picked: null",
      "property var picked: null\n property QuendaCupertinoDialog dialog: QuendaCupertinoDialog { title: 'Pay by' }"));
  QMetaObject::invokeMethod(
      host, "raise",
      Q_ARG(QVariant, QStringLiteral("host.dialog.showActionSheet(host, [{text: 'Cash', onPressed: s => "
                                     "s.close('cash')}, {text: 'Card', onPressed: s => s.close('card')}], 300)")));
  settle();
  EXPECT_EQ(inWindow("actionSheetTitle")->property("text").toString(), QStringLiteral("Pay by"));
  EXPECT_EQ(allInWindow("sheetAction").size(), 2);
  // The height is the last argument given to showActionSheet.
  EXPECT_DOUBLE_EQ(inWindow("actionSheetBox")->height(), 300);
  tap(action(QStringLiteral("Card")));
  EXPECT_EQ(host->property("closedWith").toString(), QStringLiteral("card"));
}

TEST_F(KitAlerts, PicturePickerHandsValidAddressesAndBytesAndRefusesTheRest) {
  struct Case {
    const char* typed;
    bool handed;
  };
  // The address with the https scheme is handed on exactly as typed; the one without a scheme and
  // the one with the file scheme are refused. The dialog closes in all three cases, so a refusal
  // shows in two other ways: picked stays null, which reads as an empty string, and a snack bar
  // appears.
  for (const Case& c : {Case{"https://cdn.example.com/a.png", true}, Case{"cdn.example.com/a.png", false},
                        Case{"file:///etc/passwd", false}}) {
    QQuickItem* host = raise(QStringLiteral("CoreBase.pickImageWithTextField(host, v => host.picked = v)"));
    QQuickItem* field = inWindow("pictureAddress");
    ASSERT_TRUE(field);
    field->setProperty("text", QString::fromUtf8(c.typed));
    tap(inWindow("pictureApply"));
    EXPECT_EQ(closedCount(), 1) << c.typed;
    EXPECT_EQ(host->property("picked").toString(), c.handed ? QString::fromUtf8(c.typed) : QString()) << c.typed;
    QQuickItem* refusal = nullptr;
    // An item of this name counts as a refusal only while it is visible, since one may exist in
    // the window without being on screen.
    for (QQuickItem* text : allInWindow("snackBarText"))
      if (text->isVisible()) refusal = text;
    EXPECT_EQ(refusal != nullptr, !c.handed) << c.typed;
    if (!refusal) continue;
    EXPECT_EQ(refusal->property("text").toString(), QStringLiteral("Please enter valid URL"));
    // The snack bar stands for 4000 ms of the fake clock: still visible at 3999, at its end one
    // millisecond later. Its items may take a few more events to go, so their absence is waited
    // for in real time.
    clock->advance(3999);
    EXPECT_TRUE(refusal->isVisible());
    clock->advance(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return allInWindow("snackBarText").isEmpty(); }, 1000));
  }
  QQuickItem* host = raise(QStringLiteral("CoreBase.pickImageWithTextField(host, v => host.picked = v)"));
  // The code is evaluated before its result is stored in shown, so host.shown still means the open
  // picker here. The buffer arrives as a byte array: 137 is 0x89 and 80 is the letter P.
  QMetaObject::invokeMethod(host, "raise",
                            Q_ARG(QVariant, QStringLiteral("host.shown.pickBytes(new Uint8Array([137, 80]).buffer)")));
  EXPECT_EQ(host->property("picked").toByteArray(), QByteArray("\x89P"));
}

}  // namespace

// A dialog in the kit's dialog layer takes every tap on it: a key that
// stays, a key that closes on its release and one that closes on its press
// each leave the TapHandler of the tile beneath untouched (Qt offers a press
// an item took to the handlers below as well); the page is covered until
// the closing finger is up, and takes taps again once the dialog has gone.
TEST_F(KitAlerts, ADialogInTheLayerTakesEveryTapAndTheTileBeneathNone) {
  struct Case {
    const char* key;
    int keyTaps;
    bool closes;
  };
  // The last key reacts in a MouseArea that hides the pad on the press and counts nothing, hence
  // its 0 key taps although it closes the dialog.
  const Case cases[] = {{"stays", 1, false}, {"closesOnRelease", 1, true}, {"closesOnPress", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The keys close the dialog by hiding the pad, because raised follows its visibility. The
    // MouseArea filling the pad lies under the keys and takes the presses beside them. The page is
    // a sibling of the layer, so it can be disabled without disabling the dialog.
    QQuickItem* scene = loadHost(R"(
      Item {
        id: scene
        anchors.fill: parent
        property int tileTaps: 0
        property int keyTaps: 0
        Item {
          id: page
          objectName: "page"
          anchors.fill: parent
          Item { objectName: "tile"; anchors.fill: parent; TapHandler { onTapped: scene.tileTaps++ } }
        }
        KitDialogLayer {
          anchors.fill: parent
          covers: page
          raised: pad.visible
          Item {
            id: pad
            anchors.fill: parent
            MouseArea { anchors.fill: parent }
            Column {
              anchors.centerIn: parent
              Item { objectName: "stays"; width: 80; height: 40; TapHandler { onTapped: scene.keyTaps++ } }
              Item {
                objectName: "closesOnRelease"; width: 80; height: 40
                TapHandler { onTapped: { scene.keyTaps++; pad.visible = false } }
              }
              Item {
                objectName: "closesOnPress"; width: 80; height: 40
                MouseArea { anchors.fill: parent; onPressed: pad.visible = false }
              }
            }
          }
        }
      })");
    ASSERT_TRUE(scene);
    settle();
    QQuickItem* key = inWindow(c.key);
    ASSERT_TRUE(key);
    // The tap is split so the page can be looked at in the middle of it. For closesOnPress the pad
    // is already hidden at that point, and the page must still be disabled, or the finger coming
    // up could complete a tap on the tile.
    press(key);
    EXPECT_FALSE(inWindow("page")->isEnabled()) << "the page is covered while the finger is down";
    release(key);
    EXPECT_EQ(scene->property("keyTaps").toInt(), c.keyTaps);
    EXPECT_EQ(scene->property("tileTaps").toInt(), 0) << "the tap went through to the tile";
    EXPECT_EQ(inWindow("page")->isEnabled(), c.closes);
    if (!c.closes) continue;
    tap(inWindow("tile"), QPointF(4, 4));
    EXPECT_EQ(scene->property("tileTaps").toInt(), 1) << "the page takes taps again";
  }
}

// Every edition's question is the kit's one panel: its look decides which
// answer stands first and which is drawn full, and what a tap beside the
// card means; an answer is heard once.
TEST_F(KitAlerts, AQuestionDrawsItsAnswersAsItsLookSaysAndHearsOneAnswer) {
  using Look = KitConfirmDialog::Look;
  using E = KitConfirmDialog::Emphasis;
  using B = KitConfirmDialog::Beside;
  struct Case {
    const char* name;
    Look look;
    const char* full;
    std::optional<bool> beside;  // the answer a tap beside gives; none when it closes without one
    bool besideCloses;
  };
  // A tap beside the card has three outcomes. The plain look treats it as No and reports false;
  // the looks with Closes end without reporting an answer; the destructive one ignores it and
  // stays open. The answer drawn full is the accepting one except in the update prompt, where the
  // emphasis is on Cancel.
  const Case cases[] = {
      {"plain", Look{}, "kitConfirmAccept", false, true},
      {"order question", Look{E::Confirm, true, B::Closes}, "kitConfirmAccept", std::nullopt, true},
      {"update prompt", Look{E::Cancel, true, B::Closes}, "kitConfirmCancel", std::nullopt, true},
      {"destructive", Look{E::Danger, true, B::Ignored, 300}, "kitConfirmAccept", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // Both ways of ending need a dialog of their own, because the first answer or closing finishes
    // it.
    for (const bool answerByTap : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (answerByTap ? " answered" : " beside"));
      // Declared before the dialog, whose callback holds a reference to it.
      QList<bool> answers;
      auto dialog = std::make_shared<KitConfirmDialog>(QStringLiteral("Leave?"), QString(), QStringLiteral("Yes"),
                                                       QStringLiteral("No"), c.look,
                                                       [&answers](bool yes) { answers << yes; });
      QQuickItem* host = loadHost(R"(
        Item {
          anchors.fill: parent
          Loader { id: shown; anchors.fill: parent }
          function show(d) { shown.setSource("qrc:/qt/qml/Velmar/UiKit/dialogs/KitConfirmOverlay.qml", {dialog: d}) }
        })");
      ASSERT_TRUE(host);
      // The view receives a plain pointer while ownership stays with the shared pointer in this
      // loop. That is why root is reset at the end of both paths, while the dialog is still alive.
      QMetaObject::invokeMethod(host, "show", Q_ARG(QVariant, QVariant::fromValue<QObject*>(dialog.get())));
      settle();
      QQuickItem* accept = inWindow("kitConfirmAccept");
      QQuickItem* cancel = inWindow("kitConfirmCancel");
      ASSERT_TRUE(accept && cancel && inWindow("kitConfirm"));
      // The dialog was built with an empty message, so its message line must not be shown.
      EXPECT_FALSE(shown(inWindow("kitConfirmMessage")));
      EXPECT_LE(inWindow("kitConfirm")->width(), c.look.cardWidth);
      const bool acceptFirst = accept->mapToScene({0, 0}).x() < cancel->mapToScene({0, 0}).x();
      EXPECT_EQ(acceptFirst, !c.look.cancelFirst);
      EXPECT_TRUE(inWindow(c.full)->property("full").toBool());
      // The two flags add up as integers, so 1 means that exactly one answer is drawn full. This
      // rules out the other one being full too, which the line above does not.
      EXPECT_EQ(accept->property("full").toBool() + cancel->property("full").toBool(), 1);
      if (c.look.emphasis == E::Danger) EXPECT_DOUBLE_EQ(accept->width(), cancel->width());
      if (answerByTap) {
        tap(accept);
        // The second tap comes after the dialog has been answered. The list must still hold a
        // single true, so a double tap cannot run the callback twice.
        tap(accept);
        EXPECT_FALSE(dialog->isOpen());
        EXPECT_TRUE(dialog->confirmed());
        EXPECT_EQ(answers, QList<bool>{true});
        root.reset();  // the view goes before its dialog
        continue;
      }
      // The card's parent is the area around it, and a point near its corner is clear of the card.
      tap(inWindow("kitConfirm")->parentItem(), QPointF(4, 4));
      EXPECT_EQ(dialog->isOpen(), !c.besideCloses);
      EXPECT_FALSE(dialog->confirmed());
      // An empty optional expects an empty list, which is different from a list holding false: for
      // the plain look false is reported, for the order question nothing is.
      EXPECT_EQ(answers, c.beside ? QList<bool>{*c.beside} : QList<bool>{});
      root.reset();
    }
  }
}

// A message or a question raised over a layout drawn dark draws that
// layout's dark card with light text; any other keeps the light card it
// always had.
TEST_F(KitAlerts, ADialogOverADarkLayoutDrawsADarkCardWithLightText) {
  struct Case {
    const char* name;
    const char* file;
    const char* card;
    const char* title;
    const char* message;
    const char* lightCard;  // the theme colours a dialog elsewhere keeps
    const char* lightText;
    const char* outlined;  // an answer drawn as an outline, if any
  };
  // The two light colours are QML expressions, spliced into the view below and evaluated there.
  // The expected values thus come from the theme itself and follow it when it changes. The alert
  // names no outlined answer, so its check covers the title and the message alone.
  const Case cases[] = {
      {"alert", "KitAlertOverlay.qml", "alertBox", "alertTitle", "alertMessage", "KitTheme.screenColors.sheet",
       "KitTheme.screenColors.onDialogCard", nullptr},
      {"question", "KitConfirmOverlay.qml", "kitConfirm", "kitConfirmTitle", "kitConfirmMessage",
       "KitTheme.colors.surface", "KitTheme.colors.onSurface", "kitConfirmCancel"},
  };
  for (const Case& c : cases) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (dark ? " over a dark layout" : " elsewhere"));
      std::shared_ptr<KitOverlayDialog> dialog;
      if (QByteArray(c.file) == "KitAlertOverlay.qml")
        dialog = std::make_shared<KitAlertDialog>(QStringLiteral("Order"), QStringLiteral("Save it first"),
                                                  QStringLiteral("OK"), true);
      else
        dialog = std::make_shared<KitConfirmDialog>(QStringLiteral("Checks"), QStringLiteral("They will be lost"),
                                                    QStringLiteral("Close"), QStringLiteral("Cancel"));
      // A host that accepts a dialog and draws nothing. The test needs the raise itself, because
      // passing through the dark lookup is what sets the two runs apart; the view is loaded by
      // hand afterwards.
      struct Capture : KitDialogHost {
        bool raise(std::shared_ptr<KitOverlayDialog>) override { return true; }
      } capture;
      KitDialogHostLookup lookup = [&capture]() -> KitDialogHost* { return &capture; };
      // The wrapper takes a lookup and gives back a lookup, so the calls below are the same for
      // both runs. The light run uses the plain one and serves as the control.
      if (dark) lookup = darkDialogHost(lookup);
      KitDialogHost* host = lookup();
      ASSERT_TRUE(host && host->raise(dialog));
      QQuickItem* view = loadHost(QByteArray(R"(
        Item {
          anchors.fill: parent
          readonly property color lightCard: )") + c.lightCard + R"(
          readonly property color lightText: )" + c.lightText + R"(
          Loader { id: shown; anchors.fill: parent }
          function show(d) { shown.setSource("qrc:/qt/qml/Velmar/UiKit/dialogs/)" + c.file + R"(", {dialog: d}) }
        })");
      ASSERT_TRUE(view);
      QMetaObject::invokeMethod(view, "show", Q_ARG(QVariant, QVariant::fromValue<QObject*>(dialog.get())));
      settle();
      QQuickItem* card = inWindow(c.card);
      QQuickItem* title = inWindow(c.title);
      QQuickItem* message = inWindow(c.message);
      ASSERT_TRUE(card && title && message);
      const QColor cardColor = card->property("color").value<QColor>();
      QList<QQuickItem*> texts{title, message};
      // Text in an outlined answer stands on the card's own colour, so over a dark layout it needs
      // the same contrast as the title and the message.
      if (dark && c.outlined) {
        QQuickItem* answer = findIn(inWindow(c.outlined), "answerText");
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->isVisible());
        texts << answer;
      }
      for (QQuickItem* text : texts) {
        const QColor textColor = text->property("color").value<QColor>();
        // The dark colours are held to a contrast and not to exact values: the card's lightness
        // stays below 0.25 and the text is more than 0.6 lighter. A card at 0.15, for example,
        // needs text above 0.75. Elsewhere the colours must equal the theme's.
        if (dark) {
          EXPECT_LT(cardColor.lightnessF(), 0.25);
          EXPECT_GT(textColor.lightnessF() - cardColor.lightnessF(), 0.6);
        } else {
          EXPECT_EQ(cardColor, view->property("lightCard").value<QColor>());
          EXPECT_EQ(textColor, view->property("lightText").value<QColor>());
        }
      }
      root.reset();
    }
  }
  // Without a window there is no host to raise over, dark or not.
  EXPECT_EQ(darkDialogHost([]() -> KitDialogHost* { return nullptr; })(), nullptr);
}

// Answers longer than the card's width widen the card rather than spill
// over its edges.
TEST_F(KitAlerts, LongAnswersStayInsideTheirCard) {
  auto dialog = std::make_shared<KitConfirmDialog>(QString(), QStringLiteral("You have unsaved changes"),
                                                   QStringLiteral("Discard changes and exit"),
                                                   QStringLiteral("Stay here"));
  QQuickItem* host = loadHost(R"(
    Item {
      anchors.fill: parent
      Loader { id: shown; anchors.fill: parent }
      function show(d) { shown.setSource("qrc:/qt/qml/Velmar/UiKit/dialogs/KitConfirmOverlay.qml", {dialog: d}) }
    })");
  ASSERT_TRUE(host);
  QMetaObject::invokeMethod(host, "show", Q_ARG(QVariant, QVariant::fromValue<QObject*>(dialog.get())));
  settle();
  QQuickItem* card = inWindow("kitConfirm");
  QQuickItem* accept = inWindow("kitConfirmAccept");
  QQuickItem* cancel = inWindow("kitConfirmCancel");
  ASSERT_TRUE(card && accept && cancel);
  // The edges are compared in scene coordinates, because an answer's own x is relative to its
  // parent item and not to the card.
  const double left = card->mapToScene({0, 0}).x();
  const double right = left + card->width();
  for (QQuickItem* answer : {accept, cancel}) {
    const double from = answer->mapToScene({0, 0}).x();
    EXPECT_GE(from, left);
    EXPECT_LE(from + answer->width(), right);
  }
  root.reset();
}

// What a screen opens itself (a key pad, a menu, a picker's list, an alert
// over it, a sheet it draws itself) takes every tap on it and the tap that
// closes it: the menu tile under it adds nothing, and takes taps again once
// it is gone.
TEST_F(KitAlerts, APopupInAScreenTakesEveryTapAndTheTileBeneathNone) {
  struct Case {
    const char* name;
    const char* piece;
    const char* open;
    const char* tapped;  // none: a tap beside it, over the tile
    int keyTaps;
    bool closes;
  };
  // The open strings reach a piece through its id, so the pieces that are opened themselves are
  // called shown. NoAutoClose leaves closing to the key; the popups without it must close on a
  // press beside them. The alert row expects 0 key taps because its action closes the alert and
  // touches no counter of the scene. The pad that stays is the one row after which the tile
  // remains covered.
  const Case cases[] = {
      {"a key that closes its pad",
       "KitModalPopup { id: shown; x: 300; y: 250; width: 200; height: 100; closePolicy: Popup.NoAutoClose\n"
       "  Item { objectName: 'key'; anchors.fill: parent; TapHandler { onTapped: { scene.keyTaps++; shown.close() } } } }",
       "shown.open()", "key", 1, true},
      {"a key of a pad that stays",
       "KitModalPopup { id: shown; x: 300; y: 250; width: 200; height: 100; closePolicy: Popup.NoAutoClose\n"
       "  Item { objectName: 'key'; anchors.fill: parent; TapHandler { onTapped: scene.keyTaps++ } } }",
       "shown.open()", "key", 1, false},
      {"a press that closes it beside the pad",
       "KitModalPopup { id: shown; x: 300; y: 250; width: 200; height: 100 }", "shown.open()", nullptr, 0, true},
      {"a menu's entry",
       "KitMenu { id: shown; x: 300; y: 250\n"
       "  MenuItem { objectName: 'key'; text: 'Void'; onTriggered: scene.keyTaps++ } }",
       "shown.open()", "key", 1, true},
      {"a press beside the menu", "KitMenu { id: shown; x: 300; y: 250; MenuItem { text: 'Void' } }", "shown.open()",
       nullptr, 0, true},
      {"an entry of the kit's list",
       "VelmarPopupMenu { id: shown; x: 300; y: 250\n"
       "  entries: [{text: 'Edit', tapAction: () => scene.keyTaps++}] }",
       "shown.open()", "popupMenuEntry", 1, true},
      {"an alert's action over the screen", "Item {}", "CoreBase.iShowAlert(scene, 'Saved', {alertType: 1})",
       "alertAction", 0, true},
      {"a key of a sheet drawn inside the screen",
       "Rectangle { id: shown; anchors.fill: parent; visible: false; MouseArea { anchors.fill: parent }\n"
       "  KitTapCover { target: shown; beside: true; holding: shown.visible }\n"
       "  Item { objectName: 'key'; x: 300; y: 250; width: 200; height: 100\n"
       "    TapHandler { onTapped: { scene.keyTaps++; shown.visible = false } } } }",
       "shown.visible = true", "key", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The import has to come before the root object, and Popup and MenuItem need it. The piece is
    // declared after the tile, so the sheet drawn as a plain item is stacked above it.
    QQuickItem* scene = loadHost(QByteArray("import QtQuick.Controls\n") + R"(
      Item {
        id: scene
        anchors.fill: parent
        property int tileTaps: 0
        property int keyTaps: 0
        function openIt() { )" + c.open + R"( }
        Item { objectName: "tile"; anchors.fill: parent; TapHandler { onTapped: scene.tileTaps++ } }
        )" + c.piece + R"(
      })");
    ASSERT_TRUE(scene);
    QMetaObject::invokeMethod(scene, "openIt");
    settle();
    QQuickItem* tile = inWindow("tile");
    ASSERT_TRUE(tile);
    // isEnabled gives the effective state, which is false as well when an item further up is
    // disabled, so this holds whichever item the cover acts on.
    EXPECT_FALSE(tile->isEnabled()) << "the screen is covered while it is open";
    if (c.tapped) {
      QQuickItem* target = inWindow(c.tapped);
      ASSERT_TRUE(shown(target));
      tap(target);
    } else {
      // The tap goes to the window position of the tile's corner, away from a popup placed at 300,
      // 250. What is open must take it, although the tile is the item named here.
      tap(tile, QPointF(8, 8));
    }
    // Lets the closing finish before the tile's state is read, since the cover may last until the
    // popup has gone.
    settle();
    EXPECT_EQ(scene->property("keyTaps").toInt(), c.keyTaps);
    EXPECT_EQ(scene->property("tileTaps").toInt(), 0) << "the tap went through to the tile";
    EXPECT_EQ(tile->isEnabled(), c.closes);
    if (!c.closes) continue;
    // The counter was 0 until here, so a count of 1 comes from this tap alone and shows that the
    // closing tap was not delivered late.
    tap(tile, QPointF(8, 8));
    EXPECT_EQ(scene->property("tileTaps").toInt(), 1) << "the screen takes taps again";
  }
}
