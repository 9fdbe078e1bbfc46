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

    component RoleList: Item {
        id: list
        VelmarAppBar {
            id: rolesBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: L10n.tr.format("accessTypes")
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "accessTypesDrawer"
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            }
            actions: [
                VelmarFilledButton {
                    objectName: "accessTypesAdd"
                    buttonHeight: 40
                    iconCodePoint: 0xE90D
                    text: ""
                    tapAction: () => screen.controller.add()
                }
            ]
        }
        Divider {
            id: rolesLine
            anchors { left: parent.left; right: parent.right; top: rolesBar.bottom }
        }
        ListView {
            objectName: "accessTypesRoles"
            anchors { left: parent.left; right: parent.right; top: rolesLine.bottom; bottom: parent.bottom }
            clip: true
            model: screen.controller.roles
            delegate: Rectangle {
                id: role
                required property int index
                required property string name
                required property bool selected
                objectName: "accessTypesRole" + role.index
                width: ListView.view ? ListView.view.width : 0
                height: 56
                color: role.selected ? KitTheme.colors.surfaceContainerHighest : "transparent"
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
                    visible: !role.selected
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: screen.controller.openRole(role.index)
                }
            }
        }
    }

    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: screen.controller.rolesStatus === AccessTypesController.RolesLoading
        color: KitTheme.colors.primary
    }

    KitMasterDetailPage {
        id: page
        anchors.fill: parent
        visible: screen.controller.rolesStatus === AccessTypesController.RolesLoaded
        detail: screen.controller.detail
        editorSource: Qt.resolvedUrl("AccessTypesRightsEditor.qml")
        editorProperties: ({controller: screen.controller})

        RoleList {
            objectName: "accessTypesListPane"
            anchors.fill: parent
        }
    }
}
