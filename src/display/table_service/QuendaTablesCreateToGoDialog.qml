import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.TableService

// The client of a new to-go order: name (required), phone and e-mail, each
// with its error under the box, and "Create Order" along the bottom edge.
Popup {
    id: dialog

    required property ToGoMenuController controller

    width: Math.min(550, parent ? parent.width - 32 : 550)
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    background: Rectangle {
        radius: 16
        color: KitTheme.colors.surface
    }

    Column {
        width: dialog.width
        spacing: 12
        topPadding: 20

        Text {
            x: 20
            textFormat: Text.PlainText
            color: KitTheme.colors.onSurfaceVariant
            text: L10n.tr.format("tableServiceToGoSpecifyClient")
        }
        QuendaTablesToGoMenuTextField {
            objectName: "toGoName"
            x: 20
            width: dialog.width - 40
            title: L10n.tr.format("tableServiceToGoName")
            hint: L10n.tr.format("tableServiceToGoRequired")
            error: dialog.controller.nameError
            hints: Qt.ImhNoPredictiveText
            onEdited: (text) => {
                const shown = dialog.controller.capitalized(text)
                if (shown !== text) setText(shown)
                dialog.controller.nameEdited(shown.trim())
            }
        }
        QuendaTablesToGoMenuTextField {
            objectName: "toGoPhone"
            x: 20
            width: dialog.width - 40
            title: L10n.tr.format("tableServiceToGoPhone")
            hint: L10n.tr.format("tableServiceToGoOptional")
            error: dialog.controller.phoneError
            hints: Qt.ImhDialableCharactersOnly
            onEdited: (text) => {
                const shown = dialog.controller.maskedPhone(text)
                if (shown !== text) setText(shown)
                dialog.controller.phoneEdited(shown.trim())
            }
        }
        QuendaTablesToGoMenuTextField {
            objectName: "toGoEmail"
            x: 20
            width: dialog.width - 40
            title: L10n.tr.format("tableServiceToGoEmail")
            hint: L10n.tr.format("tableServiceToGoOptional")
            error: dialog.controller.emailError
            hints: Qt.ImhEmailCharactersOnly
            onEdited: (text) => dialog.controller.emailEdited(text.trim())
        }
        Rectangle {
            objectName: "toGoCreateButton"
            width: dialog.width
            height: 56
            color: KitTheme.screenColors.accept

            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                color: KitTheme.screenColors.onAccept
                text: L10n.tr.format("tableServiceToGoCreateOrder")
            }
            MouseArea {
                anchors.fill: parent
                onClicked: dialog.controller.create()
            }
        }
    }
}
