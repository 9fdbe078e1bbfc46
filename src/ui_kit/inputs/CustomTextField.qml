import QtQuick
import Velmar.UiKit

// The application's configurable text field, drawn with fixed colours: a
// label line, a password eye or a clear glyph, outlined or underline
// borders. It does not watch its controller: the clear glyph follows the
// text when the owner calls rebuild(). Without a controller `text` may be
// bound to the owner's value: the field shows each new value, and typing
// keeps the binding. Focus given to the field goes to its input.
Column {
    id: field

    property VelmarTextController controller: null
    property string label
    property string labelSuffix
    property velmarTextStyle labelStyle: KitTheme.appTheme.textTheme.labelSmall
    // The label's ink: the style's own unless the page's surface asks another.
    property color labelColor: field.labelStyle.color
    property velmarTextStyle labelSuffixStyle: labelStyle
    property real labelGap: 4
    property string initialValue
    property string hintText
    property color hintColor: KitTheme.screenColors.fieldHint
    property real hintFontSize: 16
    property color textColor: KitTheme.screenColors.onPaper
    property real fontSize: -1
    property bool isPassword: false
    property bool isUnderline: false
    property bool noBorder: false
    property var borderColor
    property var enabledBorderColor
    property Component errorComponent: null
    property bool readOnly: false
    property int inputMethodHints: Qt.ImhNone
    property alias maximumLength: input.maximumLength
    property string fontFamily: KitTheme.appTheme.textTheme.labelLarge.font.family
    property int horizontalAlignment: TextInput.AlignLeft
    property var validator: null
    // 0 disabled, 1 always, 2 on user interaction.
    property int autovalidateMode: 0
    property var formatter: null
    property var changeAction: null
    property var submitAction: null
    property var tapAction: null
    property Component prefixIcon: null
    property Component suffix: null
    property bool showSuffix: true
    property var suffixTapAction: null
    property color fillColor: KitTheme.screenColors.paper
    property real horizontalPadding: 16
    property real verticalPadding: 0
    property real boxHeight: -1
    property var maxWidth

    property bool obscureText: isPassword
    property string errorText
    readonly property bool hasError: errorText !== ""
    readonly property bool hasFocus: input.activeFocus
    readonly property VelmarTextController effectiveController: controller ? controller : own
    property bool _controllerHadText: false
    property alias input: input
    property alias text: input.text

    // Puts the keyboard in the field, as a dialog that opens on it does.
    function takeFocus() {
        input.forceActiveFocus();
    }
    function rebuild() {
        _controllerHadText = controller !== null && controller.text !== "";
    }
    function validate() {
        const message = typeof validator === "function" ? KitFields.call(validator, effectiveController.text) : null;
        errorText = message ? String(message) : "";
        return errorText === "";
    }
    function tapSuffix() {
        switch (KitFields.customSuffixTap(typeof suffixTapAction === "function", isPassword, controller !== null)) {
        case 0: KitFields.call(suffixTapAction); break;
        case 1: obscureText = !obscureText; break;
        case 2: controller.clear(); break;
        }
    }

    width: KitFields.customWidth(maxWidth, parent && parent.width > 0 ? parent.width : 1e9)
    spacing: 0
    onActiveFocusChanged: {
        if (activeFocus)
            input.forceActiveFocus();
    }
    Component.onCompleted: {
        if (!controller)
            own.text = initialValue !== "" ? initialValue : input.text;
        // Written only when it differs: a write would undo the owner's binding.
        if (input.text !== effectiveController.text)
            input.text = effectiveController.text;
        rebuild();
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

    Row {
        objectName: "fieldLabel"
        visible: field.label !== ""
        bottomPadding: field.labelGap * 2
        VelmarText { text: field.label; textStyle: field.labelStyle; color: field.labelColor }
        VelmarText { text: field.labelSuffix; textStyle: field.labelSuffixStyle; visible: text !== "" }
    }
    Rectangle {
        id: box
        objectName: "fieldBox"
        readonly property var line: KitFields.customBorder(
            field.hasError ? (field.hasFocus ? 3 : 2) : (field.hasFocus ? 1 : 0),
            field.isUnderline, field.noBorder, field.borderColor, field.enabledBorderColor)
        width: field.width
        height: field.boxHeight > 0 ? field.boxHeight : Math.max(48, input.contentHeight + 2 * field.verticalPadding + 16)
        color: field.fillColor
        radius: line.underline ? 0 : line.radius
        border.width: line.underline ? 0 : line.width
        border.color: line.underline ? "transparent" : line.color

        Rectangle {
            objectName: "underline"
            visible: box.line.underline
            anchors.bottom: parent.bottom
            width: parent.width
            height: box.line.width
            color: box.line.color
        }
        Row {
            anchors.fill: parent
            anchors.leftMargin: field.horizontalPadding
            anchors.rightMargin: field.horizontalPadding
            anchors.topMargin: field.verticalPadding
            anchors.bottomMargin: field.verticalPadding
            Loader {
                active: field.prefixIcon !== null
                sourceComponent: field.prefixIcon
                anchors.verticalCenter: parent.verticalCenter
            }
            Item {
                width: parent.width - x - suffixSlot.width
                height: parent.height
                TextInput {
                    id: input
                    // Tab and Shift+Tab walk the form's fields in reading order.
                    activeFocusOnTab: enabled && !readOnly
                    objectName: "fieldInput"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    enabled: field.enabled
                    readOnly: field.readOnly
                    echoMode: field.obscureText ? TextInput.Password : TextInput.Normal
                    inputMethodHints: KitFields.customInputMethodHints(field.readOnly, field.inputMethodHints)
                        | Qt.ImhNoPredictiveText
                    horizontalAlignment: field.horizontalAlignment
                    font.family: field.fontFamily
                    font.pixelSize: field.fontSize > 0 ? field.fontSize : KitTheme.appTheme.textTheme.labelLarge.pixelSize
                    color: field.textColor
                    cursorDelegate: Rectangle {
                        id: cursor
                        readonly property TextInput input: parent as TextInput
                        width: 1
                        color: KitTheme.screenColors.cursor
                        visible: cursor.input !== null && cursor.input.cursorVisible
                    }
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
                }
                VelmarText {
                    objectName: "fieldHint"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: input.text === "" && field.hintText !== ""
                    text: field.hintText
                    color: field.hintColor
                    font.family: field.fontFamily
                    font.pixelSize: field.hintFontSize
                    font.weight: Font.Normal
                }
            }
            Item {
                id: suffixSlot
                width: field.suffix ? givenSuffix.width : (defaultSuffix.kind !== 0 ? defaultSuffix.width : 0)
                height: parent.height
                Loader {
                    id: givenSuffix
                    active: field.suffix !== null
                    sourceComponent: field.suffix
                    anchors.verticalCenter: parent.verticalCenter
                }
                Item {
                    id: defaultSuffix
                    objectName: "defaultSuffix"
                    // 0 none, 1 open eye, 2 crossed eye, 3 clear glyph.
                    readonly property int kind: field.suffix ? 0 : KitFields.customSuffix(field.showSuffix,
                        field.isPassword, field.obscureText, field.controller !== null, field._controllerHadText)
                    visible: kind !== 0
                    width: kind === 3 ? 45 : 32
                    height: kind === 3 ? 45 : 32
                    anchors.verticalCenter: parent.verticalCenter
                    VelmarIcon {
                        anchors.centerIn: parent
                        codePoint: defaultSuffix.kind === 1 ? 0xE906 : defaultSuffix.kind === 2 ? 0xE905 : 0xE903
                        color: KitTheme.screenColors.fieldHint
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: field.tapSuffix()
                    }
                }
            }
        }
    }
    Loader {
        active: field.errorComponent !== null
        sourceComponent: field.errorComponent
    }
    Text {
        objectName: "fieldMessage"
        visible: field.hasError
        width: field.width
        textFormat: Text.PlainText
        text: field.errorText
        color: KitTheme.screenColors.invalid
        font.pixelSize: 12
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
