#include "app/registry/order_operation_ports.h"

#include <algorithm>
#include <utility>

#include "core/errors/exception_utils.h"
#include "data/models/order_detail_types.h"
#include "domain/rights/right_utils.h"

QCoro::Task<bool> AccessPinOrderRightsGate::allows(const ApplicationRightModel& right) {
  if (right.edit) co_return true;
  const std::optional<QString> grant = std::exchange(grant_, std::nullopt);
  if (!grant || grant->isEmpty()) co_return false;
  RightRefs asked{&right};
  const std::vector<ApplicationRightModel> held =
      co_await RightUtils::getEmployeeRights(*grant, std::move(asked));
  co_return std::any_of(held.begin(), held.end(), [&](const ApplicationRightModel& model) {
    return model.rightname == right.rightname && model.edit;
  });
}

QCoro::Task<std::optional<QString>> UnavailableOrderReasonsWriter::createRTableRecord(
    OrderReasonCreateRTableDetail request) {
  const QString message = QStringLiteral("The audit row %1 of %2 cannot be stored: no audit-row writer")
                              .arg(RTableDetailTypes::keyName(request.type), request.rowId);
  co_await ExceptionUtils::logRuntime(message, QString(), QStringLiteral("OrderReasonsBloc"),
                                      QStringLiteral("createRTableRecord"));
  co_return message;
}
