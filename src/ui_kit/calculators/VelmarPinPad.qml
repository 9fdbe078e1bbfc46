import QtQuick
import Velmar.UiKit

// The kit's number pad: a read-only display above the key grid. Without
// withDecimal the last key submits; with it the last key is "00" and the
// submit button stands beside the grid, level with its last row. The
// display never takes the focus, so no system keyboard opens.
Row {
    id: pad

    // -1 keeps the dimensions below; 0 large, 1 medium, 2 small, 3 xsmall.
    property int size: -1
    readonly property var preset: size >= 0 ? VelmarCalculators.pinPadSize(size) : null
    property real maxWidth: preset ? preset.width : 216
    property real buttonSize: preset ? preset.buttonSize : 64
    property real keySpacing: preset ? preset.spacing : 12
    property real fieldSpacing: preset ? preset.fieldSpacing : 24
    property alias controller: rules.controller
    readonly property VelmarTextController effectiveController: rules.controller
    property alias withDecimal: rules.withDecimal
    property alias clearOnResult: rules.clearOnResult
    property alias moneyFormat: rules.moneyFormat
    property alias resultButton: rules.resultIcon
    property bool obscureText: false
    property int textFieldTextAlign: TextInput.AlignHCenter
    property string prefixText
    // (text) => void
    property var resultAction: null
    readonly property alias logic: rules

    spacing: keySpacing
    // A keyboard types on the pad as its keys do: digits, "." for the
    // decimal key, Backspace, Escape to empty it, Return or Enter to submit.
    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            rules.pressNumber(event.key - Qt.Key_0);
        } else if (event.key === Qt.Key_Period && rules.withDecimal) {
            rules.pressDecimal();
        } else if (event.key === Qt.Key_Backspace) {
            rules.pressDelete();
        } else if (event.key === Qt.Key_Escape) {
            rules.longPressDelete();
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            rules.pressResult();
        } else {
            return;
        }
        event.accepted = true;
    }

    VelmarPinPadState {
        id: rules
        objectName: "pinPadState"
        onResult: text => KitFields.call(pad.resultAction, text)
    }
    Column {
        id: column
        objectName: "pinPadColumn"
        anchors.bottom: parent.bottom
        width: Math.min(pad.maxWidth, 3 * pad.buttonSize + 2 * pad.keySpacing)
        spacing: pad.fieldSpacing

        Item {
            width: column.width
            height: display.height
            VelmarTextFormField {
                id: display
                objectName: "pinPadDisplay"
                width: column.width
                readOnly: true
                controller: rules.controller
                obscureText: pad.obscureText
                horizontalAlignment: pad.textFieldTextAlign
                decoration: ({prefixText: pad.prefixText, showClear: false})
                Component.onCompleted: input.activeFocusOnPress = false
            }
            // Taps on the display stop here: it takes neither focus nor a keyboard.
            MouseArea {
                objectName: "pinPadDisplayGuard"
                anchors.fill: parent
            }
        }
        VelmarPinPadGrid {
            objectName: "pinPadGrid"
            keys: rules.keys()
            keySize: pad.buttonSize
            keySpacing: pad.keySpacing
            numberAction: digit => rules.pressNumber(digit)
            decimalAction: () => rules.pressDecimal()
            deleteAction: () => rules.pressDelete()
            longDeleteAction: () => rules.longPressDelete()
            customAction: () => rules.pressResult()
        }
    }
    VelmarSquareButton {
        objectName: "pinPadSubmit"
        anchors.bottom: parent.bottom
        visible: pad.withDecimal
        side: pad.buttonSize
        type: 0
        iconCodePoint: pad.resultButton
        tapAction: () => rules.pressResult()
    }
}
