pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The split page: "Split" with the back key, one section per main line with
// its modifiers and a seat choice, and the order's total beside Confirm.
Rectangle {
    id: frame

    required property OrderSplitScreenController controller

    color: KitTheme.colors.surface

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        VelmarIconButton {
            objectName: "orderSplitBack"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            iconCodePoint: 0xE901
            tapAction: () => frame.controller.back()
        }
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderScreenActionsSplitTitle")
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
        }
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: bottomBar.top }
        contentHeight: sections.implicitHeight + 24
        clip: true

        Column {
            id: sections
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 8

            Repeater {
                model: frame.controller.lines
                delegate: Column {
                    id: section

                    required property int index
                    required property string caption
                    required property string amount
                    required property var modifiers
                    required property int seat

                    objectName: "orderSplitLine" + section.index
                    width: sections.width
                    spacing: 4

                    Rectangle { width: parent.width; height: 2; color: KitTheme.colors.primary }
                    Item {
                        width: parent.width
                        height: 28
                        Text {
                            anchors { left: parent.left; right: amountText.left; rightMargin: 8
                                      verticalCenter: parent.verticalCenter }
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: section.caption
                            font.pixelSize: 16
                            color: KitTheme.colors.onSurface
                        }
                        Text {
                            id: amountText
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: section.amount
                            font.pixelSize: 16
                            color: KitTheme.colors.onSurface
                        }
                    }
                    Repeater {
                        model: section.modifiers
                        delegate: Item {
                            id: modifierRow

                            required property string modelData

                            width: section.width
                            height: 22
                            Text {
                                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                text: modifierRow.modelData.split("\t")[0]
                                font.pixelSize: 14
                                color: KitTheme.colors.onSurfaceVariant
                            }
                            Text {
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                text: modifierRow.modelData.split("\t")[1]
                                font.pixelSize: 14
                                color: KitTheme.colors.onSurfaceVariant
                            }
                        }
                    }
                    Row {
                        objectName: "orderSplitSeats" + section.index
                        width: parent.width
                        height: 46
                        Repeater {
                            model: frame.controller.seats
                            delegate: Rectangle {
                                id: segment

                                required property int index
                                required property string modelData

                                objectName: "orderSplitSeat" + segment.index
                                width: section.width / Math.max(1, frame.controller.seats.length)
                                height: 46
                                color: segment.index === section.seat ? KitTheme.colors.primaryContainer
                                                                      : KitTheme.colors.surfaceContainerLowest
                                border.width: 1
                                border.color: KitTheme.colors.outlineVariant

                                Text {
                                    anchors.centerIn: parent
                                    textFormat: Text.PlainText
                                    text: segment.modelData
                                    font.pixelSize: 16
                                    color: KitTheme.colors.onSurface
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: frame.controller.choose(section.index, segment.index)
                                }
                            }
                        }
                    }
                    Rectangle { width: parent.width; height: 2; color: KitTheme.colors.primary }
                }
            }
        }
    }

    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 56 + 24
        color: KitTheme.colors.surfaceContainerLow

        Text {
            objectName: "orderSplitTotal"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderScreenActionsSplitTotal", { total: frame.controller.total })
            font.pixelSize: 18
            color: KitTheme.colors.onSurface
        }
        VelmarFilledButton {
            objectName: "orderSplitConfirm"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            buttonHeight: 56
            text: L10n.tr.format("buttonConfirm")
            tapAction: () => frame.controller.confirm()
        }
    }
}
