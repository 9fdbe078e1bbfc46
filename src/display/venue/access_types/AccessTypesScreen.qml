pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The access types: the roles and the rights editor of one. On a wide
// window a 360-wide list beside the editor (or an empty area), on a narrow
// one the list, then the editor over it.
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

    component RightsEditor: Item {
        id: editor
        VelmarAppBar {
            id: editorBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: ""
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "accessTypesClose"
                iconCodePoint: 0xE901
                tapAction: () => screen.controller.close()
            }
            actions: [
                VelmarTextButton {
                    objectName: "accessTypesClone"
                    visible: screen.controller.hasRole && !screen.controller.isNew
                    buttonHeight: 40
                    text: L10n.tr.format("accessTypesClone")
                    tapAction: () => screen.controller.clone()
                },
                VelmarTextButton {
                    objectName: "accessTypesDelete"
                    visible: screen.controller.hasRole && !screen.controller.isNew
                    buttonHeight: 40
                    text: L10n.tr.format("accessTypesDelete")
                    tapAction: () => screen.controller.remove()
                },
                VelmarFilledButton {
                    objectName: "accessTypesSave"
                    visible: screen.controller.hasRole
                    buttonHeight: 40
                    text: L10n.tr.format("accessTypesSave")
                    tapAction: () => screen.controller.save()
                }
            ]
        }
        CustomLoadingIndicator {
            anchors.centerIn: parent
            visible: screen.controller.editorStatus === AccessTypesController.EditorLoading
            color: KitTheme.colors.primary
        }
        // Beside the list, not its header: this Qt makes a list's header in a
        // context of its own, which a bound component refuses.
        Column {
            id: nameBox
            anchors { left: parent.left; right: parent.right; top: editorBar.bottom }
            visible: screen.controller.editorStatus !== AccessTypesController.EditorLoading
            padding: 16
            spacing: 4
            VelmarText {
                text: L10n.tr.format("accessTypesTitle")
                textStyle: KitTheme.text.labelLarge
                color: KitTheme.colors.onSurfaceVariant
            }
            CustomTextField {
                objectName: "accessTypesName"
                width: nameBox.width - 32
                text: screen.controller.name
                changeAction: text => screen.controller.setName(text)
            }
            VelmarText {
                objectName: "accessTypesNameError"
                height: 18
                text: screen.controller.nameError
                textStyle: KitTheme.text.bodySmall
                color: KitTheme.colors.error
            }
        }
        // The columns' heads over the check boxes: an eye over the view
        // column, the kit's edit mark over the edit column.
        Item {
            id: columnHeads
            objectName: "accessTypesColumnHeads"
            anchors { left: parent.left; right: parent.right; top: nameBox.bottom }
            visible: lines.visible && lines.count > 0
            height: visible ? 32 : 0
            KitIcon {
                id: editHead
                objectName: "accessTypesEditHead"
                anchors { right: parent.right; rightMargin: 24 + 12; verticalCenter: parent.verticalCenter }
                name: "edit"
                color: KitTheme.colors.onSurfaceVariant
            }
            KitIcon {
                id: viewHead
                objectName: "accessTypesViewHead"
                anchors { right: editHead.left; rightMargin: 24 + 12 + 12; verticalCenter: parent.verticalCenter }
                name: "visibility"
                color: KitTheme.colors.onSurfaceVariant
            }
            // Add, delete and print: only the back-office tables' rights
            // have boxes under these.
            KitIcon {
                id: addHead
                objectName: "accessTypesAddHead"
                anchors { right: viewHead.left; rightMargin: 24 + 12 + 12; verticalCenter: parent.verticalCenter }
                name: "add"
                color: KitTheme.colors.onSurfaceVariant
            }
            KitIcon {
                id: deleteHead
                objectName: "accessTypesDeleteHead"
                anchors { right: addHead.left; rightMargin: 24 + 12 + 12; verticalCenter: parent.verticalCenter }
                name: "delete"
                color: KitTheme.colors.onSurfaceVariant
            }
            KitIcon {
                objectName: "accessTypesPrintHead"
                anchors { right: deleteHead.left; rightMargin: 24 + 12 + 12; verticalCenter: parent.verticalCenter }
                name: "print"
                color: KitTheme.colors.onSurfaceVariant
            }
        }
        ListView {
            id: lines
            objectName: "accessTypesLines"
            anchors { left: parent.left; right: parent.right; top: columnHeads.bottom; bottom: parent.bottom }
            visible: screen.controller.editorStatus !== AccessTypesController.EditorLoading
            clip: true
            model: screen.controller.lines
            delegate: Item {
                id: line
                required property int index
                required property int kind
                required property int list
                required property int position
                required property string label
                required property int view
                required property int edit
                required property int add
                required property int remove
                required property int print
                required property bool allFlags
                readonly property bool head: line.kind === AccessTypeLineKind.Head
                objectName: "accessTypesLine" + line.index
                width: ListView.view ? ListView.view.width : 0
                height: line.head ? 64 : 48
                VelmarText {
                    anchors { left: parent.left; leftMargin: 16; right: line.allFlags ? printBox.left : viewBox.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: line.head ? L10n.tr.format(line.label) : line.label
                    textStyle: line.head ? KitTheme.text.titleMedium : KitTheme.text.bodyMedium
                    color: KitTheme.colors.onSurface
                }
                VelmarCheckbox {
                    id: printBox
                    objectName: line.head ? "accessTypesHeadPrintFlag" : "accessTypesPrintFlag"
                    anchors { right: deleteBox.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    visible: line.allFlags
                    tristate: line.head
                    value: line.print
                    changeAction: () => line.head ? screen.controller.toggleHead(line.list, AccessTypesController.PrintColumn)
                                                  : screen.controller.toggleRight(line.list, line.position, AccessTypesController.PrintColumn)
                }
                VelmarCheckbox {
                    id: deleteBox
                    objectName: line.head ? "accessTypesHeadDeleteFlag" : "accessTypesDeleteFlag"
                    anchors { right: addBox.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    visible: line.allFlags
                    tristate: line.head
                    value: line.remove
                    changeAction: () => line.head ? screen.controller.toggleHead(line.list, AccessTypesController.DeleteColumn)
                                                  : screen.controller.toggleRight(line.list, line.position, AccessTypesController.DeleteColumn)
                }
                VelmarCheckbox {
                    id: addBox
                    objectName: line.head ? "accessTypesHeadAddFlag" : "accessTypesAddFlag"
                    anchors { right: viewBox.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    visible: line.allFlags
                    tristate: line.head
                    value: line.add
                    changeAction: () => line.head ? screen.controller.toggleHead(line.list, AccessTypesController.AddColumn)
                                                  : screen.controller.toggleRight(line.list, line.position, AccessTypesController.AddColumn)
                }
                VelmarCheckbox {
                    id: viewBox
                    objectName: line.head ? "accessTypesHeadView" : "accessTypesView"
                    anchors { right: editBox.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    tristate: line.head
                    value: line.view
                    changeAction: () => line.head ? screen.controller.toggleHead(line.list, AccessTypesController.ViewColumn)
                                                  : screen.controller.toggleRight(line.list, line.position, AccessTypesController.ViewColumn)
                }
                VelmarCheckbox {
                    id: editBox
                    objectName: line.head ? "accessTypesHeadEdit" : "accessTypesEdit"
                    anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    tristate: line.head
                    value: line.edit
                    changeAction: () => line.head ? screen.controller.toggleHead(line.list, AccessTypesController.EditColumn)
                                                  : screen.controller.toggleRight(line.list, line.position, AccessTypesController.EditColumn)
                }
                Divider {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                }
            }
        }
    }

    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: screen.controller.rolesStatus === AccessTypesController.RolesLoading
        color: KitTheme.colors.primary
    }

    Item {
        anchors.fill: parent
        visible: screen.controller.rolesStatus === AccessTypesController.RolesLoaded

        RoleList {
            objectName: "accessTypesListPane"
            x: 0
            width: screen.controller.wide ? 360 : parent.width
            height: parent.height
            visible: screen.controller.wide || screen.controller.pane === AccessTypesController.ListPane
        }
        Rectangle {
            visible: screen.controller.wide
            x: 360
            width: 1
            height: parent.height
            color: KitTheme.colors.outlineVariant
        }
        RightsEditor {
            objectName: "accessTypesEditorPane"
            x: screen.controller.wide ? 361 : 0
            width: screen.controller.wide ? parent.width - 361 : parent.width
            height: parent.height
            visible: screen.controller.pane === AccessTypesController.EditorPane
        }
    }
}
