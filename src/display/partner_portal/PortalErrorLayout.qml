pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit

// A failure's text and "Reload", centred on a plain surface.
Rectangle {
    id: layout

    property string errorText
    property var reloadAction: null

    color: KitTheme.colors.surface

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        spacing: 16
        VelmarIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xE912
            size: 64
            color: KitTheme.colors.error
        }
        VelmarText {
            objectName: "portalErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: layout.errorText
            textStyle: KitTheme.text.bodyLarge
            color: KitTheme.colors.onSurface
        }
        VelmarOutlinedButton {
            objectName: "portalReload"
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr.format("reloadButton")
            tapAction: () => KitFields.call(layout.reloadAction)
        }
    }
}
