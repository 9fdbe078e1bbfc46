import QtQuick
import Velmar.UiKit

// The picture dialog: an address typed into its field, or picture bytes
// handed to pickBytes() by a file chooser, is reported once and the dialog
// closes before its owner judges what it got.
Item {
    id: dialog

    property bool destroyOnClose: false
    property bool isOpen: true
    signal reported(var value)
    signal closed()

    function report(value) {
        if (!isOpen)
            return;
        isOpen = false;
        visible = false;
        closed();
        reported(value);
        if (destroyOnClose)
            destroy();
    }
    function pickBytes(bytes) {
        report(bytes);
    }
    function cancel() {
        if (!isOpen)
            return;
        isOpen = false;
        visible = false;
        closed();
        if (destroyOnClose)
            destroy();
    }

    anchors.fill: parent
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrimLight
        MouseArea {
            anchors.fill: parent
            onClicked: dialog.cancel()
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 450)
        height: column.implicitHeight + 32
        radius: 8
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16
            Rectangle {
                width: parent.width
                height: 48
                radius: 4
                border.color: KitTheme.screenColors.muted
                TextInput {
                    id: address
                    // Tab and Shift+Tab walk the form's fields in reading order.
                    activeFocusOnTab: enabled
                    objectName: "pictureAddress"
                    anchors { fill: parent; margins: 12 }
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 16
                    clip: true
                }
                Text {
                    anchors { fill: parent; margins: 12 }
                    verticalAlignment: Text.AlignVCenter
                    visible: address.text === ""
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    color: KitTheme.screenColors.fieldHint
                    text: L10n.tr.format("kitDialogsPictureAddress")
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                VelmarOutlinedButton {
                    objectName: "pictureCancel"
                    buttonHeight: 48
                    text: L10n.tr.format("orderListHintsCancel")
                    tapAction: () => dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "pictureApply"
                    buttonHeight: 48
                    text: L10n.tr.format("orderListHintsApply")
                    tapAction: () => dialog.report(address.text)
                }
            }
        }
    }
}
