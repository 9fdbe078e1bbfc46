pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The batch report tab: the period picker over the batches as they will
// print, the print pinned at the bottom; a failure shows with its retry.
Item {
    id: view

    required property BatchReportController controller

    // The lines are printed ink: they lie on paper in a dark theme too.
    Rectangle {
        objectName: "batchReportPaper"
        anchors.fill: parent
        color: KitTheme.screenColors.paper
    }

    CustomCupertinoDateTimePickerWidget {
        id: range
        objectName: "batchReportRange"
        anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        visible: view.controller.status === BatchReportController.Loaded
        mode: 2
        from: view.controller.fromDate
        to: view.controller.toDate
        dateFormat: view.controller.datePattern
        timeFormat: view.controller.timePattern
        changeAction: function(fromDate, toDate) { view.controller.pick(fromDate, toDate) }
    }

    BusyIndicator {
        objectName: "batchReportLoading"
        anchors.centerIn: parent
        width: 80
        height: 80
        visible: view.controller.status === BatchReportController.Loading
        running: visible
    }

    Column {
        objectName: "batchReportFailure"
        anchors.centerIn: parent
        width: Math.min(view.width - 40, 450)
        spacing: 16
        visible: view.controller.status === BatchReportController.Failed

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: view.controller.message
            color: KitTheme.screenColors.danger
            font.pixelSize: 16
        }
        CustomButton {
            objectName: "batchReportRetry"
            width: parent.width
            text: L10n.tr.format("formsRetry")
            tapAction: () => view.controller.retry()
        }
    }

    ReportPreviewList {
        objectName: "batchReportPreview"
        anchors {
            top: range.bottom; topMargin: 10; bottom: printButton.top; bottomMargin: 8
            horizontalCenter: parent.horizontalCenter
        }
        screenWidth: view.width
        screenHeight: view.height
        visible: view.controller.status === BatchReportController.Loaded
        model: view.controller.lines
    }

    VelmarFilledButton {
        id: printButton
        objectName: "batchReportPrint"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        text: L10n.tr.format("deliveryButtonsPrint")
        disabled: view.controller.status !== BatchReportController.Loaded || view.controller.printing
        tapAction: function() { view.controller.print() }
    }
}
