pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Vantor order discount at the foot of the goods: the target (the check
// or the selected lines), "Done", the presets as tiles and, for the check,
// a typed discount with its percent / amount switch.
Rectangle {
    id: view

    required property VantorDiscountComponent component
    readonly property real tileWidth: (content.width - 3 * 8) / 4

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: KitTheme.screenColors.darkPanel

    property int seenGeneration: 0
    VelmarTextController { id: typed }
    // A new kind or a new showing empties the typed discount.
    Connections {
        target: view.component
        function onChoiceChanged() {
            if (view.seenGeneration !== view.component.fieldGeneration) {
                typed.text = "";
                view.seenGeneration = view.component.fieldGeneration;
            }
        }
    }

    component Choice: VantorOrderDataButton {
        id: choice
        property bool selected
        height: 40
        fill: choice.selected ? KitTheme.screenColors.switchActive : KitTheme.screenColors.darkPanelOpen
        textColor: choice.selected ? KitTheme.screenColors.darkPanel : KitTheme.screenColors.onDarkGround
    }

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 12

        Flow {
            width: parent.width
            spacing: 8
            Choice {
                objectName: "vantorDiscountToCheck"
                width: 130
                selected: !view.component.toItems
                text: L10n.tr.format("vantorDiscountToCheck")
                tapAction: () => view.component.applyToCheck()
            }
            Choice {
                objectName: "vantorDiscountToItems"
                width: 130
                selected: view.component.toItems
                text: L10n.tr.format("vantorDiscountToItems")
                tapAction: () => view.component.applyToItems()
            }
            Text {
                height: 40
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorDiscountCheck", { number: 1 })
                font.pixelSize: 16
                color: KitTheme.screenColors.onDarkGround
            }
            Choice {
                objectName: "vantorDiscountDone"
                width: 100
                selected: true
                text: L10n.tr.format("vantorLinesDone")
                tapAction: () => view.component.done(typed.text)
            }
            Choice {
                objectName: "vantorDiscountCloseButton"
                width: 100
                text: L10n.tr.format("vantorLinesClose")
                tapAction: () => view.component.close()
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: KitTheme.screenColors.divider
        }

        Flow {
            objectName: "vantorDiscountPresets"
            width: parent.width
            spacing: 8
            Repeater {
                model: view.component.presets
                delegate: Choice {
                    required property int index
                    required property string label
                    required selected
                    objectName: "vantorDiscountPreset" + index
                    width: view.tileWidth
                    height: 48
                    text: label
                    tapAction: () => view.component.pickPreset(index)
                }
            }
        }

        Column {
            visible: !view.component.toItems
            width: parent.width
            spacing: 8
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorDiscountOtherTypes")
                font.pixelSize: 15
                color: KitTheme.screenColors.onDarkGround
            }
            Row {
                width: parent.width
                spacing: 8
                VelmarTextField {
                    objectName: "vantorDiscountTyped"
                    width: parent.width - kinds.width - 8
                    title: L10n.tr.format("orderOrderScreenActionsDiscountTitle")
                    hint: "0"
                    controller: typed
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                }
                Row {
                    id: kinds
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Choice {
                        objectName: "vantorDiscountPercent"
                        width: 48
                        selected: !view.component.cash
                        text: "%"
                        tapAction: () => view.component.setCash(false)
                    }
                    Choice {
                        objectName: "vantorDiscountCash"
                        width: 48
                        selected: view.component.cash
                        text: "$"
                        tapAction: () => view.component.setCash(true)
                    }
                }
            }
        }
    }
}
