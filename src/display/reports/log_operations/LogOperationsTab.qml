pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The operations log tab: the range field and the kind's drop-down side by
// side, wrapping on a narrow screen, over "Log operations" and the range's
// entries, "There is no logs yet", or the failed load's text.
Rectangle {
    id: screen

    required property LogOperationsTabController controller

    color: KitTheme.colors.surface

    VelmarCircularLoadingIndicator {
        objectName: "logOperationsLoading"
        anchors.centerIn: parent
        visible: screen.controller.status === LogOperationsTabController.Loading
    }

    Flow {
        id: filters
        objectName: "logOperationsFilters"
        anchors { top: parent.top; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 20, range.width + type.width + 10)
        spacing: 10
        visible: screen.controller.status !== LogOperationsTabController.Loading

        CustomCupertinoDateTimePickerWidget {
            id: range
            objectName: "logOperationsRange"
            mode: 2
            from: screen.controller.fromDate
            to: screen.controller.toDate
            dateFormat: screen.controller.datePattern
            timeFormat: screen.controller.timePattern
            changeAction: function(fromDate, toDate) { screen.controller.pick(fromDate, toDate) }
        }
        KitDropdownField {
            id: type
            objectName: "logOperationsType"
            width: Math.min(270, screen.width - 20)
            height: 48
            hint: L10n.tr.format("reportsContentLogType")
            items: screen.controller.types
            value: screen.controller.typeIndex
            changeAction: row => screen.controller.chooseType(row)
        }
    }

    Item {
        anchors {
            left: parent.left; right: parent.right; top: filters.bottom; bottom: parent.bottom
            leftMargin: 15; rightMargin: 15; topMargin: 12; bottomMargin: 12
        }
        visible: screen.controller.status !== LogOperationsTabController.Loading

        Text {
            id: title
            width: parent.width
            textFormat: Text.PlainText
            text: L10n.tr.format("reportsContentLogOperations")
            font { pixelSize: 24; bold: true }
            color: KitTheme.colors.onSurface
        }
        Text {
            objectName: "logOperationsFailure"
            visible: screen.controller.status === LogOperationsTabController.Failed
            anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 40 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: screen.controller.message
            font.pixelSize: 16
            color: KitTheme.screenColors.danger
        }
        Text {
            objectName: "logOperationsEmpty"
            visible: screen.controller.status === LogOperationsTabController.Loaded && screen.controller.empty
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: L10n.tr.format("reportsContentNoLogs")
            font.pixelSize: 16
            color: KitTheme.colors.onSurfaceVariant
        }
        ListView {
            id: list
            objectName: "logOperationsList"
            visible: screen.controller.status === LogOperationsTabController.Loaded && !screen.controller.empty
            anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 8; bottom: parent.bottom }
            clip: true
            model: screen.controller.entries
            delegate: LogReportEntry {
                id: row
                width: list.width
                divided: row.index < list.count - 1
            }
        }
    }
}
