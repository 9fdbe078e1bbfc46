import QtQuick
import QtQuick.Window

// The terminal's root. Until the screens exist, a page shows its route's path.
Window {
    id: root
    width: 1280
    height: 800
    visible: true
    title: "Velmar POS"
    color: "#ffffff"

    onWidthChanged: layoutNotifier.updateLayout(width)
    Component.onCompleted: layoutNotifier.updateLayout(width)

    // The plain page of a route whose screen is still to come.
    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: "#f2f2f2"

        Rectangle {
            objectName: "backButton"
            property alias text: backLabel.text
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: backLabel.implicitWidth + 32
            height: 40
            radius: 6
            color: backArea.pressed ? "#d9d9d9" : "#e6e6e6"
            visible: appRouter.canGoBack

            Text {
                id: backLabel
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: L10n.m.dialogButtonBack
                font.pixelSize: 18
            }
            MouseArea {
                id: backArea
                anchors.fill: parent
                onClicked: appRouter.goBack()
            }
        }
    }

    Text {
        objectName: "routePath"
        anchors { centerIn: parent; verticalCenterOffset: bar.height / 2 }
        textFormat: Text.PlainText
        text: appRouter.currentPath
        font.pixelSize: 24
    }

    // The shared message dialog; a tap anywhere closes it.
    Rectangle {
        objectName: "dialog"
        anchors.fill: parent
        visible: shellDialogs.visible
        color: "#80000000"

        MouseArea {
            anchors.fill: parent
            onClicked: shellDialogs.dismiss()
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            height: content.implicitHeight + 48
            radius: 8
            color: "#ffffff"

            Column {
                id: content
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12

                Text {
                    objectName: "dialogTitle"
                    width: parent.width
                    visible: text !== ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    text: shellDialogs.title
                }
                Text {
                    objectName: "dialogText"
                    width: parent.width
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    text: shellDialogs.text
                }
            }
        }
    }
}
