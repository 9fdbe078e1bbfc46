import QtQuick
import Velmar.UiKit
import Velmar.Display.Pin

// "Valor payment device": the EPI ID (at most ten characters) and the
// profile type. Save checks the EPI ID and keeps the panel open with the
// field's message when it fails.
Rectangle {
    id: frame

    required property AuthPinEpiIdDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "epiIdPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("authPinValorDevice")
                font.pixelSize: 18
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            VelmarTextController {
                id: epiIdText
                onTextChanged: {
                    frame.dialog.epiId = epiIdText.text;
                    if (epiIdText.text !== frame.dialog.epiId)
                        epiIdText.text = frame.dialog.epiId;
                }
            }
            VelmarTextField {
                objectName: "epiIdField"
                width: parent.width
                title: L10n.tr.format("authPinEpiId")
                hint: L10n.tr.format("authPinSelectEpiId")
                controller: epiIdText
                errorText: frame.dialog.error
            }
            VelmarDropdownButtonFormField {
                objectName: "epiIdProfileType"
                width: parent.width
                title: L10n.tr.format("settingsHardwareSettingsLabelsValorProfileType")
                hint: L10n.tr.format("settingsHardwareSettingsLabelsValorProfileType")
                items: [{value: "0", text: L10n.tr.format("authPinProfileTraditional")},
                        {value: "1", text: L10n.tr.format("authPinProfileSurcharge")}]
                value: frame.dialog.profileType
                changeAction: value => frame.dialog.profileType = value
            }
            CustomButton {
                objectName: "epiIdSave"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("buttonSave")
                tapAction: () => frame.dialog.save()
            }
        }
    }
}
