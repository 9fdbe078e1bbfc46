#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "domain/order/order_reasons_writer.h"

class DBRepository;
class GetPaymentDevices;
class OrderSession;
class SyncTable;
class UpdateRemoteRTableDetails;

// Writes the audit rows where the order rows they describe go: through the
// generic create of the order's server, so that the venue's server keeps the
// row in its database marked for its upload, and the back office receives it
// directly. The local table is pulled afterwards, so that this terminal reads
// the row as well.
//
// A kind that retires or rewrites an earlier row (the split kinds, the tax
// exemption's removal and change) changes that row only after the new one
// was created; a failed change is logged by the data layer. A changed
// service charge with a row rewrites that row and creates none. A failure is
// logged with the row it was about and answered as its text; the operation
// that asked for the row goes on either way.
class RTableRecordWriter : public OrderReasonsWriter {
 public:
  struct Dependencies {
    std::shared_ptr<OrderSession> session;  // the signed-in employee, "wpid", new ids
    std::shared_ptr<DBRepository> repository;
    std::shared_ptr<UpdateRemoteRTableDetails> updateRemoteRTableDetails;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<GetPaymentDevices> paymentDevices;  // the provider of a closed batch
  };

  static inline const QString kNoEmployee = QStringLiteral("Employee is not loaded correctly!");

  explicit RTableRecordWriter(Dependencies dependencies);

  QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request) override;

  // The employee whose access PIN was confirmed last. The next row is written
  // in their name, and only that one, whether it is stored or not.
  void granted(const QString& employeeId) { adminEmployeeId_ = employeeId; }
  // The approver the next row carries; empty when none.
  const QString& adminEmployeeId() const { return adminEmployeeId_; }

 private:
  QCoro::Task<> write(OrderReasonCreateRTableDetail request, QString employeeId);
  QCoro::Task<Json> keyValue(const OrderReasonCreateRTableDetail& request, const QString& employeeId);

  Dependencies d_;
  QString adminEmployeeId_;
};
