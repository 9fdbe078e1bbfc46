import QtQuick
import Velmar.UiKit

// A framed block of text as wide as its parent lets it be.
Rectangle {
    id: box

    property alias text: label.text

    signal tapped()

    implicitHeight: label.implicitHeight + 24
    color: "transparent"
    border.color: KitTheme.screenColors.frame
    border.width: 1
    radius: 4

    Text {
        id: label
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 16
    }
    MouseArea {
        anchors.fill: parent
        onClicked: box.tapped()
    }
}
