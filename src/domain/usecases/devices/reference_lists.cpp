#include "domain/usecases/devices/reference_lists.h"

#include "core/errors/exceptions.h"
#include "data/repositories/devices_repository.h"
#include "data/db/local_rows.h"

namespace {

using local_rows::oneArg;
using local_rows::recordsOf;

const QString kPaymentTypes = QString::fromLatin1(STypesPayment::table);

Row nameRow(const STypesPayment& type, bool withId) {
  Row row = Json::object();
  if (withId) row["id"] = json::utf8(type.id);
  row["name"] = json::utf8(type.name);
  return row;
}

Row deletedMark() {
  Row row = Json::object();
  row["mark_deleted"] = "1";
  return row;
}

GetTableOptions firstTwoById() {
  GetTableOptions options;
  options.sort = QStringLiteral("id");
  options.limit = 2;
  return options;
}

}  // namespace

GetLocalTips::GetLocalTips(std::shared_ptr<DevicesRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::vector<STip>> GetLocalTips::handle() { return repository_->getAllTips(); }

QCoro::Task<std::optional<STip>> GetLocalTips::getTipById(QString id) { return repository_->getTipById(std::move(id)); }

NewTipRow::NewTipRow(std::shared_ptr<DevicesRepository> repository)
    : rows_(std::move(repository), QString::fromLatin1(STip::table), nullptr, TableBody{.asBuilt = true, .keepLocally = false}) {}

QCoro::Task<STip> NewTipRow::handle(STip tip) {
  co_return STip::fromJson(storedOrThrow(co_await rows_.create(tip.toJson())));
}

// The tips' and payment types' bodies carry no change time of their own.
TipRowChanges::TipRowChanges(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)),
      rows_(repository_, QString::fromLatin1(STip::table), nullptr, TableBody{.changeTime = false}) {}

QCoro::Task<bool> TipRowChanges::handle(Row values, QString tipId) {
  co_return (co_await change(std::move(values), std::move(tipId), QString())).ok;
}

QCoro::Task<RowWriteOutcome> TipRowChanges::change(Row values, QString tipId, QString readAt) {
  co_return co_await rows_.change(std::move(values), std::move(tipId), std::move(readAt));
}

QCoro::Task<> TipRowChanges::handleMultipleTips(Rows tips) {
  const RowWriteOutcome outcome = co_await rows_.updateMany(std::move(tips));
  if (!outcome.ok) throw RemoteException(outcome.refusal, QString());
}

TypesOfPaymentsOperations::TypesOfPaymentsOperations(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)),
      rows_(repository_, kPaymentTypes, nullptr, TableBody{.changeTime = false}) {}

QCoro::Task<std::vector<STypesPayment>> TypesOfPaymentsOperations::getLocalTypesOfPayments(QString customCondition,
                                                                                           QString orderBy) {
  const Rows rows = co_await repository_->getLocalTable(kPaymentTypes, std::move(customCondition), std::move(orderBy));
  co_return recordsOf<STypesPayment>(rows);
}

QCoro::Task<std::optional<STypesPayment>> TypesOfPaymentsOperations::getTypesById(QString id) {
  const auto types = co_await repository_->getSTypesPaymentById(std::move(id));
  if (types.empty()) co_return std::nullopt;
  co_return types.front();
}

QCoro::Task<STypesPayment> TypesOfPaymentsOperations::createTypeOfPayment(STypesPayment type) {
  const Row stored = co_await repository_->createRemote(nameRow(type, true), kPaymentTypes);
  co_return STypesPayment::fromJson(stored);
}

QCoro::Task<bool> TypesOfPaymentsOperations::updateTypeOfPayment(STypesPayment type) {
  co_return (co_await changeTypeOfPayment(std::move(type))).ok;
}

QCoro::Task<bool> TypesOfPaymentsOperations::removeTypeOfPayment(STypesPayment type) {
  co_return (co_await markTypeOfPaymentDeleted(std::move(type))).ok;
}

QCoro::Task<RowWriteOutcome> TypesOfPaymentsOperations::changeTypeOfPayment(STypesPayment type) {
  co_return co_await rows_.change(nameRow(type, false), type.id, type.dtedit);
}

QCoro::Task<RowWriteOutcome> TypesOfPaymentsOperations::markTypeOfPaymentDeleted(STypesPayment type) {
  co_return co_await rows_.change(deletedMark(), type.id, type.dtedit);
}

GetRemoteTypesOfPayments::GetRemoteTypesOfPayments(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<STypesPayment>> GetRemoteTypesOfPayments::handle() {
  const Rows rows = co_await repository_->getRemoteTable(kPaymentTypes, 0, firstTwoById());
  co_return recordsOf<STypesPayment>(rows);
}

GetLocalNotes::GetLocalNotes(std::shared_ptr<DevicesRepository> repository) : repository_(std::move(repository)) {}

QCoro::Task<std::vector<SNote>> GetLocalNotes::handle() {
  const Rows rows = co_await repository_->getLocalTable(QString::fromLatin1(SNote::table));
  co_return recordsOf<SNote>(rows);
}
