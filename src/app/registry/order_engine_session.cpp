#include "app/registry/order_engine_session.h"

#include <cstddef>
#include <utility>

#include "app/router/app_dialogs.h"

#include "app/registry/app_settings.h"
#include "app/rights/access_pin_utils.h"
#include "core/async/guarded.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/sources/socket/socket_client.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/order_info.h"

std::optional<QString> AppOrderSession::preference(const QString& key) const {
  return SharedDB::instance().read(key);
}

std::optional<QString> AppOrderSession::employeeId() const {
  return EmployeeUtils::instance().employeeId();
}

QString AppOrderSession::employeeName() const {
  const Json& employee = EmployeeUtils::instance().employee();
  if (!employee.is_object() || !employee.contains("fio") || !employee["fio"].is_string()) return QString();
  return QString::fromStdString(employee["fio"].get<std::string>());
}

bool AppOrderSession::mayEditOtherEmployeesOrders() const {
  return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view;
}

QString AppOrderSession::newId() {
  return OldUtils::getUniqueID();
}

bool AppOrderSession::printKitchenReceiptBeforePay() const {
  return AppSettings::orderInfo().printKitchenReceiptBeforePay();
}

namespace {

// From this many lines and modifiers on, a message's text is written on a
// worker thread: a few are written sooner than a thread is handed them.
constexpr std::size_t kCustomerScreenTextOffLoop = 64;

}  // namespace

void SocketCustomerScreen::send(QStringList receivers, QString status, Json details) {
  const auto orders = details.is_object() ? details.find("orders") : details.end();
  const bool large = orders != details.end() && orders->is_array() && orders->size() >= kCustomerScreenTextOffLoop;
  spawnGuarded(
      [receivers = std::move(receivers), status = std::move(status), details = std::move(details),
       large]() mutable {
        return SocketClient::sendMessageInTurn(std::move(receivers), std::move(status), std::move(details), large);
      },
      QStringLiteral("OrderBloc"), QStringLiteral("sendMessageToCustomerScreen"));
}

void AppOrderScreenDialogs::showSnackBar(QString message, int durationMs) {
  if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(message, durationMs);
}

QCoro::Task<bool> AppOrderScreenDialogs::showAccessToFeatureDialog(RightRefs rights) {
  co_return co_await AccessPinUtils::instance().showAccessToFeatureDialog(std::move(rights));
}
