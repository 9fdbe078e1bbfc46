/*
 * Finishes at once, so awaiting callers simply carry on.
 */
#include "domain/settings/permission_utils.h"

QCoro::Task<> PermissionUtils::init() {
  co_return;
}
