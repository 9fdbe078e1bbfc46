import QtQuick
import Velmar.UiKit

// A four-column key pad on the caller's field. Enter goes ahead only when
// the caller's form validates: then closeAction closes the dialog and
// doneAction runs.
Grid {
    id: calculator

    property VelmarTextController controller: null
    // () => bool
    property var validateAction: null
    property var closeAction: null
    property var doneAction: null
    property real keySize: 72
    readonly property alias logic: keys

    columns: 4
    spacing: 12

    CustomCalculatorKeys {
        id: keys
        objectName: "customCalculatorKeys"
        controller: calculator.controller
        onCloseRequested: KitFields.call(calculator.closeAction)
        onDone: KitFields.call(calculator.doneAction)
    }
    Repeater {
        model: keys.labels()
        Item {
            id: cell
            required property string modelData
            // The Repeater's delegates sit in the pad itself.
            readonly property CustomCalculator pad: parent as CustomCalculator
            width: cell.pad ? cell.pad.keySize : 0
            height: width
            VelmarSquareButton {
                objectName: cell.modelData === "E" ? VelmarCalculators.testKey("keys.pin_pad.button")
                                                   : "customKey_" + cell.modelData
                visible: cell.modelData !== ""
                side: cell.width
                type: cell.modelData === "E" ? 1 : 0
                label: cell.modelData === "X" || cell.modelData === "E" ? "" : cell.modelData
                iconCodePoint: cell.modelData === "X" ? 0xE90F : cell.modelData === "E" ? 0xE910 : 0
                tapAction: () => {
                    if (cell.modelData === "E")
                        cell.pad.logic.pressEnter(KitFields.call(cell.pad.validateAction) === true);
                    else
                        cell.pad.logic.pressKey(cell.modelData);
                }
            }
        }
    }
}
