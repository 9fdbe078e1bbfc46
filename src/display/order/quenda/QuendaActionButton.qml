import QtQuick
import Velmar.UiKit

// The large coloured action button of the order screens: an optional icon
// and a white label, green while `active`; a disabled button is drawn at
// half opacity and takes no tap. A trailing control takes one share of the
// width after a divider.
Rectangle {
    id: button

    property string label
    property string icon
    property color baseColor: KitTheme.screenColors.quietAction
    property bool active: false
    property var tapAction: null
    property Component trailing: null
    property real scale1: 1

    height: 70 * button.scale1
    radius: 6 * button.scale1
    color: button.active && button.enabled ? KitTheme.screenColors.confirm : button.baseColor
    opacity: button.enabled ? 1 : 0.5

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        x: button.trailing ? 0 : (button.width - content.width) / 2
        width: button.trailing ? button.width * 2 / 3 : implicitWidth
        spacing: 8 * button.scale1

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon !== ""
            name: button.icon
            size: 50 * button.scale1
            color: KitTheme.screenColors.onAction
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: button.label
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1
            color: KitTheme.screenColors.onAction
            font.pixelSize: (button.icon !== "" ? 30 : 35) * button.scale1 * 0.7
            font.weight: Font.DemiBold
        }
    }

    Rectangle {
        visible: button.trailing !== null
        x: button.width * 2 / 3
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: parent.height * 0.6
        color: KitTheme.screenColors.onAction
    }
    Loader {
        visible: button.trailing !== null
        x: button.width * 2 / 3
        width: button.width / 3
        height: parent.height
        sourceComponent: button.trailing
    }

    TapHandler {
        enabled: button.enabled && button.tapAction !== null
        onTapped: button.tapAction()
    }
}
