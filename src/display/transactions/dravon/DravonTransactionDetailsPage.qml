pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Transactions

// One payment's detail page in the Dravon layout, over the list: the app
// bar, the details with the signature and the amounts, and the actions in
// a right column (landscape) or a bottom bar (portrait).
Rectangle {
    id: page

    required property DravonTransactionDetailsController details
    readonly property bool portrait: height > width
    readonly property DravonTransactionDetailsController d: page.details

    color: KitTheme.screenColors.paper

    MouseArea { anchors.fill: parent }

    component DetailLine: Row {
        id: line
        required property string label
        required property string value
        width: parent ? parent.width : 0
        Text {
            id: lineLabel
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.Medium
            color: KitTheme.screenColors.placeholder
            text: line.label
        }
        Text {
            width: line.width - lineLabel.width
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: KitTheme.screenColors.onPaper
            text: line.value
        }
    }
    component ActionButton: Rectangle {
        id: action
        required property string label
        signal tapped()
        height: 56
        radius: 4
        opacity: page.d.busy ? 0.5 : 1
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.bold: true
            color: KitTheme.screenColors.onPaper
            text: action.label
        }
        MouseArea {
            anchors.fill: parent
            onClicked: action.tapped()
        }
    }

    Rectangle {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.theme.appBarBackground
        Row {
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 8
            VelmarIconButton {
                objectName: "transactionDetailsBack"
                label: VelmarText { text: "\u2190"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
                tapAction: () => page.d.back()
            }
            VelmarText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurface
                text: L10n.tr.format("transactionDetailsTitle")
            }
            Text {
                objectName: "transactionDetailsOrderNumber"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: KitTheme.colors.onSurfaceVariant
                text: page.d.orderNumber
            }
        }
    }

    CustomLoadingIndicator {
        visible: page.d.status === DravonTransactionDetailsController.Loading
        anchors.centerIn: parent
    }
    CommonErrorWidget {
        objectName: "transactionDetailsError"
        visible: page.d.status === DravonTransactionDetailsController.Failed
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom; margins: 16 }
        message: page.d.errorText
    }

    Item {
        id: body
        visible: page.d.status === DravonTransactionDetailsController.Loaded
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: bottomBar.top }

        Flickable {
            id: detailsArea
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: page.portrait ? parent.width : parent.width * 0.75
            contentHeight: content.implicitHeight + 32
            clip: true

            Row {
                x: 16
                y: 16
                spacing: 24
                width: detailsArea.width - 32
                VelmarText {
                    id: paymentLabel
                    visible: !page.portrait
                    width: visible ? 120 : 0
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.screenColors.placeholder
                    text: L10n.tr.format("transactionDetailsPayment")
                }
                Column {
                    id: content
                    width: parent.width - paymentLabel.width - (page.portrait ? 0 : 24) - (amountColumn.visible ? amountColumn.width + 24 : 0)
                    spacing: 10
                    Text {
                        objectName: "transactionDetailsHeading"
                        textFormat: Text.PlainText
                        font.pixelSize: 22
                        font.bold: true
                        color: KitTheme.screenColors.onPaper
                        text: page.d.heading
                    }
                    Row {
                        spacing: 8
                        Text {
                            objectName: "transactionDetailsMark"
                            textFormat: Text.PlainText
                            font.pixelSize: 22
                            font.bold: true
                            color: page.d.crossed ? KitTheme.screenColors.danger : KitTheme.screenColors.positive
                            text: page.d.crossed ? "\u2715" : "\u2713"
                        }
                        Text {
                            objectName: "transactionDetailsOperation"
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                            color: KitTheme.screenColors.onPaper
                            text: page.d.operation
                        }
                    }
                    DetailLine { label: L10n.tr.format("transactionDetailsTender"); value: page.d.tender }
                    DetailLine { label: L10n.tr.format("transactionDetailsEmployee"); value: page.d.employee }
                    DetailLine { label: L10n.tr.format("transactionDetailsDevice"); value: page.d.device }
                    DetailLine { label: L10n.tr.format("transactionDetailsDate"); value: page.d.dateText }
                    DetailLine { label: L10n.tr.format("transactionDetailsOrderId"); value: page.d.orderText }
                    Image {
                        objectName: "transactionDetailsSignature"
                        // Nothing shows for an address that does not load.
                        visible: page.d.hasSignature && status === Image.Ready
                        source: page.d.signature
                        width: Math.min(content.width, 360)
                        height: visible ? 160 : 0
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    YorvCustomDivider { width: content.width }
                    DetailLine { label: L10n.tr.format("transactionDetailsSubtotal"); value: page.d.amount }
                    DetailLine {
                        objectName: "transactionDetailsTips"
                        visible: page.d.tips !== ""
                        label: L10n.tr.format("transactionDetailsTips")
                        value: page.d.tips
                    }
                    DetailLine {
                        objectName: "transactionDetailsTotal"
                        visible: page.d.tips !== ""
                        label: page.d.totalLabel
                        value: page.d.total
                    }
                }
                Column {
                    id: amountColumn
                    visible: !page.portrait
                    width: 180
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        font.pixelSize: 22
                        font.bold: true
                        color: KitTheme.screenColors.onPaper
                        text: page.d.amount
                    }
                    Text {
                        visible: page.d.tipPlus !== ""
                        textFormat: Text.PlainText
                        font.pixelSize: 18
                        color: KitTheme.screenColors.danger
                        text: page.d.tipPlus
                    }
                    Text {
                        objectName: "transactionDetailsReceipts"
                        textFormat: Text.PlainText
                        font.pixelSize: 18
                        font.bold: true
                        color: KitTheme.colors.primary
                        text: L10n.tr.format("transactionDetailsReceipts")
                        MouseArea { anchors.fill: parent; onClicked: page.d.openReceipts() }
                    }
                }
            }
        }

        YorvCustomDivider {
            visible: !page.portrait
            horizontal: false
            anchors { left: detailsArea.right; top: parent.top; bottom: parent.bottom }
        }

        Column {
            objectName: "transactionDetailsColumn"
            visible: !page.portrait && page.d.showActions
            anchors { right: parent.right; top: parent.top; margins: 16 }
            width: parent.width * 0.25 - 32
            spacing: 12
            ActionButton {
                objectName: "transactionDetailsTipsButton"
                visible: page.d.tipInColumn
                width: parent.width
                color: KitTheme.screenColors.attention
                label: page.d.tipLabel
                onTapped: page.d.tapTips()
            }
            ActionButton {
                objectName: "transactionDetailsRefund"
                width: parent.width
                color: KitTheme.screenColors.danger
                label: L10n.tr.format("transactionsKindRefund")
                onTapped: page.d.tapRefund(false)
            }
            ActionButton {
                objectName: "transactionDetailsVoid"
                width: parent.width
                color: KitTheme.screenColors.warning
                label: L10n.tr.format("transactionsVoid")
                onTapped: page.d.tapVoid()
            }
        }
    }

    Column {
        id: bottomBar
        objectName: "transactionDetailsBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: page.portrait ? 16 : 0 }
        height: page.portrait && page.d.status === DravonTransactionDetailsController.Loaded ? implicitHeight : 0
        visible: page.portrait && page.d.status === DravonTransactionDetailsController.Loaded
        spacing: 8
        Row {
            id: barActions
            visible: page.d.showActions
            width: parent.width
            spacing: 16
            readonly property int shown: page.d.tipInBar ? 3 : 2
            readonly property real cell: (width - (shown - 1) * 16) / shown
            ActionButton {
                visible: page.d.tipInBar
                width: barActions.cell
                color: KitTheme.screenColors.attention
                label: page.d.tipLabel
                onTapped: page.d.tapTips()
            }
            ActionButton {
                objectName: "transactionDetailsBarRefund"
                width: barActions.cell
                color: KitTheme.screenColors.danger
                label: L10n.tr.format("transactionsKindRefund")
                onTapped: page.d.tapRefund(true)
            }
            ActionButton {
                objectName: "transactionDetailsBarVoid"
                width: barActions.cell
                color: KitTheme.screenColors.warning
                label: L10n.tr.format("transactionsVoid")
                onTapped: page.d.tapVoid()
            }
        }
        Text {
            objectName: "transactionDetailsBarReceipts"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.bold: true
            color: KitTheme.colors.primary
            text: L10n.tr.format("transactionDetailsReceipts")
            MouseArea { anchors.fill: parent; onClicked: page.d.openReceipts() }
        }
    }
}
