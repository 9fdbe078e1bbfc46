import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The welcome after a clock in: "Message", the employee greeted by name,
// the clock-in time and thanks, with an "OK" that closes it.
Rectangle {
    id: frame

    required property ClockedInWelcomeDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        objectName: "clockedInWelcome"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, content.implicitWidth + 256)
        height: content.implicitHeight + 48
        radius: 16
        color: KitTheme.screenColors.bar

        Column {
            id: content
            anchors.centerIn: parent
            spacing: 16

            // A clock face drawn, as no font of the terminal holds one.
            Rectangle {
                objectName: "clockedInWelcomeClock"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 24
                height: 24
                radius: 12
                color: "transparent"
                border.width: 2
                border.color: KitTheme.colors.onSurface

                Rectangle {
                    x: 11
                    y: 5
                    width: 2
                    height: 8
                    radius: 1
                    color: KitTheme.colors.onSurface
                }
                Rectangle {
                    x: 11
                    y: 11
                    width: 7
                    height: 2
                    radius: 1
                    color: KitTheme.colors.onSurface
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("clockTimeContentMessage")
                color: "white"
                font.bold: true
                font.pixelSize: 18
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                Text {
                    objectName: "clockedInWelcomeName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("clockTimeContentWelcome") + " " + frame.dialog.employeeName + "!"
                    color: "white"
                    font.pixelSize: 16
                }
                Text {
                    objectName: "clockedInWelcomeTime"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("clockTimeContentClockedIn", { "time": frame.dialog.clockInTime })
                    color: "white"
                    font.pixelSize: 16
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("clockTimeContentThanks")
                    color: "white"
                    font.pixelSize: 16
                }
            }
            Rectangle {
                objectName: "clockedInWelcomeOk"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120
                height: 40
                radius: 4
                color: "white"
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: L10n.tr.format("kitQuendaOk")
                    color: "black"
                    font.pixelSize: 16
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: frame.dialog.close()
                }
            }
        }
    }
}
