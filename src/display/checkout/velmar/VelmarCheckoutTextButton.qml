import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The Velmar checkout's full-width text button: 47 high, rounded, with a
// caption and an optional yellow subtitle. A disabled one takes no tap and
// no long press.
Rectangle {
    id: button

    property string label
    property string subtitle
    property color foregroundColor: KitTheme.colors.onSurface
    property color backgroundColor: "transparent"
    property color borderColor: button.backgroundColor.a > 0 ? button.backgroundColor : VelmarCheckoutStyle.edge
    property bool disabled: false
    property var tapAction: null
    property var longPressAction: null

    implicitHeight: 47
    radius: 10
    border.width: 2
    border.color: button.borderColor
    color: button.backgroundColor
    opacity: button.disabled ? 0.5 : 1

    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 3
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: button.label
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 20
            color: button.foregroundColor
        }
        Text {
            width: parent.width
            visible: button.subtitle.length > 0
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: button.subtitle
            font.pixelSize: 12
            color: VelmarCheckoutStyle.due
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !button.disabled
        onClicked: KitFields.call(button.tapAction)
        onPressAndHold: KitFields.call(button.longPressAction)
    }
}
