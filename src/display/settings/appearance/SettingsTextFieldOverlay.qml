pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The text or number of one setting (setting_dialogs.h): a text in its
// titled field with the cancel and save actions, a number on the
// calculator, whose confirm key saves; under either what refused the entry.
Rectangle {
    id: frame

    required property SettingsTextFieldDialog dialog
    property string typed: frame.dialog.text

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsTextField"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16

            VelmarText {
                objectName: "settingsTextFieldTitle"
                visible: !frame.dialog.number
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: frame.dialog.title
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            CustomTextField {
                objectName: "settingsTextFieldInput"
                visible: !frame.dialog.number
                width: parent.width
                initialValue: frame.dialog.text
                hintText: frame.dialog.hint
                isPassword: frame.dialog.secret
                inputMethodHints: frame.dialog.number ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
                changeAction: (text) => frame.typed = text
                submitAction: () => frame.dialog.save(frame.typed)
            }
            VelmarCalculator {
                id: calculator
                objectName: "settingsTextFieldCalculator"
                visible: frame.dialog.number
                anchors.horizontalCenter: parent.horizontalCenter
                title: frame.dialog.title
                hint: frame.dialog.hint
                fixedDecimals: frame.dialog.decimal
                confirmAction: (text) => frame.dialog.save(text)
                Component.onCompleted: calculator.effectiveController.text = frame.dialog.text
            }
            VelmarText {
                id: refusal
                objectName: "settingsTextFieldRefusal"
                width: parent.width
                // Its line stays while nothing is refused: a refusal moves
                // no key or field under the finger.
                height: Math.max(implicitHeight, refusalLine.height)
                opacity: frame.dialog.refusal !== "" ? 1 : 0
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: frame.dialog.refusal
                color: KitTheme.colors.error

                FontMetrics {
                    id: refusalLine
                    font: refusal.font
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 16
                VelmarOutlinedButton {
                    objectName: "settingsTextFieldCancel"
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "settingsTextFieldSave"
                    visible: !frame.dialog.number
                    text: L10n.tr.format("buttonSave")
                    tapAction: () => frame.dialog.save(frame.typed)
                }
            }
        }
    }
}
