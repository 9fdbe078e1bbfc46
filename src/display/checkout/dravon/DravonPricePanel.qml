pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Checkout

// The Yorv pay screen's price panel: the order's number with the tax
// exemption's menu, then its sums, payments and tips, line by line.
Rectangle {
    id: panel

    required property DravonPayController controller

    objectName: "dravonPricePanel"
    color: KitTheme.colors.surfaceContainerHigh

    Item {
        id: head
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        height: 48
        Text {
            objectName: "dravonPanelTitle"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter; right: menuButton.left }
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
            text: panel.controller.panelTitle
        }
        ToolButton {
            id: menuButton
            objectName: "dravonExemptMenu"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: panel.controller.exemptShown
            text: "\u22EE"
            font.pixelSize: 24
            onClicked: {
                panel.controller.refreshExempt();
                menu.open();
            }
            KitMenu {
                id: menu
                MenuItem {
                    objectName: "dravonExemptEntry"
                    enabled: panel.controller.exemptEnabled
                    text: panel.controller.exemptText
                    onTriggered: panel.controller.taxExempt()
                }
            }
        }
    }
    YorvCustomDivider {
        id: topLine
        anchors { left: parent.left; right: parent.right; top: head.bottom }
        lineColor: KitTheme.colors.surface
    }
    ListView {
        objectName: "dravonPriceLines"
        anchors { left: parent.left; right: parent.right; top: topLine.bottom; bottom: parent.bottom; margins: 16 }
        clip: true
        model: panel.controller.priceLines
        delegate: Column {
            id: line
            required property string title
            required property string value
            required property bool dividerAfter
            width: ListView.view.width
            spacing: 6
            topPadding: 6
            Item {
                width: line.width
                height: 28
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter; right: amount.left }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    color: KitTheme.colors.onSurface
                    text: line.title
                }
                Text {
                    id: amount
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    color: KitTheme.colors.onSurface
                    text: line.value
                }
            }
            YorvCustomDivider {
                visible: line.dividerAfter
                width: line.width
                lineColor: KitTheme.colors.surface
            }
        }
    }
}
