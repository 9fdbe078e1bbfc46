#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_tip.h"
#include "data/models/s_types_payment.h"

class DevicesRepository;

class GetLocalTips {
 public:
  explicit GetLocalTips(std::shared_ptr<DevicesRepository> repository);
  // Live tips by `sortnumber` as the database compares it.
  QCoro::Task<std::vector<STip>> handle();
  QCoro::Task<std::optional<STip>> getTipById(QString id);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class CreateRemoteTip {
 public:
  explicit CreateRemoteTip(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<STip> handle(STip tip);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class UpdateRemoteTip {
 public:
  explicit UpdateRemoteTip(std::shared_ptr<DevicesRepository> repository);
  // False when the back office refused the write (the failure is logged).
  QCoro::Task<bool> handle(Row values, QString tipId);
  // One call for the whole list; each map carries its `id`.
  QCoro::Task<> handleMultipleTips(Rows tips);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class TypesOfPaymentsOperations {
 public:
  explicit TypesOfPaymentsOperations(std::shared_ptr<DevicesRepository> repository);
  // Every row without a condition; callers wanting live rows pass "mark_deleted = 0".
  QCoro::Task<std::vector<STypesPayment>> getLocalTypesOfPayments(QString customCondition = {});
  // Absent also when the table is missing (the failure is logged).
  QCoro::Task<std::optional<STypesPayment>> getTypesById(QString id);
  QCoro::Task<STypesPayment> createTypeOfPayment(STypesPayment type);
  // False when the back office refused the write (the failure is logged).
  QCoro::Task<bool> updateTypeOfPayment(STypesPayment type);
  QCoro::Task<bool> removeTypeOfPayment(STypesPayment type);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

// The first two payment types of the back office, by id.
class GetRemoteTypesOfPayments {
 public:
  explicit GetRemoteTypesOfPayments(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<std::vector<STypesPayment>> handle();

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

class GetLocalNotes {
 public:
  explicit GetLocalNotes(std::shared_ptr<DevicesRepository> repository);
  // Every row, marked deleted or not, in table order.
  QCoro::Task<std::vector<SNote>> handle();

 private:
  std::shared_ptr<DevicesRepository> repository_;
};
