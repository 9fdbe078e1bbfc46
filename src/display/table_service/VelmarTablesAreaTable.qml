pragma ComponentBehavior: Bound
import QtQuick

// One table of a Velmar floor plan, at its place and size: the body in the
// status colour with the name, guests, time and waiter, and a grouped
// table's flag.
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
    required property int shape
    required property color bodyFill
    required property color bodyOutline
    required property real cornerRadius
    property real scaleFactor: 1

    signal tapped(int index)
    signal longPressed(int index)

    objectName: "tablesAreaTable" + table.index
    visible: table.placed
    x: table.planX * table.scaleFactor
    y: table.planY * table.scaleFactor
    width: table.planWidth * table.scaleFactor
    height: table.planHeight * table.scaleFactor

    IObject {
        objectName: "tablesAreaTableBody"
        anchors.fill: parent
        kind: table.shape
        fill: table.bodyFill
        outline: table.bodyOutline
        cornerRadius: table.cornerRadius
    }

    // The label box: bordered by the merge pick or the group.
    Rectangle {
        id: labelBox
        anchors.centerIn: parent
        width: labels.width + 20
        height: labels.height + 20
        color: "transparent"
        border.width: table.areaBorderWidth
        border.color: table.areaBorderColour

        Column {
            id: labels
            anchors.centerIn: parent
            width: Math.max(0, table.width - 40)

            Repeater {
                model: [table.name, table.areaGuests, table.areaTime, table.employeeName]
                delegate: Text {
                    required property int index
                    required property string modelData

                    width: labels.width
                    visible: modelData !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 6
                    font.pixelSize: 12
                    font.weight: index === 3 ? Font.Medium : Font.Bold
                    // The rhombus is drawn light with its outline in the status colour.
                    color: table.shape === 2 ? table.bodyOutline : "white"
                }
            }
        }
    }

    // A grouped table's mark over the label box's top-right corner.
    TableGroupFlag {
        objectName: "tablesAreaTableGroupFlag"
        visible: table.groupFlag
        anchors { top: labelBox.top; right: labelBox.right }
        tint: table.groupColour
    }

    TapHandler {
        id: tableTaps
        // A double tap is one tap: its second touch would open the order twice.
        onTapped: if (tableTaps.tapCount === 1) table.tapped(table.index)
        onLongPressed: table.longPressed(table.index)
    }
}
