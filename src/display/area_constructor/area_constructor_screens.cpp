#include "display/area_constructor/area_constructor_screens.h"

#include "domain/navigation/work_routes.h"
#include "domain/rights/application_rights.h"

void registerAreaConstructorScreens(ScreenRoutes& routes, AreaConstructorScreens screens) {
  routes.add(screenRoute<IAreaConstructorPage>(
      "qrc:/qt/qml/Velmar/Display/AreaConstructor/AreaConstructorScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceAreaConstruction},
      [screens] { return std::make_unique<AreaConstructorController>(screens.editor()); }));
}
