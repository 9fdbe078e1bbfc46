import QtQuick
import Velmar.UiKit

// The frame of the hardware sheets: the dimmed page, a sheet from the
// bottom at 0.8 of the height with its drag handle, its content scrolling;
// a tap beside it closes it.
Rectangle {
    id: frame

    // The dialog the sheet shows: open while it is, closed by a tap beside it.
    property var sheetDialog: null
    default property alias content: body.data
    property alias contentColumn: body

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.sheetDialog !== null && frame.sheetDialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.sheetDialog.close()
    }
    Rectangle {
        objectName: "hardwareSheet"
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height * 0.8
        radius: 16
        color: KitTheme.colors.surface
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: 40
            height: 4
            radius: 2
            color: KitTheme.colors.outline
        }
        Flickable {
            anchors.fill: parent
            anchors.topMargin: 20
            contentHeight: body.implicitHeight + 24
            clip: true
            Column {
                id: body
                x: 16
                width: frame.width - 32
                spacing: 12
            }
        }
    }
}
