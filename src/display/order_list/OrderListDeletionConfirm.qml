import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The question before orders are marked deleted or purged: No and Yes.
Rectangle {
    id: frame

    required property OrderListDeletionConfirmDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "orderListDeletionConfirm"
        anchors.centerIn: parent
        width: 300
        height: content.implicitHeight + 40
        radius: 12
        color: KitTheme.colors.surface

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 30

            VelmarText {
                objectName: "orderListDeletionQuestion"
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: frame.dialog.question
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.colors.onSurface
            }
            Row {
                width: parent.width
                spacing: 20
                Rectangle {
                    objectName: "orderListDeletionNo"
                    width: (parent.width - 20) / 2
                    height: 50
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: KitTheme.screenColors.primary
                    VelmarText {
                        anchors.centerIn: parent
                        text: L10n.tr.format("kioskButtonsNo")
                        textStyle: KitTheme.text.titleSmall
                        color: KitTheme.screenColors.primary
                    }
                    TapHandler { onTapped: frame.dialog.no() }
                }
                Rectangle {
                    objectName: "orderListDeletionYes"
                    width: (parent.width - 20) / 2
                    height: 50
                    radius: 10
                    color: KitTheme.screenColors.danger
                    VelmarText {
                        anchors.centerIn: parent
                        text: L10n.tr.format("orderListButtonsYes")
                        textStyle: KitTheme.text.titleSmall
                        color: KitTheme.screenColors.onAction
                    }
                    TapHandler { onTapped: frame.dialog.yes() }
                }
            }
        }
    }
}
