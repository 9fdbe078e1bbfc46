#include "domain/order/r_table_record_writer.h"

#include <exception>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/utils/terminal_provider.h"
#include "data/models/order_detail_types.h"
#include "data/models/order_payment.h"
#include "data/repositories/db_repository.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/orders/update_remote_r_table_details.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

// The names the operations log files the failures under.
const QString kLogClass = QStringLiteral("OrderReasonsBloc");
const QString kMethod = QStringLiteral("createRTableRecord");

const QString kRTable = QString::fromLatin1(RTableDetail::table);

bool isSplit(RTableDetailType type) {
  return type == RTableDetailType::spltOrderByCount || type == RTableDetailType::splitOrderBySeats;
}

// The earlier row that the kind retires or rewrites; a kind that needs one
// fails without it.
std::optional<QString> earlierRow(const OrderReasonCreateRTableDetail& request) {
  const bool required =
      request.type == RTableDetailType::removeTaxExempt || request.type == RTableDetailType::updateTaxExempt;
  if (required && !request.rTableDetailsId) {
    throw RuntimeException(
        RTableDetailTypes::keyName(request.type) + QStringLiteral(" needs the row it changes"), kLogClass,
        kMethod);
  }
  return request.rTableDetailsId;
}

// The row a request stands for, as the log keeps it when it could not be written.
QString describedRow(const OrderReasonCreateRTableDetail& request, const QString& employeeId) {
  Json row = Json::object();
  row["table_name"] = json::utf8(RTableDetailTypes::tableName(request.type));
  row["table_row_id"] = json::utf8(request.rowId);
  row["key_name"] = json::utf8(RTableDetailTypes::keyName(request.type));
  row["reason"] = json::utf8(request.reason);
  row["employee_id"] = json::utf8(employeeId);
  if (request.rTableDetailsId) row["r_table_details_id"] = json::utf8(*request.rTableDetailsId);
  return json::dump(row);
}

Json retired() {
  Json values = Json::object();
  values["mark_deleted"] = "1";
  return values;
}

Json rewritten(const QString& keyValue) {
  Json values = Json::object();
  values["key_value"] = json::utf8(keyValue);
  return values;
}

}  // namespace

RTableRecordWriter::RTableRecordWriter(Dependencies dependencies) : d_(std::move(dependencies)) {}

QCoro::Task<std::optional<QString>> RTableRecordWriter::createRTableRecord(
    OrderReasonCreateRTableDetail request) {
  // An access PIN stands for the one operation it granted: whatever becomes
  // of this row, the next one is written in the signed-in employee's name.
  const QString approver = adminEmployeeId_;
  const QString employeeId = approver.isEmpty() ? d_.session->employeeId().value_or(QString()) : approver;
  if (employeeId.isEmpty()) {
    co_await ExceptionUtils::logRuntime(kNoEmployee, QString(), kLogClass, kMethod);
    co_return kNoEmployee;
  }
  const QString content = describedRow(request, employeeId);
  std::exception_ptr error;
  try {
    co_await write(std::move(request), employeeId);
  } catch (...) {
    error = std::current_exception();
  }
  // A grant that came while the row was written belongs to the next operation.
  if (adminEmployeeId_ == approver) adminEmployeeId_.clear();
  if (!error) co_return std::nullopt;
  const QString text = ExceptionUtils::describe(error);
  // The row is lost on the server: the log keeps what it would have said.
  co_await ExceptionUtils::logRuntime(text + QStringLiteral(" | ") + content, QString(), kLogClass, kMethod);
  co_return text;
}

QCoro::Task<Json> RTableRecordWriter::keyValue(const OrderReasonCreateRTableDetail& request,
                                               const QString& employeeId) {
  Json value = Json::object();
  value["reason"] = json::utf8(request.reason);
  value["employee_id"] = json::utf8(employeeId);
  if (request.type == RTableDetailType::compliment) {
    value["price"] = json::utf8(request.price.value_or(QString()));
    value["modifiers"] = request.modifiers.value_or(Json::array());
  } else if (request.type == RTableDetailType::changeAutogratuity) {
    value["isPercent"] = request.isPercent ? "true" : "false";
    value["value"] = json::utf8(request.autoGratuityValue.value_or(QString()));
  }
  value["wp_id"] = json::utf8(d_.session->preference(QStringLiteral("wpid")).value_or(QStringLiteral("0")));
  if (request.type == RTableDetailType::voidTransaction && request.paymentData) {
    value["payment_data"] = *request.paymentData;
  }
  if (request.type == RTableDetailType::closeBatch) {
    if (request.batchData) value["batch_data"] = *request.batchData;
    std::optional<SPaymentDevice> device;
    if (d_.paymentDevices) device = co_await d_.paymentDevices->getDeviceById(request.rowId);
    const std::optional<AppTerminalTypeProvider> provider =
        device ? terminalProviderByName(device->typeProvider) : std::nullopt;
    if (provider) value["payment_provider"] = json::utf8(providerKey(*provider));
  }
  co_return value;
}

QCoro::Task<> RTableRecordWriter::write(OrderReasonCreateRTableDetail request, QString employeeId) {
  if (!RTableDetailTypes::isRecorded(request.type)) {
    throw RuntimeException(RTableDetailTypes::toString(request.type) + QStringLiteral(" is never recorded"),
                           kLogClass, kMethod);
  }
  const std::optional<QString> earlier = earlierRow(request);
  const QString keyValueText = json::dump(co_await keyValue(request, employeeId));

  // A changed service charge rewrites its row while the order holds one.
  const bool rewritesOnly = request.type == RTableDetailType::changeAutogratuity && earlier;
  if (rewritesOnly) {
    co_await d_.updateRemoteRTableDetails->handle(rewritten(keyValueText), *earlier);
  } else {
    Json row = Json::object();
    row["id"] = json::utf8(d_.session->newId());
    row["table_name"] = json::utf8(RTableDetailTypes::tableName(request.type));
    row["table_row_id"] = json::utf8(request.rowId);
    row["key_name"] = json::utf8(RTableDetailTypes::keyName(request.type));
    row["key_value"] = json::utf8(keyValueText);
    if (request.type == RTableDetailType::changeAutogratuity) row["mark_deleted"] = "0";
    // Every row is stamped by the server when it is made: the log of
    // operations lists the rows of a period by it, and a batch close is a
    // period's end that the batch report and the open batch cut at.
    row["dtcreate"] = "now()";
    co_await d_.repository->createRemote(std::move(row), kRTable);
    // The row it replaces changes only once the new one is stored, so that a
    // refused creation never leaves the order without either.
    if (earlier && request.type == RTableDetailType::updateTaxExempt) {
      co_await d_.updateRemoteRTableDetails->handle(rewritten(keyValueText), *earlier);
    } else if (earlier && (isSplit(request.type) || request.type == RTableDetailType::removeTaxExempt)) {
      co_await d_.updateRemoteRTableDetails->handle(retired(), *earlier);
    }
  }
  co_await d_.syncTable->handle(kRTable);
}
