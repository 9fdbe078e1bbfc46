pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The quick-cash amounts (checkout_section.h): one digits-only field per
// amount with its delete button, the add button, and Cancel and Save.
Rectangle {
    id: frame

    required property QuickCashDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsQuickCash"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: title.height + list.height + add.height + actions.height + 72
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarText {
            id: title
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            textFormat: Text.PlainText
            text: frame.dialog.title
            textStyle: KitTheme.text.titleMedium
            color: KitTheme.colors.onSurface
        }
        ListView {
            id: list
            objectName: "settingsQuickCashEntries"
            anchors { left: parent.left; right: parent.right; top: title.bottom; margins: 16 }
            height: Math.min(400, contentHeight)
            clip: true
            model: frame.dialog.entries
            delegate: Row {
                id: entry
                required property int index
                required property string text
                width: ListView.view.width
                height: 56
                spacing: 8
                CustomTextField {
                    objectName: "settingsQuickCashEntry" + entry.index
                    width: parent.width - 56
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.text
                    hintText: frame.dialog.hint(entry.index)
                    inputMethodHints: Qt.ImhDigitsOnly
                    formatter: (before, start, end, typed) => frame.dialog.edit(entry.index, typed)
                }
                VelmarIconButton {
                    objectName: "settingsQuickCashRemove" + entry.index
                    anchors.verticalCenter: parent.verticalCenter
                    iconCodePoint: 0xE902
                    tapAction: () => frame.dialog.remove(entry.index)
                }
            }
        }
        VelmarIconButton {
            id: add
            objectName: "settingsQuickCashAdd"
            anchors { left: parent.left; top: list.bottom; leftMargin: 16; topMargin: 4 }
            iconCodePoint: 0xE90D
            tapAction: () => frame.dialog.add()
        }
        Row {
            id: actions
            anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 16
            VelmarOutlinedButton {
                objectName: "settingsQuickCashCancel"
                text: L10n.tr.format("buttonCancel")
                tapAction: () => frame.dialog.cancel()
            }
            VelmarFilledButton {
                objectName: "settingsQuickCashSave"
                text: L10n.tr.format("buttonSave")
                tapAction: () => frame.dialog.save()
            }
        }
    }
}
