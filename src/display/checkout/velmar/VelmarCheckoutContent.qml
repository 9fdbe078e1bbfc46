pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The content panel: the split checks above the ordered lines.
Item {
    id: content

    required property VelmarCheckoutController controller

    ListView {
        id: strip
        objectName: "velmarSplitCards"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: count > 0 ? 80 : 0
        visible: count > 0
        orientation: ListView.Horizontal
        spacing: 4
        clip: true
        model: content.controller.splitCards
        delegate: Rectangle {
            id: card
            required property string title
            required property string amountText
            required property bool active
            required property bool paid
            required property int index
            objectName: "velmarSplitCard" + card.index
            // Room beside the texts for the paid mark in the corner.
            width: Math.max(120, cardColumn.implicitWidth + 56)
            height: 80
            radius: 8
            color: card.active ? KitTheme.colors.primary : KitTheme.colors.surface
            opacity: card.paid ? 0.8 : 1
            Column {
                id: cardColumn
                anchors.centerIn: parent
                Text {
                    objectName: "velmarSplitTitle" + card.index
                    textFormat: Text.PlainText
                    text: card.title
                    font.pixelSize: VelmarCheckoutStyle.body
                    color: card.active ? VelmarCheckoutStyle.onAction : KitTheme.colors.onSurface
                }
                Text {
                    objectName: "velmarSplitAmount" + card.index
                    textFormat: Text.PlainText
                    text: card.amountText
                    font.pixelSize: VelmarCheckoutStyle.body
                    color: card.active ? VelmarCheckoutStyle.onAction : KitTheme.colors.onSurface
                }
            }
            VelmarIcon {
                objectName: "velmarSplitPaid" + card.index
                anchors { right: parent.right; top: parent.top; margins: 6 }
                visible: card.paid
                codePoint: 0xE911
                size: 20
                color: card.active ? VelmarCheckoutStyle.onAction : VelmarCheckoutStyle.card
            }
            MouseArea {
                anchors.fill: parent
                onClicked: content.controller.selectCheck(card.index)
            }
        }
    }

    Rectangle {
        objectName: "velmarOrderedItems"
        anchors { left: parent.left; right: parent.right; top: strip.bottom; topMargin: strip.visible ? 8 : 0
                  bottom: parent.bottom }
        radius: 10
        color: KitTheme.colors.surface

        Item {
            id: itemsHeader
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            height: 32
            Text {
                objectName: "velmarWaiter"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: content.controller.waiterText
                font.pixelSize: VelmarCheckoutStyle.title
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "velmarGuests"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: content.controller.guestsText.length > 0
                textFormat: Text.PlainText
                text: content.controller.guestsText
                font.pixelSize: VelmarCheckoutStyle.title
                font.bold: true
                color: KitTheme.colors.onSurface
            }
        }
        Rectangle {
            id: itemsDivider
            anchors { left: parent.left; right: parent.right; top: itemsHeader.bottom; topMargin: 8 }
            height: 1
            color: VelmarCheckoutStyle.edge
        }
        ListView {
            objectName: "velmarItems"
            anchors { left: parent.left; right: parent.right; top: itemsDivider.bottom; bottom: parent.bottom
                      margins: 12 }
            clip: true
            model: content.controller.items
            delegate: Column {
                id: line
                required property string nameText
                required property string priceText
                required property bool modifier
                required property bool voided
                required property var chips
                required property bool lastOfLine
                required property int index
                width: ListView.view.width
                spacing: 4
                Item {
                    width: parent.width
                    height: Math.max(lineName.implicitHeight, linePrice.implicitHeight)
                    Text {
                        id: lineName
                        objectName: "velmarItemName" + line.index
                        anchors { left: parent.left; right: linePrice.left; rightMargin: 8 }
                        textFormat: Text.PlainText
                        text: line.nameText + (line.voided ? "   " + L10n.tr.format("voidedStatus") : "")
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        font.pixelSize: line.modifier ? 16 : 20
                        font.bold: !line.modifier
                        font.strikeout: line.voided
                        color: line.voided ? VelmarCheckoutStyle.refused : KitTheme.colors.onSurface
                    }
                    Text {
                        id: linePrice
                        anchors.right: parent.right
                        textFormat: Text.PlainText
                        text: line.priceText
                        font.pixelSize: line.modifier ? 16 : 20
                        font.bold: !line.modifier
                        color: KitTheme.colors.onSurface
                    }
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    visible: line.chips.length > 0
                    Repeater {
                        model: line.chips
                        delegate: Text {
                            required property string modelData
                            textFormat: Text.PlainText
                            text: modelData
                            font.pixelSize: 14
                            color: KitTheme.colors.onSurfaceVariant
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 0.5
                    visible: line.lastOfLine && line.index < line.ListView.view.count - 1
                    color: VelmarCheckoutStyle.edge
                }
            }
        }
    }
}
