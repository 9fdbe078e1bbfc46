import QtQuick
import Velmar.UiKit

// The kit's form field: a label line above the box, never floating in it,
// and the look of its decoration resolved for the current state.
//   decoration: {labelText, hintText, labelColor, focusColor, errorColor, contentPadding,
//                prefixText, showClear}
Column {
    id: field

    property var decoration: ({})
    // The owner's text holder; without one the field keeps its own.
    property VelmarTextController controller: null
    property string initialValue
    property bool readOnly: false
    property bool obscureText: false
    property int maxLines: 1
    property int horizontalAlignment: TextInput.AlignLeft
    property int inputMethodHints: Qt.ImhNone
    // Returns a message or nothing.
    property var validator: null
    // 0 disabled, 1 always, 2 on user interaction.
    property int autovalidateMode: 0
    // (oldText, selectionStart, selectionEnd, newText) => kept text
    property var formatter: null
    property var changeAction: null
    property var tapAction: null
    property var submitAction: null
    property var saveAction: null
    // Views drawn before and after the text.
    property Component prefixIcon: null
    property Component suffixIcon: null

    property string errorText
    readonly property bool hasError: errorText !== ""
    readonly property bool hasFocus: input.activeFocus
    readonly property VelmarTextController effectiveController: controller ? controller : ownController
    readonly property string text: effectiveController.text
    readonly property velmarResolvedDecoration resolved: KitFields.resolveDecoration(
        Object.assign({}, decoration, {hasPrefixIcon: prefixIcon !== null, hasSuffixIcon: suffixIcon !== null}),
        hasError, hasFocus, enabled, KitTheme.revision)
    property alias input: input

    function validate() {
        const message = typeof validator === "function" ? KitFields.call(validator, effectiveController.text) : null;
        errorText = message ? String(message) : "";
        return errorText === "";
    }
    function save() {
        if (typeof saveAction === "function")
            KitFields.call(saveAction, effectiveController.text);
    }

    property VelmarTextController _previous: null
    property int _selectionStartBefore: 0
    property int _selectionEndBefore: 0

    onControllerChanged: {
        // Dropping an outside holder keeps the text it held.
        if (!controller && _previous)
            ownController.text = _previous.text;
        _previous = controller;
    }
    onEffectiveControllerChanged: input.text = effectiveController.text
    Component.onCompleted: {
        _previous = controller;
        ownController.text = initialValue;
        input.text = effectiveController.text;
        if (autovalidateMode === 1)
            validate();
    }

    spacing: 0

    VelmarTextController {
        id: ownController
    }
    Connections {
        target: field.effectiveController
        function onTextChanged() {
            if (input.text !== field.effectiveController.text)
                input.text = field.effectiveController.text;
            if (field.autovalidateMode === 1)
                field.validate();
        }
    }

    VelmarText {
        objectName: "fieldLabel"
        visible: (field.decoration.labelText || "") !== ""
        text: field.decoration.labelText || ""
        textStyle: field.resolved.labelStyle
        bottomPadding: 4
    }
    Rectangle {
        objectName: "fieldBox"
        width: field.width
        height: Math.max(24, input.contentHeight) + field.resolved.paddingTop + field.resolved.paddingBottom
        color: "transparent"
        radius: field.resolved.borderRadius
        border.color: field.resolved.borderColor
        border.width: field.resolved.borderWidth

        Row {
            anchors.fill: parent
            anchors.topMargin: field.resolved.paddingTop
            anchors.bottomMargin: field.resolved.paddingBottom
            anchors.rightMargin: field.resolved.paddingRight

            Item {
                objectName: "leadingBox"
                visible: field.resolved.prefix === 2
                width: field.resolved.leadingGap
                height: parent.height
            }
            VelmarText {
                objectName: "prefixText"
                visible: field.resolved.prefix === 1 || field.resolved.prefix === 3
                leftPadding: field.resolved.prefix === 1 ? field.resolved.leadingGap : 0
                rightPadding: 4
                anchors.verticalCenter: parent.verticalCenter
                text: field.decoration.prefixText || ""
                textStyle: field.resolved.prefixStyle
            }
            Loader {
                objectName: "prefixIcon"
                active: field.prefixIcon !== null
                sourceComponent: field.prefixIcon
                anchors.verticalCenter: parent.verticalCenter
            }
            TextInput {
                id: input
                // Tab and Shift+Tab walk the form's fields in reading order.
                activeFocusOnTab: enabled && !readOnly
                objectName: "fieldInput"
                width: parent.width - x - suffixSlot.width
                anchors.verticalCenter: parent.verticalCenter
                enabled: field.enabled
                readOnly: field.readOnly
                echoMode: field.obscureText ? TextInput.Password : TextInput.Normal
                passwordCharacter: "\u2022"
                horizontalAlignment: field.horizontalAlignment
                inputMethodHints: field.inputMethodHints
                font: KitTheme.text.bodyLarge.font
                color: KitTheme.colors.onSurface
                clip: true
                Keys.onPressed: event => {
                    field._selectionStartBefore = selectionStart;
                    field._selectionEndBefore = selectionEnd;
                    event.accepted = false;
                }
                onTextEdited: {
                    let kept = text;
                    if (typeof field.formatter === "function") {
                        kept = KitFields.call(field.formatter, field.effectiveController.text, field._selectionStartBefore,
                                               field._selectionEndBefore, text);
                        if (kept !== text) {
                            text = kept;
                            cursorPosition = kept.length;
                        }
                    }
                    field.effectiveController.text = kept;
                    if (field.autovalidateMode === 2)
                        field.validate();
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
                VelmarText {
                    objectName: "fieldHint"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: input.text === "" && input.preeditText === "" && (field.decoration.hintText || "") !== ""
                    horizontalAlignment: field.horizontalAlignment
                    text: field.decoration.hintText || ""
                    textStyle: field.resolved.hintStyle
                    elide: Text.ElideRight
                }
            }
            Item {
                id: suffixSlot
                width: suffixLoader.width
                height: parent.height
                Loader {
                    id: suffixLoader
                    objectName: "suffix"
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: field.resolved.suffix === 1 ? field.suffixIcon
                                                                 : field.resolved.suffix === 2 ? clearButton : null
                }
            }
        }
    }
    VelmarText {
        objectName: "fieldMessage"
        visible: text !== ""
        width: field.width
        wrapMode: Text.Wrap
        topPadding: 4
        text: field.hasError ? field.errorText : (field.decoration.helperText || "")
        textStyle: field.hasError ? field.resolved.errorStyle : field.resolved.helperStyle
    }

    Component {
        id: clearButton
        VelmarSuffixPrefixIcon {
            id: clear
            // The field this button clears.
            readonly property VelmarTextFormField field: {
                let p = parent;
                while (p && !(p as VelmarTextFormField))
                    p = p.parent;
                return p as VelmarTextFormField;
            }
            objectName: "clearButton"
            codePoint: 0xE903
            color: clear.field ? clear.field.resolved.suffixIconColor : "transparent"
            tapAction: () => clear.field.effectiveController.clear()
        }
    }
}
