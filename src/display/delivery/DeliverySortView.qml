pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Delivery

// The view of a DeliverySortPanel, a sheet at the bottom of the window: the
// period's two moments (a tap opens the kit's range picker), the delivery
// kind, the stage and the order number, then Cancel and Apply.
Rectangle {
    id: frame

    required property DeliverySortPanel dialog

    anchors.fill: parent
    z: 1000
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent; onClicked: frame.dialog.cancel() }

    component MomentField: Item {
        id: moment
        property string label
        property string shown
        signal tapped()
        width: sheetBody.width
        height: momentField.implicitHeight
        CustomTextField {
            id: momentField
            width: parent.width
            label: moment.label
            readOnly: true
            showSuffix: false
            initialValue: moment.shown
            controller: VelmarTextController { text: moment.shown }
        }
        KitIcon {
            anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: 14 }
            name: "calendar_today"
            size: 20
            color: KitTheme.lightScreenColors.onPaper
        }
        MouseArea { anchors.fill: parent; onClicked: moment.tapped() }
    }

    Rectangle {
        objectName: "deliverySortSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: sheetBody.implicitHeight + 48
        radius: 10
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }
        // Only the top corners are round.
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 10; color: parent.color }

        Column {
            id: sheetBody
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 24 }
            width: Math.min(parent.width - 48, 640)
            spacing: 12

            VelmarText {
                text: L10n.tr.format("deliverySortTitle")
                font.bold: true
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            MomentField {
                objectName: "deliverySortStart"
                label: L10n.tr.format("deliverySortStart")
                shown: frame.dialog.startText
                onTapped: frame.openPicker()
            }
            MomentField {
                objectName: "deliverySortEnd"
                label: L10n.tr.format("deliverySortEnd")
                shown: frame.dialog.endText
                onTapped: frame.openPicker()
            }
            CustomDropDownTextField {
                objectName: "deliverySortKind"
                maxWidth: sheetBody.width
                label: L10n.tr.format("deliverySortOrderType")
                items: frame.dialog.kinds
                value: frame.dialog.kind
                changeAction: value => frame.dialog.chooseKind(value)
            }
            CustomDropDownTextField {
                objectName: "deliverySortStage"
                maxWidth: sheetBody.width
                label: L10n.tr.format("deliverySortOrderType")
                items: frame.dialog.stages
                value: frame.dialog.stage
                changeAction: value => frame.dialog.chooseStage(value)
            }
            Item {
                width: sheetBody.width
                height: orderField.implicitHeight
                CustomTextField {
                    id: orderField
                    objectName: "deliverySortOrder"
                    width: parent.width
                    label: L10n.tr.format("deliveryBoardOrder")
                    initialValue: frame.dialog.orderText
                    inputMethodHints: Qt.ImhDigitsOnly
                    changeAction: text => frame.dialog.editOrder(text)
                }
                KitIcon {
                    anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: 14 }
                    name: "pin"
                    size: 20
                    color: KitTheme.lightScreenColors.onPaper
                }
            }
            Item {
                width: sheetBody.width
                height: 60
                VelmarOutlinedButton {
                    objectName: "deliverySortCancel"
                    anchors.left: parent.left
                    width: 100
                    height: 60
                    text: L10n.tr.format("deliveryBoardCancel")
                    tapAction: () => frame.dialog.cancel()
                }
                VelmarFilledButton {
                    objectName: "deliverySortApply"
                    anchors.right: parent.right
                    width: 100
                    height: 60
                    text: L10n.tr.format("deliveryBoardApply")
                    tapAction: () => frame.dialog.apply()
                }
            }
        }
    }

    function openPicker() {
        picker.from = frame.dialog.start;
        picker.to = frame.dialog.end;
        picker.isOpen = true;
        picker.visible = true;
    }
    CustomCupertinoDateTimePicker {
        id: picker
        objectName: "deliverySortPicker"
        visible: false
        isOpen: false
        mode: 2
        latest: frame.dialog.latest
        portrait: frame.height > frame.width
        applyAction: (from, to) => frame.dialog.pickRange(from, to)
    }
}
