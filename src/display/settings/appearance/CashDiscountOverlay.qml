pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The dual-pricing dialog (order_section_dialogs.h): the price increase,
// the cash discount, each with what refuses it, and Cancel and Save.
Rectangle {
    id: frame

    required property CashDiscountDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        objectName: "settingsCashDiscount"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 8

            VelmarText {
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsOrderIncreasePricePercent")
                color: KitTheme.colors.onSurface
            }
            CustomTextField {
                id: increase
                objectName: "appearance_order_increase_percent_field"
                width: parent.width
                text: frame.dialog.increase
                errorText: frame.dialog.increaseRefusal
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                changeAction: (text) => frame.dialog.setIncrease(text)
                onHasFocusChanged: {
                    if (!increase.hasFocus)
                        frame.dialog.increaseLeft();
                }
            }
            Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.divider }
            VelmarText {
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsOrderCashDiscountPercent")
                color: KitTheme.colors.onSurface
            }
            CustomTextField {
                objectName: "appearance_order_cash_discount_field"
                width: parent.width
                text: frame.dialog.discount
                errorText: frame.dialog.discountRefusal
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                changeAction: (text) => frame.dialog.setDiscount(text)
            }
            Row {
                anchors.right: parent.right
                spacing: 16
                VelmarOutlinedButton {
                    objectName: "settingsCashDiscountCancel"
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "settingsCashDiscountSave"
                    text: L10n.tr.format("buttonSave")
                    tapAction: () => frame.dialog.save()
                }
            }
        }
    }
}
