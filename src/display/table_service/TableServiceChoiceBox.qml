import QtQuick
import Velmar.UiKit

// A framed box of the transfer bar showing a chosen table, orange while the
// next tap chooses it.
Rectangle {
    id: box

    required property bool focused
    required property string label
    signal tapped()

    width: Math.max(80, boxLabel.implicitWidth + 24)
    height: 40
    radius: 6
    border.width: 1
    border.color: KitTheme.colors.outline
    color: box.focused ? KitTheme.screenColors.attention : "transparent"

    Text {
        id: boxLabel
        objectName: box.objectName + "Label"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: box.focused ? KitTheme.screenColors.onAction : KitTheme.colors.onSurface
        text: box.label
    }
    MouseArea {
        anchors.fill: parent
        onClicked: box.tapped()
    }
}
