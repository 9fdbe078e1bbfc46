import QtQuick
import Velmar.UiKit
import Velmar.Shell

// The notification card over every screen: 35 from the top, 500 wide. It
// slides down and fades in; its close button plays that backwards first.
Item {
    id: card
    objectName: "notificationCard"
    readonly property var stream: ShellRoot.notifications
    property real progress: 0

    x: (parent ? parent.width : 500) / 2 - 250
    y: 35 - (1 - progress) * height
    width: 500
    height: 88
    opacity: progress
    visible: stream.shown

    Connections {
        target: card.stream
        function onChanged() {
            if (card.stream.closing) {
                showAnimation.stop()
                hideAnimation.start()
            } else if (card.stream.shown) {
                hideAnimation.stop()
                card.progress = 0
                showAnimation.start()
            }
        }
    }
    NumberAnimation { id: showAnimation; target: card; property: "progress"; to: 1; duration: 250; easing.type: Easing.OutCubic }
    NumberAnimation { id: hideAnimation; target: card; property: "progress"; to: 0; duration: 250; easing.type: Easing.OutCubic }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: KitTheme.colors.secondaryContainer

        TapHandler { onTapped: card.stream.tap() }
        DragHandler {
            id: swipe
            yAxis.enabled: false
            onActiveChanged: if (!active && Math.abs(translation.x) > 80) card.stream.hide()
        }

        VelmarIcon {
            id: icon
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            size: 28
            codePoint: 0xE933
            color: KitTheme.colors.onSecondaryContainer
        }
        Column {
            anchors { left: icon.right; leftMargin: 12; right: closeButton.left; rightMargin: 8
                      verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                objectName: "notificationTitle"
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                text: card.stream.title
                color: KitTheme.colors.onSecondaryContainer
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            Text {
                objectName: "notificationBody"
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                text: card.stream.body
                color: KitTheme.colors.onSecondaryContainer
                font.pixelSize: 14
            }
        }
        VelmarIcon {
            id: closeButton
            objectName: "notificationClose"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            size: 24
            codePoint: 0xE912
            color: KitTheme.colors.onSecondaryContainer

            TapHandler { onTapped: card.stream.closeAnimated() }
        }
    }
}
