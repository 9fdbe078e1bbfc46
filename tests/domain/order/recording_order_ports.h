/*
 * Test doubles for two ports of the order operations: a writer that records audit requests and can
 * also store them through DBRepository, and a gate that answers questions about rights from one
 * flag. Both keep what they were asked in public members, which a test reads after the operation
 * has run.
 */
#pragma once

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "app/registry/service_registry.h"
#include "core/utils/old_utils.h"
#include "data/repositories/db_repository.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_rights_gate.h"

// Keeps every audit-row request. With `storeOnServer` it also does on the
// back office what the reasons screen's writer does: the new row with its
// JSON value, the marked or rewritten row of the kinds that name one.
class RecordingReasonsWriter : public OrderReasonsWriter {
 public:
  QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request) override {
    // Recorded before the flag is looked at, so of() finds the request whether or not it is
    // stored.
    requests.push_back(request);
    if (!storeOnServer) co_return std::nullopt;
    Json value = Json::object();
    value["reason"] = json::utf8(request.reason);
    value["employee_id"] = "1";
    if (request.type == RTableDetailType::compliment) {
      value["price"] = json::utf8(request.price.value_or(QString()));
      value["modifiers"] = request.modifiers.value_or(Json::array());
    }
    value["wp_id"] = "1";
    const QString keyValue = json::dump(value);
    std::shared_ptr<DBRepository> tables = sl<DBRepository>();
    // Stays empty for the other kinds, and an empty change sends no update even if the request
    // names a row.
    Json change = Json::object();
    if (request.type == RTableDetailType::removeTaxExempt) change["mark_deleted"] = "1";
    if (request.type == RTableDetailType::updateTaxExempt) change["key_value"] = json::utf8(keyValue);
    if (request.rTableDetailsId && !change.empty()) {
      QString table = QStringLiteral("r_table_details");
      co_await tables->updateRemoteRow(std::move(change), *request.rTableDetailsId, std::move(table));
    }
    Json row = Json::object();
    row["id"] = json::utf8(OldUtils::getUniqueID());
    row["table_name"] = json::utf8(RTableDetailTypes::tableName(request.type));
    row["table_row_id"] = json::utf8(request.rowId);
    row["key_name"] = json::utf8(RTableDetailTypes::keyName(request.type));
    row["key_value"] = json::utf8(keyValue);
    row["dtedit"] = "now()";
    row["mark_deleted"] = "0";
    QString table = QStringLiteral("r_table_details");
    co_await tables->createRemote(std::move(row), std::move(table));
    co_return std::nullopt;
  }

  // Returns copies in the order the requests came in.
  std::vector<OrderReasonCreateRTableDetail> of(RTableDetailType type) const {
    std::vector<OrderReasonCreateRTableDetail> found;
    for (const auto& request : requests) {
      if (request.type == type) found.push_back(request);
    }
    return found;
  }

  // Off unless a test turns it on; nothing is then sent and the call still reports success.
  bool storeOnServer = false;
  std::vector<OrderReasonCreateRTableDetail> requests;
};

// Grants the rights a test names; remembers every right asked for.
class FixedRightsGate : public OrderRightsGate {
 public:
  QCoro::Task<bool> allows(const ApplicationRightModel& right) override {
    asked << right.rightname;
    // A single flag decides for whichever right is asked; the name has been noted by then, also
    // when the answer is no.
    co_return !refuseAll;
  }
  bool refuseAll = false;
  QStringList asked;
};
