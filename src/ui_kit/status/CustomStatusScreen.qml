import QtQuick
import Velmar.UiKit

// The full status page of an order operation: in progress, failed or
// needing attention. Its controller decides what shows and when the back
// button appears.
Rectangle {
    id: screen
    objectName: "customStatusScreen"
    required property var controller

    color: KitTheme.colors.surface

    // The Tovel and Quenda editions show only their progress indicators.
    VelmarCircularLoadingIndicator {
        objectName: "vantorProgressIndicator"
        anchors.centerIn: parent
        visible: screen.controller.content === "vantor"
    }

    Item {
        anchors.fill: parent
        visible: screen.controller.content !== "vantor"

        Rectangle {
            id: topBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            color: KitTheme.colors.surface

            Text {
                objectName: "statusScreenTitle"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: L10n.tr.format("statusTitle")
                color: KitTheme.colors.onSurface
                font.pixelSize: 20
                font.bold: true
            }
        }

        VelmarCircularLoadingIndicator {
            objectName: "quendaIndicator"
            anchors.centerIn: parent
            visible: screen.controller.content === "quenda"
        }

        Column {
            objectName: "statusBody"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: topBar.height / 2
            width: Math.min(parent.width - 24, 450)
            spacing: 12
            visible: screen.controller.content === "status"

            Text {
                objectName: "statusHeadline"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format(screen.controller.titleKey)
                color: KitTheme.colors.onSurface
                font.pixelSize: 18
                font.bold: true
                lineHeight: 1
            }
            VelmarIcon {
                objectName: "statusIcon"
                width: parent.width
                size: 64
                // a circular refresh, a warning triangle, an error circle
                codePoint: screen.controller.status === 0 ? 0xE802 : screen.controller.status === 1 ? 0xE926 : 0xE903
                color: screen.controller.status === 2 ? KitTheme.colors.error : KitTheme.colors.warning
            }
            Text {
                objectName: "statusMessage"
                width: parent.width
                visible: screen.controller.message !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("statusMessage", {message: screen.controller.message})
                color: KitTheme.colors.onSurface
                font.pixelSize: 15
                lineHeight: 1.6
            }
            // The kit's elevated secondary button belongs here once it exists.
            VelmarOutlinedButton {
                objectName: "statusBackButton"
                width: parent.width
                visible: screen.controller.backVisible
                text: L10n.tr.format("dialogButtonBack")
                tapAction: function() { screen.controller.back() }
            }
        }
    }
}
