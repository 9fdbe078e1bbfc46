pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The sales overview tab: the period's report as it will print, under the
// range field that picks the period, and its print pinned at the bottom.
Rectangle {
    id: screen

    required property SalesOverviewController controller

    color: KitTheme.screenColors.paper

    CustomCupertinoDateTimePickerWidget {
        id: range
        objectName: "salesOverviewRange"
        anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        visible: screen.controller.status === SalesOverviewController.Loaded
        mode: 2
        from: screen.controller.fromDate
        to: screen.controller.toDate
        dateFormat: screen.controller.datePattern
        timeFormat: screen.controller.timePattern
        changeAction: function(fromDate, toDate) { screen.controller.pick(fromDate, toDate) }
    }

    BusyIndicator {
        objectName: "salesOverviewLoading"
        anchors.centerIn: parent
        width: 107
        height: 107
        visible: screen.controller.status === SalesOverviewController.Loading
        running: visible
    }

    Text {
        objectName: "salesOverviewFailure"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: screen.controller.status === SalesOverviewController.Failed
        textFormat: Text.PlainText
        text: screen.controller.message
        color: KitTheme.screenColors.onPaper
        font.pixelSize: 16
    }

    ReportPreviewList {
        objectName: "salesOverviewPreview"
        anchors {
            top: range.bottom; topMargin: 10; bottom: printButton.top; bottomMargin: 8
            horizontalCenter: parent.horizontalCenter
        }
        screenWidth: screen.width
        screenHeight: screen.height
        visible: screen.controller.status === SalesOverviewController.Loaded
        model: screen.controller.lines
    }

    VelmarFilledButton {
        id: printButton
        objectName: "salesOverviewPrint"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        text: L10n.tr.format("deliveryButtonsPrint")
        disabled: screen.controller.status !== SalesOverviewController.Loaded || screen.controller.printing
        tapAction: function() { screen.controller.print() }
    }
}
