import QtQuick
import Velmar.UiKit
import Velmar.Display.Logs

// The error log's rows, newest first; read only.
// Drawn in the light theme whatever the brightness: the kit's AppBar and
// BorderedBox it is made of carry light colours of their own.
Rectangle {
    id: screen

    required property LogsController controller

    color: KitTheme.lightTheme.kitColors.surface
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
        visible: screen.controller.status === LogsController.Loading
        textFormat: Text.PlainText
        text: "Nothing..."
        color: KitTheme.lightTheme.kitColors.onSurface
        font.pixelSize: 18
    }

    ListView {
        id: list
        objectName: "logsList"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: screen.controller.status === LogsController.Loaded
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
                    color: KitTheme.lightTheme.kitColors.onSurface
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
                color: KitTheme.lightScreenColors.errorText
                font.pixelSize: 13
            }
            Rectangle {
                width: row.width
                height: 1
                color: KitTheme.lightTheme.kitColors.outlineVariant
            }
        }
    }
}
