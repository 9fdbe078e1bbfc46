pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The first shift's waiter report in a box of the window's width / 1.2 and
// height / 1.3; a waiting mark while the shifts load, "No data" without
// one. A tap beside the box closes the dialog.
Rectangle {
    id: frame

    required property ShiftReportDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    BusyIndicator {
        objectName: "shiftReportLoading"
        anchors.centerIn: parent
        width: 64
        height: 64
        visible: frame.dialog.status === ShiftReportDialog.Loading
        running: visible
    }

    Rectangle {
        objectName: "shiftReportNoData"
        anchors.centerIn: parent
        width: Math.min(frame.width - 32, 360)
        height: 120
        radius: 12
        color: KitTheme.screenColors.paper
        visible: frame.dialog.status === ShiftReportDialog.NoData

        MouseArea { anchors.fill: parent }

        Text {
            anchors.centerIn: parent
            text: L10n.tr.format("shiftReportNoData")
            color: KitTheme.screenColors.onPaper
            font.pixelSize: 18
        }
    }

    // A repeater, not a loader: this Qt's Loader refuses the file's bound
    // components, which left the dialog a bare scrim.
    Item {
        objectName: "shiftReportBox"
        anchors.centerIn: parent
        width: frame.width / 1.2
        height: frame.height / 1.3

        Repeater {
            model: frame.dialog.status === ShiftReportDialog.Shown && frame.dialog.report !== null ? 1 : 0
            delegate: Rectangle {
                objectName: "shiftReportSheet"
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                radius: 12
                clip: true
                color: KitTheme.screenColors.paper

                MouseArea { anchors.fill: parent }

                MultiReport {
                    anchors { fill: parent; margins: 4 }
                    controller: frame.dialog.report
                }
            }
        }
    }
}
