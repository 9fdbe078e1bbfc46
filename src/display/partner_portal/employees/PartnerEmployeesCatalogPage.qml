pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The section's first page: the list on narrow windows; on wide ones, where
// the side panel lists the employees, what to pick there. The list is placed
// by file: a hosted page's own context refuses a bound inline component.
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
    // Beside the side panel's list, with none of them open: what to do.
    VelmarText {
        objectName: "portalPickHint"
        anchors { left: parent.left; right: parent.right; margins: 32; verticalCenter: parent.verticalCenter }
        visible: page.portal.wide
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: L10n.tr.format("formsPickOne")
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.onSurfaceVariant
    }
}
