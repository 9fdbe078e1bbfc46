import QtQuick
import QtQuick.Window
import Velmar.UiKit

// The customer-facing display of a payment device: one page, the request
// to wait while the customer pays on the device.
Window {
    id: cfd
    required property string pageText
    required property string pageIcon

    width: 800
    height: 480
    visible: true
    title: ""
    color: KitTheme.colors.surface

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        KitIcon {
            objectName: "cfdIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: cfd.pageIcon !== ""
            name: cfd.pageIcon
            size: 64
            color: KitTheme.screenColors.warning
        }

        Text {
            objectName: "cfdPage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: cfd.pageText
            font.pixelSize: 32
            color: KitTheme.colors.onSurface
        }
    }
}
