/*
 * Decides whether an order page may open. A request without the order record is refused at once,
 * and another employee's order that was touched moments ago is refused with a message. Whatever
 * remains becomes a list of required rights, checked first against those already held; the PIN
 * dialog is awaited only when that check fails, and its answer becomes the result.
 */
#include "app/router/app_router_order_route_guard.h"

#include "app/rights/access_pin_utils.h"
#include "app/router/app_dialogs.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/application_rights.h"

namespace {

// Two absent ids do not match: an order without an employeeid, or no signed-in employee, counts as
// another employee's order.
bool isSignedInEmployee(const Json& dOrder) {
  const std::optional<QString> owner = json::optText(dOrder, "employeeid");
  const std::optional<QString> signedIn = EmployeeUtils::instance().employeeId();
  return owner && signedIn && *owner == *signedIn;
}

const ApplicationRightModel* rightOfKind(DOrderType kind) {
  switch (kind) {
    case DOrderType::tableService:
      return &ApplicationRights::posInterfaceTableService;
    case DOrderType::togo:
      return &ApplicationRights::posInterfaceToGoOrder;
    case DOrderType::delivery:
      return &ApplicationRights::posInterfaceDelivery;
    case DOrderType::quickOrder:
      return &ApplicationRights::posInterfaceQuickOrder;
    case DOrderType::allTypes:
    case DOrderType::pickUp:
    case DOrderType::kiosk:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

std::optional<QDateTime> AppRouterOrderRouteGuard::parseLastAction(const QString& text) {
  QString iso = text.trimmed();
  // Index 10 is the character right after yyyy-MM-dd; the size test keeps at(10) in range for a
  // bare date.
  if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
  QDateTime time = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!time.isValid()) time = QDateTime::fromString(iso, Qt::ISODate);
  if (!time.isValid()) return std::nullopt;
  return time;
}

QCoro::Task<GuardResult> AppRouterOrderRouteGuard::onNavigation(NavigationRequest request) {
  const OrderRouteArgs* args = request.route.argsAs<OrderRouteArgs>();
  if (!args) co_return GuardResult::refuse();
  RightRefs required;
  if (args->dOrder && !isSignedInEmployee(*args->dOrder)) {
    const std::optional<QString> lastAction = json::optText(*args->dOrder, "last_action_dt");
    const std::optional<QDateTime> since = parseLastAction(lastAction.value_or(QString()));
    // Without a readable time the busy check is skipped, but the right to edit other employees'
    // orders is still required.
    if (since) {
      // Whole seconds, truncated towards zero; a time in the future counts as busy.
      const qint64 seconds = since->msecsTo(Clock::instance().now()) / 1000;
      // An age of 29999 ms truncates to 29 and is refused; 30000 ms gives 30 and goes on to the
      // rights.
      if (seconds < kBusySeconds) {
        // The refusal does not depend on the message: with no current dialogs it happens silently.
        if (AppDialogs* dialogs = AppDialogs::current()) {
          dialogs->showMessage(QString(), AppLocalizations::instance().text(u"tableServiceTableBusyTitle"));
        }
        co_return GuardResult::refuse();
      }
    }
    required.push_back(&ApplicationRights::posOrdersAllowEditOtherEmployeesOrders);
  }
  if (const ApplicationRightModel* right = rightOfKind(args->dOrderType)) required.push_back(right);
  if (ApplicationRights::allEdit(required)) co_return GuardResult::next();
  // The dialog receives the whole list, including rights the employee may already hold.
  const bool granted = co_await AccessPinUtils::instance().showAccessToFeatureDialog(required);
  co_return granted ? GuardResult::next() : GuardResult::refuse();
}
