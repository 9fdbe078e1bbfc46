pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The sheet of the terminal's other quick orders, half the window high at
// its foot; a tap on a row picks that order, a tap beside the sheet closes it.
Rectangle {
    id: frame

    required property OrderQuickOrdersDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderQuickOrdersSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height / 2
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Text {
            id: title
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: frame.dialog.title
            font.pixelSize: 16
            font.bold: true
            color: KitTheme.colors.onSurface
        }

        ListView {
            id: rowsList
            objectName: "orderQuickOrdersRows"
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom; topMargin: 12 }
            clip: true
            model: frame.dialog.rows
            delegate: Rectangle {
                id: row

                required property int index
                required property string modelData

                objectName: "orderQuickOrderRow" + row.index
                width: rowsList.width
                height: rowText.implicitHeight + 24
                color: rowTap.pressed ? KitTheme.screenColors.hairline : KitTheme.colors.surface

                Rectangle {
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    height: 1
                    color: KitTheme.screenColors.hairline
                }
                Text {
                    id: rowText
                    objectName: "orderQuickOrderRowText"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: row.modelData
                    font.pixelSize: 16
                    color: KitTheme.screenColors.primary
                }
                TapHandler {
                    id: rowTap
                    onTapped: frame.dialog.pick(row.index)
                }
            }
        }
    }
}
