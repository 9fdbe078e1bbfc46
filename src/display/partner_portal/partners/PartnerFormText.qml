import QtQuick
import Velmar.UiKit

// One text field of a partner form over its form field: the label with its
// mark, the text the field keeps (a phone shaped by its mask) and the
// field's message. A read-only field is shown disabled.
VelmarTextFormField {
    id: box

    required property FormField field
    required property string labelKey
    property bool mandatory: true
    property bool secret: false
    property bool shown: false

    enabled: !box.readOnly
    obscureText: box.secret && !box.shown
    decoration: ({labelText: L10n.tr.format(box.labelKey) + (box.mandatory ? "*" : ""), helperText: " "})
    initialValue: box.field.text
    errorText: box.field.error
    changeAction: text => {
        if (box.field.text === text)
            return;
        box.field.setText(text);
        if (box.field.text !== text)
            box.effectiveController.text = box.field.text;
    }
    Connections {
        target: box.field
        function onChanged() {
            if (box.effectiveController.text !== box.field.text)
                box.effectiveController.text = box.field.text;
        }
    }
    suffixIcon: box.secret ? eye : null

    Component {
        id: eye
        Item {
            id: eyeButton
            // The field this eye belongs to (the kit's loader makes it).
            readonly property PartnerFormText owner: {
                let p = eyeButton.parent;
                while (p && !(p as PartnerFormText))
                    p = p.parent;
                return p as PartnerFormText;
            }
            objectName: "partnerPasswordEye"
            // Only once there is something to show.
            visible: eyeButton.owner !== null && eyeButton.owner.text !== ""
            width: 40
            height: 40
            // The crossed eye while hidden, the eye while shown.
            KitIcon {
                anchors.centerIn: parent
                size: 24
                name: eyeButton.owner !== null && eyeButton.owner.shown ? "visibility" : "visibility_off"
                color: KitTheme.colors.onSurfaceVariant
            }
            TapHandler {
                onTapped: {
                    if (eyeButton.owner)
                        eyeButton.owner.shown = !eyeButton.owner.shown;
                }
            }
        }
    }
}
