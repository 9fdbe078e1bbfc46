import QtQuick
import Velmar.UiKit

// A raised button of the portrait bottom panel: white text on light blue,
// readable on the dark panel.
Rectangle {
    id: button

    property string label
    signal tapped()

    implicitHeight: 44
    radius: 5
    color: KitTheme.screenColors.panelButton
    opacity: button.enabled ? 1.0 : 0.5

    Text {
        objectName: "quendaPanelButtonLabel"
        anchors.centerIn: parent
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: button.label
        color: "white"
        font.pixelSize: 18
    }
    TapHandler {
        enabled: button.enabled
        onTapped: button.tapped()
    }
}
