import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Kiosk

// The kiosk's waiting view: "processing" above a large spinner, centred on
// its area.
Item {
    id: view

    readonly property bool portrait: Window.width <= Window.height
    readonly property real wUnit: Window.width / (view.portrait ? 1080 : 1920)
    readonly property real hUnit: Window.height / (view.portrait ? 1920 : 1080)

    Column {
        anchors.centerIn: parent
        spacing: 40 * view.hUnit
        Text {
            objectName: "kioskProgressText"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: L10n.tr.format("kioskMessagesProcessing").toUpperCase()
            color: KioskLook.headlineSmall.color
            font.family: KioskLook.headlineSmall.family
            font.weight: KioskLook.headlineSmall.weight
            font.pixelSize: Math.max(1, KioskLook.headlineSmall.size * view.wUnit)
        }
        BusyIndicator {
            objectName: "kioskProgressSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 230 * view.wUnit
            height: 230 * view.wUnit
            running: view.visible
            palette.dark: KioskLook.primaryColor
        }
    }
}
