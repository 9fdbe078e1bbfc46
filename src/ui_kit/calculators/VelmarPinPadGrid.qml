import QtQuick
import Velmar.UiKit

// The pin pad's keys, three to a row, row by row in list order. Keys act as
// soon as they are touched.
//   keys: [{kind: "number"|"delete"|"decimal"|"custom", digit, icon}]
Grid {
    id: grid

    property var keys: []
    property real keySize: 64
    property real keySpacing: 12
    property var numberAction: null
    property var decimalAction: null
    property var deleteAction: null
    property var longDeleteAction: null
    property var customAction: null

    columns: 3
    rowSpacing: keySpacing
    columnSpacing: keySpacing

    Repeater {
        model: grid.keys
        VelmarSquareButton {
            id: key
            required property var modelData
            readonly property VelmarPinPadGrid owner: parent as VelmarPinPadGrid
            objectName: "pinPadKey_" + modelData.kind + (modelData.kind === "number" ? modelData.digit : "")
            side: key.owner ? key.owner.keySize : 0
            type: modelData.kind === "custom" ? 0 : 1
            label: modelData.kind === "number" ? String(modelData.digit) : modelData.kind === "decimal" ? "00" : ""
            iconCodePoint: modelData.icon || 0
            tapAction: () => {
                switch (modelData.kind) {
                case "number":
                    KitFields.call(key.owner.numberAction, modelData.digit);
                    break;
                case "decimal":
                    KitFields.call(key.owner.decimalAction);
                    break;
                case "delete":
                    KitFields.call(key.owner.deleteAction);
                    break;
                default:
                    KitFields.call(key.owner.customAction);
                }
            }
            longPressAction: modelData.kind === "delete" ? () => KitFields.call(key.owner.longDeleteAction) : null
        }
    }
}
