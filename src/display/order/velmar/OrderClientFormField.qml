import QtQuick
import Velmar.UiKit

// A field of the client form: its label with the red mark of a required
// field above the kit's text field and the machine's message under it.
Column {
    id: formField

    property string label
    property bool required: false
    property alias hint: input.hint
    property alias errorText: input.errorText
    property alias readOnly: input.readOnly
    property alias tapAction: input.tapAction
    property alias changeAction: input.changeAction
    property alias formatter: input.formatter
    property alias inputMethodHints: input.inputMethodHints
    readonly property alias controller: input.effectiveController

    spacing: 8

    Row {
        visible: formField.label !== ""
        leftPadding: 16
        spacing: 2
        Text {
            textFormat: Text.PlainText
            text: formField.label.length > 0 ? formField.label.charAt(0).toUpperCase() + formField.label.slice(1) : ""
            font.pixelSize: 12
            color: KitTheme.colors.outline
        }
        Text {
            objectName: "requiredMark"
            visible: formField.required
            textFormat: Text.PlainText
            text: "*"
            font.pixelSize: 12
            color: KitTheme.screenColors.danger
        }
    }
    VelmarTextField {
        id: input
        objectName: "formFieldInput"
        width: formField.width
    }
}
