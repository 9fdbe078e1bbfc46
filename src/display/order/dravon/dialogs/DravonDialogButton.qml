import QtQuick
import Velmar.UiKit

// A flat button of the Dravon dialogs: its face, its label, and half
// opacity while it does nothing.
Rectangle {
    id: button

    property string text
    property color face: KitTheme.screenColors.primary
    property color ink: KitTheme.screenColors.onAction
    property bool active: true
    property int fontSize: 18
    signal tapped()

    implicitWidth: Math.max(120, label.implicitWidth + 32)
    implicitHeight: 56
    radius: 8
    color: button.face
    opacity: button.active ? 1 : 0.5

    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.pixelSize: button.fontSize
        font.bold: true
        color: button.ink
        text: button.text
    }
    MouseArea {
        anchors.fill: parent
        enabled: button.active
        onClicked: button.tapped()
    }
}
