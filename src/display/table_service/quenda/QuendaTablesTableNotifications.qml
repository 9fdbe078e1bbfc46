pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// One table's unread notifications, full screen, newest first: the
// "Notifications" band with the close button, which marks them read.
Rectangle {
    id: frame

    required property QuendaTableNotificationsDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    visible: frame.dialog.open
    color: "white"
    objectName: "quendaTableNotifications"

    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: band
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.screenColors.info

        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("tableServiceQuendaNotifications")
            color: "white"
            font.pixelSize: 28
        }
        Text {
            objectName: "tableNotificationsClose"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: "\u2715"
            color: "white"
            font.pixelSize: 28
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: frame.dialog.readAndClose()
            }
        }
    }

    ListView {
        id: list
        objectName: "tableNotificationsList"
        anchors { left: parent.left; right: parent.right; top: band.bottom; bottom: parent.bottom }
        clip: true
        model: frame.dialog.rows
        delegate: Item {
            id: row

            required property int index
            required property string title
            required property string message
            required property string order
            required property string time

            objectName: "tableNotificationRow" + row.index
            width: list.width
            height: body.implicitHeight + 20

            Column {
                id: body
                anchors { left: parent.left; leftMargin: 16; top: parent.top; topMargin: 10 }
                width: parent.width / 2
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.title
                    color: KitTheme.screenColors.info
                    font.pixelSize: 20
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.message
                    color: "grey"
                    font.pixelSize: 16
                }
            }
            Row {
                anchors { right: parent.right; rightMargin: 16; verticalCenter: body.verticalCenter }
                width: parent.width / 2 - 32
                Text {
                    width: parent.width / 2
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: row.order
                    color: KitTheme.screenColors.info
                    font.pixelSize: 20
                }
                Text {
                    width: parent.width / 2
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: row.time
                    color: "black"
                    font.pixelSize: 18
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.colors.outlineVariant
            }
        }
    }
}
