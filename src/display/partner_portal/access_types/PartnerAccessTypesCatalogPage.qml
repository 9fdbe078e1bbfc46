pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The section's first page: the catalogue on narrow windows; on wide ones,
// where the side panel lists the access types, what to pick there. The list
// is placed by file, not as an inline component: a hosted page's own context
// refuses a bound inline one.
Rectangle {
    id: page

    required property QtObject controller
    required property PartnerPortalController portal
    readonly property PartnerAccessTypesFlowController flow: page.portal.sectionController as PartnerAccessTypesFlowController

    function place() {
        if (!page.portal.wide && page.flow !== null)
            narrow.setSource(Qt.resolvedUrl("PartnerAccessTypesCatalog.qml"),
                             { flow: page.flow, openDrawer: () => page.portal.openDrawer() });
        else
            narrow.source = "";
    }

    objectName: "accessTypesCatalogPage"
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
