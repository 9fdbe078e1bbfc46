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
    // Above one line the box wraps its text and grows from minLines to
    // maxLines lines, then scrolls; Enter starts a new line there.
    property int minLines: 1
    property int maxLines: 1
    readonly property bool multiLine: minLines > 1 || maxLines > 1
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
    // A form's box keeps the line of its message while it has none, so a
    // message coming moves no field below it.
    property bool keepsMessageRoom: false
    readonly property bool hasError: errorText !== ""
    readonly property bool hasFocus: input.activeFocus || textArea.activeFocus
    readonly property VelmarTextController effectiveController: controller ? controller : ownController
    readonly property string text: effectiveController.text
    readonly property velmarResolvedDecoration resolved: KitFields.resolveDecoration(
        Object.assign({}, decoration, {hasPrefixIcon: prefixIcon !== null, hasSuffixIcon: suffixIcon !== null}),
        hasError, hasFocus, enabled, KitTheme.revision)
    // The one-line editor; a multi-line field edits in `textArea` instead.
    property alias input: input
    property alias textArea: area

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
    property bool _showing: false

    // Puts the holder's text in the editor without counting it as typing.
    function _show(text) {
        _put(input, text);
        _put(textArea, text);
    }
    function _put(editor, text) {
        if (!editor || editor.text === text)
            return;
        _showing = true;
        editor.text = text;
        _showing = false;
    }
    // What a keystroke in either editor does: shape it, keep it, check it, tell.
    function _typed(editor) {
        let kept = editor.text;
        if (typeof formatter === "function") {
            kept = KitFields.call(formatter, effectiveController.text, _selectionStartBefore, _selectionEndBefore,
                                  editor.text);
            if (kept !== editor.text) {
                _showing = true;
                editor.text = kept;
                editor.cursorPosition = kept.length;
                _showing = false;
            }
        }
        effectiveController.text = kept;
        if (autovalidateMode === 2)
            validate();
        if (typeof changeAction === "function")
            KitFields.call(changeAction, kept);
    }

    onControllerChanged: {
        // Dropping an outside holder keeps the text it held.
        if (!controller && _previous)
            ownController.text = _previous.text;
        _previous = controller;
    }
    onEffectiveControllerChanged: _show(effectiveController.text)
    Component.onCompleted: {
        _previous = controller;
        ownController.text = initialValue;
        _show(effectiveController.text);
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
            field._show(field.effectiveController.text);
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
        height: (field.multiLine ? flick.height : Math.max(24, input.contentHeight)) + field.resolved.paddingTop
                + field.resolved.paddingBottom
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
                visible: !field.multiLine
                // Tab and Shift+Tab walk the form's fields in reading order.
                activeFocusOnTab: visible && enabled && !readOnly
                objectName: field.multiLine ? "" : "fieldInput"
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
                    if (!field._showing)
                        field._typed(input);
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
            Flickable {
                id: flick
                visible: field.multiLine
                width: visible ? parent.width - x - suffixSlot.width : 0
                // Whole lines of the text's own height, from minLines to maxLines.
                height: {
                    if (!field.multiLine)
                        return 0;
                    const editor = area;
                    // The cursor is one line high even in an empty editor, whose content measures less.
                    const line = editor.cursorRectangle.height;
                    const lines = Math.min(Math.max(editor.lineCount, field.minLines), Math.max(field.minLines, field.maxLines));
                    return Math.ceil(lines * line);
                }
                contentWidth: width
                contentHeight: area.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                // Keeps the line being typed in sight once the box has stopped growing.
                function follow(r) {
                    if (r.y < contentY)
                        contentY = r.y;
                    else if (r.y + r.height > contentY + height)
                        contentY = r.y + r.height - height;
                }
                TextEdit {
                    id: area
                    objectName: field.multiLine ? "fieldInput" : ""
                    width: flick.width
                    // The whole box takes the tap that places the cursor, not only the lines written.
                    height: Math.max(contentHeight, flick.height)
                    activeFocusOnTab: field.multiLine && enabled && !readOnly
                    enabled: field.enabled
                    readOnly: field.readOnly
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    horizontalAlignment: field.horizontalAlignment
                    inputMethodHints: field.inputMethodHints
                    font: KitTheme.text.bodyLarge.font
                    color: KitTheme.colors.onSurface
                    onCursorRectangleChanged: flick.follow(cursorRectangle)
                    // Tab leaves the box as in a one-line field rather than typing a tab.
                    Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    Keys.onPressed: event => {
                        field._selectionStartBefore = selectionStart;
                        field._selectionEndBefore = selectionEnd;
                        event.accepted = false;
                    }
                    onTextChanged: {
                        if (!field._showing)
                            field._typed(area);
                    }
                    TapHandler {
                        enabled: typeof field.tapAction === "function"
                        onTapped: KitFields.call(field.tapAction)
                    }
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
        VelmarText {
            objectName: "fieldHint"
            // Over whichever editor the field shows: centred on its one line, or on the first.
            parent: field.multiLine ? area : input
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: field.multiLine ? parent.top : undefined
            anchors.verticalCenter: field.multiLine ? undefined : parent.verticalCenter
            visible: (field.decoration.hintText || "") !== ""
                     && (field.multiLine ? area.text === "" && area.preeditText === ""
                                         : input.text === "" && input.preeditText === "")
            horizontalAlignment: field.horizontalAlignment
            text: field.decoration.hintText || ""
            textStyle: field.resolved.hintStyle
            elide: Text.ElideRight
        }
    }
    VelmarText {
        objectName: "fieldMessage"
        visible: text !== "" || field.keepsMessageRoom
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
