pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The dialog of one value row: its title, the inactivity switch, the field
// with its menu, the ratio of a second currency, and Cancel and Confirm.
Rectangle {
    id: frame

    required property GeneralSettingsValueDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    Rectangle {
        objectName: "generalSettingsDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: body.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        Column {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: frame.dialog.title
                font: KitTheme.text.labelLarge.font
                color: KitTheme.colors.onSurface
            }
            Row {
                visible: frame.dialog.kind === GeneralSettingsValueDialog.Inactivity
                spacing: 8
                Switch {
                    objectName: "dialogEnabled"
                    checked: frame.dialog.enabled
                    onToggled: frame.dialog.enabled = checked
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: frame.dialog.enabled ? L10n.tr.format("settingsGeneralSettingsEnabled")
                                               : L10n.tr.format("settingsGeneralSettingsDisabled")
                    color: KitTheme.colors.onSurface
                }
            }
            Row {
                width: parent.width
                spacing: 8
                VelmarTextField {
                    id: field
                    objectName: "dialogField"
                    width: parent.width - (menuButton.visible ? menuButton.width + 8 : 0)
                    text: frame.dialog.text
                    maximumLength: frame.dialog.maxLength
                    enabled: frame.dialog.kind !== GeneralSettingsValueDialog.Inactivity || frame.dialog.enabled
                    hint: frame.dialog.kind === GeneralSettingsValueDialog.Inactivity
                          ? L10n.tr.format("settingsGeneralSettingsSeconds") : ""
                    inputMethodHints: frame.dialog.digitsOnly ? Qt.ImhDigitsOnly : Qt.ImhNone
                    // What the dialog keeps of the edit is what the field shows.
                    changeAction: (text) => {
                        frame.dialog.text = text;
                        field.text = Qt.binding(() => frame.dialog.text);
                    }
                }
                Button {
                    id: menuButton
                    objectName: "dialogMenu"
                    visible: frame.dialog.menu.length > 0
                    text: "▾"
                    onClicked: choices.open()
                    KitMenu {
                        id: choices
                        Repeater {
                            model: frame.dialog.menu
                            delegate: MenuItem {
                                id: entry
                                required property int index
                                required property string modelData
                                objectName: "dialogMenu" + entry.index
                                text: entry.modelData
                                onTriggered: frame.dialog.pick(entry.index)
                            }
                        }
                    }
                }
            }
            VelmarTextField {
                objectName: "dialogRatio"
                visible: frame.dialog.kind === GeneralSettingsValueDialog.SecondCurrency
                width: parent.width
                text: frame.dialog.ratio
                maximumLength: 6
                hint: L10n.tr.format("settingsGeneralSettingsSecondCurrencyRatio")
                changeAction: (text) => frame.dialog.ratio = text
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                Button {
                    objectName: "dialogCancel"
                    flat: true
                    text: L10n.tr.format("settingsGeneralSettingsCancel")
                    onClicked: frame.dialog.cancel()
                }
                Button {
                    objectName: "dialogConfirm"
                    text: L10n.tr.format("settingsGeneralSettingsConfirm")
                    onClicked: frame.dialog.confirm()
                }
            }
        }
    }
}
