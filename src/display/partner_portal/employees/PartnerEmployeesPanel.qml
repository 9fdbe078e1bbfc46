import QtQuick
import Velmar.Display.PartnerPortal

// The section's side panel on wide windows: the list of employees.
Item {
    id: panel

    required property QtObject controller
    required property PartnerPortalController portal

    objectName: "employeesPanel"

    PartnerEmployeesCatalog {
        anchors.fill: parent
        flow: panel.controller as PartnerEmployeesFlowController
        openDrawer: () => panel.portal.openDrawer()
    }
}
