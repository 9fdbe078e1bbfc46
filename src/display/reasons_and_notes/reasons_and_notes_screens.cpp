#include "display/reasons_and_notes/reasons_and_notes_screens.h"

void registerReasonsAndNotesScreens(ScreenRoutes& routes, ReasonsAndNotesScreens screens) {
  routes.attach(screenRoute<ReasonsAndNotesPage>(
      "qrc:/qt/qml/Velmar/Display/ReasonsAndNotes/ReasonsAndNotesScreen.qml", RecordRule::required, {},
      [screens] { return std::make_unique<ReasonsAndNotesController>(screens.services()); }));
}
