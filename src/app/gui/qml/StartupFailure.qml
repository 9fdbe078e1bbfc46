import QtQuick
import QtQuick.Window

// The start-up's failure window: a heading, what failed, where the log is
// and a button that closes it. Only QtQuick draws it, in the platform's
// colours, because the kit and its theme may be what did not load.
Window {
    id: failureWindow
    objectName: "startupFailure"

    required property string heading
    required property string failures
    required property string logLine
    required property string closeLabel

    width: 800
    height: 480
    visible: true
    title: heading
    color: platform.window

    SystemPalette {
        id: platform
    }

    Column {
        anchors { fill: parent; margins: 32 }
        spacing: 20

        Text {
            objectName: "heading"
            width: parent.width
            text: failureWindow.heading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 28
            font.bold: true
            color: platform.windowText
        }

        Text {
            objectName: "failures"
            width: parent.width
            text: failureWindow.failures
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            color: platform.windowText
        }

        Text {
            objectName: "logLine"
            width: parent.width
            visible: text.length > 0
            text: failureWindow.logLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: platform.windowText
        }

        Rectangle {
            objectName: "close"
            width: Math.max(160, closeText.implicitWidth + 48)
            height: 56
            radius: 6
            color: platform.button
            border.color: platform.mid

            Text {
                id: closeText
                anchors.centerIn: parent
                text: failureWindow.closeLabel
                textFormat: Text.PlainText
                font.pixelSize: 18
                color: platform.buttonText
            }

            MouseArea {
                anchors.fill: parent
                onClicked: failureWindow.close()
            }
        }
    }
}
