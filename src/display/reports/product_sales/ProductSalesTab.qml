pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The item sales tab: the range field, the report as it will print and its
// print along the bottom. A failed load shows its text under the range
// field, which stays to ask for the period again.
Rectangle {
    id: screen

    required property ProductSalesController controller

    readonly property bool loaded: screen.controller.status === ProductSalesController.Loaded
    readonly property bool failed: screen.controller.status === ProductSalesController.Failed

    color: KitTheme.screenColors.paper

    CustomCupertinoDateTimePickerWidget {
        id: range
        objectName: "productSalesRange"
        anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        visible: screen.loaded || screen.failed
        mode: 2
        from: screen.controller.fromDate
        to: screen.controller.toDate
        dateFormat: screen.controller.datePattern
        timeFormat: screen.controller.timePattern
        changeAction: function(fromDate, toDate) { screen.controller.pick(fromDate, toDate) }
    }

    BusyIndicator {
        objectName: "productSalesLoading"
        anchors.centerIn: parent
        width: 107
        height: 107
        visible: screen.controller.status === ProductSalesController.Loading
        running: visible
    }

    Text {
        objectName: "productSalesFailure"
        anchors { top: range.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: screen.failed
        textFormat: Text.PlainText
        text: screen.controller.message
        color: KitTheme.screenColors.danger
        font.pixelSize: 16
    }

    ReportPreviewList {
        objectName: "productSalesPreview"
        anchors {
            top: range.bottom; topMargin: 10; bottom: printButton.top; bottomMargin: 8
            horizontalCenter: parent.horizontalCenter
        }
        screenWidth: screen.width
        screenHeight: screen.height
        visible: screen.loaded
        model: screen.controller.lines
    }

    VelmarFilledButton {
        id: printButton
        objectName: "productSalesPrint"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        visible: screen.loaded
        text: L10n.tr.format("deliveryButtonsPrint")
        disabled: screen.controller.printing
        tapAction: function() { screen.controller.print() }
    }
}
