pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Terminal

// The QR code that the customer pays by, over the whole window, until the
// payment ends or the operator cancels.
Rectangle {
    id: frame

    required property TerminalQrDialog dialog
    // Half the window's height: large enough for a phone to read at arm's length.
    readonly property real qrSide: Math.round(frame.height / 2)

    color: KitTheme.screenColors.scrim

    // Only Cancel ends it: a tap beside it would leave the polling running.
    MouseArea { anchors.fill: parent }

    Rectangle {
        id: panel
        objectName: "qrPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, Math.max(400, frame.qrSide + 48))
        height: content.implicitHeight + 48
        radius: 12
        color: KitTheme.colors.surface

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 12

            // Stands in for the bank's logo, which this build does not ship.
            Rectangle {
                objectName: "qrBankLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: panel.width / 2
                height: 48
                radius: 8
                color: KitTheme.screenColors.bankMark

                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    font.bold: true
                    color: KitTheme.screenColors.onAction
                    text: L10n.tr.format("terminalScreenQrBankName")
                }
            }
            VelmarText {
                objectName: "qrCaption"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textStyle: KitTheme.appTheme.textTheme.titleMedium
                text: L10n.tr.format("terminalScreenQrToPay")
            }
            Text {
                objectName: "qrAmount"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                font.pixelSize: 32
                font.bold: true
                color: KitTheme.colors.onSurface
                text: frame.dialog.amountText
            }
            Image {
                objectName: "qrImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: frame.qrSide
                height: frame.qrSide
                fillMode: Image.PreserveAspectFit
                // The modules stay sharp edged when scaled.
                smooth: false
                source: frame.dialog.qrSource
            }
            VelmarText {
                objectName: "qrHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textStyle: KitTheme.appTheme.textTheme.bodyLarge
                text: L10n.tr.format("terminalScreenQrScanHint")
            }
            CustomInkWellButton {
                objectName: "qrCancel"
                width: parent.width
                buttonHeight: 48
                form: CustomInkWellButton.Cancel
                showBorder: true
                tapAction: () => frame.dialog.cancel()
            }
        }
    }
}
