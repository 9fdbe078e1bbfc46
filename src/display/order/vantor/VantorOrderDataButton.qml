import QtQuick
import Velmar.UiKit

// The rounded label button of the Vantor order panel: an optional icon
// before its label, inert without a tap action or while disabled.
Rectangle {
    id: button

    property string text
    property string icon
    property color iconColor: Qt.rgba(1, 1, 1, 0.7)
    property color textColor: Qt.rgba(1, 1, 1, 0.7)
    property color fill: KitTheme.screenColors.darkPanelOpen
    property bool enabled: true
    property var tapAction: null

    implicitHeight: 35
    radius: 4
    color: button.fill

    Row {
        anchors.centerIn: parent
        spacing: 8
        width: Math.min(implicitWidth, button.width - 5)
        KitIcon {
            visible: button.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            size: 15
            name: button.icon
            color: button.iconColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.width - (button.icon !== "" ? 28 : 5))
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: button.text
            color: button.textColor
            font.pixelSize: 14
        }
    }
    TapHandler {
        enabled: button.enabled
        onTapped: {
            const action = button.tapAction;
            if (typeof action === "function")
                action();
        }
    }
}
