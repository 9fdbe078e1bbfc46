pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Kitchen

// "KDS Settings": the order kinds and the kitchen printers the display
// follows, each a list of ticks; Confirm stores them, Cancel leaves them.
Rectangle {
    id: frame

    required property KitchenQuickSettingsDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "kitchenSettings"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: Math.min(parent.height - 32, content.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12

            VelmarText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "KDS Settings"
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            TabBar {
                id: tabs
                width: parent.width
                TabButton { objectName: "kitchenSettingsKinds"; text: L10n.tr.format("kitchenSettingsOrderTypes") }
                TabButton { objectName: "kitchenSettingsPrinters"; text: L10n.tr.format("kitchenSettingsPrinters") }
            }
            ListView {
                id: list
                objectName: "kitchenSettingsList"
                width: parent.width
                height: Math.min(500, Math.max(contentHeight, 56))
                clip: true
                model: tabs.currentIndex === 0 ? frame.dialog.kinds : frame.dialog.printers
                delegate: Item {
                    id: pick
                    required property int index
                    required property string text
                    required property bool ticked
                    width: ListView.view.width
                    height: 48
                    Row {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        spacing: 12
                        VelmarCheckbox {
                            value: pick.ticked ? 1 : 0
                            changeAction: () => pick.toggle()
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: pick.text
                            font.pixelSize: 16
                            color: KitTheme.colors.onSurface
                        }
                    }
                    function toggle() {
                        if (tabs.currentIndex === 0)
                            frame.dialog.toggleKind(pick.index);
                        else
                            frame.dialog.togglePrinter(pick.index);
                    }
                    MouseArea {
                        objectName: "kitchenSettingsPick"
                        anchors.fill: parent
                        onClicked: pick.toggle()
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                VelmarOutlinedButton {
                    objectName: "kitchenSettingsCancel"
                    text: L10n.tr.format("kitchenSettingsCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "kitchenSettingsConfirm"
                    text: L10n.tr.format("kitchenSettingsConfirm")
                    tapAction: () => frame.dialog.confirm()
                }
            }
        }
    }
}
