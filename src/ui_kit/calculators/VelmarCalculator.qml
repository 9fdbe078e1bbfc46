import QtQuick
import Velmar.UiKit

// The Velmar edition's number panel: the entry field over a 4 × 4 keypad,
// optionally with the percent-or-amount switch. The caller closes its dialog
// in confirmAction(text, percent).
Column {
    id: calculator

    property string title
    property string hint
    property alias alwaysShowActions: rules.alwaysShowActions
    property alias fixedDecimals: rules.fixedDecimals
    property alias controller: rules.controller
    readonly property VelmarTextController effectiveController: rules.controller
    property bool showDiscountType: false
    property alias startWithPercent: rules.startWithPercent
    property alias lengthLimitDigits: rules.lengthLimitDigits
    property alias allowZeroInStart: rules.allowZeroInStart
    property alias isWeight: rules.isWeight
    property var confirmAction: null
    property real keySize: 72
    // The typed text's colour: the page's text role, light on a dark page.
    property color fieldTextColor: KitTheme.colors.onSurface
    readonly property alias logic: rules

    spacing: 16
    width: 4 * keySize + 3 * 12

    VelmarCalculatorState {
        id: rules
        objectName: "calculatorState"
        onConfirmed: (text, percent) => KitFields.call(calculator.confirmAction, text, percent)
    }
    VelmarCalculatorTextField {
        objectName: "calculatorField"
        width: calculator.width
        title: calculator.title
        hint: calculator.hint
        controller: rules.controller
        textColor: calculator.fieldTextColor
    }
    Row {
        objectName: "calculatorDiscountType"
        visible: calculator.showDiscountType
        spacing: 12
        VelmarSquareButton {
            objectName: "calculatorPercentType"
            side: 48
            type: rules.percent ? 0 : 1
            label: "%"
            tapAction: () => rules.setPercent(true)
        }
        VelmarSquareButton {
            objectName: "calculatorCashType"
            side: 48
            type: rules.percent ? 1 : 0
            label: VelmarCalculators.currencySymbol()
            tapAction: () => rules.setPercent(false)
        }
    }
    Grid {
        objectName: "calculatorGrid"
        columns: 4
        spacing: 12
        Repeater {
            model: rules.cells()
            Item {
                id: cell
                required property var modelData
                // The cells sit in the grid, the grid in the calculator.
                readonly property VelmarCalculator owner: parent ? (parent.parent as VelmarCalculator) : null
                objectName: "calculatorCell_" + modelData.kind + (modelData.kind === "digit" ? modelData.digit : "")
                width: cell.owner ? cell.owner.keySize : 0
                height: width
                VelmarSquareButton {
                    objectName: cell.modelData.kind === "confirm" ? VelmarCalculators.testKey("keys.pin_pad.button")
                                                                  : "calculatorKey"
                    visible: cell.modelData.kind !== "empty"
                             && (!cell.modelData.action || (cell.owner !== null && cell.owner.logic.hasText))
                    side: cell.width
                    type: cell.modelData.kind === "confirm" ? 0 : 1
                    label: cell.modelData.kind === "digit" ? String(cell.modelData.digit)
                         : cell.modelData.kind === "clear" ? "C" : ""
                    iconCodePoint: cell.modelData.kind === "backspace" ? 0xE90F
                                 : cell.modelData.kind === "confirm" ? 0xE910 : 0
                    tapAction: () => {
                        switch (cell.modelData.kind) {
                        case "digit":
                            cell.owner.logic.onNumberClicked(cell.modelData.digit);
                            break;
                        case "backspace":
                            cell.owner.logic.onDeleteClicked(false);
                            break;
                        case "clear":
                            cell.owner.logic.onDeleteClicked(true);
                            break;
                        case "confirm":
                            cell.owner.logic.confirm();
                            break;
                        }
                    }
                }
            }
        }
    }
}
