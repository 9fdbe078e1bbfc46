import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The section's first page: the catalogue on narrow windows, nothing on wide
// ones, where the side panel lists the access types.
Rectangle {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerAccessTypesFlowController flow: page.portal.sectionController as PartnerAccessTypesFlowController

    objectName: "accessTypesCatalogPage"
    color: KitTheme.colors.surface

    Loader {
        anchors.fill: parent
        active: !page.portal.wide && page.flow !== null
        sourceComponent: PartnerAccessTypesCatalog {
            flow: page.flow
            openDrawer: () => page.portal.openDrawer()
        }
    }
}
