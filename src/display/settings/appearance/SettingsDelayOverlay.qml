pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The list editor (setting_dialogs.h): a field per entry, the add button,
// what refused the entries, and the cancel and confirm actions.
Rectangle {
    id: frame

    required property SettingsDelayDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsDelays"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: Math.min(parent.height - 32, 600)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarText {
            id: title
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: frame.dialog.title
            textStyle: KitTheme.text.titleMedium
            color: KitTheme.colors.onSurface
        }
        ListView {
            id: list
            objectName: "settingsDelayFields"
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: addEntry.top; margins: 16 }
            clip: true
            spacing: 10
            model: frame.dialog.entries
            delegate: Item {
                id: entry
                required property int index
                required property string text
                width: ListView.view.width
                height: field.implicitHeight
                CustomTextField {
                    id: field
                    objectName: "settingsDelayField"
                    width: parent.width
                    initialValue: entry.text
                    inputMethodHints: Qt.ImhDigitsOnly
                    changeAction: (typed) => frame.dialog.edit(entry.index, typed)
                }
            }
        }
        Item {
            id: addEntry
            objectName: "settingsDelayAdd"
            anchors { left: parent.left; bottom: refusal.top; leftMargin: 16 }
            width: 48
            height: 48
            KitIcon {
                anchors.centerIn: parent
                name: "add"
                color: KitTheme.colors.primary
            }
            TapHandler { onTapped: frame.dialog.add() }
        }
        VelmarText {
            id: refusal
            objectName: "settingsDelayRefusal"
            anchors { left: parent.left; right: parent.right; bottom: actions.top; margins: 16 }
            visible: frame.dialog.refusal !== ""
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: frame.dialog.refusal
            color: KitTheme.colors.error
        }
        Row {
            id: actions
            anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 16
            VelmarOutlinedButton {
                objectName: "settingsDelayCancel"
                text: L10n.tr.format("buttonCancel")
                tapAction: () => frame.dialog.cancel()
            }
            VelmarFilledButton {
                objectName: "settingsDelayConfirm"
                text: L10n.tr.format("buttonConfirm")
                tapAction: () => frame.dialog.confirm()
            }
        }
    }
}
