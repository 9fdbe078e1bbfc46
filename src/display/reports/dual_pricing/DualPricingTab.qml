pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The dual pricing tab: "Dual Pricing Report", the range field and the table
// of the card and cash lines in seven equal columns. Under 600 wide the
// table keeps 700 and scrolls sideways. A failed load shows the load error
// under the range field.
Rectangle {
    id: screen

    required property DualPricingController controller

    readonly property bool loading: screen.controller.status === DualPricingController.Loading
    readonly property real tableWidth: screen.width < 600 ? 700 : screen.width - 30

    color: KitTheme.colors.surface

    VelmarCircularLoadingIndicator {
        objectName: "dualPricingLoading"
        anchors.centerIn: parent
        visible: screen.loading
    }

    component Cell: Text {
        width: screen.tableWidth / 7
        padding: 4
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 14
        color: KitTheme.colors.onSurface
    }

    component Divider: Rectangle {
        width: screen.tableWidth
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    Flickable {
        objectName: "dualPricingPage"
        anchors.fill: parent
        visible: !screen.loading
        contentHeight: page.height + 20
        clip: true

        Column {
            id: page
            x: 0
            y: 10
            width: parent.width
            spacing: 12

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsContentDualPricingReport")
                font { pixelSize: 24; bold: true }
                color: KitTheme.colors.onSurface
            }
            CustomCupertinoDateTimePickerWidget {
                objectName: "dualPricingRange"
                anchors.horizontalCenter: parent.horizontalCenter
                mode: 1
                from: screen.controller.fromDate
                to: screen.controller.toDate
                dateFormat: screen.controller.datePattern
                timeFormat: screen.controller.timePattern
                changeAction: function(fromDate, toDate) { screen.controller.pick(fromDate, toDate) }
            }
            Text {
                objectName: "dualPricingFailure"
                visible: screen.controller.status === DualPricingController.Failed
                width: parent.width - 48
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsLoadError")
                font.pixelSize: 16
                color: KitTheme.screenColors.danger
            }
            Flickable {
                id: sideways
                objectName: "dualPricingTable"
                visible: screen.controller.status === DualPricingController.Loaded
                x: 15
                width: parent.width - 30
                height: table.height
                contentWidth: screen.tableWidth
                flickableDirection: Flickable.HorizontalFlick
                interactive: contentWidth > width
                clip: true

                Column {
                    id: table
                    width: screen.tableWidth

                    Row {
                        objectName: "dualPricingHeader"
                        Cell { horizontalAlignment: Text.AlignLeft; font.bold: true; text: L10n.tr.format("inventoryItemName") }
                        Cell { font.bold: true; text: L10n.tr.format("reportsContentGrossTotal") }
                        Cell { font.bold: true; text: L10n.tr.format("reportsContentDualPriceFee") }
                        Cell { font.bold: true; text: L10n.tr.format("reportsContentReceivedDeposited") }
                        Cell { font.bold: true; text: L10n.tr.format("reportsContentTips") }
                        Cell { font.bold: true; text: L10n.tr.format("reportsContentTaxesMinusProcessingFees") }
                        Cell { horizontalAlignment: Text.AlignRight; font.bold: true; text: L10n.tr.format("reportsContentOriginalPriceTotal") }
                    }
                    Divider {}
                    Repeater {
                        objectName: "dualPricingRows"
                        model: screen.controller.rows
                        delegate: Column {
                            id: line
                            required property int index
                            required property string name
                            required property string grossTotal
                            required property string dualPriceFee
                            required property string received
                            required property string tips
                            required property string taxMinusProcessingFee
                            required property string origPriceTotal

                            Divider { visible: line.index > 0 }
                            Row {
                                Cell { horizontalAlignment: Text.AlignLeft; text: line.name }
                                Cell { text: line.grossTotal }
                                Cell { text: line.dualPriceFee }
                                Cell { text: line.received }
                                Cell { text: line.tips }
                                Cell { text: line.taxMinusProcessingFee }
                                Cell { horizontalAlignment: Text.AlignRight; text: line.origPriceTotal }
                            }
                        }
                    }
                }
            }
        }
    }
}
