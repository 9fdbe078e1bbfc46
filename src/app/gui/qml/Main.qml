import QtQuick
import QtQuick.Window
import Velmar.UiKit
import Velmar.Shell

// The terminal's root: the open page's screen, or its route's path while
// the page has no screen yet, under the shared dialog.
Window {
    id: root
    width: 1280
    height: 800
    visible: true
    title: "Velmar POS"
    color: "#ffffff"

    onWidthChanged: ShellRoot.layout.updateLayout(width)
    Component.onCompleted: {
        ShellRoot.layout.updateLayout(width)
        page.open()
    }

    Connections {
        target: ShellRoot
        function onScreenChanged() { page.open() }
    }

    Loader {
        id: page
        objectName: "page"
        anchors.fill: parent

        function open() {
            if (ShellRoot.screenController)
                setSource(ShellRoot.screen, { controller: ShellRoot.screenController })
            else
                sourceComponent = placeholder
        }
    }

    Component {
        id: placeholder

        Item {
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
                    visible: AppRouter.canGoBack

                    Text {
                        id: backLabel
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: L10n.format("dialogButtonBack", {}, L10n.revision)
                        font.pixelSize: 18
                    }
                    MouseArea {
                        id: backArea
                        anchors.fill: parent
                        onClicked: AppRouter.goBack()
                    }
                }
            }

            Text {
                objectName: "routePath"
                anchors { centerIn: parent; verticalCenterOffset: bar.height / 2 }
                textFormat: Text.PlainText
                text: AppRouter.currentPath
                font.pixelSize: 24
            }
        }
    }

    // The terminal payment entry's device selection dialog.
    Loader {
        id: deviceDialog
        objectName: "terminalDeviceDialog"
        anchors.fill: parent
        z: 1
        property QtObject shown: ShellRoot.terminalFlow.deviceDialog
        onShownChanged: {
            if (shown)
                setSource("qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreenDeviceDialog.qml", { dialog: shown })
            else
                source = ""
        }
    }

    // The shared message dialog; a tap anywhere closes it.
    Rectangle {
        objectName: "dialog"
        anchors.fill: parent
        visible: ShellRoot.dialogs.visible
        color: "#80000000"

        MouseArea {
            anchors.fill: parent
            onClicked: ShellRoot.dialogs.dismiss()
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
                    text: ShellRoot.dialogs.title
                }
                Text {
                    objectName: "dialogText"
                    width: parent.width
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    text: ShellRoot.dialogs.text
                }
            }
        }
    }
}
