pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The add or edit form of a client: name, phone, e-mail and the day of
// birth, then Cancel and Apply. The texts follow the form only when it
// resets them (a refused or applied save).
Rectangle {
    id: frame

    required property VelmarOrderClientActionDialog dialog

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
        objectName: "orderClientForm"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        height: Math.min(parent.height - 32, body.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: body.implicitHeight
            clip: true

            Column {
                id: body
                width: parent.width
                spacing: 12

                Item {
                    width: parent.width
                    height: 32
                    Text {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: L10n.tr.format(frame.dialog.editing ? "orderOrderScreenActionsChangeClientTitle"
                                                                 : "orderOrderScreenActionsChangeClientAdd")
                        font.pixelSize: 18
                        font.bold: true
                        color: KitTheme.colors.onSurface
                    }
                    VelmarIconButton {
                        objectName: "orderClientFormClose"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        label: VelmarText {
                            text: "\u2715"
                            color: KitTheme.colors.onSurface
                            textStyle: KitTheme.text.titleLarge
                        }
                        tapAction: () => frame.dialog.close()
                    }
                }
                OrderClientFormField {
                    id: nameField
                    objectName: "orderClientName"
                    width: parent.width
                    label: L10n.tr.format("orderOrderScreenActionsChangeClientClientName")
                    required: frame.dialog.nameRequired
                    errorText: frame.dialog.nameError
                    formatter: (old, start, end, text) => text.length > 0 ? text.charAt(0).toUpperCase() + text.slice(1) : text
                    changeAction: (text) => frame.dialog.setName(text)
                }
                OrderClientFormField {
                    id: phoneField
                    objectName: "orderClientPhone"
                    width: parent.width
                    label: L10n.tr.format("orderOrderScreenActionsChangeClientClientPhone")
                    hint: frame.dialog.phoneHint
                    required: frame.dialog.phoneRequired
                    errorText: frame.dialog.phoneError
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    formatter: (old, start, end, text) => frame.dialog.shapePhone(text)
                    changeAction: (text) => frame.dialog.setPhone(text)
                }
                OrderClientFormField {
                    id: emailField
                    objectName: "orderClientEmail"
                    width: parent.width
                    label: L10n.tr.format("orderOrderScreenActionsChangeClientClientEmail")
                    required: frame.dialog.emailRequired
                    errorText: frame.dialog.emailError
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    changeAction: (text) => frame.dialog.setEmail(text)
                }
                OrderClientFormField {
                    id: birthdayField
                    objectName: "orderClientBirthday"
                    width: parent.width
                    hint: L10n.tr.format("orderOrderScreenActionsChangeClientClientBirthday")
                    readOnly: true
                    tapAction: () => frame.dialog.openBirthday()
                    Binding {
                        target: birthdayField.controller
                        property: "text"
                        value: frame.dialog.birthday
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12
                    VelmarOutlinedButton {
                        objectName: "orderClientFormCancel"
                        buttonHeight: 48
                        text: L10n.tr.format("orderListHintsCancel")
                        tapAction: () => frame.dialog.close()
                    }
                    VelmarFilledButton {
                        objectName: "orderClientFormApply"
                        buttonHeight: 48
                        text: L10n.tr.format("orderListHintsApply")
                        tapAction: () => frame.dialog.apply()
                    }
                }
            }
        }
    }
}
