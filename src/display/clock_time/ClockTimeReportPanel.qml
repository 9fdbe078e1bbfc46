import QtQuick
import Velmar.UiKit
import Velmar.Display.ClockTime

// The report of one worked interval, with a close button.
Rectangle {
    id: frame

    required property ClockTimeReportDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "clockTimeReport"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarCloseButton {
            objectName: "clockTimeReportClose"
            anchors { right: parent.right; top: parent.top; margins: 4 }
            tapAction: () => frame.dialog.close()
        }
        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 8

            VelmarText {
                text: L10n.tr.format("reportsContentWaiterReport")
                textStyle: KitTheme.text.titleMedium
                color: KitTheme.colors.onSurface
            }
            VelmarText { objectName: "clockTimeReportEmployee"; text: frame.dialog.employeeName; color: KitTheme.colors.onSurface }
            VelmarText { text: frame.dialog.date; color: KitTheme.colors.onSurface }
            VelmarText { objectName: "clockTimeReportRange"; text: frame.dialog.timeRange; color: KitTheme.colors.onSurface }
            Row {
                spacing: 8
                VelmarText { text: L10n.tr.format("clockTimeContentTotalHours"); color: KitTheme.colors.onSurface }
                VelmarText { text: frame.dialog.hours; color: KitTheme.colors.onSurface }
            }
        }
    }
}
