pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The receipt-like summary of the check: a neutral picture, the lines with
// their modifiers, and the total due.
Rectangle {
    id: review

    required property VantorCheckoutController controller

    height: column.implicitHeight + 31
    radius: 5
    color: KitTheme.screenColors.darkCard

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 16 }
        spacing: 10
        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 70
            name: "restaurant_menu"
            color: KitTheme.screenColors.onDarkGround
        }
        Column {
            x: 16
            width: column.width - 32
            spacing: 1
            Repeater {
                model: review.controller.review
                delegate: Column {
                    id: reviewLine
                    required property string quantity
                    required property string name
                    required property string amount
                    required property var modifiers
                    width: parent.width
                    spacing: 10
                    Item {
                        width: reviewLine.width
                        height: 24
                        Text {
                            anchors { left: parent.left; right: reviewAmount.left; rightMargin: 8
                                      verticalCenter: parent.verticalCenter }
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            textFormat: Text.PlainText
                            text: reviewLine.quantity + "  " + reviewLine.name
                            font.pixelSize: 14
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            id: reviewAmount
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: reviewLine.amount
                            font.pixelSize: 14
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                    Repeater {
                        model: reviewLine.modifiers
                        delegate: Text {
                            required property string modelData
                            x: 24
                            textFormat: Text.PlainText
                            text: modelData
                            font.pixelSize: 13
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                }
            }
        }
        Rectangle { width: column.width; height: 5; color: KitTheme.screenColors.darkGround }
        Text {
            objectName: "vantorReviewTotal"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: L10n.tr.format("vantorCheckoutTotalDue", {amount: review.controller.reviewTotal})
            font.pixelSize: 20
            color: KitTheme.screenColors.onDarkGround
        }
    }
}
