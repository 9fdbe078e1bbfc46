pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Dravon register's floating snack bar: the message centred at 16 and,
// for an added line, UNDO in blue. At most 400 wide, or the margin given.
Rectangle {
    id: bar

    required property YorvSnackBar snack

    objectName: "yorvSnackBar"
    visible: bar.snack.text !== ""
    readonly property real areaWidth: parent ? parent.width : 0
    readonly property real areaHeight: parent ? parent.height : 0
    width: bar.snack.barWidth > 0 ? bar.snack.barWidth : Math.max(0, bar.areaWidth - 2 * bar.snack.margin)
    x: bar.snack.barWidth > 0 ? (bar.areaWidth - bar.width) / 2 : bar.snack.margin
    y: bar.areaHeight - bar.height - 24
    height: 48
    radius: 6
    color: KitTheme.screenColors.darkGround

    Text {
        objectName: "yorvSnackBarText"
        anchors {
            left: parent.left
            right: bar.snack.undoable ? undo.left : parent.right
            verticalCenter: parent.verticalCenter
            margins: 12
        }
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: KitTheme.screenColors.onDarkGround
        text: bar.snack.text
    }
    Text {
        id: undo
        objectName: "yorvSnackBarUndo"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        visible: bar.snack.undoable
        textFormat: Text.PlainText
        font { pixelSize: 16; bold: true }
        color: KitTheme.screenColors.primary
        text: L10n.tr.format("dravonUndo")
        MouseArea {
            anchors.fill: parent
            onClicked: bar.snack.undo()
        }
    }
}
