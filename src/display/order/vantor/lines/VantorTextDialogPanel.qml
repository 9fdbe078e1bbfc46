import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// One line of text for a Vantor line action: a void's reason or a special
// request. A tap beside it does not close it; under 620 wide the buttons
// stack centred, otherwise they stand at the end.
Rectangle {
    id: frame

    required property VantorTextDialog dialog
    readonly property bool narrow: frame.width < 620

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    VelmarTextController { id: typed }

    Rectangle {
        objectName: "vantorTextDialog"
        anchors.centerIn: parent
        width: frame.narrow ? frame.width - 32 : Math.max(frame.width * 0.4, 420)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.screenColors.dialogCard

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16

            Text {
                objectName: "vantorTextDialogTitle"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: frame.dialog.title
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onDialogCard
            }
            VelmarTextField {
                objectName: "vantorTextDialogField"
                width: parent.width
                hint: frame.dialog.hint
                controller: typed
                errorText: frame.dialog.error
                changeAction: () => frame.dialog.edited()
                submitAction: () => frame.dialog.confirm(typed.text)
            }
            Flow {
                id: buttons
                width: parent.width
                spacing: 12
                layoutDirection: frame.narrow ? Qt.LeftToRight : Qt.RightToLeft
                VantorOrderDataButton {
                    objectName: "vantorTextDialogConfirm"
                    width: frame.narrow ? buttons.width : 120
                    height: 50
                    fill: KitTheme.screenColors.switchActive
                    textColor: KitTheme.screenColors.darkPanel
                    text: frame.dialog.confirmText
                    tapAction: () => frame.dialog.confirm(typed.text)
                }
                VantorOrderDataButton {
                    objectName: "vantorTextDialogCancel"
                    width: frame.narrow ? buttons.width : 120
                    height: 50
                    fill: "transparent"
                    border.width: 1
                    border.color: KitTheme.screenColors.switchActive
                    textColor: KitTheme.screenColors.onDialogCard
                    text: L10n.tr.format("vantorLinesCancel")
                    tapAction: () => frame.dialog.cancel()
                }
            }
        }
    }
}
