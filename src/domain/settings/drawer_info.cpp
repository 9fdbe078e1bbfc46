#include "domain/settings/drawer_info.h"

#include "core/errors/logged.h"
#include "data/db/shared_db.h"

void DrawerInfo::clearSignIn() {
  login.clear();
  workplace.reset();
  salesPoint.reset();
  employee.reset();
}

QCoro::Task<> DrawerInfo::setIndicators() {
  co_await logged(QStringLiteral("DrawerInfo"), QStringLiteral("setIndicators"), [this]() -> QCoro::Task<> {
    const SharedDB& prefs = SharedDB::instance();
    isServer = prefs.read(QStringLiteral("is_server_on")) == QStringLiteral("true");
    isClient = prefs.read(QStringLiteral("is_client_on")) == QStringLiteral("true");
    co_return;
  });
}

bool DrawerInfo::getIsMerchantLogin() {
  return SharedDB::instance().read(QStringLiteral("authentication.partner.token")).has_value();
}
