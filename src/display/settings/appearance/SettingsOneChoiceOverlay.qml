pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// A choice of one row (setting_dialogs.h): its title, one row per choice
// with what it stands for under it and a check mark on the choice, and the
// cancel and confirm actions.
Rectangle {
    id: frame

    required property SettingsOneChoiceDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsOneChoice"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: Math.min(parent.height - 32, 600)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarText {
            id: title
            objectName: "settingsOneChoiceTitle"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: frame.dialog.title
            textStyle: KitTheme.text.titleMedium
            color: KitTheme.colors.onSurface
        }
        ListView {
            id: list
            objectName: "settingsOneChoiceRows"
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: actions.top; margins: 16 }
            clip: true
            model: frame.dialog.rows
            delegate: Item {
                id: row
                required property int index
                required property string label
                required property string detail
                required property bool chosen
                objectName: "settingsOneChoiceRow"
                width: ListView.view.width
                height: texts.implicitHeight + 10 + 16
                Column {
                    id: texts
                    anchors { left: parent.left; right: mark.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    VelmarText {
                        width: parent.width
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: row.label
                        color: KitTheme.colors.onSurface
                    }
                    VelmarText {
                        width: parent.width
                        visible: row.detail !== ""
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: row.detail
                        textStyle: KitTheme.text.bodySmall
                        color: KitTheme.colors.onSurfaceVariant
                    }
                }
                KitIcon {
                    id: mark
                    objectName: "settingsOneChoiceMark"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: row.chosen
                    name: "check"
                    color: KitTheme.colors.primary
                }
                TapHandler { onTapped: frame.dialog.choose(row.index) }
            }
        }
        Row {
            id: actions
            anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 16
            VelmarOutlinedButton {
                objectName: "settingsOneChoiceCancel"
                text: L10n.tr.format("buttonCancel")
                tapAction: () => frame.dialog.cancel()
            }
            VelmarFilledButton {
                objectName: "settingsOneChoiceConfirm"
                text: L10n.tr.format("buttonConfirm")
                tapAction: () => frame.dialog.confirm()
            }
        }
    }
}
