import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The client of a new to-go order over a scrim: name (required), phone and
// e-mail, each with its error under the box, and "Create Order" along the
// bottom edge. A tap beside it closes it.
Rectangle {
    id: frame

    required property ToGoCreateDialog dialog
    readonly property ToGoMenuController form: frame.dialog.form

    // The host's layer sizes it; a bare parent is filled.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        id: box
        objectName: "toGoCreate"
        anchors.centerIn: parent
        width: Math.min(550, frame.width - 32)
        height: Math.min(frame.height - 32, content.implicitHeight)
        radius: 16
        clip: true
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                width: box.width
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
                    width: box.width - 40
                    title: L10n.tr.format("tableServiceToGoName")
                    hint: L10n.tr.format("tableServiceToGoRequired")
                    error: frame.form ? frame.form.nameError : ""
                    hints: Qt.ImhNoPredictiveText
                    onEdited: (text) => {
                        const shown = frame.form.capitalized(text)
                        if (shown !== text) setText(shown)
                        frame.form.nameEdited(shown.trim())
                    }
                }
                QuendaTablesToGoMenuTextField {
                    objectName: "toGoPhone"
                    x: 20
                    width: box.width - 40
                    title: L10n.tr.format("tableServiceToGoPhone")
                    hint: L10n.tr.format("tableServiceToGoOptional")
                    error: frame.form ? frame.form.phoneError : ""
                    hints: Qt.ImhDialableCharactersOnly
                    onEdited: (text) => {
                        const shown = frame.form.maskedPhone(text)
                        if (shown !== text) setText(shown)
                        frame.form.phoneEdited(shown.trim())
                    }
                }
                QuendaTablesToGoMenuTextField {
                    objectName: "toGoEmail"
                    x: 20
                    width: box.width - 40
                    title: L10n.tr.format("tableServiceToGoEmail")
                    hint: L10n.tr.format("tableServiceToGoOptional")
                    error: frame.form ? frame.form.emailError : ""
                    hints: Qt.ImhEmailCharactersOnly
                    onEdited: (text) => frame.form.emailEdited(text.trim())
                }
                Rectangle {
                    objectName: "toGoCreateButton"
                    width: box.width
                    height: 56
                    color: KitTheme.screenColors.confirm

                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        color: KitTheme.screenColors.onConfirm
                        text: L10n.tr.format("tableServiceToGoCreateOrder")
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: frame.form.create()
                    }
                }
            }
        }
    }
}
