import QtQuick
import Velmar.UiKit

// A short message at the bottom of the screen; shown while its text is not
// empty (the screen's controller decides how long).
Rectangle {
    id: snack

    property alias text: label.text

    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
    implicitHeight: label.implicitHeight + 28
    radius: 4
    color: KitTheme.screenColors.messageFace
    visible: label.text !== ""

    Text {
        id: label
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: KitTheme.screenColors.onDarkGround
        font.pixelSize: 16
    }
}
