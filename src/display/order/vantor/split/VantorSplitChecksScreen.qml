pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Split checks and items": the close cross, the title and the split
// buttons above a row of check cards, "New Check" and "Look up Check".
// A card's lines are ticked and dragged (or, once ticked, tapped over) onto
// another card or "New Check"; "Done" takes the cards to the checkout.
Rectangle {
    id: frame

    required property VantorSplitChecksController controller
    // A card takes a quarter of the window, and no less than a phone's thumb needs.
    readonly property real cardWidth: Math.max(frame.width / 4, 240)

    color: KitTheme.screenColors.darkGround

    // A phone puts the buttons under the title.
    readonly property bool narrow: frame.width < 720

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        height: frame.narrow ? 114 : 56

        VelmarIconButton {
            id: closeButton
            objectName: "vantorSplitClose"
            anchors { left: parent.left; top: parent.top; topMargin: 4 }
            width: 48
            height: 48
            iconCodePoint: 0xE912
            tapAction: () => frame.controller.close()
        }
        Text {
            anchors { left: closeButton.right; leftMargin: 8; right: frame.narrow ? parent.right : buttons.left
                      rightMargin: 8; verticalCenter: closeButton.verticalCenter }
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: L10n.tr.format("vantorSplitChecksTitle")
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: KitTheme.screenColors.onDarkGround
        }
        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; bottomMargin: frame.narrow ? 0 : 3 }
            spacing: 8
            readonly property real buttonWidth: frame.narrow ? (bar.width - 16) / 3 : Math.min(160, (frame.width - 140) / 3)
            VantorOrderDataButton {
                objectName: "vantorSplitEvenly"
                width: buttons.buttonWidth
                height: 50
                icon: "call_split"
                text: L10n.tr.format("vantorSplitEvenly")
                tapAction: () => frame.controller.splitEvenly()
            }
            VantorOrderDataButton {
                objectName: "vantorSplitBySeat"
                width: buttons.buttonWidth
                height: 50
                icon: "alt_route"
                text: L10n.tr.format("vantorSplitBySeat")
                tapAction: () => frame.controller.splitBySeat()
            }
            VantorOrderDataButton {
                objectName: "vantorSplitDone"
                width: buttons.buttonWidth
                height: 50
                icon: "check"
                fill: KitTheme.screenColors.switchActive
                iconColor: KitTheme.screenColors.darkPanel
                textColor: KitTheme.screenColors.darkPanel
                text: L10n.tr.format("vantorSplitDone")
                tapAction: () => frame.controller.done()
            }
        }
    }

    Flickable {
        id: strip
        objectName: "vantorSplitStrip"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 8 }
        contentWidth: cards.width
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Row {
            id: cards
            height: strip.height
            spacing: 8

            Repeater {
                model: frame.controller.cards
                delegate: Rectangle {
                    id: card

                    required property int index
                    required property int number
                    required property string header

                    objectName: "vantorSplitCard" + card.number
                    width: frame.cardWidth
                    height: cards.height
                    radius: 6
                    z: grab.active ? 5 : 0
                    color: target.containsDrag ? KitTheme.screenColors.translucentPanel
                                               : KitTheme.screenColors.darkCard

                    Rectangle {
                        id: head
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        height: 48
                        radius: 6
                        color: KitTheme.screenColors.darkPanel
                        // A tap on another card's head moves the ticked lines to it.
                        MouseArea {
                            objectName: "vantorSplitCardHead" + card.number
                            anchors.fill: parent
                            onClicked: frame.controller.moveTicked(card.number)
                        }
                        Text {
                            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                            verticalAlignment: Text.AlignVCenter
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            text: card.header
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }

                    ListView {
                        id: lines
                        objectName: "vantorSplitLines" + card.number
                        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom
                                  margins: 8 }
                        spacing: 6
                        clip: true
                        interactive: false
                        model: frame.controller.linesOf(card.number)
                        delegate: Rectangle {
                            id: line

                            required property int index
                            required property string name
                            required property string quantity
                            required property bool ticked

                            objectName: "vantorSplitLine" + card.number + "_" + line.index
                            width: lines.width
                            height: 52
                            radius: 4
                            color: line.ticked ? KitTheme.screenColors.darkCardSelected : "transparent"
                            border.width: line.ticked ? 1 : 0
                            border.color: KitTheme.screenColors.onDarkGround

                            VelmarCheckbox {
                                id: tick
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                value: line.ticked ? 1 : 0
                                changeAction: (next) => frame.controller.tick(card.number, line.index, next !== 0)
                            }
                            Text {
                                anchors { left: tick.right; right: badge.left; margins: 8
                                          verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                text: line.name
                                font.pixelSize: 15
                                color: KitTheme.screenColors.onDarkGround
                            }
                            Rectangle {
                                id: badge
                                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                                width: Math.max(28, count.implicitWidth + 12)
                                height: 28
                                radius: 14
                                color: KitTheme.screenColors.badge
                                Text {
                                    id: count
                                    anchors.centerIn: parent
                                    textFormat: Text.PlainText
                                    text: line.quantity
                                    font.pixelSize: 14
                                    color: KitTheme.screenColors.onDarkGround
                                }
                            }
                        }
                    }

                    // What the drag carries: the card's ticked lines.
                    Rectangle {
                        id: carried
                        objectName: "vantorSplitCarried" + card.number
                        width: frame.cardWidth
                        height: frame.height * 0.6
                        radius: 6
                        z: 10
                        visible: grab.active && frame.controller.draggedCount > 0
                        color: KitTheme.screenColors.darkCardSelected
                        Drag.keys: ["vantorSplitLines"]
                        Drag.hotSpot.x: width / 2
                        Drag.hotSpot.y: 24

                        ListView {
                            anchors { fill: parent; margins: 8 }
                            spacing: 6
                            interactive: false
                            model: frame.controller.draggedLines
                            delegate: Row {
                                id: carriedLine

                                required property string name
                                required property string quantity

                                spacing: 8
                                height: 44
                                VelmarCheckbox { value: 1; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: carriedLine.name + "  ×" + carriedLine.quantity
                                    font.pixelSize: 15
                                    color: KitTheme.screenColors.onDarkGround
                                }
                            }
                        }
                    }
                    DragHandler {
                        id: grab
                        target: carried
                        enabled: frame.controller.tickedCount > 0 && frame.controller.selectingCheck === card.number
                        onActiveChanged: {
                            // Started and dropped here rather than bound to the
                            // handler, so that the drop is delivered before the drag ends.
                            if (grab.active) {
                                frame.controller.beginDrag(card.number);
                                carried.Drag.active = true;
                                return;
                            }
                            carried.Drag.drop();
                            frame.controller.endDrag();
                            carried.x = 0;
                            carried.y = 0;
                        }
                    }
                    DropArea {
                        id: target
                        anchors.fill: parent
                        keys: ["vantorSplitLines"]
                        onDropped: frame.controller.drop(card.number)
                    }
                }
            }

            Rectangle {
                objectName: "vantorSplitNewCheck"
                width: frame.cardWidth
                height: cards.height
                radius: 6
                color: newTarget.containsDrag ? KitTheme.screenColors.translucentPanel : "transparent"
                KitDottedBorder { anchors.fill: parent; color: KitTheme.screenColors.muted }
                MouseArea {
                    anchors.fill: parent
                    onClicked: frame.controller.moveTicked(-1)
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 8
                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 32
                        name: "add"
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: L10n.tr.format("vantorSplitNewCheck")
                        font.pixelSize: 16
                        color: KitTheme.screenColors.onDarkGround
                    }
                }
                DropArea {
                    id: newTarget
                    anchors.fill: parent
                    keys: ["vantorSplitLines"]
                    onDropped: frame.controller.dropOnNew()
                }
            }
            Rectangle {
                objectName: "vantorSplitLookUp"
                width: frame.cardWidth
                height: cards.height
                radius: 6
                color: "transparent"
                KitDottedBorder { anchors.fill: parent; color: KitTheme.screenColors.muted }
                Column {
                    anchors.centerIn: parent
                    spacing: 8
                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 32
                        name: "search"
                        color: KitTheme.screenColors.onDarkGround
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: L10n.tr.format("vantorSplitLookUp")
                        font.pixelSize: 16
                        color: KitTheme.screenColors.onDarkGround
                    }
                }
            }
        }
    }
}
