/*
 * Sells and pays an order on the test server, then refunds part of it through PartRefundBloc and
 * checks what the server stored. The bloc takes its use cases from sl, but its terminal is a
 * recorder: the payment request stops there, and the test passes it on to the terminal flow
 * itself. Rows read back by the refund order's id then show its lines, its closing and its
 * payment.
 */
#include <gtest/gtest.h>

#include "display/checkout/checkout_recorders.h"
#include "display/checkout/part_refund_bloc.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "server/venue_client_payments.h"

namespace {

// The terminal's client flows, seen by the refund page.
class PartRefundVenueServerTest : public VenueClientPaymentsTest {};

TEST_F(PartRefundVenueServerTest, APartRefundOfAPaidOrderIsStoredWithItsRefundPayment) {
  grantRights(QStringLiteral("5"), {"pos.order.refund_payment"});
  // Three soups at 4.50 and three modifiers at 1.00 come to 16.50, so this cash pays the order in
  // full, as the check of closed requires.
  const AOrder sold = payCash(sell(QStringLiteral("8101"), {line("81011", "8101", 4.50, 3),
                                                            line("81012", "8101", 1.00, 3, "81011")}),
                              16.50);
  ASSERT_EQ(json::text(row("d_order", "8101"), "closed"), QStringLiteral("1"));

  // The refund page builds the refund order of two soups with their
  // modifiers and hands its payment to the terminal flow.
  PartRefundBloc::Services s;
  s.getOrders = sl<GetRemoteOrders>();
  s.getOrder = sl<GetRemoteOrder>();
  s.createOrder = sl<CreateRemoteOrder>();
  s.updateOrder = sl<UpdateRemoteOrder>();
  s.taxes = sl<TaxesAndFeesOperations>();
  s.paymentTypes = sl<TypesOfPaymentsOperations>();
  s.orderMath = sl<OrderMath>();
  s.rights = std::make_shared<AllowingRights>();
  auto page = std::make_shared<RecordingCheckoutTerminal>();
  s.terminal = page;
  s.cashId = [] { return QStringLiteral("1"); };
  int issued = 0;
  s.newId = [&issued] { return QStringLiteral("8190") + QString::number(++issued); };
  PartRefundBloc refunds(s);
  std::vector<PartRefundState> shown;
  Subscription watching = refunds.onState([&](const PartRefundState& state) { shown.push_back(state); });
  const auto rests = [&] {
    return !shown.empty() && (shown.back().status == PartRefundBlocStatus::completed ||
                              shown.back().status == PartRefundBlocStatus::error);
  };
  refunds.add(PartRefundLoad{sold});
  waitUntilHolds(rests);
  STypesPayment cash;
  cash.id = QStringLiteral("1");
  cash.name = QStringLiteral("Cash");
  // The load's final state is still in shown and would satisfy rests at once, so it is dropped
  // before the refund starts.
  shown.clear();
  refunds.add(PartRefundInitRefund{{{"81011", 2}}, sold, [] { return true; }, cash});
  waitUntilHolds([&] { return rests() && !page->requests.empty(); });
  ASSERT_EQ(shown.back().status, PartRefundBlocStatus::completed) << shown.back().error.toStdString();
  ASSERT_EQ(page->requests.size(), 1u);
  const TerminalPaymentInfo& asked = page->requests.front();
  const QString refundId = asked.aOrderReference.dOrder.id;
  const Rows refundLines = rowsOf("t_order", "orderid", refundId);
  ASSERT_EQ(refundLines.size(), 2u);

  const AOrder refund = settle(terminalPaymentEvent(PaymentRun{asked, std::nullopt, false}), refundId);
  EXPECT_EQ(json::text(row("d_order", refundId.toUtf8().constData()), "closed"), QStringLiteral("1"));
  const Rows back = rowsOf("t_order_price_type", "orderid", refundId);
  ASSERT_EQ(back.size(), 1u);
  // Two soups and their two modifiers give 2 x 4.50 + 2 x 1.00 = 11.00, stored negative because
  // the money goes back.
  EXPECT_DOUBLE_EQ(json::toDouble(json::textForm(back.front()["sum"])), -11.00);
  EXPECT_EQ(json::text(back.front(), "parentid"), sold.tOrderPriceTypes.front().id.value_or(QString()));
  watching.cancel();
}

}  // namespace
