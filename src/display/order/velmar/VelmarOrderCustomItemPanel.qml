pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The custom dishes: the title with "+", then the dishes newest first, each
// with its price button and its Edit and Delete menu, or a line saying there
// are none.
Rectangle {
    id: frame

    required property VelmarOrderCustomItemDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderCustomItemDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 350)
        height: header.height + (frame.dialog.noItems ? none.implicitHeight : 300) + 48
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            height: 40
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenCustomItemTitle")
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            VelmarIconButton {
                objectName: "orderCustomItemAdd"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                label: VelmarText {
                    text: "+"
                    color: KitTheme.colors.onSurface
                    textStyle: KitTheme.text.titleLarge
                }
                tapAction: () => frame.dialog.add()
            }
        }
        Text {
            id: none
            objectName: "orderCustomItemNone"
            anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 16 }
            visible: frame.dialog.noItems
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderScreenCustomItemNoItem")
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
        }
        ListView {
            id: dishes
            objectName: "orderCustomItemRows"
            anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 16 }
            height: 300
            visible: !frame.dialog.noItems
            clip: true
            model: frame.dialog.rows
            delegate: Item {
                id: row

                required property int index
                required property string name
                required property string price

                objectName: "orderCustomItemRow" + row.index
                width: dishes.width
                height: 52

                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 1
                    color: KitTheme.screenColors.hairline
                }
                TapHandler { onTapped: frame.dialog.tap(row.index) }
                Text {
                    objectName: "orderCustomItemRowName"
                    anchors { left: parent.left; right: priceButton.left; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: row.name
                    font.pixelSize: 16
                    color: KitTheme.colors.onSurface
                }
                VelmarOutlinedButton {
                    id: priceButton
                    objectName: "orderCustomItemRowPrice"
                    anchors { right: menuButton.left; verticalCenter: parent.verticalCenter; rightMargin: 4 }
                    buttonHeight: 40
                    text: row.price
                    tapAction: () => frame.dialog.reprice(row.index)
                }
                VelmarIconButton {
                    id: menuButton
                    objectName: "orderCustomItemRowMenu"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    label: VelmarText {
                        text: "\u22EE"
                        color: KitTheme.colors.onSurface
                        textStyle: KitTheme.text.titleLarge
                    }
                    tapAction: () => rowMenu.visible = !rowMenu.visible
                }
                Column {
                    id: rowMenu
                    objectName: "orderCustomItemRowEntries"
                    visible: false
                    z: 2
                    anchors { right: menuButton.left; top: menuButton.verticalCenter }
                    Rectangle {
                        objectName: "orderCustomItemEdit"
                        width: 140
                        height: 40
                        color: KitTheme.colors.surface
                        border.color: KitTheme.screenColors.hairline
                        Text {
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 12 }
                            textFormat: Text.PlainText
                            text: L10n.tr.format("settingsHardwareSettingsButtonsEdit")
                            color: KitTheme.colors.onSurface
                        }
                        TapHandler {
                            onTapped: {
                                rowMenu.visible = false;
                                frame.dialog.edit(row.index);
                            }
                        }
                    }
                    Rectangle {
                        objectName: "orderCustomItemDelete"
                        width: 140
                        height: 40
                        color: KitTheme.colors.surface
                        border.color: KitTheme.screenColors.hairline
                        Text {
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 12 }
                            textFormat: Text.PlainText
                            text: L10n.tr.format("orderCustomItemDeleteEntry")
                            color: KitTheme.screenColors.danger
                        }
                        TapHandler {
                            onTapped: {
                                rowMenu.visible = false;
                                frame.dialog.remove(row.index);
                            }
                        }
                    }
                }
            }
        }
    }
}
