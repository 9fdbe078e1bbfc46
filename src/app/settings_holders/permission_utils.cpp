#include "app/settings_holders/permission_utils.h"

QCoro::Task<> PermissionUtils::init() {
  co_return;
}
