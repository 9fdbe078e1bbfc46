import QtQuick
import QtQuick.Window

// The customer-facing display of a payment device: one page.
Window {
    id: cfd
    required property string pageText

    width: 800
    height: 480
    visible: true
    title: ""
    color: "#ffffff"

    Text {
        objectName: "cfdPage"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: cfd.pageText
        font.pixelSize: 24
    }
}
