pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The section's first page: the list on narrow windows, nothing on wide
// ones, where the side panel lists the employees. The list is placed by
// file: a hosted page's own context refuses a bound inline component.
Rectangle {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerEmployeesFlowController flow: page.portal.sectionController as PartnerEmployeesFlowController

    function place() {
        if (!page.portal.wide && page.flow !== null)
            narrow.setSource(Qt.resolvedUrl("PartnerEmployeesCatalog.qml"),
                             { flow: page.flow, openDrawer: () => page.portal.openDrawer() });
        else
            narrow.source = "";
    }

    objectName: "employeesCatalogPage"
    color: KitTheme.colors.surface
    Component.onCompleted: page.place()
    onFlowChanged: page.place()

    Connections {
        target: page.portal
        function onWideChanged() { page.place(); }
    }
    Loader {
        id: narrow
        anchors.fill: parent
    }
}
