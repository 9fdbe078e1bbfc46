#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_types_payment.h"
#include "domain/order/order_reasons_writer.h"

class GetLocalNotes;
class RTableRecordWriter;

// The reasons and notes the order screens offer, and the audit rows of every
// sensitive operation. Rows go through the terminal's one audit-row writer,
// so that the employee of an access PIN signs the row of the operation it
// granted and no other.
//
//   initial ──(load)──> loading ──> competed | failed
//   any ──(audit row)──> loading ──> competed (approver cleared) | failed
//   any ──(approver)──> competed with the approver
//
// One instance lives as long as the application and every edition shares it.

struct OrderReasonsLoadEvent {};
struct OrderReasonsSaveAdminEmployeeId {
  QString employeeId;
};
using OrderReasonsEvent =
    std::variant<OrderReasonsLoadEvent, OrderReasonCreateRTableDetail, OrderReasonsSaveAdminEmployeeId>;

enum class OrderReasonsBlocStatus { initial, loading, competed, failed };

struct OrderReasonsState {
  std::vector<SNote> notes;  // the rows of `s_note`
  OrderReasonsBlocStatus status = OrderReasonsBlocStatus::initial;
  std::optional<QString> error;  // the last failure's text
  QString adminEmployeeId;       // who authorised the pending operation; empty when none

  bool operator==(const OrderReasonsState& other) const;
};

class OrderReasonsBloc : public Bloc<OrderReasonsEvent, OrderReasonsState> {
 public:
  struct Services {
    std::shared_ptr<GetLocalNotes> notes;
    std::shared_ptr<RTableRecordWriter> writer;  // the terminal's one audit-row writer
  };

  explicit OrderReasonsBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("OrderReasonsBloc"); }

  // Writes the row and answers none when it was stored, else the failure's
  // text (already logged). For senders that await the row themselves; the
  // state does not change.
  QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request);

 private:
  QCoro::Task<> loadCauses(const OrderReasonsLoadEvent& event, Emit& emitter);
  QCoro::Task<> createRTableDetail(const OrderReasonCreateRTableDetail& event, Emit& emitter);
  QCoro::Task<> saveAdminEmployeeId(const OrderReasonsSaveAdminEmployeeId& event, Emit& emitter);

  Services services_;
};
