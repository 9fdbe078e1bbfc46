pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Delivery

// The client dialog "Edit client": name, phone and e-mail, then Cancel and
// Apply; it waits for the venue's required fields before it shows them.
Rectangle {
    id: frame

    required property DeliveryClientDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "deliveryClientDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 520)
        height: body.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        CustomLoadingIndicator {
            anchors.centerIn: parent
            visible: frame.dialog.loading
        }
        Column {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12
            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("deliveryClientChooseEditClient")
                font.pixelSize: 20
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Column {
                width: parent.width
                spacing: 12
                visible: !frame.dialog.loading
                VelmarTextField {
                    id: nameField
                    objectName: "deliveryClientDialogName"
                    width: parent.width
                    title: L10n.tr.format("deliveryClientsName").toUpperCase()
                    hint: L10n.tr.format("deliveryClientsName")
                    formatter: (old, start, end, text) => frame.dialog.shapeName(text)
                    Component.onCompleted: nameField.effectiveController.text = frame.dialog.name
                }
                VelmarTextField {
                    id: phoneField
                    objectName: "deliveryClientDialogPhone"
                    width: parent.width
                    title: L10n.tr.format("deliveryClientsPhone").toUpperCase()
                    hint: L10n.tr.format("deliveryClientsPhone")
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    formatter: (old, start, end, text) => frame.dialog.shapePhone(text)
                    Component.onCompleted: phoneField.effectiveController.text = frame.dialog.phone
                }
                VelmarTextField {
                    id: emailField
                    objectName: "deliveryClientDialogEmail"
                    width: parent.width
                    title: L10n.tr.format("deliveryClientsEmail").toUpperCase()
                    hint: L10n.tr.format("deliveryClientsEmail")
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    Component.onCompleted: emailField.effectiveController.text = frame.dialog.email
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12
                    VelmarOutlinedButton {
                        objectName: "deliveryClientDialogCancel"
                        buttonHeight: 48
                        text: L10n.tr.format("deliveryBoardCancel")
                        tapAction: () => frame.dialog.close()
                    }
                    VelmarFilledButton {
                        objectName: "deliveryClientDialogApply"
                        buttonHeight: 48
                        text: L10n.tr.format("deliveryBoardApply")
                        tapAction: () => frame.dialog.apply(nameField.effectiveController.text,
                                                            phoneField.effectiveController.text,
                                                            emailField.effectiveController.text)
                    }
                }
            }
        }
    }
}
