pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// One text field of the payment-device panel: its title, the text as
// typed (the state's text when first shown), the eye of a hidden one, the
// port presets and the field's error.
Column {
    id: fieldBox
    required property HardwarePaymentPanel dialog
    required property string name
    readonly property var spec: fieldBox.dialog.field(fieldBox.name)
    property bool shown: false
    // The field takes the state's text once, when it is first shown.
    Component.onCompleted: input.text = fieldBox.dialog.initialText(fieldBox.name)
    spacing: 4
    Text {
        textFormat: Text.PlainText
        text: fieldBox.spec.title || ""
        color: KitTheme.colors.onSurface
    }
    Row {
        width: parent.width
        spacing: 4
        VelmarTextField {
            id: input
            objectName: "field_" + fieldBox.name
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (eye.visible ? eye.width + 4 : 0) - (presets.visible ? presets.width + 4 : 0)
            hint: fieldBox.spec.stored ? L10n.tr.format("hardwarePaymentsSecretStored") : (fieldBox.spec.hint || "")
            obscureText: fieldBox.spec.hidden === true && !fieldBox.shown
            formatter: (before, start, end, typed) => fieldBox.spec.noBlanks ? fieldBox.dialog.withoutBlanks(typed) : typed
            changeAction: (text) => fieldBox.dialog.typed(fieldBox.name, text)
            Connections {
                target: fieldBox.dialog
                function onRefillsChanged() {
                    if (fieldBox.name === "port")
                        input.text = fieldBox.dialog.typedText(fieldBox.name);
                }
            }
        }
        ToolButton {
            id: eye
            objectName: "eye_" + fieldBox.name
            visible: fieldBox.spec.hidden === true
            text: fieldBox.shown ? "◡" : "👁"
            onClicked: fieldBox.shown = !fieldBox.shown
        }
        ToolButton {
            id: presets
            objectName: "portPresets"
            visible: fieldBox.name === "port"
            text: "▾"
            onClicked: presetMenu.open()
            KitMenu {
                id: presetMenu
                Repeater {
                    model: fieldBox.dialog.portPresets()
                    delegate: MenuItem {
                        id: preset
                        required property string modelData
                        objectName: "preset" + preset.modelData
                        height: 48
                        text: preset.modelData
                        onTriggered: fieldBox.dialog.pickPort(preset.modelData)
                    }
                }
            }
        }
    }
    Text {
        objectName: "error_" + fieldBox.name
        visible: text.length > 0
        textFormat: Text.PlainText
        text: fieldBox.dialog.errors[fieldBox.name] || ""
        color: KitTheme.colors.error
    }
}
