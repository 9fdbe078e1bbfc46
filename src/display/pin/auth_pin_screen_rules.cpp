/*
 * Decides what a PIN control submits, which Velmar body shows and where a login leads, working
 * from the arguments alone and leaving the action to the caller. pinSubmission() yields an event
 * for the sign-in machine, while the two step functions yield a PinScreenStep to carry out. A
 * login goes to pinLoginStep() first; when that answers lastWorkMode, the caller is expected to
 * ask pinLastWorkModeStep() with the stored mode.
 */
#include "display/pin/auth_pin_screen_rules.h"

#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/menu_rotation_routes.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"

namespace {

EventPinSubmitted pinRulesLogin(QString pin, bool reloadTables = false) {
  EventPinSubmitted event;
  event.type = AuthPinType::login;
  event.pin = std::move(pin);
  event.reloadTables = reloadTables;
  return event;
}

EventPinSubmitted pinRulesClockTime(QString pin) {
  EventPinSubmitted event;
  event.type = AuthPinType::clockTime;
  event.pin = std::move(pin);
  return event;
}

bool pinRulesNoId(const std::optional<QString>& id) { return !id || id->isEmpty(); }

// Wraps a page description in a replace step. reset tells the caller to reset the sign-in after
// navigating.
template <class Spec>
PinScreenStep pinRulesReplace(Spec spec, bool reset = true) {
  PinScreenStep step;
  step.kind = PinScreenStep::Kind::replace;
  step.page = PageRouteInfo(routeTo(std::move(spec)));
  step.reset = reset;
  return step;
}

}  // namespace

// Quenda and the Vantor "go" key trim the text, so " 1234 " is sent as "1234"; the other controls
// send it unchanged. Empty typed text still yields an event, and only an empty quick-access PIN
// yields none.
std::optional<EventPinSubmitted> pinSubmission(PinControl control, const QString& typed,
                                               const QString& quickAccessPin) {
  switch (control) {
    case PinControl::velmarPad:
    case PinControl::dravonSubmit:
      return pinRulesLogin(typed);
    case PinControl::quendaSubmit:
      return pinRulesLogin(typed.trimmed(), true);
    case PinControl::vantorGo:
      return pinRulesLogin(typed.trimmed());
    case PinControl::vantorTimeclock:
    case PinControl::dravonClockTime:
      return pinRulesClockTime(typed);
    case PinControl::dravonQuickAccess:
      if (quickAccessPin.isEmpty()) return std::nullopt;
      return pinRulesLogin(quickAccessPin);
  }
  return std::nullopt;
}

bool pinQuickAccessShown(const AuthPinState& state, const QString& quickAccessPin) {
  return state.showQuickAccess.value_or(false) && !quickAccessPin.isEmpty();
}

VelmarPinBody velmarPinBody(const AuthPinState& state, const std::optional<QString>& salesPointId) {
  if (state.ongoingFullDataSync) return VelmarPinBody::loading;
  const bool noSalesPoint = pinRulesNoId(salesPointId);
  const bool idle = state.status == AuthPinStatus::loading || state.status == AuthPinStatus::applyTheme ||
                    state.status == AuthPinStatus::initial;
  // The same idle status with a known sales point falls through to the PIN pad. Other statuses,
  // such as failure, reach the pad even without a sales point.
  if (idle && noSalesPoint) return VelmarPinBody::loading;
  if (state.status == AuthPinStatus::login)
    return noSalesPoint ? VelmarPinBody::chooseMenu : VelmarPinBody::signedIn;
  return VelmarPinBody::pinPad;
}

PinScreenStep pinLastWorkModeStep(const QString& apid, const QString& wpid, const std::optional<QString>& stored) {
  // Both ids must be empty to stop here; a single one is enough to go on to the stored mode or the
  // drawer.
  if (apid.isEmpty() && wpid.isEmpty()) return {};
  PinScreenStep drawer;
  drawer.kind = PinScreenStep::Kind::openDrawer;
  if (!stored) return drawer;
  const QString& mode = *stored;
  if (mode == QLatin1String("TableService")) return pinRulesReplace(TablesRouteArgs{});
  if (mode == QLatin1String("QuickOrder")) {
    OrderRouteArgs order;
    order.navigateTo = NavigateTo::order;
    order.numberOfGuests = 1;
    order.dOrderType = DOrderType::quickOrder;
    return pinRulesReplace(std::move(order));
  }
  if (mode == QLatin1String("Delivery")) return pinRulesReplace(DeliveryPage{});
  if (mode == QLatin1String("KDS")) return pinRulesReplace(KitchenPage{});
  if (mode == QLatin1String("ClockTime")) return pinRulesReplace(ClockTimeRouteArgs{.fromPinScreen = false});
  if (mode == QLatin1String("OrderList")) return pinRulesReplace(OrderListRouteArgs{.isTableService = false});
  if (mode == QLatin1String("Reports")) return pinRulesReplace(ReportsRouteArgs{.isTableService = true});
  if (mode == QLatin1String("ReadyScreen")) return pinRulesReplace(OrderReadyPage{});
  if (mode == QLatin1String("PriceChecker")) return pinRulesReplace(PriceCheckerPage{});
  if (mode == QLatin1String("Items")) return pinRulesReplace(ItemsDashboardPage{});
  if (mode == QLatin1String("Categories")) return pinRulesReplace(CategoriesDashboardPage{});
  if (mode == QLatin1String("MenuRotation")) return pinRulesReplace(MenuRotationDashboardPage{});
  if (mode == QLatin1String("Modifiers")) return pinRulesReplace(ModifiersDashboardPage{});
  // Passes false so that, unlike the other modes, opening the kiosk leaves the sign-in state as it
  // is.
  if (mode == QLatin1String("Kiosk")) return pinRulesReplace(KioskNewStartRouteArgs{}, false);
  // Names are compared exactly, so an unknown mode, or "kds" instead of "KDS", opens the drawer.
  return drawer;
}

PinScreenStep pinLoginStep(const Edition& edition, bool uiCompleted) {
  PinScreenStep last;
  last.kind = PinScreenStep::Kind::lastWorkMode;
  // Until the interface has loaded, the edition's home is not consulted.
  if (!uiCompleted) return last;
  switch (edition.home) {
    case EditionHome::tables: {
      TablesRouteArgs tables;
      tables.fromPINScreen = true;
      return pinRulesReplace(std::move(tables));
    }
    case EditionHome::vantorMenu: {
      // Right after the sign-in: the header and work-mode parts in their signed-in form.
      VantorMenuEmployeeRouteArgs menu = VantorMenuEmployeeRouteArgs::withParts(true, true);
      return pinRulesReplace(std::move(menu));
    }
    case EditionHome::dravonLauncher: {
      // Built by hand because pinRulesReplace() makes only replace steps, and the launcher is
      // pushed.
      PinScreenStep step;
      step.kind = PinScreenStep::Kind::push;
      step.page = PageRouteInfo(routeTo(YorvMainMenuPage{}));
      step.reset = true;
      return step;
    }
    case EditionHome::lastWorkMode:
      break;
  }
  return last;
}

// Returns a localisation key, not display text; the dialog translates it. Emptiness is tested
// first because a length of 0 would otherwise report the format problem. Nothing is trimmed, so
// spaces count towards the length.
std::optional<QString> epiIdProblem(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("authPinEpiIdEmpty");
  if (text.length() != kEpiIdLength) return QStringLiteral("authPinEpiIdInvalid");
  return std::nullopt;
}
