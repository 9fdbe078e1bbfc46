import QtQuick
import Velmar.UiKit
import Velmar.Display.CustomerScreen

// The till's side of the pairing (customer_screen_unlink_dialog.h): the
// display it feeds, Cancel and, with a display, Unlink.
Rectangle {
    id: frame

    required property CustomerScreenUnlinkDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "customerScreenUnlink"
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
            VelmarText {
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsCustomerScreenConnectionFrom")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            Row {
                width: parent.width
                spacing: 4
                VelmarText {
                    objectName: "customerScreenUnlinkText"
                    textFormat: Text.PlainText
                    text: frame.dialog.displayName === "" ? L10n.tr.format("customerScreenNoneConnected")
                                                          : L10n.tr.format("customerScreenConnectedTo")
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    objectName: "customerScreenUnlinkName"
                    visible: frame.dialog.displayName !== ""
                    textFormat: Text.PlainText
                    text: frame.dialog.displayName
                    color: KitTheme.screenColors.primary
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 16
                VelmarOutlinedButton {
                    objectName: "customerScreenUnlinkCancel"
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarOutlinedButton {
                    objectName: "customerScreenUnlinkButton"
                    visible: frame.dialog.displayName !== ""
                    text: L10n.tr.format("settingsHardwareSettingsButtonsUnlink")
                    tapAction: () => frame.dialog.unlink()
                }
            }
        }
    }
}
