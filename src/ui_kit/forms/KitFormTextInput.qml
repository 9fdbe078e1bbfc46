pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The text box of a form field of a typed kind (text, number, money,
// quantity, date, time, colour, picture): it shows the field's text as the
// field keeps it and hands every edit to the field. A colour shows its
// swatch beside the box; a field with an action has its button at the end,
// and a read-only one asks for its action when tapped.
Row {
    id: box

    required property FormField field

    readonly property int kind: box.field.kind

    spacing: 8

    // The box's text follows the field; an edit the field keeps as typed
    // writes nothing back, so the cursor stays where it was. One the field
    // shapes (a date's dash, a phone mask) is written back.
    VelmarTextController {
        id: typed
    }
    Binding {
        target: typed
        property: "text"
        value: box.field.text
    }
    Connections {
        target: typed
        function onTextChanged() {
            if (typed.text === box.field.text)
                return;
            box.field.setText(typed.text);
            if (typed.text !== box.field.text)
                typed.text = box.field.text;
        }
    }

    Rectangle {
        id: swatch
        objectName: "formFieldSwatch"
        visible: box.kind === FormField.Colour
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 8
        color: box.field.valid && box.field.text !== "" ? box.field.text : KitTheme.colors.surface
        border.width: 1
        border.color: KitTheme.colors.outline

        TapHandler {
            enabled: box.field.readOnly
            onTapped: box.field.act()
        }
    }
    VelmarTextFormField {
        objectName: "formFieldText"
        width: box.width - (swatch.visible ? swatch.width + box.spacing : 0)
               - (action.visible ? action.width + box.spacing : 0)
        controller: typed
        readOnly: box.field.readOnly
        obscureText: box.field.secret
        tapAction: box.field.readOnly ? () => box.field.act() : null
        decoration: ({hintText: box.field.hintKey !== "" ? L10n.tr.format(box.field.hintKey) : ""})
        errorText: box.field.error
        keepsMessageRoom: true
        inputMethodHints: {
            switch (box.kind) {
            case FormField.Number:
            case FormField.Money:
            case FormField.Quantity:
            case FormField.Percent:
                return Qt.ImhFormattedNumbersOnly;
            case FormField.Date:
                return Qt.ImhDate | Qt.ImhPreferNumbers;
            case FormField.Time:
                return Qt.ImhTime | Qt.ImhPreferNumbers;
            case FormField.Picture:
                return Qt.ImhUrlCharactersOnly;
            case FormField.Colour:
                return Qt.ImhNoPredictiveText;
            default:
                return Qt.ImhNone;
            }
        }
    }
    VelmarIconButton {
        id: action
        objectName: "formFieldAction"
        anchors.verticalCenter: parent.verticalCenter
        visible: box.field.actionIcon !== 0
        width: 48
        height: 48
        iconCodePoint: box.field.actionIcon
        tapAction: () => box.field.act()
    }
}
