pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Vantor modifier panel over the goods: the counter and the action bar,
// the title, the caption of the shown group, the group and fixed tiles, the
// shown group's modifier buttons and the open fixed action's view. On a
// phone the action bar lies over the panel's foot.
Rectangle {
    id: view

    required property VantorModifyPanel panel
    readonly property bool phone: view.width < 620
    readonly property real tileWidth: (grid.width - 3 * 8) / 4

    color: KitTheme.screenColors.darkGround

    // The panel lies over the goods: a tap on it never reaches the goods'
    // tiles or their header's buttons underneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }

    component Tile: Rectangle {
        id: tile
        property string label
        property bool selected
        property var tapAction: null
        width: view.tileWidth
        height: 56
        radius: 6
        color: KitTheme.screenColors.darkCard
        border.width: tile.selected ? 2 : 0
        border.color: KitTheme.screenColors.onDarkGround
        Text {
            anchors { fill: parent; margins: 6 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: tile.label
            font.pixelSize: 14
            color: KitTheme.screenColors.onDarkGround
        }
        TapHandler {
            enabled: !tile.selected
            // The tap is the tile's alone: it never also taps the goods
            // beneath the panel.
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: {
                const action = tile.tapAction;
                if (typeof action === "function")
                    action();
            }
        }
    }

    component ActionBar: Row {
        id: bar
        // Each bar's buttons go by names of their own.
        property string prefix: "vantorLine"
        spacing: 6
        readonly property int count: view.panel.existingLine ? 5 : 3
        readonly property real buttonWidth: (bar.width - (bar.count - 1) * 6) / bar.count
        VantorOrderDataButton {
            objectName: bar.prefix + "Details"
            width: bar.buttonWidth
            height: 40
            text: L10n.tr.format("vantorLinesDetails")
            tapAction: () => view.panel.details()
        }
        VantorOrderDataButton {
            objectName: bar.prefix + "Repeat"
            visible: view.panel.existingLine
            width: bar.buttonWidth
            height: 40
            text: L10n.tr.format("vantorLinesRepeat")
            tapAction: () => view.panel.repeat()
        }
        VantorOrderDataButton {
            objectName: bar.prefix + "Void"
            visible: view.panel.existingLine
            width: bar.buttonWidth
            height: 40
            text: view.panel.voids ? L10n.tr.format("vantorLinesVoid") : L10n.tr.format("vantorLinesDelete")
            tapAction: () => view.panel.voidOrDelete()
        }
        VantorOrderDataButton {
            objectName: bar.prefix + "Cancel"
            width: bar.buttonWidth
            height: 40
            text: L10n.tr.format("vantorLinesCancel")
            tapAction: () => view.panel.cancel()
        }
        VantorOrderDataButton {
            objectName: bar.prefix + "Done"
            width: bar.buttonWidth
            height: 40
            fill: KitTheme.screenColors.switchActive
            textColor: KitTheme.screenColors.darkPanel
            text: L10n.tr.format("vantorLinesDone")
            tapAction: () => view.panel.done()
        }
    }

    Flickable {
        id: scroller
        anchors { fill: parent; bottomMargin: view.phone ? 48 : 0 }
        contentHeight: content.implicitHeight + 50
        clip: true

        Column {
            id: content
            x: 12
            y: 12
            width: scroller.width - 24
            spacing: 12

            Item {
                width: parent.width
                height: 44
                Row {
                    objectName: "vantorLineCounter"
                    visible: view.panel.counterShown
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Repeater {
                        model: [
                            { key: "remove", action: () => view.panel.decrease() },
                            { key: "", action: null },
                            { key: "add", action: () => view.panel.increase() }
                        ]
                        delegate: Item {
                            id: counterPart
                            required property var modelData
                            width: counterPart.modelData.key === "" ? Math.max(36, quantity.implicitWidth) : 40
                            height: 40
                            Rectangle {
                                visible: counterPart.modelData.key !== ""
                                anchors.fill: parent
                                radius: 20
                                color: KitTheme.screenColors.darkCard
                                KitIcon {
                                    anchors.centerIn: parent
                                    size: 20
                                    name: counterPart.modelData.key
                                    color: KitTheme.screenColors.onDarkGround
                                }
                                TapHandler {
                                    gesturePolicy: TapHandler.ReleaseWithinBounds
                                    onTapped: {
                                        const action = counterPart.modelData.action;
                                        if (typeof action === "function")
                                            action();
                                    }
                                }
                            }
                            Text {
                                id: quantity
                                objectName: "vantorLineQuantity"
                                visible: counterPart.modelData.key === ""
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: view.panel.quantityText
                                font.pixelSize: 20
                                color: KitTheme.screenColors.onDarkGround
                            }
                        }
                    }
                }
                ActionBar {
                    visible: !view.phone
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: Math.max(parent.width * 0.6, 360)
                }
            }

            Text {
                objectName: "vantorLineTitle"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: view.panel.title
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onDarkGround
            }

            Text {
                objectName: "vantorLineCaption"
                visible: view.panel.groupView && view.panel.caption !== ""
                width: parent.width
                textFormat: Text.PlainText
                text: view.panel.caption
                font.pixelSize: 15
                color: KitTheme.screenColors.muted
            }

            Flow {
                id: grid
                objectName: "vantorLineTiles"
                width: parent.width
                spacing: 8
                Repeater {
                    model: view.panel.groupView ? view.panel.groups : null
                    delegate: Tile {
                        required property int index
                        required label
                        required selected
                        objectName: "vantorLineGroup" + index
                        tapAction: () => view.panel.tapGroup(index)
                    }
                }
                Repeater {
                    model: view.panel.fixedTiles
                    delegate: Tile {
                        required property int index
                        required label
                        required selected
                        objectName: "vantorLineFixed" + index
                        color: KitTheme.screenColors.darkPanelOpen
                        tapAction: () => view.panel.tapFixed(index)
                    }
                }
            }

            Flow {
                objectName: "vantorLineModifiers"
                visible: view.panel.openAction === VantorModifyPanel.None
                width: parent.width
                spacing: 8
                Repeater {
                    model: view.panel.buttons
                    delegate: Rectangle {
                        id: button
                        required property int index
                        required property string name
                        required property string price
                        required property string countText
                        required property bool chosen
                        required property bool counted
                        objectName: "vantorLineModifier" + index
                        width: view.tileWidth
                        height: 88
                        radius: 6
                        color: KitTheme.screenColors.darkCard
                        border.width: button.chosen ? 2 : 0
                        border.color: KitTheme.screenColors.onDarkGround
                        TapHandler {
                            gesturePolicy: TapHandler.ReleaseWithinBounds
                            onTapped: view.panel.tapModifier(button.index)
                        }
                        Text {
                            anchors { right: parent.right; top: parent.top; margins: 6 }
                            width: parent.width - 12
                            horizontalAlignment: Text.AlignRight
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: button.price
                            font.pixelSize: 12
                            color: KitTheme.screenColors.muted
                        }
                        Row {
                            anchors { left: parent.left; right: parent.right; bottom: keys.top; margins: 6 }
                            Text {
                                width: parent.width - count.width
                                wrapMode: Text.Wrap
                                maximumLineCount: 4
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: button.name
                                font.pixelSize: 14
                                color: KitTheme.screenColors.onDarkGround
                            }
                            Text {
                                id: count
                                objectName: "vantorLineModifierCount"
                                textFormat: Text.PlainText
                                text: button.countText
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: KitTheme.screenColors.onDarkGround
                            }
                        }
                        Row {
                            id: keys
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: button.counted ? 28 : 0
                            visible: button.counted
                            Repeater {
                                model: ["remove", "add"]
                                delegate: Item {
                                    id: key
                                    required property int index
                                    required property string modelData
                                    objectName: key.index === 0 ? "vantorLineModifierMinus" : "vantorLineModifierPlus"
                                    width: keys.width / 2
                                    height: keys.height
                                    KitIcon {
                                        anchors.centerIn: parent
                                        size: 18
                                        name: key.modelData
                                        color: KitTheme.screenColors.onDarkGround
                                    }
                                    TapHandler {
                                        gesturePolicy: TapHandler.ReleaseWithinBounds
                                        onTapped: key.index === 0 ? view.panel.minus(button.index)
                                                                  : view.panel.plus(button.index)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Flow {
                objectName: "vantorLineSeats"
                visible: view.panel.openAction === VantorModifyPanel.Seat
                width: parent.width
                spacing: 10
                Repeater {
                    model: view.panel.seats
                    delegate: Tile {
                        required property int index
                        required label
                        required selected
                        objectName: "vantorLineSeat" + index
                        height: view.tileWidth / 2
                        tapAction: () => view.panel.tapSeat(index)
                    }
                }
            }

            Text {
                objectName: "vantorLineNoDiscounts"
                visible: view.panel.openAction === VantorModifyPanel.Discount && view.panel.noDiscounts
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorLinesNoDiscounts")
                font.pixelSize: 16
                color: KitTheme.screenColors.onDarkGround
            }
            Flow {
                objectName: "vantorLineDiscounts"
                visible: view.panel.openAction === VantorModifyPanel.Discount
                width: parent.width
                spacing: 5
                Repeater {
                    model: view.panel.discounts
                    delegate: Tile {
                        required property int index
                        required label
                        required selected
                        objectName: "vantorLineDiscount" + index
                        // A chosen discount may be chosen again after another.
                        tapAction: () => view.panel.tapDiscount(index)
                    }
                }
            }
        }
    }

    ActionBar {
        objectName: "vantorLinePhoneBar"
        prefix: "vantorLinePhone"
        visible: view.phone
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
        height: 40
    }
}
