import QtQuick

// One decor object of a floor plan at its place and size, with its label.
Item {
    id: decorObject

    required property int index
    required property real planX
    required property real planY
    required property real planWidth
    required property real planHeight
    required property int shape
    required property color bodyFill
    required property color bodyOutline
    required property real cornerRadius
    required property string label
    property real scaleFactor: 1
    // Space kept free around the shape.
    property real inset: 0
    property color labelColour: decorObject.bodyOutline
    property color outlineColour: decorObject.bodyOutline
    property real labelSize: 12

    x: decorObject.planX * decorObject.scaleFactor
    y: decorObject.planY * decorObject.scaleFactor
    width: decorObject.planWidth * decorObject.scaleFactor
    height: decorObject.planHeight * decorObject.scaleFactor

    IObject {
        anchors.fill: parent
        anchors.margins: decorObject.inset
        kind: decorObject.shape
        fill: decorObject.bodyFill
        outline: decorObject.outlineColour
        cornerRadius: decorObject.cornerRadius
    }
    Text {
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 8 - 2 * decorObject.inset)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.pixelSize: decorObject.labelSize
        color: decorObject.labelColour
        text: decorObject.label
    }
}
