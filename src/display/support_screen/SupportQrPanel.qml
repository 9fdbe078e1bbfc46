import QtQuick
import Velmar.UiKit
import Velmar.Display.SupportScreen

// One channel's QR code and its action; Back or a tap beside it closes it,
// back to the support dialog below.
Rectangle {
    id: frame

    required property SupportQrDialog dialog
    readonly property real side: frame.height / 2

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }
    Rectangle {
        objectName: "supportQrPanel"
        anchors.centerIn: parent
        width: frame.side + 48
        height: content.implicitHeight + 48
        radius: 8
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 16
            Image {
                objectName: "supportQrImage"
                visible: frame.dialog.hasQr
                width: parent.width
                height: frame.dialog.hasQr ? width : 0
                fillMode: Image.PreserveAspectFit
                smooth: false
                source: frame.dialog.qrSource
            }
            VelmarFilledButton {
                objectName: "supportQrAction"
                width: parent.width
                text: L10n.tr.format(frame.dialog.actionKey)
                tapAction: () => frame.dialog.openLink()
            }
            VelmarOutlinedButton {
                objectName: "supportQrBack"
                width: parent.width
                text: L10n.tr.format("dialogButtonBack")
                tapAction: () => frame.dialog.close()
            }
        }
    }
}
