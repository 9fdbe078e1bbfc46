/*
 * Registers the employees section and its three pages with the portal, and ties their controllers
 * to the navigator. Each entry pairs a route name with a QML file and, except for the catalogue
 * page, a factory that runs when a controller is needed. The section's controller owns the list;
 * the employee's page and the invitation hold a guarded pointer to it, so that they can reload the
 * list after a change. Pages are opened and closed through the navigator, not by the controllers
 * themselves.
 */
#include "display/partner_portal/employees/employees_screens.h"

#include "core/async/guarded.h"
#include "display/partner_portal/employees/employee_page_controller.h"
#include "display/partner_portal/employees/employees_flow_controller.h"
#include "display/partner_portal/employees/invite_employee_controller.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "domain/navigation/partner_portal_routes.h"

namespace {

QString employeesQml(const char* file) {
  return QStringLiteral("qrc:/qt/qml/Velmar/Display/PartnerPortal/employees/") + QLatin1String(file);
}

// The section's list reloads after its pages changed what it lists.
void reloadEmployees(const QPointer<QObject>& section) {
  // A section already destroyed, or an object of another type, gives null here, and the reload is
  // skipped.
  if (auto* flow = qobject_cast<PartnerEmployeesFlowController*>(section.data())) flow->reload();
}

}  // namespace

void addPartnerEmployeesPages(PartnerPortalController::Services& services, const PartnerEmployeesPageDeps& deps) {
  Navigator* navigator = deps.navigator;
  const QString employeeRoute = QString::fromLatin1(PartnerEmployeeRoute::kName);
  const QString inviteRoute = QString::fromLatin1(InvitePartnerEmployeeRoute::kName);

  // Before the portal's own rows: the first row of a route is the one shown.
  services.sections.insert(
      services.sections.begin(),
      {QString::fromLatin1(PartnerEmployeesFlowRoute::kName),
       [deps, navigator, employeeRoute, inviteRoute](const PathParams&) -> std::unique_ptr<QObject> {
         PartnerEmployeesFlowController::Services flow;
         // Made inside the factory, so each section controller gets a catalogue machine of its
         // own.
         flow.catalogue = std::make_shared<PartnerEmployeeCatalogBloc>(deps.employees, [](std::exception_ptr error) {
           qCWarning(lcDisplayPortal).noquote() << "employees:" << ExceptionUtils::describe(error);
         });
         flow.openEmployee = [navigator, employeeRoute](qint64 id) {
           if (!navigator) return;
           PartnerEmployeeRouteArgs args;
           args.id = static_cast<int>(id);
           // Another open employee makes way: the list stays the page below.
           const bool replace = navigator->isActive(employeeRoute);
           // With employee 42 open and 57 picked, 57 takes the place of 42, so going back leads to
           // the list and not to 42. The choice between replace and open was made before this
           // coroutine starts. The lambda is mutable because the route is moved out of it.
           spawnGuarded(
               [navigator, route = PageRouteInfo(PartnerEmployeeRoute(std::move(args))), replace]() mutable
               -> QCoro::Task<> {
                 if (replace)
                   co_await navigator->replace(std::move(route));
                 else
                   co_await navigator->open(std::move(route));
               },
               lcDisplayPortal(), QStringLiteral("PartnerEmployees"), QStringLiteral("openEmployee"));
         };
         flow.invite = [navigator, inviteRoute]() -> QCoro::Task<> {
           if (!navigator) co_return;
           // Waits for the close only if the page did open. Otherwise the coroutine ends at once,
           // and the caller goes on to its reload.
           if (co_await navigator->open(InvitePartnerEmployeeRoute())) co_await navigator->closed(inviteRoute);
         };
         return std::make_unique<PartnerEmployeesFlowController>(std::move(flow));
       },
       employeesQml("PartnerEmployeesPanel.qml")});

  std::vector<PartnerPortalPageRow> pages;
  // No factory here: the catalogue page has no controller of its own to make, as the list belongs
  // to the section's.
  pages.push_back({QString::fromLatin1(PartnerEmployeesCatalogRoute::kName),
                   employeesQml("PartnerEmployeesCatalogPage.qml"), nullptr});
  pages.push_back({employeeRoute, employeesQml("PartnerEmployeePage.qml"),
                   [deps, navigator](QObject* section, const PathParams& params) -> std::unique_ptr<QObject> {
                     bool ok = false;
                     const qint64 id = params.value(QStringLiteral("employeeId")).toLongLong(&ok);
                     // The id comes from the path as text; one that is not a number, such as
                     // "abc", yields no controller.
                     if (!ok) return nullptr;
                     // Guarded because the callback below is kept by the page and may run after
                     // the section is gone.
                     const QPointer<QObject> flow(section);
                     PartnerEmployeePageController::Services page;
                     page.employees = deps.employees;
                     page.accessTypes = deps.accessTypes;
                     page.showSnack = deps.showSnack;
                     page.confirmDelete = deps.confirmDelete;
                     page.dialogs = deps.dialogs;
                     // Runs after a stored change or revocation. The reload needs only flow and
                     // nothing of the page, so it can follow the pop.
                     page.finished = [navigator, flow] {
                       if (navigator) navigator->pop();
                       reloadEmployees(flow);
                     };
                     return std::make_unique<PartnerEmployeePageController>(id, std::move(page));
                   }});
  pages.push_back({inviteRoute, employeesQml("InvitePartnerEmployee.qml"),
                   [deps, navigator](QObject* section, const PathParams&) -> std::unique_ptr<QObject> {
                     const QPointer<QObject> flow(section);
                     InvitePartnerEmployeeController::Services invitation;
                     invitation.employees = deps.employees;
                     invitation.accessTypes = deps.accessTypes;
                     invitation.showSnack = deps.showSnack;
                     // Called only after a successful invitation. A page closed without one does
                     // not pass here; the wait in flow.invite still ends then, and the list
                     // reloads from openInvite.
                     invitation.invited = [navigator, flow] {
                       reloadEmployees(flow);
                       if (navigator) navigator->pop();
                     };
                     return std::make_unique<InvitePartnerEmployeeController>(std::move(invitation));
                   }});
  // Inserted as one range, which keeps the three rows in the order above; inserting them one by
  // one at the front would reverse it.
  services.pages.insert(services.pages.begin(), pages.begin(), pages.end());
}
