import QtQuick
import Velmar.UiKit

// The double left arrow that leaves merge and transfer mode.
Text {
    id: back

    signal tapped()

    textFormat: Text.PlainText
    color: KitTheme.colors.onSurface
    font.pixelSize: 28
    text: "\u00AB"

    MouseArea {
        anchors.fill: parent
        onClicked: back.tapped()
    }
}
