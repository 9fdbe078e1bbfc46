import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// Partial refund: a count per sold line, then the payment type of the refund.
Rectangle {
    id: screen

    required property PartRefundController controller

    color: KitTheme.colors.surface
    Component.onCompleted: controller.load()

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("orderListButtonsPartRefund")
        VelmarIconButton {
            objectName: "partRefundAction"
            iconCodePoint: 0xE911
            tapAction: function() { screen.controller.refundTapped() }
        }
    }

    VelmarCircularLoadingIndicator {
        anchors.centerIn: parent
        visible: screen.controller.status === PartRefundController.Loading
        caption: screen.controller.message
    }
    Text {
        objectName: "partRefundError"
        anchors.centerIn: parent
        visible: screen.controller.status === PartRefundController.Failed
        textFormat: Text.PlainText
        text: screen.controller.error
    }
    Text {
        objectName: "partRefundNothing"
        anchors.centerIn: parent
        visible: screen.controller.nothingToRefund
        textFormat: Text.PlainText
        text: L10n.tr.format("checkoutScreensNothingToRefund")
    }

    VelmarListTile {
        id: selectAllTile
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 16 }
        visible: rowsList.visible
        title: L10n.tr.format("checkoutScreensSelectAll")
        trailing: VelmarSwitch {
            objectName: "partRefundSelectAll"
            value: screen.controller.selectAll
            changeAction: function(on) { screen.controller.setSelectAll(on) }
        }
    }

    ListView {
        id: rowsList
        objectName: "partRefundRows"
        anchors { left: parent.left; right: parent.right; top: selectAllTile.bottom; bottom: parent.bottom; margins: 16 }
        visible: screen.controller.status === PartRefundController.Completed && !screen.controller.nothingToRefund
        clip: true
        spacing: 8
        model: screen.controller.rows
        delegate: Item {
            id: row
            required property string lineId
            required property string title
            required property string countText
            required property string sumText
            objectName: "partRefundRow" + lineId
            width: ListView.view.width
            height: 56

            Text {
                anchors { left: parent.left; right: counter.left; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                textFormat: Text.PlainText
                text: row.title
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Row {
                id: counter
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 12
                VelmarIconButton {
                    objectName: "partRefundMinus" + row.lineId
                    iconCodePoint: 0xE90E
                    tapAction: function() { screen.controller.minus(row.lineId) }
                }
                Text {
                    objectName: "partRefundCount" + row.lineId
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: row.countText
                }
                VelmarIconButton {
                    objectName: "partRefundPlus" + row.lineId
                    iconCodePoint: 0xE90D
                    tapAction: function() { screen.controller.plus(row.lineId) }
                }
                Text {
                    objectName: "partRefundSum" + row.lineId
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: row.sumText
                }
            }
        }
    }

    // The confirmation: which payments were made, and the type to refund by.
    Rectangle {
        id: refundDialog
        objectName: "partRefundDialog"
        anchors.fill: parent
        visible: screen.controller.dialogOpen
        color: KitTheme.screenColors.scrim

        // Nothing of the page beside the dialog takes a tap while it is up,
        // nor the tap that closes it.
        KitTapCover {
            target: refundDialog
            beside: true
            holding: refundDialog.visible
        }

        MouseArea {
            anchors.fill: parent
            onClicked: screen.controller.dismiss()
        }
        Rectangle {
            width: 420
            height: dialogColumn.height + 32
            anchors.centerIn: parent
            radius: 12
            color: KitTheme.colors.surfaceBright
            MouseArea { anchors.fill: parent }

            Column {
                id: dialogColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                Text {
                    objectName: "partRefundDialogTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: screen.controller.dialogTitle
                }
                Repeater {
                    model: screen.controller.paymentTypes
                    delegate: VelmarOutlinedButton {
                        id: typeButton
                        required property string typeName
                        required property bool chosen
                        required property int index
                        objectName: "partRefundType" + index
                        width: 388
                        buttonHeight: 48
                        text: typeName
                        selected: chosen
                        tapAction: function() { screen.controller.choosePaymentType(typeButton.index) }
                    }
                }
                Row {
                    spacing: 12
                    VelmarOutlinedButton {
                        objectName: "partRefundDismiss"
                        width: (dialogColumn.width - 12) / 2
                        buttonHeight: 48
                        text: L10n.tr.format("checkoutScreensCancel")
                        tapAction: function() { screen.controller.dismiss() }
                    }
                    VelmarFilledButton {
                        objectName: "partRefundConfirm"
                        width: (dialogColumn.width - 12) / 2
                        buttonHeight: 48
                        text: L10n.tr.format("checkoutScreensRefund")
                        tapAction: function() { screen.controller.confirm() }
                    }
                }
            }
        }
    }
}
