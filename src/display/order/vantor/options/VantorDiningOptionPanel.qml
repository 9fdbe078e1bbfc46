pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The order kinds as a radio list, the current one marked; a pick closes it.
Rectangle {
    id: frame

    required property VantorDiningOptionDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "vantorDiningOption"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: list.implicitHeight + 32
        radius: 12
        color: KitTheme.screenColors.dialogCard

        MouseArea { anchors.fill: parent }

        Column {
            id: list
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 4
            Text {
                objectName: "vantorDiningOptionTitle"
                width: list.width
                height: 40
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorOptionsDiningTitle")
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.screenColors.onDialogCard
            }
            Repeater {
                model: frame.dialog.kinds
                delegate: Item {
                    id: row
                    required property int index
                    required property string name
                    required property bool selected
                    objectName: "vantorDiningOption" + row.index
                    width: list.width
                    height: 48
                    Rectangle {
                        id: radio
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: 22
                        height: 22
                        radius: 11
                        color: "transparent"
                        border.width: 2
                        border.color: KitTheme.screenColors.onDialogCard
                        Rectangle {
                            anchors.centerIn: parent
                            visible: row.selected
                            width: 12
                            height: 12
                            radius: 6
                            color: KitTheme.screenColors.primary
                        }
                    }
                    Text {
                        anchors { left: radio.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: row.name
                        font.pixelSize: 16
                        color: KitTheme.screenColors.onDialogCard
                    }
                    TapHandler { onTapped: frame.dialog.pick(row.index) }
                }
            }
        }
    }
}
