import QtQuick
import Velmar.UiKit

// The floor plan's canvas: grid paper holding the placed items (not
// clipped) and, in the editor, the venue's background picture at 20 %
// under it and a 5-wide border around it. The owner reads the setting
// "app.image_background" and passes its value, or undefined when the row
// is missing; the canvas redraws when it arrives.
Item {
    id: canvas

    default property alias items: stack.data
    property var backgroundSetting
    property bool editing: false
    property color gridColor: "transparent"
    property color borderColor: "transparent"
    readonly property string backgroundSource: KitBasics.gridBackground(editing, backgroundSetting)

    Image {
        objectName: "gridBackground"
        anchors.fill: parent
        visible: canvas.backgroundSource.length > 0
        source: canvas.backgroundSource
        fillMode: Image.PreserveAspectCrop
        opacity: 0.2
        asynchronous: true
    }
    Rectangle {
        objectName: "gridBorder"
        anchors.fill: parent
        color: "transparent"
        border.width: canvas.editing ? 5 : 0
        border.color: canvas.borderColor

        GridPaperPainter {
            objectName: "gridPaper"
            anchors.fill: parent
            anchors.margins: canvas.editing ? 5 : 0
            color: canvas.gridColor
            interval: 100
            subdivisions: 10
            z: -1
        }
        Item {
            id: stack
            objectName: "gridItems"
            anchors.fill: parent
            anchors.margins: canvas.editing ? 5 : 0
        }
    }
}
