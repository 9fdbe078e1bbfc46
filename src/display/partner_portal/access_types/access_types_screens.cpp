/*
 * Registers the access-type section and its pages with the portal, each as a route name, a QML
 * file and, except for the catalogue page, a factory for the object behind it. The factories run
 * after this call has returned, so they capture what they need by value. The section's factory
 * makes the flow controller; the editor and creation factories get the section's object and hand
 * its reload to their controllers as callbacks, which is how a change made on a page reaches the
 * list.
 */
#include "display/partner_portal/access_types/access_types_screens.h"

#include "core/async/guarded.h"
#include "display/partner_portal/access_types/access_type_editor_controller.h"
#include "display/partner_portal/access_types/access_types_flow_controller.h"
#include "display/partner_portal/access_types/create_access_type_controller.h"
#include "display/partner_portal/partner_portal_logging.h"
#include "domain/navigation/partner_portal_routes.h"

namespace {

QString accessTypesQml(const char* file) {
  return QStringLiteral("qrc:/qt/qml/Velmar/Display/PartnerPortal/access_types/") + QLatin1String(file);
}

// Does nothing without a navigator. The lambda is mutable because it moves its own copy of the
// route into the navigator.
void openAccessTypeRoute(Navigator* navigator, PageRouteInfo route, bool replace) {
  if (!navigator) return;
  spawnGuarded(
      [navigator, route = std::move(route), replace]() mutable -> QCoro::Task<> {
        if (replace)
          co_await navigator->replace(std::move(route));
        else
          co_await navigator->open(std::move(route));
      },
      lcDisplayPortal(), QStringLiteral("PartnerAccessTypes"), QStringLiteral("open"));
}

// The section's list reloads after its pages changed what it lists.
void reloadCatalogue(const QPointer<QObject>& section) {
  // The QPointer turns null once the section is destroyed, and qobject_cast passes null through,
  // so a page that outlives its section reloads nothing.
  if (auto* flow = qobject_cast<PartnerAccessTypesFlowController*>(section.data())) flow->reload();
}

}  // namespace

void addPartnerAccessTypesPages(PartnerPortalController::Services& services, const PartnerAccessTypesPageDeps& deps) {
  Navigator* navigator = deps.navigator;
  const QString editorRoute = QString::fromLatin1(PartnerAccessTypeRootRoute::kName);

  // Before the portal's own rows: the first row of a route is the one shown.
  services.sections.insert(
      services.sections.begin(),
      {QString::fromLatin1(PartnerAccessTypesFlowRoute::kName),
       [deps, navigator, editorRoute](const PathParams&) -> std::unique_ptr<QObject> {
         PartnerAccessTypesFlowController::Services flow;
         flow.catalogue = std::make_shared<PartnerAccessTypesCatalogBloc>(deps.repository, [](std::exception_ptr error) {
           qCWarning(lcDisplayPortal).noquote() << "access types:" << ExceptionUtils::describe(error);
         });
         flow.openAccessType = [navigator, editorRoute](qint64 id) {
           PartnerAccessTypeRootRouteArgs args;
           args.accessTypeId = static_cast<int>(id);
           // Another open access type makes way: the list stays the page below.
           openAccessTypeRoute(navigator, PartnerAccessTypeRootRoute(std::move(args)),
                               navigator && navigator->isActive(editorRoute));
         };
         // Unlike the editor, the creation page never replaces the page that is open.
         flow.openCreate = [navigator] { openAccessTypeRoute(navigator, PartnerCreateAccessTypeRoute(), false); };
         return std::make_unique<PartnerAccessTypesFlowController>(std::move(flow));
       },
       accessTypesQml("PartnerAccessTypesPanel.qml")});

  // Gathered first and inserted as one block, which keeps this order ahead of the rows already
  // there; inserting them at the front one by one would reverse it.
  std::vector<PartnerPortalPageRow> pages;
  pages.push_back({QString::fromLatin1(PartnerAccessTypesCatalogRoute::kName),
                   accessTypesQml("PartnerAccessTypesCatalogPage.qml"), nullptr});
  pages.push_back(
      {editorRoute, accessTypesQml("PartnerAccessTypeEditor.qml"),
       [deps, navigator](QObject* section, const PathParams& params) -> std::unique_ptr<QObject> {
         bool ok = false;
         const qint64 id = params.value(QStringLiteral("accessTypeId")).toLongLong(&ok);
         // An id of "12" gives 12, while "abc" leaves ok false and no controller is made.
         if (!ok) return nullptr;
         const QPointer<QObject> flow(section);
         PartnerAccessTypeEditorController::Services editor;
         editor.repository = deps.repository;
         editor.showSnack = deps.showSnack;
         editor.confirmDelete = deps.confirmDelete;
         editor.dialogs = deps.dialogs;
         // Leaves the editor's page and then refreshes the list below it.
         editor.finished = [navigator, flow] {
           if (navigator) navigator->pop();
           reloadCatalogue(flow);
         };
         // The editor's page is not popped here; the list alone is refreshed.
         editor.copied = [flow] { reloadCatalogue(flow); };
         return std::make_unique<PartnerAccessTypeEditorController>(PartnerAccessTypeId{id}, std::move(editor));
       }});
  pages.push_back(
      {QString::fromLatin1(PartnerCreateAccessTypeRoute::kName), accessTypesQml("PartnerCreateAccessType.qml"),
       [deps, navigator](QObject* section, const PathParams&) -> std::unique_ptr<QObject> {
         const QPointer<QObject> flow(section);
         PartnerCreateAccessTypeController::Services creation;
         creation.showSnack = deps.showSnack;
         // A successful creation reloads the list here and again through closed, which the
         // controller's destructor calls. A page left without saving gets just the second reload.
         creation.created = [navigator, flow] {
           reloadCatalogue(flow);
           if (navigator) navigator->pop();
         };
         // The add button's reload once its page has closed.
         creation.closed = [flow] { reloadCatalogue(flow); };
         // The machine is made anew for each opened page, and the controller closes it when the
         // page goes.
         return std::make_unique<PartnerCreateAccessTypeController>(
             std::make_shared<PartnerCreateAccessTypeBloc>(deps.repository), std::move(creation));
       }});
  services.pages.insert(services.pages.begin(), pages.begin(), pages.end());
}
