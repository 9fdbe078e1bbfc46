pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The operations log of the order: a progress ring until the log has come,
// then "Log operations" over its entries (what was done, the order's number,
// the batch or card figures, when, by whom, where, the reason and the order
// line) or "There is no logs yet". A tap beside it closes it.
Rectangle {
    id: frame

    required property OrderLogReportDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "logReportDialog"
        anchors.centerIn: parent
        width: frame.width * 0.8
        height: frame.height * 0.7
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarCircularLoadingIndicator {
            objectName: "logReportLoading"
            visible: frame.dialog.loading
            anchors.centerIn: parent
        }

        Item {
            visible: !frame.dialog.loading
            anchors { fill: parent; leftMargin: 15; rightMargin: 15; topMargin: 12; bottomMargin: 12 }

            Text {
                id: title
                objectName: "logReportTitle"
                width: parent.width
                textFormat: Text.PlainText
                text: L10n.tr.format("reportsContentLogOperations")
                font.pixelSize: 24
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "logReportEmpty"
                visible: frame.dialog.empty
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
                objectName: "logReportList"
                visible: !frame.dialog.empty
                anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 8; bottom: parent.bottom }
                clip: true
                model: frame.dialog.entries
                delegate: LogReportEntry {
                    id: row
                    width: list.width
                    divided: row.index < list.count - 1
                }
            }
        }
    }
}
