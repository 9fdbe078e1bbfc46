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
const QString kClass = QStringLiteral("OrderReasonsBloc");
const QString kMethod = QStringLiteral("createRTableRecord");

const QString kTable = QString::fromLatin1(RTableDetail::table);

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
        RTableDetailTypes::keyName(request.type) + QStringLiteral(" needs the row it changes"), kClass,
        kMethod);
  }
  return request.rTableDetailsId;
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
  const QString employeeId =
      adminEmployeeId_.isEmpty() ? d_.session->employeeId().value_or(QString()) : adminEmployeeId_;
  if (employeeId.isEmpty()) {
    co_await ExceptionUtils::logRuntime(kNoEmployee, QString(), kClass, kMethod);
    co_return kNoEmployee;
  }
  std::exception_ptr error;
  try {
    co_await write(std::move(request), employeeId);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return std::nullopt;
  co_await ExceptionUtils::logRuntime(error, QString(), kClass, kMethod);
  co_return ExceptionUtils::describe(error);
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
                           kClass, kMethod);
  }
  const std::optional<QString> earlier = earlierRow(request);
  const QString keyValueText = json::dump(co_await keyValue(request, employeeId));

  // A changed service charge rewrites its row while the order holds one.
  const bool rewritesOnly = request.type == RTableDetailType::changeAutogratuity && earlier;
  if (earlier && (rewritesOnly || request.type == RTableDetailType::updateTaxExempt)) {
    co_await d_.updateRemoteRTableDetails->handle(rewritten(keyValueText), *earlier);
  } else if (earlier && (isSplit(request.type) || request.type == RTableDetailType::removeTaxExempt)) {
    co_await d_.updateRemoteRTableDetails->handle(retired(), *earlier);
  }

  if (!rewritesOnly) {
    Json row = Json::object();
    row["id"] = json::utf8(d_.session->newId());
    row["table_name"] = json::utf8(RTableDetailTypes::tableName(request.type));
    row["table_row_id"] = json::utf8(request.rowId);
    row["key_name"] = json::utf8(RTableDetailTypes::keyName(request.type));
    row["key_value"] = json::utf8(keyValueText);
    if (request.type == RTableDetailType::changeAutogratuity) row["mark_deleted"] = "0";
    co_await d_.repository->createRemote(std::move(row), kTable);
  }
  adminEmployeeId_.clear();
  co_await d_.syncTable->handle(kTable);
}
