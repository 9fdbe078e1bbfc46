pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A discount for the order or a line: the offered discounts under a custom
// tile, the custom value beside the percent-or-amount switch, Remove
// Discount when there is one, Cancel and Apply. A tap beside it closes it.
Rectangle {
    id: frame

    required property OrderDiscountsDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    VelmarTextController { id: typed }

    Connections {
        target: frame.dialog
        function onChanged() {
            if (typed.text !== frame.dialog.customValue)
                typed.text = frame.dialog.customValue;
        }
    }

    component Tile: Rectangle {
        id: tile

        property bool chosen: false
        property string mark
        property string title
        property string subtitle
        property var tapAction: null

        width: parent ? parent.width : 0
        height: 52
        radius: 8
        color: KitTheme.colors.surfaceContainerLowest
        border.width: tile.chosen ? 2 : 1
        border.color: tile.chosen ? KitTheme.colors.primary : KitTheme.colors.outlineVariant

        Text {
            id: markText
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            width: tile.mark === "" ? 0 : 24
            textFormat: Text.PlainText
            text: tile.mark
            font.pixelSize: 18
            color: KitTheme.colors.primary
        }
        Column {
            anchors { left: markText.right; leftMargin: 8; right: parent.right; rightMargin: 12
                      verticalCenter: parent.verticalCenter }
            Text {
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: tile.title
                font.pixelSize: 16
                color: KitTheme.colors.onSurface
            }
            Text {
                visible: tile.subtitle !== ""
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: tile.subtitle
                font.pixelSize: 13
                color: KitTheme.colors.onSurfaceVariant
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: KitFields.call(tile.tapAction)
        }
    }

    Rectangle {
        objectName: "orderDiscountsDialog"
        anchors.centerIn: parent
        width: 300 + 32
        height: Math.min(parent.height - 32, content.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: 300
                spacing: 12

                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: frame.dialog.title
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: KitTheme.colors.onSurface
                }
                Text {
                    objectName: "orderDiscountsPresetError"
                    visible: !frame.dialog.customMode && frame.dialog.error !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: frame.dialog.error
                    color: KitTheme.colors.error
                }
                Column {
                    objectName: "orderDiscountsList"
                    visible: frame.dialog.listShown
                    width: parent.width
                    spacing: 6

                    Tile {
                        objectName: "orderDiscountsCustom"
                        chosen: frame.dialog.customMode
                        title: L10n.tr.format("reasonTypeCustomDiscount")
                        tapAction: () => frame.dialog.tapCustom()
                    }
                    Repeater {
                        model: frame.dialog.presets
                        delegate: Tile {
                            id: preset

                            required property int index
                            required property string name
                            required property string caption
                            required property bool amount
                            required property bool selected

                            objectName: "orderDiscountsPreset" + preset.index
                            chosen: preset.selected
                            mark: preset.amount ? frame.dialog.currencySymbol : "%"
                            title: preset.name
                            subtitle: preset.caption
                            tapAction: () => frame.dialog.tapPreset(preset.index)
                        }
                    }
                }
                Row {
                    visible: frame.dialog.customMode
                    width: parent.width
                    spacing: 8

                    VelmarTextField {
                        objectName: "orderDiscountsField"
                        width: parent.width - switcher.width - 8
                        title: L10n.tr.format("orderOrderScreenActionsDiscountTitle")
                        hint: "0"
                        controller: typed
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        formatter: (oldText, start, end, newText) => frame.dialog.formatTyped(oldText, start, end, newText)
                    }
                    Row {
                        id: switcher
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        VelmarSquareButton {
                            objectName: "orderDiscountsPercent"
                            side: 44
                            type: frame.dialog.percent ? 0 : 1
                            label: "%"
                            tapAction: () => frame.dialog.setPercent(true)
                        }
                        VelmarSquareButton {
                            objectName: "orderDiscountsAmount"
                            side: 44
                            type: frame.dialog.percent ? 1 : 0
                            label: frame.dialog.currencySymbol
                            tapAction: () => frame.dialog.setPercent(false)
                        }
                    }
                }
                Text {
                    objectName: "orderDiscountsError"
                    visible: frame.dialog.customMode && frame.dialog.error !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: frame.dialog.error
                    color: KitTheme.colors.error
                }
                VelmarFilledButton {
                    objectName: "orderDiscountsRemove"
                    visible: frame.dialog.removeShown
                    width: parent.width
                    buttonHeight: 44
                    text: L10n.tr.format("orderRemoveDiscount")
                    tapAction: () => frame.dialog.remove()
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12

                    VelmarTextButton {
                        objectName: "orderDiscountsCancel"
                        text: L10n.tr.format("orderListHintsCancel")
                        tapAction: () => frame.dialog.close()
                    }
                    VelmarFilledButton {
                        objectName: "orderDiscountsApply"
                        buttonHeight: 44
                        text: L10n.tr.format("orderListHintsApply")
                        tapAction: () => frame.dialog.apply()
                    }
                }
            }
        }
    }
}
