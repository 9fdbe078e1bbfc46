#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/values/application_right_model.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

// Whether the access PIN grants "s_automated_point" with `flag` for one of a
// sales point's rooms, tables or workplaces; no PIN port grants nothing.
inline QCoro::Task<bool> salesPointAccessGranted(std::shared_ptr<AccessPinPort> accessPin, RightFlag flag) {
  if (!accessPin) co_return false;
  AccessPinOptions options;
  options.flag = flag;
  co_return co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sAutomatedPoint}, options);
}
