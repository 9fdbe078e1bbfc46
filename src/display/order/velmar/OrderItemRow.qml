pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// One row of a seat's line list: a line (quantity, name with its note, the
// hand-changed price mark, amount, modifier chips, and once expanded its
// discount and tax chips and tool bar), a seat header band or a course
// divider.
Item {
    id: row

    required property int index
    required property int kind
    required property string text
    required property string lineId
    required property string quantity
    required property string amount
    required property string title
    required property bool editMark
    required property list<string> modifierChips
    required property list<string> modifierPrices
    required property list<string> taxChips
    required property bool discountKey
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
    required property bool quantityEditable
    required property bool weighed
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
            color: KitTheme.screenColors.confirmDisabled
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
            objectName: "orderLineEdge"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 5
            color: row.stored ? "transparent" : KitTheme.screenColors.primary
        }
        Column {
            id: lineBody
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16; topMargin: 8 }
            spacing: 4

            Item {
                width: parent.width
                height: Math.max(name.implicitHeight, sum.implicitHeight)

                Text {
                    id: count
                    objectName: "orderLineCount"
                    anchors { left: parent.left; top: parent.top }
                    textFormat: Text.PlainText
                    text: row.quantity + "* "
                    font.pixelSize: 15
                    font.bold: row.expanded
                    color: KitTheme.screenColors.primary
                }
                Text {
                    id: name
                    objectName: "orderLineName"
                    anchors { left: count.right; right: editMark.visible ? editMark.left : sum.left; rightMargin: 8 }
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: row.title
                    font.pixelSize: 15
                    font.bold: row.expanded
                    color: KitTheme.colors.onSurface
                }
                Text {
                    id: editMark
                    objectName: "orderLineEditMark"
                    visible: row.editMark
                    anchors { right: sum.left; rightMargin: 8; top: parent.top }
                    textFormat: Text.PlainText
                    text: "\u270E"
                    font.pixelSize: 14
                    color: KitTheme.colors.onSurfaceVariant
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
            OrderLineChips {
                objectName: "orderLineModifiers"
                visible: row.modifierChips.length > 0
                width: parent.width
                texts: row.modifierChips
                prices: row.modifierPrices
                accented: true
            }
            OrderLineChips {
                objectName: "orderLineTaxes"
                visible: row.expanded && row.taxChips.length > 0
                width: parent.width
                texts: row.taxChips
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
                discountKey: row.discountKey
                quantityEditable: row.quantityEditable
                weight: row.weighed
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
