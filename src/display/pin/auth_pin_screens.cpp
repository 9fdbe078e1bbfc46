/*
 * Fills the PIN screen controller's services from the shell's ports and the other features' links,
 * and registers the screen's route. The lambdas ask the ports when they are called, so an open
 * page sees the values of that moment rather than those of its opening. They hold the ports by
 * reference, so the ports must outlive the registered route and the pages made from it.
 */
#include "display/pin/auth_pin_screens.h"

#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "domain/navigation/work_routes.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/ui_bloc.h"
#include "ui_kit/ui_appearance.h"

AuthPinScreenController::Services authPinPage(ScreenPorts& ports, const PinScreenLinks& links) {
  AuthPinScreenController::Services p;
  p.navigator = &ports.navigator();
  p.drawer = [&ports] { return ports.sideDrawer(); };
  p.dialogHost = ports.dialogHostLookup();
  p.signOut = links.signOut;
  p.applyTheme = [&ports](QString modeInterface, AppBrightness brightness) {
    if (!ports.offers<UIBloc>()) return;
    ports.use<UIBloc>()->add(UIEventLoaded{std::move(modeInterface), brightness, true});
  };
  p.uiCompleted = [&ports] {
    // The offer is checked first so that the machine is asked for only where there is one; without
    // it the answer is false.
    return ports.offers<UIBloc>() && ports.use<UIBloc>()->state().status == UIState::Status::completed;
  };
  p.edition = ports.editionLookup();
  p.light = [&ports] { return ports.appearance().lightBrightness(); };
  p.watchAppearance = [&ports](QObject* receiver, std::function<void()> changed) {
    // The receiver is the connection's context, so Qt drops the connection when the receiver is
    // destroyed.
    QObject::connect(&ports.appearance(), &UiAppearance::changed, receiver, std::move(changed));
  };
  p.setEmployeeLocale = links.setEmployeeLocale;
  p.serverAway = links.serverAway;
  p.read = [](const QString& key) { return SharedDB::instance().read(key); };
  p.currentEmployeeId = [&ports] { return ports.signedIn().employeeId(); };
  // The terminal's quick-access PIN: none unless one is stored.
  p.quickAccessPin = [] {
    return SharedDB::instance().read(QStringLiteral("quick_access_pin")).value_or(QString());
  };
  p.workplaceName = [&ports] {
    const std::optional<TWorkplace>& workplace = ports.settings().drawer.workplace;
    return workplace ? workplace->name : QString();
  };
  p.dateTimeFormat = [&ports] {
    const SettingHolders holders = ports.settings();
    return venueDateTimeFormat(holders.dateFormat, holders.timeFormat);
  };
  p.openSupport = links.openSupport;
  return p;
}

void registerPinScreens(ScreenRoutes& routes, ScreenPorts& ports, PinScreenLinks links) {
  // The links move into the factory once and are copied from there on each opening, so a reopened
  // page gets the full set again.
  routes.add(screenRoute<AuthPinPage>("qrc:/qt/qml/Velmar/Display/Pin/AuthPinScreen.qml",
                                      RecordRule::required, {}, [&ports, links = std::move(links)] {
                                        return std::make_unique<AuthPinScreenController>(
                                            ports.machine<AuthPinBloc>(ScreenPorts::Scope::device),
                                            authPinPage(ports, links));
                                      }));
}
