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

    // A narrow button drops its icon and breaks its label over two lines.
    readonly property bool iconShown: button.icon !== "" && button.width >= 80

    Row {
        anchors.centerIn: parent
        spacing: 8
        KitIcon {
            visible: button.iconShown
            anchors.verticalCenter: parent.verticalCenter
            size: 15
            name: button.icon
            color: button.iconColor
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.ceil(metrics.advanceWidth) + 1, button.width - (button.iconShown ? 31 : 6))
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: button.height >= 40 ? 2 : 1
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: button.text
            color: button.textColor
            font.pixelSize: 14
        }
    }
    TextMetrics {
        id: metrics
        font: label.font
        text: button.text
    }
    TapHandler {
        enabled: button.enabled
        // The tap is the button's alone, never also a tap on what lies below.
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: {
            const action = button.tapAction;
            if (typeof action === "function")
                action();
        }
    }
}
