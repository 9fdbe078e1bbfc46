#include <gtest/gtest.h>

#include "domain/payment/terminal_fixture.h"

namespace {

using S = TerminalBlocStatus;

class TerminalOrderTailTest : public TerminalBlocTest {
 protected:
  SPaymentDevice virtualDevice = device(QStringLiteral("5"), AppTerminalTypeProvider::virtualTerminal,
                                        QStringLiteral("Counter"));
};

TEST_F(TerminalOrderTailTest, AClosedOrderGoesToTheOrderOutChannelOnceItsTipIsKnown) {
  session->orderout = QStringLiteral("3");
  struct Case {
    const char* name;
    bool cash;
    bool tipAsk;
    double amount;  // of 10
    bool pushed;
  };
  const std::vector<Case> cases = {
      {"cash closes it, tip asked later", true, true, 10, true},
      {"card closes it, no tip asked", false, false, 10, true},
      {"card closes it, the tip comes later", false, true, 10, false},
      {"card leaves it open", false, false, 4, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session->ask = c.tipAsk;
    orderOut->sent.clear();
    const AOrder order = storeOrder(QStringLiteral("90") + QString::number(++n), 10);
    if (c.cash) {
      TerminalPaymentCash cash;
      cash.order = order;
      cash.amount = c.amount;
      cash.pricetypeid = QStringLiteral("1");
      drive(cash, {S::completed, S::failed});
    } else {
      TerminalPaymentCard card;
      card.order = order;
      card.amount = c.amount;
      card.pricetypeid = QStringLiteral("2");
      card.paymentDevice = virtualDevice;
      drive(card, {S::completed, S::failed});
    }
    ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
    EXPECT_EQ(bloc->state().withRouteToTips, c.tipAsk);
    EXPECT_EQ(orderOut->sent.size(), c.pushed ? 1u : 0u);
  }
}

TEST_F(TerminalOrderTailTest, ACashVoidFromTheCheckoutReopensTheOrderAndOpensTheDrawer) {
  const QString id = QStringLiteral("910");
  const AOrder order = storeOrder(id, 12, {payment(id + QStringLiteral("9"), 12, QStringLiteral("1"))},
                                  QStringLiteral("1"));
  server.clearRequests();
  TerminalVoid v;
  v.order = order;
  v.amount = 12;
  v.pricetypeid = QStringLiteral("1");
  v.paymentId = id + QStringLiteral("9");
  v.isCash = true;
  v.reopenOrder = true;
  v.isDialogSuccess = true;
  drive(v, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  const auto requests = server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"));
  ASSERT_EQ(requests.size(), 1);
  const Json body = requests.front().json();
  EXPECT_EQ(json::text(body["d_order"], "closed"), "0");
  EXPECT_EQ(json::text(body["d_order"], "dtclose"), "null");
  EXPECT_TRUE(body.value("t_order", Json::array()).empty()) << "a reopened order writes no lines again";
  EXPECT_EQ(json::text(body["t_order_price_type"][1], "payment_device_id"), "0");
  EXPECT_TRUE(script->sent.empty());
  EXPECT_EQ(printing->calls, (QStringList{"kitchen:910", "receipt", "drawer"}));
  ASSERT_GE(states.size(), 3u);
  bool namedNoDevice = false;
  for (const auto& s : states) namedNoDevice = namedNoDevice || (s.status == S::success && s.terminalName == "");
  EXPECT_TRUE(namedNoDevice);
}

TEST_F(TerminalOrderTailTest, FiscalReportsNeedAService) {
  drive(TerminalReportX{}, {S::failed, S::completed});
  EXPECT_EQ(bloc->state().error.value_or(QString()), "Fiscalization not found");
  setting("fiscal.settings", QStringLiteral(R"({"default":"webKassa"})"));
  drive(TerminalReportZ{}, {S::completed, S::failed});
  EXPECT_EQ(bloc->state().status, S::completed);
  ASSERT_EQ(fiscalCalls.size(), 1u);
  EXPECT_EQ(fiscalCalls[0].operation, TFiscalOperation::zReport);
  EXPECT_EQ(reports->calls, QStringList{"fiscalReport:webKassa"});
}

TEST_F(TerminalOrderTailTest, ASingleBatchCloseOfAPinPadKeepsTheTransactionsOutOfItsAuditRow) {
  SPaymentDevice pad = device(QStringLiteral("8"), AppTerminalTypeProvider::kaspi, QStringLiteral("Pad"));
  pad.typeProvider = providerKey(AppTerminalTypeProvider::neteviaPinPad);
  providers->sources[AppTerminalTypeProvider::neteviaPinPad] = [this](TerminalData& data) {
    return std::make_unique<ScriptedSource>(data, script, AppTerminalTypeProvider::neteviaPinPad);
  };
  Json report{{"transactions", Json::array({1, 2})}, {"total", "20"}};
  Json section{{"payload", Json{{"report", report}}}};
  Json data{{"neteviaPinPad", Json{{"closingBatch", section}}}};
  script->answers.push_back(ScriptedTerminal::approved(AppTerminalTypeProvider::neteviaPinPad, data));
  drive(TerminalCloseBatch{pad}, {S::completed, S::failed});
  ASSERT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  ASSERT_EQ(audit->requests.size(), 1u);
  const Json stored = audit->requests[0].batchData->at("payload").at("report");
  EXPECT_EQ(stored["transactions"], "removed, please check api_request");
  EXPECT_EQ(stored["total"], "20");
  EXPECT_EQ(audit->requests[0].rowId, "8");
  drive(TerminalCloseBatch{}, {S::failed});
  EXPECT_EQ(bloc->state().error.value_or(QString()),
            AppLocalizations::instance().text(u"terminalScreenHintsNoDevice"));
}

}  // namespace
