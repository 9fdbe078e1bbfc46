pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// One row of a seat's line list: a line (name, quantity, amount, modifiers
// and note), a seat header band or a course divider.
Item {
    id: row

    required property int index
    required property int kind
    required property string text
    required property string lineId
    required property string quantity
    required property string amount
    required property string modifiers
    required property string note
    required property bool expanded
    required property bool stored
    // The tool bar's keys, and what they do.
    required property bool plusKey
    required property bool removeKey
    required property bool removeIsTrash
    required property bool noteKey
    required property bool modifyKey
    required property bool priorityKeys
    required property int priority
    required property string delayText
    required property bool printed
    property OrderLineTools tools: null

    signal tapped(string lineId)
    // The price takes a tap for a price change with its right's view flag.
    property bool priceTappable: false
    signal priceTapped(string lineId)

    objectName: "orderLineRow" + row.index
    height: row.kind === OrderScreenController.Line ? lineBody.implicitHeight + 16 : 36

    Rectangle {
        objectName: "orderSeatHeader"
        visible: row.kind === OrderScreenController.SeatHeader
        anchors.fill: parent
        color: KitTheme.screenColors.hairline

        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.text
            font.pixelSize: 15
            font.bold: true
            color: KitTheme.colors.onSurface
        }
    }

    Item {
        objectName: "orderCourse"
        visible: row.kind === OrderScreenController.Course
        anchors.fill: parent

        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: "\u2715"
            font.pixelSize: 14
            color: KitTheme.screenColors.acceptDisabled
        }
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: row.text
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
        }
    }

    Item {
        visible: row.kind === OrderScreenController.Line
        anchors.fill: parent

        Rectangle {
            visible: !row.stored
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 5
            color: KitTheme.screenColors.chosen
        }
        Column {
            id: lineBody
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16; topMargin: 8 }
            spacing: 4

            Item {
                width: parent.width
                height: Math.max(name.implicitHeight, sum.implicitHeight)

                Text {
                    id: name
                    objectName: "orderLineName"
                    anchors { left: parent.left; right: sum.left; rightMargin: 8 }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.quantity + " \u00D7 " + row.text
                    font.pixelSize: 15
                    font.bold: row.expanded
                    color: KitTheme.colors.onSurface
                }
                Text {
                    id: sum
                    objectName: "orderLineAmount"
                    anchors.right: parent.right
                    textFormat: Text.PlainText
                    text: row.amount
                    font.pixelSize: 15
                    color: KitTheme.colors.onSurface

                    MouseArea {
                        objectName: "orderLinePrice"
                        anchors { fill: parent; margins: -8 }
                        enabled: row.priceTappable
                        onClicked: row.priceTapped(row.lineId)
                    }
                }
            }
            Text {
                visible: row.modifiers !== ""
                width: parent.width
                leftPadding: 12
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: row.modifiers
                font.pixelSize: 13
                color: KitTheme.colors.onSurfaceVariant
            }
            Text {
                visible: row.note !== ""
                width: parent.width
                leftPadding: 12
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: row.note
                font.pixelSize: 13
                font.italic: true
                color: KitTheme.colors.onSurfaceVariant
            }
            OrderItemToolBar {
                objectName: "orderLineToolBar"
                visible: row.expanded && row.tools !== null
                width: parent.width
                tools: row.tools
                lineId: row.lineId
                quantity: row.quantity
                plusKey: row.plusKey
                removeKey: row.removeKey
                removeIsTrash: row.removeIsTrash
                noteKey: row.noteKey
                modifyKey: row.modifyKey
                priorityKeys: row.priorityKeys
                priority: row.priority
                delayText: row.delayText
                printed: row.printed
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: KitTheme.screenColors.hairline
        }
        TapHandler {
            onTapped: row.tapped(row.lineId)
        }
    }
}
