pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Printouts

// The shared print queue: the rows of the chosen task and printer, newest
// first, each with reprint, stop, remove and view.
Rectangle {
    id: screen

    required property PrintoutsController controller
    readonly property bool completed: screen.controller.status === PrintoutsController.Completed
    readonly property bool portrait: screen.height > screen.width

    color: KitTheme.colors.surface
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
                Text {
                    textFormat: Text.PlainText
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 12
                    text: L10n.tr.format("printoutsPrinter")
                }
                KitDropdownField {
                    objectName: "printerPicker"
                    width: 150
                    items: screen.controller.printerChoices
                    textRole: "text"
                    value: screen.controller.printerIndex
                    hint: L10n.tr.format("printoutsAllPrinters")
                    changeAction: (index) => screen.controller.choosePrinter(index)
                }
            }
            Column {
                Text {
                    textFormat: Text.PlainText
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 12
                    text: L10n.tr.format("printoutsTask")
                }
                KitDropdownField {
                    objectName: "taskPicker"
                    width: 150
                    items: screen.controller.taskChoices
                    textRole: "text"
                    value: screen.controller.taskIndex
                    hint: L10n.tr.format("printoutsAllTasks")
                    changeAction: (index) => screen.controller.chooseTask(index)
                }
            }
        }

        Row {
            spacing: 8

            Repeater {
                model: screen.controller.bulkActions
                delegate: Rectangle {
                    id: allButton
                    required property int action
                    required property string name
                    required property string text
                    required property bool warns
                    objectName: allButton.name
                    width: caption.implicitWidth + 24
                    height: 40
                    radius: 6
                    border.color: KitTheme.colors.outlineVariant
                    color: allArea.pressed ? KitTheme.colors.surfaceContainerHigh : KitTheme.colors.surface

                    Text {
                        id: caption
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        color: KitTheme.colors.onSurface
                        text: allButton.text + (allButton.warns ? "  \u26A0" : "")
                    }
                    MouseArea {
                        id: allArea
                        anchors.fill: parent
                        onClicked: screen.controller.runBulkAction(allButton.action)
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
            visible: screen.controller.status === PrintoutsController.Loading
        }

        Text {
            objectName: "printoutsEmpty"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            font.pixelSize: 18
            visible: screen.completed && screen.controller.empty
            text: L10n.tr.format("printoutsEmpty")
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
                required property string printoutId
                required property var lines
                required property var tabletLines
                required property string result
                width: ListView.view.width
                height: lineColumn.implicitHeight + 16
                radius: 6
                color: KitTheme.colors.surfaceContainerLow

                Column {
                    id: lineColumn
                    objectName: "printoutLines"
                    property var texts: screen.portrait ? rowBox.lines : rowBox.tabletLines
                    x: 8
                    y: 8
                    width: parent.width - 72
                    Repeater {
                        model: lineColumn.texts
                        delegate: Text {
                            required property string modelData
                            width: lineColumn.width
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            color: KitTheme.colors.onSurface
                            text: modelData
                        }
                    }
                    Text {
                        visible: !screen.portrait
                        textFormat: Text.PlainText
                        color: KitTheme.colors.onSurface
                        font.bold: true
                        text: rowBox.result
                    }
                }

                Text {
                    objectName: "rowOptions"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 24
                    text: "\u2699"
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        onClicked: menu.open()
                    }
                    KitMenu {
                        id: menu
                        MenuItem { text: L10n.tr.format("printoutsRemove"); onTriggered: screen.controller.remove(rowBox.printoutId) }
                        MenuItem { text: L10n.tr.format("printoutsReprint"); onTriggered: screen.controller.reprint(rowBox.printoutId) }
                        MenuItem { text: L10n.tr.format("printoutsStop"); onTriggered: screen.controller.stop(rowBox.printoutId) }
                        MenuItem {
                            text: L10n.tr.format("printoutsView")
                            onTriggered: {
                                screen.controller.view(rowBox.printoutId)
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
    KitModalPopup {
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
            color: KitTheme.colors.onSurface
            font.pixelSize: 22
            text: "\u2715"
            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: imageView.close() }
        }
        Text {
            anchors.centerIn: parent
            visible: screen.completed && screen.controller.viewedEmpty
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("printoutsImageMissing")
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
                        required property string line
                        width: textColumn.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        color: KitTheme.colors.onSurface
                        font.family: "ConsolasRegular"
                        font.pixelSize: 16
                        text: "\n" + line
                    }
                }
            }
        }
    }
}
