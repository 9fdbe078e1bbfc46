pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The current status tab: the shift's actions above the shift's figures,
// each figure row opening the list it counts.
Item {
    id: view

    required property CurrentStatusController controller

    BusyIndicator {
        objectName: "currentStatusLoading"
        anchors.centerIn: parent
        width: 80
        height: 80
        visible: view.controller.status === CurrentStatusController.Loading
        running: visible
    }

    Column {
        objectName: "currentStatusFailure"
        anchors.centerIn: parent
        width: Math.min(view.width - 40, 450)
        spacing: 16
        visible: view.controller.status === CurrentStatusController.Failed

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
            objectName: "currentStatusRetry"
            width: parent.width
            text: L10n.tr.format("formsRetry")
            tapAction: () => view.controller.reload()
        }
    }

    Flickable {
        anchors { fill: parent; margins: 20 }
        visible: view.controller.status === CurrentStatusController.Loaded
        contentHeight: content.height
        clip: true

        Column {
            id: content
            width: parent.width
            spacing: 10

            Column {
                id: actions
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(Math.max(450, content.width / 2), content.width)
                spacing: 10

                CustomButton {
                    objectName: "currentStatusOpenShift"
                    visible: view.controller.shiftClosed
                    width: actions.width
                    text: L10n.tr.format("reportsButtonsOpenShift")
                    background: KitTheme.screenColors.positive
                    tapAction: () => view.controller.openShift()
                }
                CustomButton {
                    objectName: "currentStatusCloseShift"
                    visible: !view.controller.shiftClosed
                    width: actions.width
                    type: CustomButton.ElevatedDanger
                    text: L10n.tr.format("reportsButtonsCloseShift")
                    tapAction: () => view.controller.closeShift()
                }
                CustomButton {
                    objectName: "currentStatusCloseBatch"
                    visible: view.controller.closeBatchShown
                    width: actions.width
                    type: CustomButton.ElevatedDanger
                    text: L10n.tr.format("reportsButtonsCloseBatch")
                    tapAction: () => view.controller.closeBatch()
                }
                VelmarOutlinedButton {
                    objectName: "currentStatusOpenDrawer"
                    visible: view.controller.drawerShown
                    width: actions.width
                    text: L10n.tr.format("reportsButtonsOpenDrawer")
                    tapAction: () => view.controller.openDrawer()
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 10
                spacing: 10
                visible: view.controller.fiscalReportsShown

                CustomButton {
                    objectName: "currentStatusReportZ"
                    width: 200
                    text: L10n.tr.format("reportsButtonsReportZ")
                    background: KitTheme.screenColors.positive
                    tapAction: () => view.controller.reportZ()
                }
                CustomButton {
                    objectName: "currentStatusReportX"
                    width: 200
                    text: L10n.tr.format("reportsButtonsReportX")
                    background: KitTheme.screenColors.positive
                    tapAction: () => view.controller.reportX()
                }
            }

            Item { width: 1; height: 10 }

            CurrentStatusRow {
                objectName: "currentStatusUnpaid"
                width: content.width
                text: view.controller.unpaidChecks + " " + L10n.tr.format("reportsLabelsUnpaid")
                tapAction: () => view.controller.showUnpaid()
            }
            CurrentStatusRow {
                objectName: "currentStatusPendingTips"
                visible: view.controller.pendingTipsShown
                width: content.width
                text: view.controller.pendingTips + " " + L10n.tr.format("orderListContentPendingTips")
                tapAction: () => view.controller.showPendingTips()
            }
            CurrentStatusRow {
                objectName: "currentStatusClockedIn"
                width: content.width
                text: view.controller.clockedIn + " " + L10n.tr.format("reportsLabelsClockedIn")
                tapAction: () => view.controller.showClockedIn()
            }
        }
    }
}
