pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The sheet that picks the order's client, nine tenths of the window high at
// its foot: the title with the add icon, the phone search, the clients and
// Cancel and Apply. A tap beside it does not close it.
Rectangle {
    id: frame

    required property VelmarOrderClients dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "orderClientsSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * 0.9
        radius: 12
        color: KitTheme.colors.surface

        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            height: 32
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenActionsChangeClientSelect")
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            VelmarIconButton {
                objectName: "orderClientsAdd"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                label: VelmarText {
                    text: "+"
                    color: KitTheme.colors.onSurface
                    textStyle: KitTheme.text.titleLarge
                }
                tapAction: () => frame.dialog.addClient()
            }
        }

        VelmarSearchField {
            id: searchField
            objectName: "orderClientsSearch"
            anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 16; topMargin: 8 }
            field.label: L10n.tr.format("orderOrderScreenActionsChangeClientSearchPhone")
            changeAction: (text) => frame.dialog.search(text)
        }
        Text {
            objectName: "orderClientsNone"
            anchors.centerIn: clientsList
            visible: frame.dialog.noClients
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderScreenActionsChangeClientNoClients")
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
        }

        ListView {
            id: clientsList
            objectName: "orderClientsRows"
            anchors { left: parent.left; right: parent.right; top: searchField.bottom; bottom: buttons.top; margins: 16; topMargin: 8; bottomMargin: 8 }
            clip: true
            spacing: 8
            model: frame.dialog.rows
            Connections {
                target: frame.dialog
                function onToTop() { clientsList.positionViewAtBeginning(); }
            }
            delegate: Rectangle {
                id: row

                required property int index
                required property string name
                required property bool selected
                required property bool editable

                objectName: "orderClientRow" + row.index
                width: clientsList.width
                height: 48
                radius: 8
                color: row.selected ? KitTheme.screenColors.primary : KitTheme.colors.surface
                border.color: KitTheme.screenColors.hairline

                Text {
                    objectName: "orderClientRowName"
                    anchors { left: parent.left; right: editIcon.left; verticalCenter: parent.verticalCenter; leftMargin: 16 }
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: row.name
                    font.pixelSize: 16
                    color: row.selected ? KitTheme.screenColors.onAction : KitTheme.colors.onSurface
                }
                TapHandler {
                    onTapped: frame.dialog.pick(row.index)
                    onLongPressed: frame.dialog.holdRow(row.index)
                }
                VelmarIconButton {
                    id: editIcon
                    objectName: "orderClientRowEdit"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                    visible: row.editable
                    width: row.editable ? implicitWidth : 0
                    label: VelmarText {
                        text: "\u270E"
                        color: KitTheme.colors.onSurface
                        textStyle: KitTheme.text.titleLarge
                    }
                    tapAction: () => frame.dialog.edit(row.index)
                }
            }
        }

        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 12
            VelmarOutlinedButton {
                objectName: "orderClientsCancel"
                buttonHeight: 48
                text: L10n.tr.format("orderListHintsCancel")
                tapAction: () => frame.dialog.close()
            }
            VelmarFilledButton {
                objectName: "orderClientsApply"
                buttonHeight: 48
                text: L10n.tr.format("orderListHintsApply")
                tapAction: () => frame.dialog.apply()
            }
        }
    }
}
