import QtQuick
import Velmar.UiKit
import Velmar.Display.Logs

// The error log's rows, newest first; read only.
Rectangle {
    id: screen

    required property LogsController controller

    color: "#ffffff"
    Component.onCompleted: controller.load()

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Logs"
        onBackClicked: screen.controller.back()
    }

    Text {
        objectName: "logsNothing"
        anchors.centerIn: parent
        visible: !screen.controller.loaded
        textFormat: Text.PlainText
        text: "Nothing..."
        font.pixelSize: 18
    }

    ListView {
        id: list
        objectName: "logsList"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: screen.controller.loaded
        clip: true
        model: screen.controller.logs
        delegate: Column {
            id: row

            required property string date
            required property string logId
            required property bool linked
            required property string desc

            width: ListView.view.width
            spacing: 6
            topPadding: 12

            Row {
                x: 16
                spacing: 8

                Text {
                    objectName: "logHeading"
                    textFormat: Text.PlainText
                    text: "Date: " + row.date + "\n" + "ID " + row.logId
                    font.pixelSize: 16
                }
                StatusMark {
                    objectName: "logMark"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 4
                    on: row.linked
                }
            }
            Text {
                objectName: "logDesc"
                x: 16
                width: row.width - 32
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                text: row.desc
                color: "#ad1457"
                font.pixelSize: 13
            }
            Rectangle {
                width: row.width
                height: 1
                color: "#e0e0e0"
            }
        }
    }
}
