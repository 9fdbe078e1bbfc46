#include "app/settings_holders/drawer_info.h"

#include "core/errors/exception_utils.h"
#include "data/db/shared_db.h"

QCoro::Task<> DrawerInfo::setIndicators() {
  std::exception_ptr error;
  try {
    const SharedDB& prefs = SharedDB::instance();
    isServer = prefs.read(QStringLiteral("is_server_on")) == QStringLiteral("true");
    isClient = prefs.read(QStringLiteral("is_client_on")) == QStringLiteral("true");
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("DrawerInfo"),
                                        QStringLiteral("setIndicators"));
  }
}

bool DrawerInfo::getIsMerchantLogin() {
  return SharedDB::instance().read(QStringLiteral("authentication.partner.token")).has_value();
}
