pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The auto-gratuity dialog (order_section_dialogs.h): Enable, the name, the
// minimum party size, the percent, one check box per order type, and
// Cancel and Confirm.
Rectangle {
    id: frame

    required property AutoGratuityDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsAutoGratuity"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: Math.min(parent.height - 32, content.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 8

                VelmarText {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: L10n.tr.format("settingsAutoGratuityTitle")
                    textStyle: KitTheme.text.titleMedium
                    color: KitTheme.colors.onSurface
                }
                Row {
                    spacing: 8
                    VelmarCheckbox {
                        objectName: "settingsAutoGratuityEnable"
                        value: frame.dialog.enabled ? 1 : 0
                        changeAction: () => frame.dialog.setEnabled(!frame.dialog.enabled)
                    }
                    VelmarText {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.tr.format("settingsAutoGratuityEnable")
                        color: KitTheme.colors.onSurface
                    }
                }
                VelmarTextField {
                    objectName: "settingsAutoGratuityName"
                    width: parent.width
                    title: L10n.tr.format("tableServiceToGoName")
                    text: frame.dialog.name
                    changeAction: (text) => frame.dialog.setName(text)
                }
                VelmarTextField {
                    objectName: "settingsAutoGratuityPartySize"
                    width: parent.width
                    title: L10n.tr.format("settingsAutoGratuityPartySize")
                    text: frame.dialog.partySize
                    inputMethodHints: Qt.ImhDigitsOnly
                    changeAction: (text) => frame.dialog.setPartySize(text)
                }
                VelmarTextField {
                    objectName: "settingsAutoGratuityPercent"
                    width: parent.width
                    title: L10n.tr.format("taxesAndFeesPercent")
                    text: frame.dialog.percent
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    formatter: (before, start, end, typed) => frame.dialog.setPercent(typed)
                }
                Repeater {
                    model: frame.dialog.orderTypes
                    delegate: Row {
                        id: typeRow
                        required property int index
                        required property string label
                        required property bool ticked
                        spacing: 8
                        VelmarCheckbox {
                            objectName: "settingsAutoGratuityType" + typeRow.index
                            value: typeRow.ticked ? 1 : 0
                            changeAction: () => frame.dialog.toggle(typeRow.index)
                        }
                        VelmarText {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: typeRow.label
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: 16
                    VelmarOutlinedButton {
                        objectName: "settingsAutoGratuityCancel"
                        text: L10n.tr.format("buttonCancel")
                        tapAction: () => frame.dialog.cancel()
                    }
                    VelmarFilledButton {
                        objectName: "settingsAutoGratuityConfirm"
                        text: L10n.tr.format("buttonConfirm")
                        tapAction: () => frame.dialog.confirm()
                    }
                }
            }
        }
    }
}
