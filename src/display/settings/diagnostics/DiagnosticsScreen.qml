pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// How this terminal reaches its servers, a label and its value per row, and
// the socket tools. A white page whatever the brightness.
Rectangle {
    id: screen

    required property DiagnosticsController controller

    readonly property var look: KitTheme.lightTheme.kitColors

    color: screen.look.surface

    Component.onCompleted: screen.controller.start()

    component InfoRow: Item {
        id: row
        property string label
        property string value
        // 0 the text value, 1 a check mark, 2 a cross
        property int mark: 0
        width: parent ? parent.width : 0
        height: 36
        Text {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.label
            font.pixelSize: 16
            color: screen.look.onSurface
        }
        Text {
            objectName: row.objectName + "Value"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: Math.min(implicitWidth, row.width * 0.6)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: row.mark === 1 ? "\u2713" : row.mark === 2 ? "\u2715" : row.value
            font.pixelSize: row.mark === 0 ? 16 : 20
            font.bold: row.mark !== 0
            color: row.mark === 1 ? KitTheme.screenColors.switchOn
                 : row.mark === 2 ? KitTheme.colors.error : screen.look.onSurface
        }
    }

    component ToolButton: Rectangle {
        id: button
        property string title
        signal tapped()
        width: parent ? parent.width : 0
        height: 44
        radius: 8
        color: KitTheme.colors.primary
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: button.title
            font.bold: true
            color: KitTheme.colors.onPrimary
        }
        TapHandler {
            onTapped: button.tapped()
        }
    }

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("settingsGeneralSettingsDiagnosticsTitle")
        onBackClicked: screen.controller.back()
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 16 }
        contentHeight: rows.implicitHeight
        clip: true

        Column {
            id: rows
            width: parent.width
            spacing: 8

            InfoRow {
                objectName: "diagnosticsServer"
                visible: !screen.controller.compact
                label: L10n.tr.format("settingsGeneralSettingsDiagnosticsServer")
                value: screen.controller.serverAddress
            }
            InfoRow {
                objectName: "diagnosticsApi"
                visible: !screen.controller.compact
                label: L10n.tr.format("diagnosticsUrlApi")
                value: screen.controller.apiUrl
            }
            InfoRow {
                objectName: "diagnosticsPing"
                label: L10n.tr.format("settingsGeneralSettingsDiagnosticsPing")
                value: screen.controller.ping
            }
            InfoRow {
                objectName: "diagnosticsSyncLevel"
                label: L10n.tr.format("settingsGeneralSettingsDiagnosticsSyncLevel")
                value: screen.controller.syncLevel
            }
            InfoRow {
                objectName: "diagnosticsDeviceIsServer"
                visible: !screen.controller.compact
                label: L10n.tr.format("settingsGeneralSettingsDiagnosticsDeviceIsServer")
                mark: screen.controller.deviceIsServer ? 1 : 2
            }
            InfoRow {
                objectName: "diagnosticsSocket"
                label: L10n.tr.format("settingsGeneralSettingsDiagnosticsSocket")
                mark: screen.controller.socketOpen ? 1 : 2
            }
            ToolButton {
                objectName: "diagnosticsSocketLogs"
                title: L10n.tr.format("diagnosticsSocketLogs")
                onTapped: screen.controller.openSocketLogs()
            }
            ToolButton {
                objectName: "diagnosticsReconnect"
                visible: !screen.controller.compact
                title: L10n.tr.format("diagnosticsReconnectSocket")
                onTapped: screen.controller.reconnect()
            }
            ToolButton {
                objectName: "diagnosticsPingServer"
                visible: !screen.controller.compact
                title: L10n.tr.format("diagnosticsPingSocketConnection")
                onTapped: screen.controller.pingServer()
            }
        }
    }
}
