pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// A choice of several rows (setting_dialogs.h): its title, one check-box row
// per choice and the cancel and confirm actions.
Rectangle {
    id: frame

    required property SettingsChoiceDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsChoice"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: Math.min(parent.height - 32, 600)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarText {
            id: title
            objectName: "settingsChoiceTitle"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: frame.dialog.title
            textStyle: KitTheme.text.titleMedium
            color: KitTheme.colors.onSurface
        }
        ListView {
            id: list
            objectName: "settingsChoiceRows"
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: actions.top; margins: 16 }
            clip: true
            model: frame.dialog.rows
            delegate: Item {
                id: row
                required property int index
                required property string label
                required property bool ticked
                width: ListView.view.width
                height: 58
                VelmarCheckbox {
                    id: box
                    objectName: "settingsChoiceBox"
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    value: row.ticked ? 1 : 0
                    changeAction: () => frame.dialog.toggle(row.index)
                }
                VelmarText {
                    anchors { left: box.right; right: parent.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.label
                    color: KitTheme.colors.onSurface
                }
                TapHandler { onTapped: frame.dialog.toggle(row.index) }
            }
        }
        Row {
            id: actions
            anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 16
            VelmarOutlinedButton {
                objectName: "settingsChoiceCancel"
                text: L10n.tr.format("buttonCancel")
                tapAction: () => frame.dialog.cancel()
            }
            VelmarFilledButton {
                objectName: "settingsChoiceConfirm"
                text: L10n.tr.format("buttonConfirm")
                tapAction: () => frame.dialog.confirm()
            }
        }
    }
}
