pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Create a custom item" (see vantor_custom_item_dialog.h): the name and the
// price side by side, then "Cancel" and "Add Item".
Rectangle {
    id: frame

    required property VantorCustomItemDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open
    z: 1000
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "vantorCustomItem"
        anchors.centerIn: parent
        width: Math.max(360, frame.width * 0.4)
        height: body.implicitHeight + 32
        radius: 12
        color: KitTheme.screenColors.darkPanel
        Column {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorGoodsCreateCustom")
                font.pixelSize: 22
                color: KitTheme.screenColors.onDarkGround
            }
            Row {
                width: parent.width
                spacing: 12
                OrderClientFormField {
                    objectName: "vantorCustomItemName"
                    width: (parent.width - 12) * 2 / 3
                    hint: L10n.tr.format("orderOrderScreenCustomItemNameExample")
                    changeAction: (text) => frame.dialog.setName(text)
                }
                OrderClientFormField {
                    objectName: "vantorCustomItemPrice"
                    width: (parent.width - 12) / 3
                    hint: "$15.0"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    formatter: (old, start, end, text) => frame.dialog.keepPrice(text)
                    changeAction: (text) => frame.dialog.setPrice(text)
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                VantorOrderDataButton {
                    objectName: "vantorCustomItemCancel"
                    width: 120
                    height: 44
                    text: L10n.tr.format("vantorDataCancel")
                    textColor: KitTheme.screenColors.onDarkGround
                    tapAction: () => frame.dialog.close()
                }
                VantorOrderDataButton {
                    objectName: "vantorCustomItemAdd"
                    width: 150
                    height: 44
                    fill: KitTheme.screenColors.switchActive
                    text: L10n.tr.format("reportsContentAddItem")
                    textColor: KitTheme.screenColors.onDarkGround
                    tapAction: () => frame.dialog.add()
                }
            }
        }
    }
}
