pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Drawer

// The Yorv drawer: the open screen's icon and title with the sync button,
// the dining or the other entries, Settings, Help, the sign-out and the
// account details, in one scrolling column.
Rectangle {
    id: panel

    required property YorvDrawerController controller
    property var syncAction: null

    color: KitTheme.colors.surface

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true

        Column {
            id: body
            width: parent.width
            spacing: 0

            Item {
                width: body.width
                height: 84
                KitIcon {
                    id: icon
                    objectName: "yorvDrawerIcon"
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    size: 60
                    name: panel.controller.headerIcon
                    color: KitTheme.screenColors.confirm
                }
                Text {
                    objectName: "yorvDrawerTitle"
                    anchors { left: icon.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: panel.controller.headerTitle
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    color: KitTheme.colors.onSurface
                }
                VelmarIconButton {
                    objectName: "yorvDrawerSync"
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    width: 48
                    height: 48
                    label: KitIcon {
                        size: 24
                        name: "sync"
                        color: KitTheme.colors.onSurface
                    }
                    tapAction: () => KitFields.call(panel.syncAction)
                }
            }
            Rectangle {
                visible: panel.controller.dining
                width: body.width
                height: 2
                color: KitTheme.colors.outlineVariant
            }
            Item { width: 1; height: 10 }
            Repeater {
                model: panel.controller.entries
                delegate: Item {
                    id: entry
                    required property int index
                    required property string title
                    required property color colour
                    objectName: "yorvDrawerEntry" + entry.index
                    width: body.width
                    height: 46
                    Text {
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: entry.title
                        font.pixelSize: 20
                        color: entry.colour.valid ? entry.colour : KitTheme.colors.onSurface
                    }
                    TapHandler { onTapped: panel.controller.activate(entry.index) }
                }
            }
            Rectangle {
                width: body.width
                height: 1
                color: KitTheme.colors.outlineVariant
            }
            Column {
                x: 16
                topPadding: 12
                spacing: 6
                Text {
                    textFormat: Text.PlainText
                    text: panel.controller.accountLine
                    color: KitTheme.colors.onSurface
                }
                Text {
                    textFormat: Text.PlainText
                    text: panel.controller.workplaceLine
                    color: KitTheme.colors.onSurface
                }
                Text {
                    objectName: "yorvDrawerVersion"
                    textFormat: Text.PlainText
                    text: panel.controller.versionLine
                    color: KitTheme.colors.onSurface
                    TapHandler { onTapped: panel.controller.copyVersion() }
                }
            }
        }
    }
}
