import QtQuick
import Velmar.Display.PartnerPortal

// The section's side panel on wide windows: the catalogue.
Item {
    id: panel

    required property QtObject controller
    required property PartnerPortalController portal

    objectName: "accessTypesPanel"

    PartnerAccessTypesCatalog {
        anchors.fill: parent
        flow: panel.controller as PartnerAccessTypesFlowController
        openDrawer: () => panel.portal.openDrawer()
    }
}
