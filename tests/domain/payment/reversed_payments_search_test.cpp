/*
 * Compares two payment searches, all payments and voided ones, with rows that the real payment
 * flow produced. Orders are paid and voided through the terminal bloc, their rows are read back
 * from the recorded uploads and placed in the local database, and then the handlers are called
 * directly. Both searches are reduced to a map from row id to the payment it belongs to, so that
 * one comparison finds missing, extra and wrongly matched rows.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "domain/payment/terminal_fixture.h"
#include "server/core/client_sql_reader.h"
#include "server/core/local_server_services.h"
#include "server/order/payment_search_handlers.h"

namespace {

using S = TerminalBlocStatus;

// The venue server's two payment searches over the rows the terminal's
// payment flow wrote: sales taken by hand, one voided whole, one voided
// without its tip, one left alone. Each row as the orders' last upload
// carried it is stored as the venue server stores what its terminals send.
class ReversedPaymentsSearchTest : public TerminalBlocTest {
 protected:
  // Returns the order with its payment rows filled in from the upload, because the copy made by
  // storeOrder dates from before the payment. voidInCash needs that row for its id and sum.
  AOrder paidInCash(const QString& id, double amount, double tip) {
    AOrder order = storeOrder(id, amount);
    TerminalPaymentCash cash;
    cash.order = order;
    cash.amount = amount;
    cash.pricetypeid = QStringLiteral("1");
    if (tip > 0) {
      cash.tipAmount = tip;
      cash.tipId = QStringLiteral("tip-1");
    }
    // Waiting for failed as well lets a broken payment end the wait and show its error on the next
    // line.
    drive(cash, {S::completed, S::failed});
    EXPECT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
    order.tOrderPriceTypes.clear();
    for (const Json& row : lastRows(id)) order.tOrderPriceTypes.push_back(TOrderPriceType::fromJson(row));
    return order;
  }

  // Expects an order with exactly one payment row. The ASSERT ends only this helper, not the
  // calling test, which goes on.
  void voidInCash(const AOrder& order, bool withTips) {
    ASSERT_EQ(order.tOrderPriceTypes.size(), 1u);
    const TOrderPriceType& sale = order.tOrderPriceTypes.front();
    TerminalVoid e;
    e.order = order;
    e.amount = sale.sum.value_or(0);
    e.pricetypeid = QStringLiteral("1");
    e.paymentId = *sale.id;
    e.isCash = true;
    e.withTips = withTips;
    e.isDialogSuccess = true;
    drive(e, {S::completed, S::failed});
    EXPECT_EQ(bloc->state().status, S::completed) << bloc->state().error.value_or(QString()).toStdString();
  }

  // The payment rows of the order's last "/updateOrder".
  std::vector<Json> lastRows(const QString& orderId) const {
    std::vector<Json> rows;
    for (const auto& request : server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"))) {
      const Json body = request.json();
      const Json header = body.value("d_order", Json::object());
      if (json::text(header, "id") != orderId) continue;
      // Each later upload of the same order replaces the rows collected before, so after a void
      // the result holds the sale and its void, once each.
      rows.clear();
      for (const Json& row : body.value("t_order_price_type", Json::array())) rows.push_back(row);
    }
    return rows;
  }

  // The id of each row the search answered, with the payment it matched.
  std::map<std::string, std::string> search(const char* route) {
    LocalServerServices services;
    services.localDb = &LocalDB::instance();
    services.reader = ClientSqlReader::forLocalDb(LocalDB::instance());
    LocalServerRequest request;
    request.method = "POST";
    request.body = "{}";
    const LocalServerReply reply =
        run(std::string_view(route) == "voided" ? OrdersPaymentsSearchVoidedHandler::handle(services, request)
                                                : OrdersPaymentsSearchHandler::handle(services, request));
    const Json body = Json::parse(reply.body.toStdString());
    const char* matched = std::string_view(route) == "voided" ? "matching_id" : "id_price_type";
    std::map<std::string, std::string> found;
    for (const Json& row : body.value("data", Json::array())) {
      // emplace leaves an existing entry alone and reports it, so a row answered twice fails here
      // instead of vanishing in the map.
      const auto [at, fresh] = found.emplace(row.value("id", ""), json::utf8(json::textForm(row[matched])));
      EXPECT_TRUE(fresh) << "answered twice: " << at->first;
    }
    return found;
  }
};

TEST_F(ReversedPaymentsSearchTest, EachPaymentComesWithTheRowsThatHangUnderItAndOnlyWholeVoidsAreReversed) {
  const AOrder whole = paidInCash(QStringLiteral("901"), 20, 2);
  const AOrder tipKept = paidInCash(QStringLiteral("902"), 15, 3);
  const AOrder alone = paidInCash(QStringLiteral("903"), 9, 0);
  voidInCash(whole, true);
  voidInCash(tipKept, false);

  std::map<std::string, std::string> parentOf;
  Rows stored;
  for (const AOrder& order : {whole, tipKept, alone}) {
    const std::vector<Json> rows = lastRows(order.dOrder.id);
    for (const Json& row : rows) {
      const std::string parent = json::utf8(json::text(row, "parentid"));
      // A parent id of "0" marks a row that hangs under no other, and the search is expected to
      // match such a sale with itself. A void maps to the id of its sale.
      parentOf[json::utf8(json::text(row, "id"))] = parent == "0" ? json::utf8(json::text(row, "id")) : parent;
      stored.push_back(row);
    }
    DOrder header = order.dOrder;
    run(LocalDB::instance().insertManyBatch(QStringLiteral("d_order"), {header.toJson()}));
  }
  ASSERT_EQ(stored.size(), 5u);  // three sales, two voids
  // Emptied first so that the table holds just the five uploaded rows; anything left by the flow
  // itself would add to the answers or collide with them.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM t_order_price_type")));
  run(LocalDB::instance().insertManyBatch(QStringLiteral("t_order_price_type"), stored));

  EXPECT_EQ(search("all"), parentOf);
  std::map<std::string, std::string> reversed;
  const std::string wholeSale = json::utf8(*whole.tOrderPriceTypes.front().id);
  // Keeps the fully voided sale, which maps to itself, and the void under it: two rows. The order
  // voided without its tip must stay out, although it has a void row too.
  for (const auto& [id, parent] : parentOf) {
    if (parent == wholeSale) reversed.emplace(id, parent);
  }
  ASSERT_EQ(reversed.size(), 2u);
  EXPECT_EQ(search("voided"), reversed);
}

}  // namespace
