import QtQuick
import Velmar.UiKit

// A filled accent button with its label in bold, centred.
Rectangle {
    id: button

    property string label
    signal tapped()

    implicitWidth: 160
    implicitHeight: 48
    radius: 8
    color: KitTheme.colors.primary

    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: button.label
        font.bold: true
        color: KitTheme.colors.onPrimary
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
