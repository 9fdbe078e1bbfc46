#include "app/registry/order_operation_ports.h"

#include <algorithm>
#include <utility>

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
