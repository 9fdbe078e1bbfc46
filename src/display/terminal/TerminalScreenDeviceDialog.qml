pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Terminal

// The device selection dialog: the devices, then for a virtual device the
// card type, its last four digits and a review before paying.
Rectangle {
    id: frame

    required property TerminalScreenDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 500)
        height: Math.min(parent.height - 32, 800)
        radius: 12
        color: KitTheme.screenColors.dialogSheet

        Item {
            id: head
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            height: 48

            Text {
                objectName: "dialogBack"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                color: KitTheme.screenColors.onDialogSheet
                font.pixelSize: 28
                text: "\u2190"
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    onClicked: frame.dialog.back()
                }
            }
            Text {
                objectName: "dialogHeading"
                anchors { left: parent.left; leftMargin: 48; right: parent.right; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: KitTheme.screenColors.onDialogSheet
                font.pixelSize: 20
                font.bold: true
                visible: frame.dialog.headingKey !== ""
                text: visible ? L10n.tr.format(frame.dialog.headingKey) : ""
            }
        }

        ListView {
            objectName: "dialogChoices"
            anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom; margins: 12 }
            visible: frame.dialog.page === TerminalScreenDialog.DevicesPage
                     || frame.dialog.page === TerminalScreenDialog.CardTypePage
            clip: true
            spacing: 8
            model: frame.dialog.choices
            delegate: Rectangle {
                id: choice
                required property string label
                required property int index
                objectName: "choice" + choice.index
                width: ListView.view.width
                height: 60
                radius: 8
                color: choiceArea.pressed ? KitTheme.screenColors.dialogSheetPressed : KitTheme.screenColors.dialogSheet
                border.color: KitTheme.screenColors.dialogSheetLine

                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    color: KitTheme.screenColors.onDialogSheet
                    font.pixelSize: 18
                    text: choice.label
                }
                MouseArea {
                    id: choiceArea
                    anchors.fill: parent
                    onClicked: frame.dialog.choose(choice.index)
                }
            }
        }

        Column {
            anchors { left: parent.left; right: parent.right; top: head.bottom; margins: 24 }
            spacing: 16
            visible: frame.dialog.page === TerminalScreenDialog.DigitsPage

            CustomTextField {
                id: digits
                objectName: "digitsField"
                width: parent.width
                fontSize: 28
                horizontalAlignment: TextInput.AlignHCenter
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: 4
                showSuffix: false
                formatter: (before, start, end, typed) => /^[0-9]*$/.test(typed) ? typed : before
                submitAction: (text) => frame.dialog.enterDigits(text)
            }
            VelmarFilledButton {
                objectName: "digitsDone"
                width: parent.width
                text: L10n.tr.format("buttonConfirm")
                tapAction: () => frame.dialog.enterDigits(digits.text)
            }
        }

        Column {
            anchors { left: parent.left; right: parent.right; top: head.bottom; margins: 24 }
            spacing: 24
            visible: frame.dialog.page === TerminalScreenDialog.ReviewPage

            Text {
                objectName: "reviewAmount"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                color: KitTheme.screenColors.onDialogSheet
                font.pixelSize: 40
                font.bold: true
                text: frame.dialog.amountText
            }
            VelmarFilledButton {
                objectName: "payButton"
                width: parent.width
                text: L10n.tr.format("orderListButtonsPay")
                tapAction: () => frame.dialog.pay()
            }
        }
    }
}
