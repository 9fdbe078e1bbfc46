pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The one field of a back-office form: its label (a red mark when it must be
// filled), the kit's input for the field's kind, and the field's error under
// it. The field shapes and checks what is typed; this only shows it.
Column {
    id: kitField

    required property FormField field

    // The text box and the drop-down show the error in their own frame.
    readonly property bool inputShowsError: kitField.field.kind !== FormField.MultiChoice
                                            && kitField.field.kind !== FormField.Flag

    objectName: "formField_" + kitField.field.key
    visible: kitField.field.visible
    spacing: 6

    function inputFile() {
        switch (kitField.field.kind) {
        case FormField.Choice:
            return "KitFormChoiceInput.qml";
        case FormField.MultiChoice:
            return "KitFormChecksInput.qml";
        case FormField.Flag:
            return "KitFormSwitchInput.qml";
        default:
            return "KitFormTextInput.qml";
        }
    }

    Row {
        objectName: "formFieldHeading"
        // A switch carries its label on its own line.
        visible: kitField.field.kind !== FormField.Flag
        spacing: 4
        VelmarText {
            objectName: "formFieldLabel"
            // A label whose wording carries its own star loses it where the
            // red mark beside it shows: one mark, never "Name * *".
            text: {
                const label = kitField.field.labelKey !== "" ? L10n.tr.format(kitField.field.labelKey) : "";
                return kitField.field.required ? label.replace(/\s*\*\s*$/, "") : label;
            }
            textStyle: KitTheme.text.labelXSmallSemiBold
            color: KitTheme.colors.onSurface
        }
        VelmarText {
            objectName: "formFieldRequired"
            visible: kitField.field.required
            text: "*"
            textStyle: KitTheme.text.labelXSmallSemiBold
            color: KitTheme.colors.error
        }
    }
    // Each kind's input is a file of its own: a Loader refuses a bound
    // component of this file.
    Loader {
        objectName: "formFieldInput"
        width: kitField.width
        Component.onCompleted: setSource(Qt.resolvedUrl(kitField.inputFile()), {field: kitField.field})
    }
    VelmarText {
        id: fieldError
        objectName: "formFieldError"
        // The ticks keep a line for their error (the rights of an employee
        // nobody may save without), so that it moves nothing below them.
        readonly property bool keepsRoom: kitField.field.kind === FormField.MultiChoice
        visible: keepsRoom || text !== ""
        width: kitField.width
        height: keepsRoom ? Math.max(implicitHeight, errorLine.height) : implicitHeight
        wrapMode: Text.Wrap
        text: kitField.inputShowsError ? "" : kitField.field.error
        textStyle: KitTheme.text.bodySmall
        color: KitTheme.colors.error
        FontMetrics {
            id: errorLine
            font: fieldError.font
        }
    }
}
