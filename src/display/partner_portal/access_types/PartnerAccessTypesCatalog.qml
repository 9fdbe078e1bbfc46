pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The list of the partner's access types on the kit's list page: the drawer
// button, the title and the add button; a row per type leading to its
// editor, the open type's row selected. It reads the list again when it
// appears and on a pull.
KitListPage {
    id: catalogue

    required property PartnerAccessTypesFlowController flow
    property var openDrawer: null

    objectName: "accessTypesList"
    controller: catalogue.flow.list
    titleKey: "partnerPortalAccessTypesCatalogTitle"
    searchable: false
    leading: [
        VelmarIconButton {
            objectName: "accessTypesDrawerButton"
            iconCodePoint: 0xE900
            tapAction: () => KitFields.call(catalogue.openDrawer)
        }
    ]
    delegate: Item {
        id: row
        required property var id
        required property string name
        objectName: "accessTypeRow" + row.id
        width: ListView.view ? ListView.view.width : 0
        height: 56
        VelmarText {
            anchors { left: parent.left; leftMargin: 16; right: chevron.left; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: row.name
            textStyle: KitTheme.text.bodyLarge
            color: KitTheme.colors.onSurface
        }
        VelmarIcon {
            id: chevron
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            codePoint: 0xE908
            size: 24
            color: KitTheme.colors.onSurfaceVariant
        }
        Rectangle {
            anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 16; bottom: parent.bottom }
            height: 1
            color: KitTheme.colors.outlineVariant
        }
    }
}
