pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The view of a QuendaClosedOrderController over a dark ground: the shown
// lines over the order's total in a white panel on the left; on the right the information mark,
// "Order N is closed", "Tap Back button to return", "Back" and "Reopen", and
// "Reorder" under them. The album page fills its closed-order slot with it;
// a portrait page hosts it in a dialog, `portrait` stacking the halves.
Rectangle {
    id: view

    required property QuendaClosedOrderController closed
    property bool portrait: view.width < view.height
    readonly property real scale1: view.portrait ? view.width / 1080 : Math.min(view.width / 1920, view.height / 1080)

    color: KitTheme.screenColors.darkFrame

    component PillButton: Rectangle {
        id: pill
        property string label
        property var tapAction: null
        width: Math.max(160 * view.scale1, caption.implicitWidth + 48 * view.scale1)
        height: 52 * view.scale1
        radius: height / 2
        color: "transparent"
        border.color: KitTheme.screenColors.onDarkGround
        opacity: view.closed.busy ? 0.5 : 1
        Text {
            id: caption
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: pill.label
            font.pixelSize: 14 * view.scale1 * 1.4
            color: KitTheme.screenColors.onDarkGround
        }
        MouseArea {
            anchors.fill: parent
            onClicked: KitFields.call(pill.tapAction)
        }
    }

    Grid {
        anchors { fill: parent; leftMargin: 64 * view.scale1; rightMargin: 64 * view.scale1
                  topMargin: (view.portrait ? 64 : 128) * view.scale1; bottomMargin: (view.portrait ? 64 : 128) * view.scale1 }
        columns: view.portrait ? 1 : 2
        spacing: 20 * view.scale1

        Rectangle {
            id: panel
            width: view.portrait ? parent.width : (parent.width - parent.spacing) / 2
            height: view.portrait ? parent.height * 0.6 : parent.height
            radius: 16 * view.scale1
            color: KitTheme.screenColors.paper
            Item {
                id: totalRow
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 * view.scale1 }
                height: 44 * view.scale1
                Rectangle {
                    width: parent.width
                    height: 1
                    color: KitTheme.screenColors.divider
                }
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("quendaClosedOrderTotal")
                    font.pixelSize: 22 * view.scale1
                    font.bold: true
                    color: KitTheme.screenColors.onPaper
                }
                Text {
                    objectName: "quendaClosedOrderTotal"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: view.closed.totalText
                    font.pixelSize: 22 * view.scale1
                    font.bold: true
                    color: KitTheme.screenColors.onPaper
                }
            }
            // What the cash payments took off, between the lines (at the
            // prices they were sold at) and the total that was paid.
            Item {
                id: cashDiscountRow
                objectName: "quendaClosedOrderCashDiscountRow"
                visible: view.closed.cashDiscountText !== ""
                anchors { left: parent.left; right: parent.right; bottom: totalRow.top
                          leftMargin: 16 * view.scale1; rightMargin: 16 * view.scale1 }
                height: visible ? 36 * view.scale1 : 0
                Rectangle {
                    width: parent.width
                    height: 1
                    color: KitTheme.screenColors.divider
                }
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("quendaClosedOrderCashDiscount")
                    font.pixelSize: 18 * view.scale1
                    color: KitTheme.screenColors.onPaper
                }
                Text {
                    objectName: "quendaClosedOrderCashDiscount"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: view.closed.cashDiscountText
                    font.pixelSize: 18 * view.scale1
                    color: KitTheme.screenColors.onPaper
                }
            }
            ListView {
                objectName: "quendaClosedOrderLines"
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: cashDiscountRow.top
                          margins: 16 * view.scale1 }
                clip: true
                spacing: 5 * view.scale1
                model: view.closed.lines
                delegate: Column {
                    id: line
                    required property string name
                    required property string amount
                    required property string quantity
                    required property bool active
                    required property bool dot
                    required property bool clock
                    required property string time
                    required property var modifierNames
                    required property var modifierPrices
                    width: ListView.view.width
                    opacity: line.active ? 1 : 0.5
                    spacing: 4 * view.scale1
                    Item {
                        width: parent.width
                        height: Math.max(lineName.implicitHeight, 30 * view.scale1)
                        Item {
                            id: mark
                            width: 30 * view.scale1
                            height: width
                            Rectangle {
                                visible: line.dot
                                anchors.centerIn: parent
                                width: 10 * view.scale1
                                height: width
                                radius: width / 2
                                color: KitTheme.screenColors.danger
                            }
                        }
                        Text {
                            id: lineName
                            anchors { left: mark.right; right: lineAmount.left; rightMargin: 8 * view.scale1 }
                            textFormat: Text.PlainText
                            text: line.quantity + "  " + line.name
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: 20 * view.scale1
                            font.strikeout: !line.active
                            color: KitTheme.screenColors.onPaper
                        }
                        Text {
                            id: lineAmount
                            anchors.right: parent.right
                            textFormat: Text.PlainText
                            text: line.amount
                            font.pixelSize: 20 * view.scale1
                            font.weight: Font.DemiBold
                            color: KitTheme.screenColors.onPaper
                        }
                    }
                    Row {
                        visible: line.clock
                        x: 46 * view.scale1
                        spacing: 6 * view.scale1
                        KitIcon { name: "schedule"; size: 18 * view.scale1; color: KitTheme.screenColors.muted }
                        Text {
                            textFormat: Text.PlainText
                            text: line.time
                            font.pixelSize: 16 * view.scale1
                            color: KitTheme.screenColors.muted
                        }
                    }
                    Rectangle {
                        visible: line.modifierNames.length > 0
                        width: parent.width
                        height: 1
                        color: KitTheme.screenColors.divider
                    }
                    Repeater {
                        model: line.modifierNames.length
                        Item {
                            id: modifier
                            required property int index
                            x: 25 * view.scale1
                            width: line.width - 25 * view.scale1
                            height: 26 * view.scale1
                            Text {
                                textFormat: Text.PlainText
                                text: line.modifierNames[modifier.index]
                                font.pixelSize: 16 * view.scale1
                                color: KitTheme.screenColors.muted
                            }
                            Text {
                                anchors.right: parent.right
                                textFormat: Text.PlainText
                                text: line.modifierPrices[modifier.index]
                                font.pixelSize: 16 * view.scale1
                                font.weight: Font.DemiBold
                                color: KitTheme.screenColors.onPaper
                            }
                        }
                    }
                }
            }
        }
        Item {
            width: panel.width
            height: view.portrait ? parent.height - panel.height - parent.spacing : parent.height
            Column {
                anchors.centerIn: parent
                spacing: 16 * view.scale1
                KitIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "info"
                    size: 64 * view.scale1
                    color: KitTheme.screenColors.onDarkGround
                }
                Text {
                    objectName: "quendaClosedOrderTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: view.closed.title
                    font.pixelSize: 18 * view.scale1 * 1.4
                    font.weight: Font.Medium
                    color: KitTheme.screenColors.onDarkGround
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("quendaClosedOrderHint")
                    font.pixelSize: 14 * view.scale1 * 1.4
                    font.weight: Font.Medium
                    color: KitTheme.screenColors.onDarkGround
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 16 * view.scale1
                    PillButton {
                        objectName: "quendaClosedOrderBack"
                        label: L10n.tr.format("quendaClosedOrderBack")
                        tapAction: () => view.closed.back()
                    }
                    PillButton {
                        objectName: "quendaClosedOrderReopen"
                        label: L10n.tr.format("orderListButtonsReopen")
                        tapAction: () => view.closed.reopen()
                    }
                }
                PillButton {
                    objectName: "quendaClosedOrderReorder"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: L10n.tr.format("orderListButtonsReorder")
                    tapAction: () => view.closed.reorder()
                }
            }
        }
    }
}
