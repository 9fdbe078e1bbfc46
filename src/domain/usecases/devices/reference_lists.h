#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_tip.h"
#include "data/models/s_types_payment.h"
#include "domain/tables/table_writes.h"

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

// A new tip preset, sent as it is built. A refusal throws with the server's
// words.
class NewTipRow {
 public:
  explicit NewTipRow(std::shared_ptr<DevicesRepository> repository);
  QCoro::Task<STip> handle(STip tip);

 private:
  TableRows rows_;
};

class TipRowChanges {
 public:
  explicit TipRowChanges(std::shared_ptr<DevicesRepository> repository);
  // False when the server refused the write.
  QCoro::Task<bool> handle(Row values, QString tipId);
  // As handle, from a tip read at `readAt`: the venue's server refuses it
  // when another terminal changed the tip since. The server's own words
  // when refused.
  QCoro::Task<RowWriteOutcome> change(Row values, QString tipId, QString readAt);
  // One call for the whole list; each map carries its `id`. A refusal throws.
  QCoro::Task<> handleMultipleTips(Rows tips);

 private:
  std::shared_ptr<DevicesRepository> repository_;
  TableRows rows_;
};

class TypesOfPaymentsOperations {
 public:
  explicit TypesOfPaymentsOperations(std::shared_ptr<DevicesRepository> repository);
  // Every row without a condition; callers wanting live rows pass "mark_deleted = 0".
  QCoro::Task<std::vector<STypesPayment>> getLocalTypesOfPayments(QString customCondition = {}, QString orderBy = {});
  // Absent also when the table is missing (the failure is logged).
  QCoro::Task<std::optional<STypesPayment>> getTypesById(QString id);
  QCoro::Task<STypesPayment> createTypeOfPayment(STypesPayment type);
  // False when the server refused the write. The type's `dtedit` is the
  // time it was read at: the venue's server refuses the change when another
  // terminal changed the row since.
  QCoro::Task<bool> updateTypeOfPayment(STypesPayment type);
  QCoro::Task<bool> removeTypeOfPayment(STypesPayment type);
  // As the two above, with the server's own words when refused.
  QCoro::Task<RowWriteOutcome> changeTypeOfPayment(STypesPayment type);
  QCoro::Task<RowWriteOutcome> markTypeOfPaymentDeleted(STypesPayment type);

 private:
  std::shared_ptr<DevicesRepository> repository_;
  TableRows rows_;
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
