pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Printouts

// The shared print queue: the rows of the chosen task and printer, newest
// first, each with reprint, stop, remove and view. The screen's texts are
// fixed English ones.
Rectangle {
    id: screen

    required property PrintoutsController controller
    readonly property bool completed: screen.controller.status === "completed"
    readonly property bool portrait: screen.height > screen.width

    color: "#ffffff"
    Component.onCompleted: screen.controller.load()

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.completed ? "\u263A " + screen.controller.employeeName : ""
        onBackClicked: screen.controller.back()
    }

    Column {
        id: toolbar
        objectName: "printoutsToolbar"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
        spacing: 8
        visible: screen.completed
        height: visible ? implicitHeight : 0

        Row {
            spacing: 12

            Column {
                Text { textFormat: Text.PlainText; font.pixelSize: 12; text: "Printer" }
                ComboBox {
                    objectName: "printerPicker"
                    width: 150
                    model: screen.controller.printerChoices
                    currentIndex: screen.controller.printerIndex
                    displayText: currentIndex < 0 ? "All printers" : currentText
                    onActivated: (index) => screen.controller.choosePrinter(index)
                }
            }
            Column {
                Text { textFormat: Text.PlainText; font.pixelSize: 12; text: "Task" }
                ComboBox {
                    objectName: "taskPicker"
                    width: 150
                    model: screen.controller.taskChoices
                    currentIndex: screen.controller.taskIndex
                    displayText: currentIndex < 0 ? "All Tasks" : currentText
                    onActivated: (index) => screen.controller.chooseTask(index)
                }
            }
        }

        Row {
            spacing: 8

            Repeater {
                model: [{ name: "removeAllButton", text: "Remove All", warn: true },
                        { name: "stopAllButton", text: "Stop All", warn: true },
                        { name: "reprintAllButton", text: "Reprint All", warn: false }]
                delegate: Rectangle {
                    id: allButton
                    required property var modelData
                    required property int index
                    objectName: allButton.modelData.name
                    width: caption.implicitWidth + 24
                    height: 40
                    radius: 6
                    border.color: "#bbbbbb"
                    color: allArea.pressed ? "#eeeeee" : "#ffffff"

                    Text {
                        id: caption
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: allButton.modelData.text + (allButton.modelData.warn ? "  \u26A0" : "")
                    }
                    MouseArea {
                        id: allArea
                        anchors.fill: parent
                        onClicked: {
                            if (allButton.index === 0) screen.controller.removeAll()
                            else if (allButton.index === 1) screen.controller.stopAll()
                            else screen.controller.reprintAll()
                        }
                    }
                }
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: toolbar.bottom; bottom: parent.bottom; margins: 12 }

        BusyIndicator {
            objectName: "printoutsLoading"
            anchors.centerIn: parent
            running: visible
            visible: screen.controller.status === "loading"
        }

        Text {
            objectName: "printoutsEmpty"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 18
            visible: screen.completed && screen.controller.rows.length === 0
            text: "No printouts yet."
        }

        ListView {
            id: list
            objectName: "printoutsList"
            anchors.fill: parent
            visible: screen.completed
            clip: true
            spacing: 8
            model: screen.controller.rows
            delegate: Rectangle {
                id: rowBox
                required property var modelData
                width: ListView.view.width
                height: lines.implicitHeight + 16
                radius: 6
                color: "#f3f6f9"

                Column {
                    id: lines
                    objectName: "printoutLines"
                    property var texts: screen.portrait ? rowBox.modelData.lines : rowBox.modelData.tabletLines
                    x: 8
                    y: 8
                    width: parent.width - 72
                    Repeater {
                        model: lines.texts
                        delegate: Text {
                            required property string modelData
                            width: lines.width
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: modelData
                        }
                    }
                    Text {
                        visible: !screen.portrait
                        textFormat: Text.PlainText
                        font.bold: true
                        text: rowBox.modelData.result
                    }
                }

                Text {
                    objectName: "rowOptions"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    font.pixelSize: 24
                    text: "\u2699"
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        onClicked: menu.open()
                    }
                    Menu {
                        id: menu
                        MenuItem { text: "Remove"; onTriggered: screen.controller.remove(rowBox.modelData.id) }
                        MenuItem { text: "Reprint"; onTriggered: screen.controller.reprint(rowBox.modelData.id) }
                        MenuItem { text: "Stop"; onTriggered: screen.controller.stop(rowBox.modelData.id) }
                        MenuItem {
                            text: "View"
                            onTriggered: {
                                screen.controller.view(rowBox.modelData.id)
                                imageView.open()
                            }
                        }
                    }
                }
            }
        }
    }

    SnackBar {
        objectName: "printoutsError"
        text: screen.controller.error
    }

    // One row's stored picture or text.
    Popup {
        id: imageView
        objectName: "printoutImageView"
        x: 16
        y: (screen.height - height) / 2
        width: screen.width - 32
        height: Math.min(600, screen.height - 32)
        modal: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onOpened: screen.controller.load()

        Text {
            anchors { right: parent.right; top: parent.top }
            z: 1
            textFormat: Text.PlainText
            font.pixelSize: 22
            text: "\u2715"
            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: imageView.close() }
        }
        Text {
            anchors.centerIn: parent
            visible: screen.completed && screen.controller.viewedImage === ""
                     && screen.controller.viewedLines.length === 0
            textFormat: Text.PlainText
            text: "Looks like the image is missing."
        }
        Flickable {
            anchors.fill: parent
            anchors.topMargin: 32
            visible: screen.completed
            clip: true
            contentHeight: picture.visible ? picture.height : textColumn.implicitHeight
            Image {
                id: picture
                visible: screen.controller.viewedImage !== ""
                width: Math.min(implicitWidth, parent.width)
                fillMode: Image.PreserveAspectFit
                source: visible ? "data:image/png;base64," + screen.controller.viewedImage : ""
            }
            Column {
                id: textColumn
                width: parent.width
                visible: !picture.visible
                Repeater {
                    model: screen.controller.viewedLines
                    delegate: Text {
                        required property string modelData
                        width: textColumn.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        font.family: "ConsolasRegular"
                        font.pixelSize: 16
                        text: "\n" + modelData
                    }
                }
            }
        }
    }
}
