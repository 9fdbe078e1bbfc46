pragma ComponentBehavior: Bound
import QtQuick

// One table of a Velmar floor plan, at its place and size: the body in the
// status colour with the name, guests, time and waiter.
Item {
    id: table

    required property int index
    required property string name
    required property string employeeName
    required property string areaGuests
    required property string areaTime
    required property color areaColour
    required property int areaBorderWidth
    required property color areaBorderColour
    required property bool groupFlag
    required property color groupColour
    required property bool placed
    required property bool round
    required property real planX
    required property real planY
    required property real planWidth
    required property real planHeight
    property real scaleFactor: 1

    signal tapped(int index)
    signal longPressed(int index)

    objectName: "tablesAreaTable" + table.index
    visible: table.placed
    x: table.planX * table.scaleFactor
    y: table.planY * table.scaleFactor
    width: table.planWidth * table.scaleFactor
    height: table.planHeight * table.scaleFactor

    Rectangle {
        anchors.fill: parent
        radius: table.round ? Math.min(width, height) / 2 : 8
        color: table.areaColour
        border.width: table.areaBorderWidth
        border.color: table.areaBorderColour

        Column {
            anchors.centerIn: parent
            width: parent.width - 20

            Repeater {
                model: [table.name, table.areaGuests, table.areaTime, table.employeeName]
                delegate: Text {
                    required property int index
                    required property string modelData

                    width: parent.width
                    visible: modelData !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    font.pixelSize: 12
                    font.weight: index === 3 ? Font.Medium : Font.Bold
                    color: "white"
                }
            }
        }
    }

    TapHandler {
        onTapped: table.tapped(table.index)
        onLongPressed: table.longPressed(table.index)
    }
}
