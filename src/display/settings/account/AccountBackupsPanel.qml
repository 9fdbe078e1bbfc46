pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The sheet "import data" at the bottom of the window: its title and one
// action per backup, newest first. A tap beside it closes it.
Rectangle {
    id: frame

    required property AccountBackupsSheet dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "accountBackupsBox"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
        width: Math.min(parent.width - 16, 640)
        height: Math.min(list.implicitHeight, frame.height - 16)
        radius: 14
        color: KitTheme.colors.surface
        clip: true

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            contentHeight: list.implicitHeight
            Column {
                id: list
                width: parent.width
                Text {
                    objectName: "accountBackupsTitle"
                    width: parent.width
                    height: 44
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: KitTheme.colors.onSurfaceVariant
                    text: L10n.tr.format("accountSettingsImportSheetTitle")
                }
                Repeater {
                    model: frame.dialog.actions
                    delegate: Item {
                        id: action
                        required property int index
                        required property string text
                        objectName: "accountBackup" + action.index
                        width: list.width
                        height: 56
                        Rectangle { width: parent.width; height: 1; color: KitTheme.colors.outlineVariant }
                        Text {
                            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            font.pixelSize: 16
                            color: KitTheme.colors.primary
                            text: action.text
                        }
                        TapHandler {
                            onTapped: frame.dialog.choose(action.index)
                        }
                    }
                }
            }
        }
    }
}
