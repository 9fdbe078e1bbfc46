/*
 * Clicks and types through the QML payment test menu in a real window and checks what reaches a
 * scripted host and what the dialogs show for its answers. SetUp() builds the chain from the far
 * end: the host's answers, the operations over a local socket, the controller, and last the view
 * that loads the screen with it. Tests find items by object name, act through mouse and key events
 * and read the requests back from the calls the host recorded. QML warnings gathered on the way
 * fail the test in TearDown().
 */
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/l10n/app_localizations.h"
#include "display/poslink_test/poslink_test_controller.h"
#include "platform/channels/local_socket_messenger.h"
#include "platform/poslink/poslink_channel.h"
#include "support/scripted_channel_peer.h"
#include "ui_kit/qml_import_path.h"

namespace {

const char* kPosLinkScreen = "qrc:/qt/qml/Velmar/Display/PosLinkTest/TransactionScreen.qml";
// The channel names are made once and serve both the scripted answers and the look-up of recorded
// calls, so the two cannot drift apart.
const QString kCredit =
    PosLinkChannel::channelName(QStringLiteral("POSLinkTransactionApi"), QStringLiteral("doCredit"));
const QString kBatch = PosLinkChannel::channelName(QStringLiteral("POSLinkBatchApi"), QStringLiteral("batchClose"));

// The test menu offscreen over a scripted POSLink host whose every answer
// carries the message it is given.
class PosLinkTestScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    hostAnswers(QStringLiteral("APPROVED"));
    auto operations = std::make_shared<PosLinkTestOperations>(
        std::make_shared<LocalSocketMessenger>(peer.serverName()), [this]() -> QCoro::Task<bool> {
          // Counts each question for the right, refused ones included, and answers with the flag's
          // value at that moment, so a test can grant the right midway.
          ++rightChecks;
          co_return refundAllowed;
        });
    controller = std::make_unique<PosLinkTestController>(operations);
    addModuleImportPath(*view.engine());
    // Connected before the source is set, so that warnings raised while the screen loads are
    // caught too.
    QObject::connect(view.engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
      for (const QQmlError& warning : list) warnings << warning.toString();
    });
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(480, 640);
    // Initial properties apply when the root object is created, so they must be set before the
    // source. The view receives a plain pointer; the fixture keeps ownership.
    view.setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller.get())}});
    view.setSource(QUrl(QString::fromLatin1(kPosLinkScreen)));
    view.show();
    ASSERT_EQ(view.status(), QQuickView::Ready);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }
  void TearDown() override { EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString(); }

  // Scripts both channels anew, so a test can call it again to change the answers that follow.
  // Without a value the response is still sent, but with its message absent.
  void hostAnswers(std::optional<QString> message) {
    auto reply = [message](const PosLinkApiSchema& schema, const char* className) {
      auto response = std::make_shared<PosLinkRecord>(schema, QString::fromLatin1(className));
      response->setText(QStringLiteral("responseMessage"), message);
      return channelMap({{"result", ChannelValue(ChannelValue::Custom(response))}, {"error", nullptr}});
    };
    const ChannelValue credit = reply(PosLinkApiSchema::transaction(), "TransactionDoCreditResponse");
    const ChannelValue batch = reply(PosLinkApiSchema::batch(), "BatchBatchCloseResponse");
    peer.onMessage(kCredit, PosLinkCodec::transaction(), [credit](const auto&) { return credit; });
    peer.onMessage(kBatch, PosLinkCodec::batch(), [batch](const auto&) { return batch; });
  }

  // The item of that name on top: a form hides the menu beneath it.
  QQuickItem* item(const char* name) const { return visibleItem(view.rootObject(), QString::fromLatin1(name)); }
  // List and stack pages hang below their views as items, not as QObject children.
  static QQuickItem* visibleItem(QQuickItem* under, const QString& name) {
    if (!under || !under->isVisible()) return nullptr;
    if (under->objectName() == name) return under;
    for (QQuickItem* child : under->childItems())
      if (QQuickItem* found = visibleItem(child, name)) return found;
    return nullptr;
  }
  // A few short turns of the event loop, for bindings and queued calls to catch up.
  void settle() {
    for (int i = 0; i < 3; ++i) QTest::qWait(10);
  }
  // Clicks the item's centre in scene coordinates, so an item covered by another does not get the
  // press. A missing item ends this helper but not the calling test.
  void tap(const char* name) {
    QQuickItem* target = item(name);
    ASSERT_NE(target, nullptr) << name;
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // The stack view animates a push; wait until the new page is in place.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !item("posLinkStack")->property("busy").toBool(); }, 2000));
    settle();
  }
  // Types into a field of the form on top; "\b" deletes a character.
  void type(const char* field, const QString& keys) {
    QQuickItem* input = visibleItem(item(field), QStringLiteral("fieldInput"));
    ASSERT_NE(input, nullptr) << field;
    input->forceActiveFocus();
    for (QChar key : keys) {
      if (key == u'\b') {
        QTest::keyClick(&view, Qt::Key_Backspace);
      } else {
        QTest::keyClick(&view, key.toLatin1());
      }
    }
  }
  bool waitForDialog() {
    return QTest::qWaitFor([this] { return item("posLinkDialog") != nullptr; }, 5000);
  }
  QString dialogText() const {
    QQuickItem* content = item("posLinkDialogContent");
    // Told apart from a dialog whose text is empty.
    return content ? content->property("text").toString() : QStringLiteral("<no dialog>");
  }
  // The index counts the credit calls since the start of the test; at() throws if there has been
  // no such call.
  PosLinkRecordPtr credit(std::size_t index) const {
    return asPosLinkRecord(peer.callsOn(kCredit).at(index).arguments.as<ChannelList>().at(0));
  }
  // "<absent>" separates a field that was not sent from one sent empty, a difference the tests
  // rely on.
  static QString amountOf(const PosLinkRecordPtr& request, const char* key) {
    return request->record("amountInformation")->text(QString::fromLatin1(key)).value_or("<absent>");
  }

  ScriptedChannelPeer peer;
  bool refundAllowed = true;
  int rightChecks = 0;
  std::unique_ptr<PosLinkTestController> controller;
  // Members are destroyed in reverse order, so the view and its QML go before the controller they
  // refer to, and the host goes after both.
  QQuickView view;
  QStringList warnings;
};

}  // namespace

TEST_F(PosLinkTestScreensTest, TheSaleFormSendsWhatWasTypedAndEachAnswerOpensItsOwnDialog) {
  EXPECT_EQ(item("posLinkDialog"), nullptr);
  tap("posLinkSale");
  ASSERT_NE(item("posLinkSaleForm"), nullptr);
  tap("posLinkNext");
  ASSERT_TRUE(waitForDialog());
  EXPECT_EQ(item("posLinkDialogTitle")->property("text").toString(), QStringLiteral("Response from DerurORO:"));
  EXPECT_EQ(dialogText(), QStringLiteral("APPROVED"));
  tap("posLinkDialogOk");
  EXPECT_EQ(item("posLinkDialog"), nullptr);
  ASSERT_NE(item("posLinkSaleForm"), nullptr) << "the form stays open after its answer";

  // A host message is shown as it came, never as markup.
  hostAnswers(QStringLiteral("<b>DECLINED</b>"));
  type("posLinkAmount", QStringLiteral("12.5"));
  // The first key takes the place of the starting "1": "12.5" is sent as 12.5 and not 112.5, and
  // "7" followed by a deletion leaves the second field empty.
  type("posLinkSecond", QStringLiteral("7\b"));
  // Both presses land before the first answer covers the form.
  QQuickItem* next = item("posLinkNext");
  ASSERT_NE(next, nullptr);
  const QPoint centre = next->mapToScene(QPointF(next->width() / 2, next->height() / 2)).toPoint();
  // Plain clicks instead of tap(), which waits after its press and would let the first answer's
  // dialog cover the button.
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
  // Calls add up over the test: one from the untouched form and two from the double press.
  ASSERT_TRUE(peer.waitForCalls(3));
  ASSERT_TRUE(waitForDialog());
  EXPECT_EQ(item("posLinkDialogContent")->property("textFormat").toInt(), int(Qt::PlainText));
  EXPECT_EQ(dialogText(), QStringLiteral("<b>DECLINED</b>"));

  // Call 0 carries the starting texts. Calls 1 and 2 carry the same typed amount and a tip that is
  // present but empty.
  const struct {
    std::size_t call;
    QString amount;
    QString tip;
  } sent[] = {{0, "1", "1"}, {1, "12.5", ""}, {2, "12.5", ""}};
  for (const auto& expected : sent) {
    SCOPED_TRACE(expected.call);
    const PosLinkRecordPtr request = credit(expected.call);
    EXPECT_EQ(request->enumName("transactionType"), QStringLiteral("Sale"));
    EXPECT_EQ(amountOf(request, "transactionAmount"), expected.amount);
    EXPECT_EQ(amountOf(request, "tipAmount"), expected.tip);
    EXPECT_EQ(request->record("traceInformation")->text("ecrReferenceNumber"), QStringLiteral("1"));
  }
  // Two presses, two answers: OK uncovers the one beneath.
  tap("posLinkDialogOk");
  EXPECT_EQ(dialogText(), QStringLiteral("<b>DECLINED</b>"));
  tap("posLinkDialogOk");
  EXPECT_EQ(item("posLinkDialog"), nullptr);

  // Back on the menu, a new sale form starts from its starting texts again.
  tap("appBarBack");
  ASSERT_NE(item("posLinkMenu"), nullptr);
  tap("posLinkSale");
  tap("posLinkNext");
  ASSERT_TRUE(peer.waitForCalls(4));
  // The amount typed into the closed form, 12.5, must not come back.
  EXPECT_EQ(amountOf(credit(3), "transactionAmount"), QStringLiteral("1"));
  EXPECT_EQ(amountOf(credit(3), "tipAmount"), QStringLiteral("1"));
}

TEST_F(PosLinkTestScreensTest, RefundAndSettlementReachTheHostOnlyWithTheRefundRight) {
  refundAllowed = false;
  tap("posLinkSettlement");
  tap("posLinkRefund");
  ASSERT_NE(item("posLinkRefundForm"), nullptr);
  tap("posLinkNext");
  // Both presses have asked for the right. Waiting for that matters: with no question asked yet,
  // the missing calls below would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([this] { return rightChecks == 2; }, 5000));
  settle();
  EXPECT_TRUE(peer.calls().empty());
  EXPECT_EQ(item("posLinkDialog"), nullptr);

  refundAllowed = true;
  // Deletes the starting text and types a new reference number, so "42" arrives and not "142".
  type("posLinkSecond", QStringLiteral("\b42"));
  tap("posLinkNext");
  ASSERT_TRUE(waitForDialog());
  const PosLinkRecordPtr request = credit(0);
  EXPECT_EQ(request->enumName("transactionType"), QStringLiteral("Return"));
  // The refund sends its amount as an empty text, while the tip is left out of the request
  // altogether.
  EXPECT_EQ(amountOf(request, "transactionAmount"), QString());
  EXPECT_EQ(amountOf(request, "tipAmount"), QStringLiteral("<absent>"));
  EXPECT_EQ(request->record("traceInformation")->text("ecrReferenceNumber"), QStringLiteral("42"));
  tap("posLinkDialogOk");

  hostAnswers(std::nullopt);
  tap("appBarBack");
  tap("posLinkSettlement");
  ASSERT_TRUE(waitForDialog());
  // Exactly one: the settlement pressed while the right was refused was dropped, not kept for
  // later.
  ASSERT_EQ(peer.callsOn(kBatch).size(), 1u);
  // With no message from the host, the dialog shows a text of its own instead of staying blank.
  EXPECT_EQ(dialogText(), QStringLiteral("Empty response message no code"));
}
