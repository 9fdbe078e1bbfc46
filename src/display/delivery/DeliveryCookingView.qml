pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Delivery

// The view of a DeliveryCookingTimeDialog: the offered minutes in two
// columns, the chosen one framed in blue, a field for a time of one's own,
// then Cancel and Save.
Rectangle {
    id: frame

    required property DeliveryCookingTimeDialog dialog

    anchors.fill: parent
    z: 1000
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent; onClicked: frame.dialog.cancel() }

    Rectangle {
        objectName: "deliveryCookingDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 432)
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
                wrapMode: Text.Wrap
                text: L10n.tr.format("deliveryHintsChooseTime")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            Grid {
                id: cells
                columns: 2
                spacing: 8
                readonly property real cellWidth: (content.width - 8) / 2
                Repeater {
                    model: frame.dialog.cells
                    delegate: Rectangle {
                        id: cell
                        required property int index
                        required property string text
                        required property bool chosen
                        objectName: "deliveryCookingCell_" + cell.text
                        width: cells.cellWidth
                        height: Math.min(cells.cellWidth / 2.5, 72)
                        radius: 8
                        color: KitTheme.lightScreenColors.paper
                        border.width: cell.chosen ? 2 : 1
                        border.color: cell.chosen ? KitTheme.screenColors.primary : KitTheme.screenColors.hairline
                        Text {
                            anchors.centerIn: parent
                            text: cell.text
                            textFormat: Text.PlainText
                            color: KitTheme.lightScreenColors.onPaper
                            font.pixelSize: 20
                        }
                        MouseArea { anchors.fill: parent; onClicked: frame.dialog.chooseCell(cell.index) }
                    }
                }
            }
            VelmarTextController { id: customText }
            // A tapped cell empties the field: the dialog's text is followed
            // by hand, as typing writes the controller and would end a binding.
            Connections {
                target: frame.dialog
                function onChanged() {
                    if (customText.text !== frame.dialog.custom)
                        customText.text = frame.dialog.custom;
                }
            }
            CustomTextField {
                objectName: "deliveryCookingCustom"
                width: parent.width
                controller: customText
                label: L10n.tr.format("deliveryHintsCustomTime")
                inputMethodHints: Qt.ImhDigitsOnly
                errorText: frame.dialog.message
                changeAction: text => frame.dialog.editCustom(text)
                submitAction: text => frame.dialog.save()
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                VelmarOutlinedButton {
                    objectName: "deliveryCookingCancel"
                    text: L10n.tr.format("deliveryBoardCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "deliveryCookingSave"
                    text: L10n.tr.format("deliverySortSave")
                    tapAction: () => frame.dialog.save()
                }
            }
        }
    }
}
