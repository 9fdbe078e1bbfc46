pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Select Client" as a sheet at the foot of the window: the title with the
// add button, the phone search, the clients in a box 150 high, then Cancel
// and Save.
Rectangle {
    id: frame

    required property VantorOrderClients dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "vantorClientsSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height, content.implicitHeight + 40)
        radius: 12
        color: KitTheme.screenColors.dialogCard

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 12

            Item {
                width: parent.width
                height: 40
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderOrderScreenActionsChangeClientSelect")
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: KitTheme.screenColors.onDialogCard
                }
                Item {
                    objectName: "vantorClientsAdd"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 48
                    height: 48
                    KitIcon {
                        anchors.centerIn: parent
                        size: 24
                        name: "add"
                        color: KitTheme.screenColors.onDialogCard
                    }
                    TapHandler { onTapped: frame.dialog.addClient() }
                }
            }
            CustomTextField {
                objectName: "vantorClientsSearch"
                width: parent.width
                hintText: L10n.tr.format("orderOrderScreenActionsChangeClientSearchPhone")
                inputMethodHints: Qt.ImhDialableCharactersOnly
                changeAction: (text) => frame.dialog.search(text)
            }
            Item {
                width: parent.width
                height: 150
                Text {
                    objectName: "vantorClientsNone"
                    anchors.centerIn: parent
                    visible: frame.dialog.noClients
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderOrderScreenActionsChangeClientNoClients")
                    font.pixelSize: 16
                    color: KitTheme.screenColors.onDialogCard
                }
                ListView {
                    id: clientsList
                    objectName: "vantorClientsRows"
                    anchors.fill: parent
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

                        objectName: "vantorClientRow" + row.index
                        width: clientsList.width
                        height: 44
                        radius: 6
                        color: row.selected ? KitTheme.screenColors.selected : KitTheme.screenColors.sheetFace

                        Text {
                            anchors { left: parent.left; right: editIcon.left; leftMargin: 16
                                      verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            text: row.name
                            font.pixelSize: 16
                            color: row.selected ? KitTheme.screenColors.onAction : KitTheme.screenColors.ink
                        }
                        TapHandler {
                            onTapped: frame.dialog.pick(row.index)
                            onLongPressed: frame.dialog.holdRow(row.index)
                        }
                        Item {
                            id: editIcon
                            objectName: "vantorClientRowEdit"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            visible: row.editable
                            width: row.editable ? 44 : 0
                            height: 44
                            KitIcon {
                                anchors.centerIn: parent
                                size: 20
                                name: "edit_note"
                                color: row.selected ? KitTheme.screenColors.onAction : KitTheme.screenColors.ink
                            }
                            TapHandler { onTapped: frame.dialog.edit(row.index) }
                        }
                    }
                }
            }
            Row {
                id: buttons
                width: parent.width
                spacing: 12
                VantorOrderDataButton {
                    objectName: "vantorClientsCancel"
                    width: (buttons.width - 12) / 2
                    height: 48
                    fill: KitTheme.screenColors.primary
                    textColor: KitTheme.screenColors.onDarkGround
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => frame.dialog.close()
                }
                VantorOrderDataButton {
                    objectName: "vantorClientsSave"
                    width: (buttons.width - 12) / 2
                    height: 48
                    fill: KitTheme.screenColors.switchActive
                    textColor: KitTheme.screenColors.darkPanel
                    text: L10n.tr.format("buttonSave")
                    tapAction: () => frame.dialog.save()
                }
            }
        }
    }
}
