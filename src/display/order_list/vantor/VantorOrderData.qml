pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The panel of the shown order: on a small window a bar with the back
// arrow and the number, otherwise the header with the menu button, the
// number, the kind and the closed bar; then the lines grouped by the time
// they were sent, then the footer with the actions, totals and Pay.
Rectangle {
    id: panel

    required property VantorOrderListController controller
    property bool withBack: false

    color: KitTheme.screenColors.darkPanelOpen
    radius: 8

    Column {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }

        Rectangle {
            objectName: "vantorPanelBackBar"
            visible: panel.withBack
            width: parent.width
            height: visible ? 40 : 0
            color: KitTheme.screenColors.darkPanel
            Text {
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: "\u2190"
                font.pixelSize: 22
                color: "white"
                TapHandler { onTapped: panel.controller.closeOverlay() }
            }
            Text {
                objectName: "vantorPanelMobileNumber"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: panel.controller.hasOrder ? panel.controller.panelNumber + " " : ""
                font.pixelSize: 18
                color: "white"
            }
        }
        Rectangle {
            visible: !panel.withBack
            width: parent.width
            height: visible ? 56 : 0
            radius: 8
            color: KitTheme.screenColors.darkPanel
            Text {
                id: menuButton
                objectName: "vantorPanelMenu"
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: "\u2630"
                font.pixelSize: 22
                color: "white"
                TapHandler { onTapped: panel.controller.openMenu() }
            }
            Text {
                objectName: "vantorPanelNumber"
                visible: panel.controller.hasOrder
                anchors { left: menuButton.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: panel.controller.panelNumber
                font.pixelSize: 16
                color: "white"
            }
            Text {
                objectName: "vantorPanelKind"
                visible: panel.controller.hasOrder
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: panel.controller.panelKind
                font.pixelSize: 14
                color: "white"
            }
        }
        Rectangle {
            objectName: "vantorPanelClosedBar"
            visible: !panel.withBack && panel.controller.panelClosed !== ""
            width: parent.width
            height: visible ? 40 : 0
            color: KitTheme.screenColors.closedBar
            Text {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: panel.controller.panelClosed
                font.pixelSize: 18
                color: "white"
            }
        }
    }

    ListView {
        id: lines
        objectName: "vantorPanelLines"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top; margins: 8 }
        clip: true
        spacing: 2
        model: panel.controller.panelLines
        delegate: Rectangle {
            id: line
            required property int kind
            required property int tone
            required property string leftText
            required property string rightText
            width: ListView.view.width
            height: line.kind === VantorPanelLine.Line ? 36 : 26
            color: line.kind === VantorPanelLine.SentLabel ? "transparent"
                : line.tone === VantorPanelLine.SentTone ? KitTheme.screenColors.lineSent
                : line.tone === VantorPanelLine.DisabledTone ? KitTheme.screenColors.lineDisabled
                : KitTheme.screenColors.linePlain
            Text {
                anchors { left: parent.left; leftMargin: line.kind === VantorPanelLine.Modifier ? 24 : 10; verticalCenter: parent.verticalCenter }
                visible: line.kind !== VantorPanelLine.SentLabel
                width: parent.width - 120
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: line.leftText
                font.pixelSize: line.kind === VantorPanelLine.Modifier ? 13 : 15
                color: "white"
            }
            Text {
                anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                text: line.kind === VantorPanelLine.SentLabel ? line.leftText : line.rightText
                font.pixelSize: line.kind === VantorPanelLine.Modifier ? 13 : 15
                color: "white"
            }
        }
    }

    Column {
        id: footer
        objectName: "vantorPanelFooter"
        visible: panel.controller.hasOrder
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: visible ? implicitHeight : 0
        spacing: 6

        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                id: buttons
                model: panel.controller.panelButtons
                delegate: VantorOrderDataButton {
                    id: action
                    required property int index
                    required property string label
                    objectName: "vantorFooterButton" + action.index
                    width: buttons.count === 1 ? footer.width : 100
                    text: action.label
                    tapAction: () => panel.controller.press(action.index)
                }
            }
        }
        Repeater {
            model: panel.controller.panelTotals
            delegate: Item {
                id: total
                required property int index
                required property string label
                required property string value
                width: footer.width
                height: 22
                Text {
                    anchors.left: parent.left
                    textFormat: Text.PlainText
                    text: total.label
                    color: "white"
                }
                Text {
                    objectName: "vantorTotal" + total.index
                    anchors.right: parent.right
                    textFormat: Text.PlainText
                    text: total.value
                    color: "white"
                }
            }
        }
        VantorOrderDataButton {
            objectName: "vantorPay"
            visible: panel.controller.payText !== ""
            width: parent.width
            fill: KitTheme.screenColors.switchActive
            text: panel.controller.payText
            tapAction: () => panel.controller.pay()
        }
    }
}
