pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// One order of a list: number and type, table, client, payments, time and
// waiter, the lines with their modifiers and, when it has one, the tool bar.
Item {
    id: cardView

    required property int index
    // Null once the list has let go of the card: QML lets go of a delegate
    // only once the event loop is back, or later while something still
    // holds it, and until then it shows nothing rather than reading null.
    required property OrderListCardItem card

    function buttonColour(role: string): color {
        switch (role) {
        case "red": return KitTheme.screenColors.danger
        case "green": return KitTheme.screenColors.positive
        case "orange": return KitTheme.screenColors.warning
        case "purple": return KitTheme.screenColors.special
        case "onSurface": return KitTheme.colors.onSurface
        }
        return KitTheme.screenColors.primary
    }

    objectName: "orderListCard" + cardView.index
    implicitHeight: column.implicitHeight + 24
    height: implicitHeight

    // A divider between two cards.
    Rectangle {
        visible: cardView.index > 0
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: KitTheme.screenColors.hairline
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 6

        Item {
            width: column.width
            height: titleText.implicitHeight
            VelmarText {
                id: titleText
                objectName: "orderListCardTitle"
                anchors.left: parent.left
                text: cardView.card?.title ?? ""
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            VelmarText {
                objectName: "orderListCardTable"
                anchors.right: parent.right
                text: cardView.card?.tableName ?? ""
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.screenColors.primary
            }
        }
        VelmarText {
            objectName: "orderListCardClient"
            visible: (cardView.card?.clientName ?? "") !== ""
            width: column.width
            horizontalAlignment: Text.AlignRight
            text: cardView.card?.clientName ?? ""
            color: KitTheme.colors.onSurface
        }
        VelmarText {
            objectName: "orderListCardSummary"
            visible: (cardView.card?.summary ?? "") !== ""
            width: column.width
            wrapMode: Text.Wrap
            text: cardView.card?.summary ?? ""
            color: KitTheme.colors.onSurface
        }
        Flow {
            width: column.width
            spacing: 4
            Repeater {
                model: cardView.card?.payments ?? null
                delegate: Item {
                    id: paymentRow
                    required property string text
                    required property bool red
                    required property bool struck
                    objectName: "orderListCardPayment"
                    width: paymentText.implicitWidth
                    height: paymentText.implicitHeight
                    VelmarText {
                        id: paymentText
                        text: paymentRow.text
                        font.strikeout: paymentRow.struck
                        color: paymentRow.red ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                    }
                }
            }
        }
        Item {
            width: column.width
            height: whenText.implicitHeight
            VelmarText {
                id: whenText
                objectName: "orderListCardWhen"
                anchors.left: parent.left
                text: cardView.card?.when ?? ""
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.colors.onSurface
            }
            VelmarText {
                anchors { left: whenText.right; leftMargin: 8; right: parent.right }
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: cardView.card?.employeeName ?? ""
                color: KitTheme.colors.onSurface
            }
        }
        Repeater {
            model: cardView.card?.lines ?? null
            delegate: Item {
                id: lineRow
                required property string text
                required property bool modifier
                required property bool negative
                required property bool voided
                width: column.width
                height: lineText.implicitHeight + 2
                Rectangle {
                    visible: !lineRow.modifier
                    width: 3
                    height: parent.height
                    color: KitTheme.screenColors.primary
                }
                VelmarText {
                    id: lineText
                    x: lineRow.modifier ? 28 : 10
                    text: lineRow.text
                    color: lineRow.negative ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                }
                Rectangle {
                    visible: lineRow.voided
                    x: lineText.x
                    width: lineText.implicitWidth
                    anchors.verticalCenter: lineText.verticalCenter
                    height: 2
                    color: KitTheme.screenColors.danger
                }
            }
        }
        Flow {
            objectName: "orderListCardBar"
            visible: cardView.card?.hasToolBar ?? false
            width: column.width
            spacing: 8
            Repeater {
                model: cardView.card?.buttons ?? null
                delegate: Rectangle {
                    id: barButton
                    required property int index
                    required property string label
                    required property string colour
                    objectName: "orderListButton" + barButton.index
                    width: Math.max(96, buttonText.implicitWidth + 24)
                    height: 40
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: cardView.buttonColour(barButton.colour)
                    VelmarText {
                        id: buttonText
                        anchors.centerIn: parent
                        text: barButton.label
                        color: cardView.buttonColour(barButton.colour)
                        elide: Text.ElideRight
                    }
                    TapHandler {
                        onTapped: cardView.card?.press(barButton.index)
                    }
                }
            }
        }
    }
}
