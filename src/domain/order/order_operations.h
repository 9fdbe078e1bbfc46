#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_header.h"
#include "data/models/s_client.h"

class GetLocalClients;
class OrderReasonsWriter;
class UpdateRemoteOrder;

// Writes the order type, the client or the note of a stored order to the
// server at once. Each operation answers whether the server stored it.
class OrderOperations {
 public:
  OrderOperations(std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder, std::shared_ptr<GetLocalClients> clients,
                  std::shared_ptr<OrderReasonsWriter> reasons);

  // The header itself is left as it is; the audit row follows a stored change.
  QCoro::Task<bool> changeOrderType(DOrder header, DOrderType type);
  // The same change: the failure text when it was not stored (which server
  // gave no answer and why, the server's words, or "Order is not updated!"
  // in the user's language), none once stored.
  QCoro::Task<std::optional<QString>> sendOrderType(DOrder header, DOrderType type);
  QCoro::Task<bool> changeOrderClient(DOrder& header, QString clientId);
  QCoro::Task<bool> updateOrderNote(DOrder& header, QString note);

  // The note of a to-go order from its client's name and phone; empty
  // without such a client. `labelled` gives the order screen's wording.
  static QString clientNote(const std::vector<SClient>& clients, const QString& clientId, bool labelled);
  // The order type as the operator reads it, in the language in force.
  static QString typeName(DOrderType type);
  // Whether an order of that kind stays at its table: a dine-in order does,
  // every other kind leaves it free.
  static bool keepsTable(DOrderType type) { return type == DOrderType::tableService; }

 private:
  std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder_;
  std::shared_ptr<GetLocalClients> clients_;
  std::shared_ptr<OrderReasonsWriter> reasons_;
};
