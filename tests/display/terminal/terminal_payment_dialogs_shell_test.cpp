#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/gui/shell_dialog_host.h"
#include "app/gui/shell_root.h"
#include "domain/payment/terminal_fixture.h"
#include "hardware/terminal/halyk_qr/halyk_qr_request.h"
#include "hardware/terminal/terminal.h"
#include "support/simulated_halyk_qr.h"

namespace {

using TerminalPaymentDialogsShellS = TerminalBlocStatus;

QQuickItem* named(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name) return child;
    if (QQuickItem* found = named(child, name)) return found;
  }
  return nullptr;
}

// The terminal with its root view shown: the card terminals' providers come
// from the registry after the root view has registered its dialogs, as at
// start-up, and talk to the simulated back office.
class TerminalPaymentDialogsShellTest : public TerminalBlocTest {
 protected:
  void SetUp() override {
    TerminalBlocTest::SetUp();
    root = std::make_unique<ShellRoot>(ServiceRegistry::instance());
    root->show();
    window = qobject_cast<QQuickWindow*>(root->window());
    ASSERT_NE(window, nullptr);
    providers = sl<TerminalProviders>();
    makeBloc();
  }
  void TearDown() override {
    root.reset();
    TerminalBlocTest::TearDown();
  }

  QQuickItem* item(const char* name) const { return named(window->contentItem(), QString::fromLatin1(name)); }
  bool shows(const char* name) const {
    QQuickItem* found = item(name);
    return found && found->isVisible();
  }
  void tap(QQuickItem* target) {
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  }
  size_t endsSince(size_t from) const {
    for (size_t i = from; i < states.size(); ++i) {
      const TerminalPaymentDialogsShellS s = states[i].status;
      if (s == TerminalPaymentDialogsShellS::completed || s == TerminalPaymentDialogsShellS::failed ||
          s == TerminalPaymentDialogsShellS::cancel)
        return i + 1;
    }
    return 0;
  }

  std::unique_ptr<ShellRoot> root;
  QQuickWindow* window = nullptr;
};

// A card payment of the checkout taken by a QR code.
class QrPaymentShellTest : public TerminalPaymentDialogsShellTest {
 protected:
  void SetUp() override {
    TerminalPaymentDialogsShellTest::SetUp();
    qr = SimulatedHalykQr::serve(server);
    // The clock's sleepers when a poll arrives: the pause after it has
    // begun once there are more.
    qr->onPoll = [this](int) { sleepersAtPoll.push_back(clock->sleepers()); };
  }

  void pay(double amount) {
    const AOrder order = storeOrder(QStringLiteral("601"), 42.5);
    TerminalPaymentCard e;
    e.order = order;
    e.amount = amount;
    e.pricetypeid = QStringLiteral("2");
    e.paymentDevice = device(QStringLiteral("9"), AppTerminalTypeProvider::halykQr, QStringLiteral("QR"));
    start = states.size();
    add(e);
    spinUntil([&] { return shows("qrImage"); });
  }
  // Waits for poll `n` to be answered unpaid and moves the clock over the
  // pause after it.
  void passPause(int n) {
    spinUntil([&] { return qr->polls >= n && clock->sleepers() > sleepersAtPoll[size_t(n - 1)]; });
    ASSERT_EQ(qr->polls, n);
    clock->advance(HalykQrRequest::kPollPauseMs);
  }
  void waitForTheEnd() { spinUntil([&] { return endsSince(start) > 0; }); }
  TerminalPaymentDialogsShellS end() const { return states[endsSince(start) - 1].status; }

  std::shared_ptr<SimulatedHalykQr> qr;
  std::vector<int> sleepersAtPoll;
  size_t start = 0;
};

TEST_F(QrPaymentShellTest, ThePaymentIsTakenWhenTheBackOfficeReportsItPaid) {
  qr->paidAt = 3;
  pay(42.5);
  EXPECT_EQ(item("qrAmount")->property("text").toString(), "$ 42.50");
  EXPECT_DOUBLE_EQ(item("qrImage")->width(), window->height() / 2);
  passPause(1);
  passPause(2);
  waitForTheEnd();
  EXPECT_EQ(end(), TerminalPaymentDialogsShellS::completed)
      << bloc->state().error.value_or(QString()).toStdString();
  EXPECT_EQ(qr->polls, 3);
  EXPECT_FALSE(item("qrImage")) << "the dialog closes with the payment";
  const std::vector<Json> rows = storedPayments();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(rows.front()["sum"])), 42.5);
  EXPECT_NE(json::text(rows.front(), "payment_data").indexOf(QStringLiteral("halykQr")), -1);
  const RecordedRequest ask = server.requestsTo(QStringLiteral("/api/v1.9/halykQRGetQR")).front();
  EXPECT_EQ(ask.json(), (Json{{"d_order_id", "601"}}));
}

TEST_F(QrPaymentShellTest, TheDialogClosesItselfAfterTheLastRoundWithoutPayment) {
  pay(42.5);
  for (int poll = 1; poll <= HalykQrRequest::kPolls; ++poll) {
    ASSERT_TRUE(shows("qrImage")) << "closed before round " << poll;
    passPause(poll);
  }
  waitForTheEnd();
  // Unpaid without a reason: the flow ends as cancelled.
  EXPECT_EQ(end(), TerminalPaymentDialogsShellS::cancel);
  EXPECT_EQ(qr->polls, HalykQrRequest::kPolls);
  EXPECT_FALSE(item("qrImage"));
  EXPECT_TRUE(storedPayments().empty());
}

TEST_F(QrPaymentShellTest, CancelClosesTheDialogAtOnceAndEndsThePolling) {
  pay(42.5);
  passPause(1);
  spinUntil([&] { return qr->polls == 2 && clock->sleepers() > sleepersAtPoll[1]; });
  QQuickItem* cancel = item("qrCancel");
  ASSERT_TRUE(cancel);
  tap(cancel);
  spinUntil([&] { return !item("qrImage"); });
  EXPECT_FALSE(item("qrImage")) << "Cancel closes the dialog at once";
  EXPECT_EQ(endsSince(start), 0u) << "the pause under way still runs";
  clock->advance(HalykQrRequest::kPollPauseMs);
  waitForTheEnd();
  EXPECT_EQ(end(), TerminalPaymentDialogsShellS::cancel);
  for (int i = 0; i < 3; ++i) clock->advance(HalykQrRequest::kPollPauseMs);
  QTest::qWait(50);
  EXPECT_EQ(qr->polls, 2) << "no poll after the cancel";
  EXPECT_TRUE(storedPayments().empty());
}

// A Netevia merchant's batch close offers the instant deposit in the
// root view's window.
class InstantFundingShellTest : public TerminalPaymentDialogsShellTest {
 protected:
  void SetUp() override {
    TerminalPaymentDialogsShellTest::SetUp();
    run(LocalDB::instance().insertManyBatch(QStringLiteral("c_base_config"),
                                            {Json{{"id", "mid"},
                                                  {"key_name", "netevia_mid"},
                                                  {"key_value", "M-1"},
                                                  {"ap_id", json::utf8(pref("apid"))},
                                                  {"wp_id", "0"},
                                                  {"dtedit", "2026-01-01 10:00:00"},
                                                  {"input_type", "text"},
                                                  {"name", "netevia_mid"},
                                                  {"mark_deleted", "0"}}}));
    server.reply(QStringLiteral("/api/v1.9/paymentGateway"),
                 Json{{"Status", "success"}, {"ErrorCode", "00"}, {"CreditAmt", "25000"}});
    server.reply(QStringLiteral("/api/v1.9/netevia/instant-funding/transfers/verify"),
                 Json{{"status", "Success"}, {"amount", 250}});
    server.reply(QStringLiteral("/api/v1.9/netevia/instant-funding/transfers/"),
                 Json{{"status", "Success"}, {"amount", 250.0}});
  }

  // Starts a batch close of the merchant's gateway device and waits for the
  // offer (or the end).
  void closeBatch() {
    result.reset();
    const TerminalData data(device(QStringLiteral("8"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar")),
                            TransactionType::closingBatch);
    terminal = std::make_unique<Terminal>(data, sl<TerminalProviders>());
    running.emplace(send());
    spinUntil([&] { return shows("alertBox") || result.has_value(); });
  }
  QCoro::Task<> send() { result = co_await terminal->send(); }
  QList<RecordedRequest> transfers() const {
    return server.requestsTo(QStringLiteral("/api/v1.9/netevia/instant-funding/transfers/"));
  }

  std::unique_ptr<Terminal> terminal;
  std::optional<QCoro::Task<>> running;
  std::optional<TerminalResult> result;
};

TEST_F(InstantFundingShellTest, TheOperatorsTapInTheWindowDecidesTheDeposit) {
  struct Case {
    const char* name;
    const char* action;  // the action tapped, or null for a tap beside the alert
    Json stored;
  };
  for (const Case& c : {Case{"accepted", "Accept", "250.0"}, Case{"denied", "Deny", nullptr},
                        Case{"dismissed", nullptr, nullptr}}) {
    server.clearRequests();
    closeBatch();
    ASSERT_TRUE(shows("alertBox")) << c.name;
    EXPECT_EQ(item("alertTitle")->property("text").toString(), "instant funding service");
    if (c.action) {
      QQuickItem* pressed = nullptr;
      std::function<void(QQuickItem*)> find = [&](QQuickItem* at) {
        for (QQuickItem* child : at->childItems()) {
          if (child->objectName() == QLatin1String("alertActionText") &&
              child->property("text").toString() == QLatin1String(c.action))
            pressed = child;
          find(child);
        }
      };
      find(window->contentItem());
      ASSERT_TRUE(pressed) << c.name;
      tap(pressed);
    } else {
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(4, window->height() - 4));
    }
    spinUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result && result->succeeded()) << c.name;
    EXPECT_EQ((*result->data)["netevia"]["closingBatch"]["instantFundingAmount"], c.stored) << c.name;
    EXPECT_EQ(transfers().size(), c.stored.is_null() ? 0 : 1) << c.name;
    EXPECT_FALSE(shows("alertBox")) << c.name;
  }
}

TEST_F(InstantFundingShellTest, ARootViewGoneWhileTheOfferIsOpenDeniesIt) {
  closeBatch();
  ASSERT_TRUE(shows("alertBox"));
  root.reset();
  window = nullptr;
  spinUntil([&] { return result.has_value(); });
  ASSERT_TRUE(result && result->succeeded());
  EXPECT_TRUE((*result->data)["netevia"]["closingBatch"]["instantFundingAmount"].is_null());
  EXPECT_TRUE(transfers().isEmpty());
}

}  // namespace
