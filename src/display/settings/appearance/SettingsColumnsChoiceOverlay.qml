pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The two-column choice (kiosk_section.h): a header row with the column
// headers, one row per field with a box under each header, and the cancel
// and confirm actions.
Rectangle {
    id: frame

    required property SettingsColumnsChoiceDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsColumnsChoice"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 440)
        height: Math.min(parent.height - 32, content.height + 32)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 8
            VelmarText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: frame.dialog.title
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            Row {
                anchors.right: parent.right
                Repeater {
                    model: frame.dialog.headers
                    delegate: Text {
                        required property string modelData
                        width: 80
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: modelData
                        font: KitTheme.text.bodySmall.font
                        color: KitTheme.colors.onSurfaceVariant
                    }
                }
            }
            Repeater {
                model: frame.dialog.rows
                delegate: Item {
                    id: row
                    required property int index
                    required property string label
                    required property bool first
                    required property bool second
                    width: content.width
                    height: 52
                    Text {
                        anchors { left: parent.left; right: boxes.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: row.label
                        font: KitTheme.text.bodyLarge.font
                        color: KitTheme.colors.onSurface
                    }
                    Row {
                        id: boxes
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        Item {
                            width: 80
                            height: 48
                            VelmarCheckbox {
                                objectName: "settingsColumnsRequired" + row.index
                                anchors.centerIn: parent
                                value: row.first ? 1 : 0
                                changeAction: () => frame.dialog.toggle(row.index, 0)
                            }
                        }
                        Item {
                            width: 80
                            height: 48
                            VelmarCheckbox {
                                objectName: "settingsColumnsShow" + row.index
                                anchors.centerIn: parent
                                value: row.second ? 1 : 0
                                changeAction: () => frame.dialog.toggle(row.index, 1)
                            }
                        }
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 16
                VelmarOutlinedButton {
                    objectName: "settingsColumnsCancel"
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "settingsColumnsConfirm"
                    text: L10n.tr.format("buttonConfirm")
                    tapAction: () => frame.dialog.confirm()
                }
            }
        }
    }
}
