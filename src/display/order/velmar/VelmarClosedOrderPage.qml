pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// A closed order, read only: the title bar with the back arrow or the
// drawer key, the lines by seat and the payment panel side by side, or one
// of them with a switch in portrait.
Rectangle {
    id: view

    property OrderScreenController controller: null
    property VelmarClosedOrder order: view.controller ? view.controller.closedOrder : null
    readonly property bool portrait: view.height > view.width

    color: KitTheme.colors.surface

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56

        VelmarIconButton {
            id: lead
            objectName: "closedOrderBack"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 8 }
            width: 48
            height: 48
            label: VelmarText {
                text: view.controller && view.controller.showBackArrow ? "\u2190" : "\u2630"
                color: KitTheme.colors.onSurface
                textStyle: KitTheme.text.titleLarge
            }
            tapAction: () => {
                if (!view.controller)
                    return;
                if (view.controller.showBackArrow)
                    view.controller.back();
                else
                    view.controller.openDrawer();
            }
        }
        Flickable {
            anchors { left: lead.right; right: parent.right; top: parent.top; bottom: parent.bottom; leftMargin: 8 }
            contentWidth: titleRow.width
            clip: true
            Row {
                id: titleRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text {
                    objectName: "closedOrderNumber"
                    textFormat: Text.PlainText
                    text: view.order ? view.order.number : ""
                    font.pixelSize: 15
                    color: KitTheme.colors.onSurface
                }
                Text {
                    objectName: "closedOrderTotal"
                    textFormat: Text.PlainText
                    text: view.order ? view.order.total : ""
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: KitTheme.screenColors.primary
                }
                Text {
                    objectName: "closedOrderNote"
                    textFormat: Text.PlainText
                    text: view.order ? view.order.note : ""
                    font.pixelSize: 15
                    color: KitTheme.colors.onSurface
                }
            }
        }
    }

    ListView {
        id: lines
        objectName: "closedOrderLines"
        visible: !view.portrait || !(view.order && view.order.paymentsShown)
        anchors { left: parent.left; top: bar.bottom; bottom: parent.bottom; margins: 8 }
        width: view.portrait ? parent.width - 16 : parent.width / 2 - 12
        clip: true
        spacing: 4
        model: view.order ? view.order.lines : null
        delegate: Rectangle {
            id: line

            required property bool isHeader
            required property string header
            required property string quantity
            required property string name
            required property string note
            required property string total
            required property bool struck

            width: lines.width
            height: line.isHeader ? 36 : Math.max(44, lineText.implicitHeight + 16)
            color: line.isHeader ? KitTheme.screenColors.unselected : KitTheme.colors.surface

            Text {
                visible: line.isHeader
                anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 12 }
                textFormat: Text.PlainText
                text: line.header
                font.pixelSize: 15
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                id: lineText
                objectName: "closedOrderLineText"
                visible: !line.isHeader
                anchors { left: parent.left; right: lineTotal.left; verticalCenter: parent.verticalCenter; leftMargin: 12; rightMargin: 8 }
                textFormat: Text.PlainText
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                text: line.quantity + line.name + line.note
                font.pixelSize: 15
                color: KitTheme.screenColors.primary
            }
            Text {
                id: lineTotal
                visible: !line.isHeader
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 12 }
                textFormat: Text.PlainText
                text: line.total
                font.pixelSize: 15
                color: KitTheme.colors.onSurface
            }
            Rectangle {
                objectName: "closedOrderStrike"
                visible: line.struck
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                height: 1
                color: KitTheme.colors.onSurface
            }
        }
    }

    Column {
        id: panel
        objectName: "closedOrderPayments"
        visible: !view.portrait || (view.order !== null && view.order.paymentsShown)
        anchors { right: parent.right; top: bar.bottom; margins: 8 }
        width: view.portrait ? parent.width - 16 : parent.width / 2 - 12
        spacing: 6

        ListView {
            id: payments
            width: panel.width
            height: Math.min(contentHeight, view.height / 6)
            clip: true
            spacing: 16
            model: view.order ? view.order.payments : null
            delegate: Rectangle {
                id: card

                required property int index
                required property string typeName
                required property string cardTail
                required property string amount
                required property bool refund
                required property bool reversed
                required property var entries

                objectName: "closedOrderPayment" + card.index
                width: payments.width
                height: 48
                radius: 8
                border.width: 2
                border.color: KitTheme.screenColors.hairline
                color: KitTheme.colors.surface

                Row {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 12 }
                    spacing: 8
                    Text {
                        textFormat: Text.PlainText
                        text: card.typeName
                        color: card.refund ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                    }
                    Text {
                        objectName: "closedOrderCardTail"
                        textFormat: Text.PlainText
                        text: card.cardTail
                        color: KitTheme.screenColors.primary
                    }
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: card.amount
                        color: card.refund ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                    }
                    VelmarIconButton {
                        objectName: "closedOrderPaymentMenu"
                        visible: !card.reversed && !card.refund && card.entries.length > 0
                        label: VelmarText {
                            text: "\u22EE"
                            color: KitTheme.colors.onSurface
                            textStyle: KitTheme.text.titleLarge
                        }
                        tapAction: () => entriesColumn.visible = !entriesColumn.visible
                    }
                }
                Rectangle {
                    visible: card.reversed && !card.refund
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                    height: 2
                    color: KitTheme.screenColors.danger
                }
                // The entries open inside the card, beside its menu key: the
                // list holds the cards' height only and clips below them.
                Row {
                    id: entriesColumn
                    visible: false
                    z: 2
                    anchors { right: parent.right; rightMargin: 56; verticalCenter: parent.verticalCenter }
                    Repeater {
                        model: card.entries
                        delegate: Rectangle {
                            id: entry
                            required property int index
                            required property string modelData
                            objectName: "closedOrderEntry" + entry.index
                            width: 120
                            height: 40
                            color: KitTheme.colors.surface
                            border.color: KitTheme.screenColors.hairline
                            Text {
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 12 }
                                textFormat: Text.PlainText
                                text: entry.modelData
                                color: KitTheme.colors.onSurface
                            }
                            TapHandler {
                                onTapped: {
                                    entriesColumn.visible = false;
                                    view.order.choose(card.index, entry.index);
                                }
                            }
                        }
                    }
                }
            }
        }
        Repeater {
            model: view.order ? view.order.summary : null
            delegate: Item {
                id: summaryRow
                required property string title
                required property string amount
                required property bool heading
                width: panel.width
                height: 28
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 8 }
                    textFormat: Text.PlainText
                    text: summaryRow.heading ? summaryRow.title : summaryRow.title + ":"
                    font.bold: summaryRow.heading
                    color: KitTheme.colors.onSurface
                }
                Text {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                    textFormat: Text.PlainText
                    text: summaryRow.amount
                    color: KitTheme.colors.onSurface
                }
            }
        }
        Rectangle {
            visible: view.order !== null && view.order.divider
            width: panel.width
            height: 1
            color: KitTheme.colors.outline
        }
        Item {
            width: panel.width
            height: 32
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 8 }
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsContentTotal") + ":"
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "closedOrderSummaryTotal"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                textFormat: Text.PlainText
                text: view.order ? view.order.total : ""
                font.bold: true
                color: KitTheme.colors.onSurface
            }
        }
        Text {
            objectName: "closedOrderInfo"
            width: panel.width
            topPadding: 20
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.order ? view.order.info : ""
            color: KitTheme.colors.onSurface
        }
    }

    Rectangle {
        objectName: "closedOrderSwitch"
        visible: view.portrait
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        width: 56
        height: 56
        radius: 28
        color: KitTheme.screenColors.primary
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: view.order && view.order.paymentsShown ? "\u2630" : "\u25A6"
            font.pixelSize: 24
            color: KitTheme.screenColors.onAction
        }
        Rectangle {
            objectName: "closedOrderBadge"
            visible: view.order !== null && view.order.paymentsShown && view.order.lineCount > 0
            anchors { right: parent.right; top: parent.top; rightMargin: -8; topMargin: -8 }
            width: Math.max(32, badge.implicitWidth + 12)
            height: 32
            radius: 16
            color: KitTheme.screenColors.primary
            border.color: KitTheme.screenColors.onAction
            Text {
                id: badge
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: view.order ? String(view.order.lineCount) : ""
                color: KitTheme.screenColors.onAction
            }
        }
        TapHandler { onTapped: if (view.order) view.order.togglePanel() }
    }
}
