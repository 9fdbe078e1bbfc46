pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The order's actions over a scrim, one row per entry; an entry that
// cannot be tapped shows dimmed, and a tap beside the list closes it.
Rectangle {
    id: frame

    required property OrderActionsMenu dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderActions"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: Math.min(parent.height - 48, content.implicitHeight + 16)
        radius: 14
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 8 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 0

                Text {
                    width: parent.width
                    height: 44
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: KitTheme.colors.onSurface
                    text: L10n.tr.format("orderActionsMenuTitle")
                }
                Repeater {
                    model: frame.dialog.entries
                    delegate: Rectangle {
                        id: entryRow

                        required property int index
                        required property string label
                        required property string key
                        required property bool tappable

                        objectName: entryRow.key
                        width: content.width
                        height: 48
                        color: "transparent"
                        opacity: entryRow.tappable ? 1 : 0.4

                        Rectangle {
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 1
                            color: KitTheme.colors.outlineVariant
                        }
                        Text {
                            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            font.pixelSize: 16
                            color: KitTheme.colors.primary
                            text: entryRow.label
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: entryRow.tappable
                            onClicked: frame.dialog.tap(entryRow.index)
                        }
                    }
                }
            }
        }
    }
}
