import QtQuick

// One control of the Quenda top bar: a white label on the bar, centred.
Item {
    id: item

    property string label
    signal tapped()

    Text {
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: item.label
        color: "white"
        font.pixelSize: 18
    }
    TapHandler {
        enabled: item.enabled
        onTapped: item.tapped()
    }
}
