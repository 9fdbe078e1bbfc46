pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Add Client" or "Change Client": name, phone, e-mail and the day of birth
// with the machine's messages under them, then Cancel and Save. The texts
// follow the machine only when it resets them (a refused or applied save).
Rectangle {
    id: frame

    required property VantorOrderClientForm dialog

    function resetTexts() {
        nameField.controller.text = frame.dialog.name;
        phoneField.controller.text = frame.dialog.phone;
        emailField.controller.text = frame.dialog.email;
    }

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open
    Component.onCompleted: frame.resetTexts()

    Connections {
        target: frame.dialog
        function onTextsReset() { frame.resetTexts(); }
    }

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "vantorClientForm"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        height: Math.min(parent.height - 32, body.implicitHeight + 40)
        radius: 12
        color: KitTheme.screenColors.dialogCard

        Flickable {
            anchors { fill: parent; margins: 20 }
            contentHeight: body.implicitHeight
            clip: true

            Column {
                id: body
                width: parent.width
                spacing: 12

                Item {
                    width: parent.width
                    height: 40
                    Text {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: L10n.tr.format(frame.dialog.editing ? "orderOrderScreenActionsChangeClientTitle"
                                                                 : "orderOrderScreenActionsChangeClientAdd")
                        font.pixelSize: 20
                        font.weight: Font.DemiBold
                        color: KitTheme.screenColors.onDialogCard
                    }
                    Item {
                        objectName: "vantorClientFormClose"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: 44
                        height: 44
                        KitIcon {
                            anchors.centerIn: parent
                            name: "close"
                            color: KitTheme.screenColors.onDialogCard
                        }
                        TapHandler { onTapped: frame.dialog.close() }
                    }
                }
                OrderClientFormField {
                    id: nameField
                    objectName: "vantorClientName"
                    width: parent.width
                    hint: L10n.tr.format("orderOrderScreenActionsChangeClientClientName")
                    errorText: frame.dialog.nameError
                    changeAction: (text) => frame.dialog.setName(text)
                }
                OrderClientFormField {
                    id: phoneField
                    objectName: "vantorClientPhone"
                    width: parent.width
                    label: L10n.tr.format("orderOrderScreenActionsChangeClientClientPhone")
                    hint: frame.dialog.phoneHint
                    errorText: frame.dialog.phoneError
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    formatter: (old, start, end, text) => frame.dialog.shapePhone(text)
                    changeAction: (text) => frame.dialog.setPhone(text)
                }
                OrderClientFormField {
                    id: emailField
                    objectName: "vantorClientEmail"
                    width: parent.width
                    hint: L10n.tr.format("orderOrderScreenActionsChangeClientClientEmail")
                    errorText: frame.dialog.emailError
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    changeAction: (text) => frame.dialog.setEmail(text)
                }
                OrderClientFormField {
                    id: birthdayField
                    objectName: "vantorClientBirthday"
                    width: parent.width
                    hint: L10n.tr.format("orderOrderScreenActionsChangeClientClientBirthday")
                    readOnly: true
                    tapAction: () => frame.dialog.openCalendar()
                    Binding {
                        target: birthdayField.controller
                        property: "text"
                        value: frame.dialog.birthday
                    }
                }
                Row {
                    id: formButtons
                    width: parent.width
                    spacing: 12
                    VantorOrderDataButton {
                        objectName: "vantorClientFormCancel"
                        width: (formButtons.width - 12) / 2
                        height: 48
                        fill: KitTheme.screenColors.primary
                        textColor: KitTheme.screenColors.onDarkGround
                        text: L10n.tr.format("buttonCancel")
                        tapAction: () => frame.dialog.close()
                    }
                    VantorOrderDataButton {
                        objectName: "vantorClientFormSave"
                        width: (formButtons.width - 12) / 2
                        height: 48
                        fill: KitTheme.screenColors.primary
                        textColor: KitTheme.screenColors.onDarkGround
                        text: L10n.tr.format("buttonSave")
                        tapAction: () => frame.dialog.apply()
                    }
                }
            }
        }
    }
}
