pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// One tile of the Quenda tables grid: the body in the status colour,
// bordered by the merge pick or the group, with the name and the details
// strip (guests, opening time, waiter); the group mark at the top and the
// note below the name.
Item {
    id: tile

    required property int index
    required property string name
    required property string employeeName
    required property string note
    required property string guestcount
    required property string areaTime
    required property color gridFill
    required property int quendaBorderWidth
    required property color quendaBorderColour
    required property bool groupFlag
    required property color groupColour

    objectName: "quendaTile" + tile.index

    Rectangle {
        objectName: "quendaTileBody"
        anchors.fill: parent
        radius: 4
        color: tile.gridFill
        border.width: tile.quendaBorderWidth
        border.color: tile.quendaBorderColour

        Column {
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 16 }
            anchors.margins: tile.quendaBorderWidth
            spacing: 16

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Medium
                text: tile.name
            }
        }

        // The details strip, its bottom corners rounded.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            anchors.margins: tile.quendaBorderWidth
            height: details.height + 4
            radius: 4
            color: KitTheme.screenColors.planTableFace

            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: parent.height / 2
                color: parent.color
            }
            Column {
                id: details
                anchors { left: parent.left; right: parent.right; leftMargin: 2; rightMargin: 2 }
                anchors.verticalCenter: parent.verticalCenter

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 4
                    Text {
                        objectName: "quendaTileGuests"
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        text: tile.guestcount
                    }
                    TablePersonIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                    }
                    Text {
                        objectName: "quendaTileTime"
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        text: tile.areaTime
                    }
                }
                Text {
                    objectName: "quendaTileWaiter"
                    visible: tile.employeeName !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    color: "black"
                    text: tile.employeeName
                }
            }
        }
    }

    TableGroupFlag {
        visible: tile.groupFlag
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
        tint: tile.groupColour
    }

    Rectangle {
        objectName: "quendaTileNote"
        visible: tile.note !== ""
        anchors { top: parent.top; topMargin: 90; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, noteText.implicitWidth + 8)
        height: noteText.implicitHeight + 8
        radius: 8
        color: "white"
        Text {
            id: noteText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, tile.width - 8)
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 16
            text: tile.note
        }
    }
}
