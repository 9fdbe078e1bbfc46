pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The access types: the roles and the rights editor of one
// (AccessTypesRightsEditor.qml) on the kit's master-detail page.
Rectangle {
    id: screen

    required property AccessTypesController controller

    color: KitTheme.colors.surface

    Component.onCompleted: screen.controller.start()
    // A closing page loses its controller before its last resize.
    onWidthChanged: if (screen.controller) screen.controller.updateLayout()

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    KitMasterDetailPage {
        id: page
        anchors.fill: parent
        detail: screen.controller.detail
        editorSource: Qt.resolvedUrl("AccessTypesRightsEditor.qml")
        editorProperties: ({controller: screen.controller})

        KitListPage {
            objectName: "accessTypesListPane"
            anchors.fill: parent
            controller: screen.controller.list
            titleKey: "accessTypes"
            searchable: false
            leading: [
                VelmarIconButton {
                    objectName: "accessTypesDrawer"
                    iconCodePoint: 0xE900
                    tapAction: () => screen.controller.openDrawer()
                }
            ]
            delegate: Item {
                id: role
                required property int index
                required property string name
                objectName: "accessTypesRole" + role.index
                width: ListView.view ? ListView.view.width : 0
                height: 56
                VelmarText {
                    anchors { left: parent.left; leftMargin: 16; right: chevron.left; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: role.name
                    textStyle: KitTheme.text.bodyLarge
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    id: chevron
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    text: "›"
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.colors.onSurfaceVariant
                }
                Divider {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                }
            }
        }
    }
}
