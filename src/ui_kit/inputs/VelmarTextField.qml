import QtQuick
import Velmar.UiKit

// The captioned text field of the settings screens: a filled box with
// rounded corners and no outline. With a validator a message line is
// always reserved, so the field keeps its height when a message shows.
// Without a controller `text` may be bound to the owner's value: the field
// shows each new value, and typing keeps the binding. Focus given to the
// field goes to its input.
Column {
    id: field

    property var changeAction: null
    property string title
    property VelmarTextController controller: null
    property string hint
    property int suffixIconCodePoint: 0
    property Component suffix: null
    property string errorText
    property bool obscureText: false
    property var validator: null
    property bool readOnly: false
    property var tapAction: null
    property int inputMethodHints: Qt.ImhNone
    property alias maximumLength: input.maximumLength
    property alias text: input.text
    property var formatter: null
    // Return or the keyboard's done action.
    property var submitAction: null
    property color fillColor: KitTheme.screenColors.fieldFill
    property color textColor: KitTheme.screenColors.onPaper
    readonly property string shownError: validationError !== "" ? validationError : errorText
    property string validationError
    readonly property VelmarTextController effectiveController: controller ? controller : own

    function validate() {
        const message = typeof validator === "function" ? KitFields.call(validator, effectiveController.text) : null;
        validationError = message ? String(message) : "";
        return validationError === "";
    }

    spacing: 8
    onActiveFocusChanged: {
        if (activeFocus)
            input.forceActiveFocus();
    }

    VelmarTextController {
        id: own
    }
    Connections {
        target: field.effectiveController
        function onTextChanged() {
            if (input.text !== field.effectiveController.text)
                input.text = field.effectiveController.text;
        }
    }
    Component.onCompleted: {
        if (!controller)
            own.text = input.text;
        // Written only when it differs: a write would undo the owner's binding.
        else if (input.text !== controller.text)
            input.text = controller.text;
    }

    VelmarText {
        objectName: "fieldTitle"
        visible: field.title !== ""
        leftPadding: 16
        width: field.width
        text: field.title.length > 0 ? field.title.charAt(0).toUpperCase() + field.title.slice(1) : ""
        color: KitTheme.screenColors.fieldText
        font.pixelSize: 12
        elide: Text.ElideRight
    }
    Rectangle {
        objectName: "fieldBox"
        width: field.width
        height: 48
        radius: 12
        color: field.fillColor
        TextInput {
            id: input
            // Tab and Shift+Tab walk the form's fields in reading order.
            activeFocusOnTab: enabled && !readOnly
            objectName: "fieldInput"
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24 - suffixLoader.width
            readOnly: field.readOnly
            enabled: field.enabled
            echoMode: field.obscureText ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.inputMethodHints
            color: field.textColor
            font.pixelSize: 16
            clip: true
            // After textEdited: a change that no edit made (the owner's binding) reaches the holder.
            onTextChanged: {
                if (field.effectiveController.text !== text)
                    field.effectiveController.text = text;
            }
            onTextEdited: {
                let kept = text;
                if (typeof field.formatter === "function")
                    kept = KitFields.call(field.formatter, field.effectiveController.text, field.effectiveController.selectionStart,
                                           field.effectiveController.selectionEnd, text);
                if (kept !== text)
                    text = kept;
                field.effectiveController.text = kept;
                if (typeof field.changeAction === "function")
                    KitFields.call(field.changeAction, kept);
            }
            onAccepted: {
                if (typeof field.submitAction === "function")
                    KitFields.call(field.submitAction, text);
            }
            TapHandler {
                enabled: typeof field.tapAction === "function"
                onTapped: KitFields.call(field.tapAction)
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            visible: input.text === ""
            textFormat: Text.PlainText
            text: field.hint
            color: KitTheme.screenColors.onPaper
            font.pixelSize: 16
        }
        Loader {
            id: suffixLoader
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: field.suffix ? field.suffix : field.suffixIconCodePoint > 0 ? suffixGlyph : null
        }
        Component {
            id: suffixGlyph
            VelmarIcon {
                id: glyph
                // The field that shows this glyph.
                readonly property VelmarTextField field: {
                    let p = parent;
                    while (p && !(p as VelmarTextField))
                        p = p.parent;
                    return p as VelmarTextField;
                }
                codePoint: glyph.field ? glyph.field.suffixIconCodePoint : 0
            }
        }
    }
    Text {
        objectName: "fieldMessage"
        // Reserved with a validator, so showing a message does not move what follows.
        visible: typeof field.validator === "function" || field.shownError !== ""
        width: field.width
        height: 16
        leftPadding: 16
        textFormat: Text.PlainText
        text: field.shownError
        color: KitTheme.screenColors.invalid
        font.pixelSize: 12
        elide: Text.ElideRight
    }
}
