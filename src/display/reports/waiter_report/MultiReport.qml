pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The waiter report: on the reports tab the waiter picker and the period
// over the report as it prints, the print along the bottom; after a
// clock-out only the report, a close mark and the print. A failed load
// shows its text and a retry.
Rectangle {
    id: view

    required property MultiReportController controller

    readonly property bool loaded: view.controller.status === MultiReportController.Loaded
    readonly property bool failed: view.controller.status === MultiReportController.Failed

    color: KitTheme.screenColors.paper

    Column {
        id: controls
        objectName: "multiReportControls"
        anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        width: Math.min(view.width - 20, 520)
        spacing: 8
        visible: view.controller.showControls && (view.loaded || view.failed)

        CustomButton {
            objectName: "multiReportSelectWaiter"
            width: parent.width
            visible: view.controller.canPickWaiter
            text: L10n.tr.format("reportsContentSelectWaiter")
            tapAction: () => view.controller.togglePicker()
        }
        CustomCupertinoDateTimePickerWidget {
            objectName: "multiReportRange"
            anchors.horizontalCenter: parent.horizontalCenter
            mode: 2
            from: view.controller.fromDate
            to: view.controller.toDate
            dateFormat: view.controller.datePattern
            timeFormat: view.controller.timePattern
            changeAction: function(fromDate, toDate) { view.controller.pick(fromDate, toDate) }
        }
    }

    BusyIndicator {
        objectName: "multiReportLoading"
        anchors.centerIn: parent
        width: 107
        height: 107
        visible: view.controller.status === MultiReportController.Loading
            || view.controller.status === MultiReportController.Initial
        running: visible
    }

    Column {
        objectName: "multiReportFailure"
        anchors { top: controls.visible ? controls.bottom : parent.top; topMargin: 40; horizontalCenter: parent.horizontalCenter }
        width: Math.min(view.width - 40, 450)
        spacing: 16
        visible: view.failed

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
            objectName: "multiReportRetry"
            width: parent.width
            text: L10n.tr.format("formsRetry")
            tapAction: () => view.controller.retry()
        }
    }

    ReportPreviewList {
        objectName: "multiReportPreview"
        anchors {
            top: controls.visible ? controls.bottom : parent.top; topMargin: 10
            bottom: printButton.top; bottomMargin: 8
            horizontalCenter: parent.horizontalCenter
        }
        screenWidth: view.width
        screenHeight: view.height
        visible: view.loaded
        model: view.controller.lines
    }

    // The caller's buttons stand before the print, which takes the rest.
    Row {
        id: actionRow
        objectName: "multiReportActions"
        anchors { left: parent.left; bottom: parent.bottom; margins: 10 }
        spacing: 8
        visible: view.loaded && view.controller.actionLabels.length > 0

        Repeater {
            model: view.controller.actionLabels
            delegate: VelmarOutlinedButton {
                id: action

                required property int index
                required property string modelData

                objectName: "multiReportAction" + action.index
                text: action.modelData
                disabled: view.controller.acting
                tapAction: function() { view.controller.runAction(action.index) }
            }
        }
    }

    VelmarFilledButton {
        id: printButton
        objectName: "multiReportPrint"
        anchors {
            left: actionRow.visible ? actionRow.right : parent.left
            right: parent.right; bottom: parent.bottom; margins: 10
        }
        visible: view.loaded
        text: L10n.tr.format("deliveryButtonsPrint")
        disabled: view.controller.printing
        tapAction: function() { view.controller.print() }
    }

    // The waiter picker over the report; a tap on a row loads that waiter.
    Rectangle {
        objectName: "multiReportWaiters"
        anchors { top: controls.bottom; topMargin: 4; horizontalCenter: parent.horizontalCenter }
        width: controls.width
        height: Math.min(view.height - y - 20, waiterList.contentHeight + 56)
        visible: view.controller.pickerOpen && controls.visible
        color: KitTheme.screenColors.paper
        border.color: KitTheme.screenColors.hairline
        radius: 8
        z: 2

        Text {
            id: pickerTitle
            anchors { top: parent.top; topMargin: 12; horizontalCenter: parent.horizontalCenter }
            text: L10n.tr.format("reportsContentSelectWaiter")
            font { pixelSize: 18; bold: true }
            color: KitTheme.screenColors.onPaper
        }
        ListView {
            id: waiterList
            anchors { top: pickerTitle.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
            clip: true
            model: view.controller.waiters
            delegate: Item {
                id: waiter

                required property int index
                required property string name
                required property bool ticked

                width: ListView.view.width
                height: 48

                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: waiter.name
                    color: KitTheme.screenColors.onPaper
                    font.pixelSize: 17
                }
                Text {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    visible: waiter.ticked
                    text: "\u2713"
                    color: KitTheme.screenColors.positive
                    font { pixelSize: 22; bold: true }
                }
                TapHandler { onTapped: view.controller.pickWaiter(waiter.index) }
            }
        }
    }

    VelmarIconButton {
        objectName: "multiReportClose"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        width: 48
        height: 48
        z: 3
        visible: view.controller.showCloseButton
        iconCodePoint: 0xE912
        type: 0
        tapAction: function() { view.controller.close() }
    }
}
