pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The hardware logs: "Logs" with the way back over the entries, one a row.
// Drawn in the light theme whatever the brightness: the kit's AppBar carries
// light colours of its own.
Rectangle {
    id: screen

    required property HardwareSettingsLogsController controller

    color: KitTheme.lightTheme.kitColors.surface

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("settingsHardwareSettingsButtonsLogs")
        onBackClicked: screen.controller.back()
    }

    ListView {
        id: list
        objectName: "hardwareLogsList"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 16 }
        clip: true
        model: screen.controller.entries
        delegate: Text {
            id: row

            required property string entry

            width: ListView.view.width
            topPadding: 8
            bottomPadding: 8
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            textFormat: Text.PlainText
            text: row.entry
            font.pixelSize: 14
            color: KitTheme.lightTheme.kitColors.onSurface
        }
    }
}
