#include "domain/usecases/devices/device_writes.h"

#include "data/repositories/devices_repository.h"
#include "domain/tables/table_writes.h"

template <typename Record>
DeviceRowWrites<Record>::DeviceRowWrites(std::shared_ptr<DevicesRepository> repository)
    : rows_(std::make_shared<const TableRows>(std::move(repository), QString::fromLatin1(Record::table), nullptr,
                                             TableBody{.asBuilt = true, .newId = true, .keepLocally = false})) {}

template <typename Record>
QCoro::Task<std::optional<Record>> DeviceRowWrites<Record>::create(Row row) const {
  const RowWriteOutcome outcome = co_await rows_->create(std::move(row));
  if (!outcome.ok) co_return std::nullopt;
  co_return Record::fromJson(outcome.stored);
}

template <typename Record>
QCoro::Task<bool> DeviceRowWrites<Record>::update(Row values, QString id) const {
  co_return (co_await rows_->change(std::move(values), std::move(id), QString())).ok;
}

template <typename Record>
QCoro::Task<> DeviceRowWrites<Record>::remove(QString id) const {
  const RowWriteOutcome outcome = co_await rows_->remove(std::move(id));
  if (outcome.failure) std::rethrow_exception(outcome.failure);
}

template class DeviceRowWrites<SPrinter>;
template class DeviceRowWrites<SPaymentDevice>;
