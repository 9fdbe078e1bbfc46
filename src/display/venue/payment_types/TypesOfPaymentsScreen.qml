pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The payment types: the list and the editor of one. On a wide window a
// 360-wide list beside the editor (or an empty area), on a narrow one the
// list, then the editor over it.
Rectangle {
    id: screen

    required property TypesOfPaymentsController controller

    color: KitTheme.colors.surface

    Component.onCompleted: screen.controller.start()
    onWidthChanged: screen.controller.updateLayout()

    component Divider: Rectangle {
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    component TypeList: Item {
        VelmarAppBar {
            id: typesBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: L10n.tr.format("typesOfPayments")
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "typesOfPaymentsDrawer"
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            }
            actions: [
                VelmarFilledButton {
                    objectName: "typesOfPaymentsAdd"
                    buttonHeight: 40
                    iconCodePoint: 0xE90D
                    text: ""
                    disabled: screen.controller.busy
                    tapAction: () => screen.controller.add()
                }
            ]
        }
        Divider {
            id: typesLine
            anchors { left: parent.left; right: parent.right; top: typesBar.bottom }
        }
        ListView {
            objectName: "typesOfPaymentsRows"
            anchors { left: parent.left; right: parent.right; top: typesLine.bottom; bottom: parent.bottom }
            clip: true
            model: screen.controller.types
            delegate: Rectangle {
                id: row
                required property int index
                required property string name
                required property bool selected
                objectName: "typesOfPaymentsRow" + row.index
                width: ListView.view ? ListView.view.width : 0
                height: 56
                color: row.selected ? KitTheme.colors.surfaceContainerHighest : "transparent"
                VelmarText {
                    anchors { left: parent.left; leftMargin: 16; right: chevron.left; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.name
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
                    visible: !row.selected
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !screen.controller.busy
                    onClicked: screen.controller.openType(row.index)
                }
            }
        }
    }

    component TypeEditor: Item {
        VelmarAppBar {
            id: editorBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: ""
            automaticLeading: false
            leading: VelmarIconButton {
                objectName: "typesOfPaymentsClose"
                iconCodePoint: 0xE912
                tapAction: () => screen.controller.close()
            }
            actions: [
                VelmarTextButton {
                    objectName: "typesOfPaymentsClone"
                    visible: !screen.controller.isNew && !screen.controller.busy
                    buttonHeight: 40
                    text: L10n.tr.format("accessTypesClone")
                    tapAction: () => screen.controller.clone()
                },
                VelmarTextButton {
                    objectName: "typesOfPaymentsDelete"
                    visible: !screen.controller.isNew && !screen.controller.busy
                    buttonHeight: 40
                    text: L10n.tr.format("accessTypesDelete")
                    tapAction: () => screen.controller.remove()
                },
                VelmarFilledButton {
                    objectName: "typesOfPaymentsSave"
                    visible: !screen.controller.busy
                    buttonHeight: 40
                    text: L10n.tr.format("accessTypesSave")
                    tapAction: () => screen.controller.save()
                }
            ]
        }
        Divider {
            id: editorLine
            anchors { left: parent.left; right: parent.right; top: editorBar.bottom }
        }
        CustomLoadingIndicator {
            anchors.centerIn: parent
            visible: screen.controller.busy
            color: KitTheme.colors.primary
        }
        Column {
            id: nameBox
            anchors { left: parent.left; right: parent.right; top: editorLine.bottom }
            visible: !screen.controller.busy
            padding: 16
            spacing: 4
            VelmarText {
                text: L10n.tr.format("typesOfPaymentsTitle")
                textStyle: KitTheme.text.labelLarge
                color: KitTheme.colors.onSurfaceVariant
            }
            CustomTextField {
                objectName: "typesOfPaymentsName"
                width: nameBox.width - 32
                text: screen.controller.name
                changeAction: text => screen.controller.setName(text)
                submitAction: () => screen.controller.save()
            }
            VelmarText {
                objectName: "typesOfPaymentsNameError"
                height: 18
                text: screen.controller.nameError
                textStyle: KitTheme.text.bodySmall
                color: KitTheme.colors.error
            }
        }
    }

    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: screen.controller.listStatus === TypesOfPaymentsController.ListLoading
                 && screen.controller.pane !== TypesOfPaymentsController.EditorPane
        color: KitTheme.colors.primary
    }

    Item {
        anchors.fill: parent

        TypeList {
            objectName: "typesOfPaymentsListPane"
            x: 0
            width: screen.controller.wide ? 360 : parent.width
            height: parent.height
            visible: screen.controller.listStatus !== TypesOfPaymentsController.ListLoading
                     && (screen.controller.wide || screen.controller.pane === TypesOfPaymentsController.ListPane)
        }
        Rectangle {
            visible: screen.controller.wide
            x: 360
            width: 1
            height: parent.height
            color: KitTheme.colors.outlineVariant
        }
        TypeEditor {
            objectName: "typesOfPaymentsEditorPane"
            x: screen.controller.wide ? 361 : 0
            width: screen.controller.wide ? parent.width - 361 : parent.width
            height: parent.height
            visible: screen.controller.pane === TypesOfPaymentsController.EditorPane
        }
    }
}
