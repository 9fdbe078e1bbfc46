import QtQuick
import Velmar.UiKit

// A tab whose report this terminal does not show yet.
Rectangle {
    color: KitTheme.screenColors.paper

    Text {
        objectName: "reportsTabPlaceholder"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: L10n.tr.format("reportsTabNotAvailable")
        color: KitTheme.screenColors.muted
        font.pixelSize: 18
    }
}
