import QtQuick

// The PIN screen's background picture from its options, covering the body,
// darkened by `shade` (0 for none); nothing while there is no address.
Item {
    id: ground

    required property string address
    required property real shade

    visible: ground.address !== ""

    Image {
        objectName: "pinBackground"
        anchors.fill: parent
        source: ground.address
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: ground.shade
        visible: ground.shade > 0
    }
}
