import QtQuick
import Velmar.UiKit
import Velmar.Display.Drawer

// The Yorv home's welcome after a clock in: "Message", the employee by name,
// the clock-in time and thanks, with an "OK" that closes it.
Rectangle {
    id: frame

    required property DravonWelcomeDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        objectName: "dravonWelcome"
        anchors.centerIn: parent
        width: Math.max(parent.width / 2, content.implicitWidth + 48)
        height: Math.max(parent.height / 3, content.implicitHeight + 48)
        radius: 16
        color: KitTheme.screenColors.bar

        Column {
            id: content
            anchors.centerIn: parent
            spacing: 16

            // A clock face drawn, as no font of the terminal holds one.
            Rectangle {
                objectName: "dravonWelcomeClock"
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
                color: KitTheme.screenColors.onDarkGround
                font.bold: true
                font.pixelSize: 18
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                Text {
                    objectName: "dravonWelcomeName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("clockTimeContentWelcome") + " " + frame.dialog.employeeName + "!"
                    color: KitTheme.screenColors.onDarkGround
                    font.pixelSize: 16
                }
                Text {
                    objectName: "dravonWelcomeTime"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("clockTimeContentClockedIn", { "time": frame.dialog.clockInTime })
                    color: KitTheme.screenColors.onDarkGround
                    font.pixelSize: 16
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("clockTimeContentThanks")
                    color: KitTheme.screenColors.onDarkGround
                    font.pixelSize: 16
                }
            }
            Rectangle {
                objectName: "dravonWelcomeOk"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120
                height: 40
                radius: 4
                color: KitTheme.screenColors.onDarkGround
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: L10n.tr.format("kitQuendaOk")
                    color: KitTheme.screenColors.darkGround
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
