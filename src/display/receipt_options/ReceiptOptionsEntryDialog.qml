import QtQuick
import QtQuick.Controls
import Velmar.UiKit

// The frame of the phone and e-mail dialogs: a title with a close button
// over one field and "Accept", which closes the dialog whatever it sends.
KitModalPopup {
    id: dialog

    property string title
    property string hint
    property string label
    property int inputMethodHints: Qt.ImhNone
    property var formatter: null
    property var changeAction: null
    property var acceptAction: null
    readonly property alias typed: entry.text

    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 32 : 480, 480)
    modal: true
    padding: 24
    onClosed: entry.text = ""
    // The one field takes the keyboard as the dialog opens: the number or
    // address is typed at once.
    onOpened: field.takeFocus()

    VelmarTextController { id: entry }

    Column {
        width: dialog.availableWidth
        spacing: 16

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, 40)

            Text {
                id: titleText
                objectName: "dialogTitle"
                anchors { left: parent.left; right: closeButton.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: dialog.title
                font.pixelSize: 20
                font.bold: true
            }
            Text {
                id: closeButton
                objectName: "dialogClose"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: "\u2715"
                font.pixelSize: 22
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    onClicked: dialog.close()
                }
            }
        }
        CustomTextField {
            id: field
            objectName: "dialogField"
            width: parent.width
            controller: entry
            label: dialog.label
            hintText: dialog.hint
            inputMethodHints: dialog.inputMethodHints
            formatter: dialog.formatter
            changeAction: dialog.changeAction
        }
        VelmarFilledButton {
            objectName: "dialogAccept"
            width: parent.width
            text: L10n.tr.format("dialogButtonAccept")
            tapAction: function() {
                const typed = entry.text;
                dialog.close();
                if (typeof dialog.acceptAction === "function")
                    dialog.acceptAction(typed);
            }
        }
    }
}
