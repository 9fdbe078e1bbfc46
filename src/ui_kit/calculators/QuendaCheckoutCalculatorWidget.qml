import QtQuick
import Velmar.UiKit

// The Quenda checkout amount panel. It owns its field and reports through
// confirmAction ("OK"), percentAction ("%") and amountAction ("$"); the
// caller closes its dialog there. The field can be shaken (fieldShaker) to
// refuse a value.
Column {
    id: panel

    property bool okMode: false
    property string title
    property var confirmAction: null
    property var percentAction: null
    property var amountAction: null
    property bool refundLook: false
    property string hint
    property bool freeForm: false
    property bool currencyPrefix: false
    // The hint of refunds without a hint of their own: the zero price as shown.
    property string zeroPrice: "0.00"
    readonly property alias logic: rules
    readonly property alias fieldShaker: shaker

    width: 300
    spacing: 16

    QuendaCheckoutCalculatorState {
        id: rules
        objectName: "checkoutCalculatorState"
        okMode: panel.okMode
        freeForm: panel.freeForm
        hasAmountCallback: typeof panel.amountAction === "function"
        onConfirmed: amount => KitFields.call(panel.confirmAction, amount)
        onPercentChosen: percent => KitFields.call(panel.percentAction, percent)
        onAmountChosen: amount => KitFields.call(panel.amountAction, amount)
        onShakeRequested: shaker.shakeWidget()
    }
    Text {
        objectName: "checkoutCalculatorTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: panel.title
        maximumLineCount: 1
        elide: Text.ElideRight
        font.pixelSize: 36
        font.weight: Font.Light
        color: KitTheme.screenColors.onDarkGround
    }
    Rectangle {
        width: parent.width
        height: inner.height + 32
        radius: 32
        color: "transparent"
        border.color: KitTheme.screenColors.keypadEdge

        Column {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            ShakeWidget {
                id: shaker
                objectName: "seatSelectorShake"
                width: parent.width
                height: field.height
                Rectangle {
                    id: field
                    objectName: "checkoutCalculatorField"
                    width: inner.width
                    height: 64
                    radius: 8
                    color: KitTheme.screenColors.paper
                    border.color: KitTheme.screenColors.fieldEdge
                    Text {
                        objectName: "checkoutCalculatorText"
                        anchors.centerIn: parent
                        width: parent.width - 112
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        readonly property string value: rules.controller.text
                        text: value === ""
                            ? (panel.hint !== "" ? panel.hint
                               : panel.refundLook ? panel.zeroPrice : L10n.tr.format("reportsContentAmount"))
                            : (panel.currencyPrefix ? VelmarCalculators.currencySymbol() + " " : "") + value
                        font.pixelSize: 28
                        color: value === "" ? KitTheme.screenColors.placeholder : KitTheme.screenColors.entryText
                    }
                    VelmarIcon {
                        objectName: "checkoutCalculatorBackspace"
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xE90F
                        size: 28
                        color: KitTheme.screenColors.placeholder
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -8
                            onClicked: rules.pressBackspace()
                        }
                    }
                }
            }
            Grid {
                width: parent.width
                columns: 3
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: rules.labels
                    QuendaCalculatorKey {
                        id: key
                        required property string modelData
                        required property int index
                        readonly property Grid grid: parent as Grid
                        objectName: modelData === "OK" ? VelmarCalculators.testKey("keys.quenda.pin_pad.button")
                                                       : "checkoutKey_" + index
                        width: key.grid ? (key.grid.width - 2 * key.grid.columnSpacing) / 3 : 0
                        height: width / 1.2
                        text: modelData
                        tapAction: () => rules.pressKey(modelData)
                    }
                }
            }
        }
    }
    Row {
        objectName: "checkoutCalculatorTypeRow"
        visible: !panel.okMode
        spacing: 12
        QuendaCalculatorKey {
            objectName: "checkoutPercent"
            width: (panel.width - 12) / 2
            height: 56
            color: KitTheme.screenColors.confirm
            textColor: KitTheme.screenColors.onAction
            text: "%"
            tapAction: () => rules.pressPercent()
        }
        QuendaCalculatorKey {
            objectName: "checkoutAmount"
            width: (panel.width - 12) / 2
            height: 56
            color: KitTheme.screenColors.confirm
            textColor: KitTheme.screenColors.onAction
            text: "$"
            tapAction: () => rules.pressAmount()
        }
    }
}
