import QtQuick
import Velmar.UiKit

// The compact outlined field: its label, cursor and clear button follow the
// last validation; the clear button also shows while the field is in error.
Column {
    id: field

    property string label
    // The owner's text holder, required.
    property VelmarTextController controller: null
    property var validator: null
    // 0 disabled, 1 always, 2 on user interaction.
    property int autovalidateMode: 0
    property int prefixIconCodePoint: 0
    property bool showClear: false
    // 0 onFocus, 1 always.
    property int prefixIconVisibility: 1
    property int suffixIconVisibility: 1
    property string helperText
    property int maxLines: 1
    property var formatter: null
    // Called with the current text on every change of the holder, a cursor
    // move included.
    property var changeAction: null
    property var tapAction: null
    property var submitAction: null

    property bool hasError: false
    property string errorText
    readonly property bool hasFocus: input.activeFocus
    readonly property color labelColor: KitFields.outlinedLabelColor(hasError, hasFocus, KitTheme.revision)
    property alias input: input

    // Gives the keyboard to the input itself: the field's own item is not
    // a focus scope, so its focus would leave the input without keys.
    function takeKeyboard() {
        input.forceActiveFocus();
    }
    function validate() {
        const message = typeof validator === "function" ? KitFields.call(validator, controller ? controller.text : "") : null;
        errorText = message ? String(message) : "";
        // Read by the next frame's bindings, after the validation pass.
        const nowInError = errorText !== "";
        if (nowInError !== hasError)
            Qt.callLater(() => field.hasError = nowInError);
        return !nowInError;
    }

    spacing: 4

    Connections {
        target: field.controller
        function onChanged() {
            if (input.text !== field.controller.text)
                input.text = field.controller.text;
            if (typeof field.changeAction === "function")
                KitFields.call(field.changeAction, field.controller.text);
        }
    }
    Component.onCompleted: {
        if (controller)
            input.text = controller.text;
    }

    VelmarText {
        objectName: "fieldLabel"
        visible: field.label !== ""
        text: field.label
        textStyle: KitTheme.text.bodyLarge
        color: field.labelColor
    }
    Rectangle {
        objectName: "fieldBox"
        width: field.width
        height: Math.max(24, input.contentHeight) + 32
        radius: 4
        color: "transparent"
        border.width: field.hasError || field.hasFocus ? 2 : 1
        border.color: field.hasError ? KitTheme.theme.colorScheme.error
                                     : field.hasFocus ? KitTheme.theme.colorScheme.primary
                                                      : KitTheme.theme.colorScheme.outlineVariant

        Row {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8

            VelmarSuffixPrefixIcon {
                objectName: "prefixIcon"
                visible: KitFields.outlinedPrefixVisible(field.prefixIconVisibility, field.hasFocus,
                                                         field.prefixIconCodePoint > 0)
                codePoint: field.prefixIconCodePoint
                anchors.verticalCenter: parent.verticalCenter
            }
            TextInput {
                id: input
                // Tab and Shift+Tab walk the form's fields in reading order.
                activeFocusOnTab: enabled
                objectName: "fieldInput"
                width: parent.width - x - (clear.visible ? clear.width + parent.spacing : 0)
                anchors.verticalCenter: parent.verticalCenter
                font: KitTheme.text.bodyLarge.font
                color: KitTheme.theme.colorScheme.onSurface
                cursorDelegate: Rectangle {
                    id: cursor
                    readonly property TextInput input: parent as TextInput
                    // The field around the input, however deep the input sits.
                    readonly property VelmarOutlinedTextField field: {
                        let p = parent;
                        while (p && !(p as VelmarOutlinedTextField))
                            p = p.parent;
                        return p as VelmarOutlinedTextField;
                    }
                    width: 1
                    color: cursor.field ? cursor.field.labelColor : "transparent"
                    visible: cursor.input !== null && cursor.input.cursorVisible
                }
                clip: true
                onTextEdited: {
                    let kept = text;
                    if (typeof field.formatter === "function" && field.controller)
                        kept = KitFields.call(field.formatter, field.controller.text, field.controller.selectionStart,
                                               field.controller.selectionEnd, text);
                    if (kept !== text)
                        text = kept;
                    if (field.controller)
                        field.controller.text = kept;
                    if (field.autovalidateMode === 2)
                        field.validate();
                }
                onCursorPositionChanged: {
                    if (field.controller && text === field.controller.text)
                        field.controller.setSelection(selectionStart, selectionEnd);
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
            VelmarSuffixPrefixIcon {
                id: clear
                objectName: "clearButton"
                visible: KitFields.outlinedSuffixVisible(field.suffixIconVisibility, field.hasFocus,
                                                         field.showClear, field.hasError)
                codePoint: 0xE903
                color: KitFields.outlinedSuffixColor(field.hasError, KitTheme.revision)
                anchors.verticalCenter: parent.verticalCenter
                tapAction: () => { if (field.controller) field.controller.clear(); }
            }
        }
    }
    VelmarText {
        objectName: "fieldMessage"
        visible: text !== ""
        width: field.width
        wrapMode: Text.Wrap
        text: field.errorText !== "" ? field.errorText : field.helperText
        textStyle: KitTheme.text.bodySmall
        color: field.errorText !== "" ? KitTheme.theme.colorScheme.error : KitTheme.theme.colorScheme.onSurfaceVariant
    }
}
