import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The waiter report as a dialog that fills the window.
Rectangle {
    id: frame

    required property MultiReportOverlay dialog

    objectName: "multiReportOverlay"
    color: KitTheme.screenColors.paper
    visible: frame.dialog.open

    // Nothing under the report takes a tap.
    MouseArea { anchors.fill: parent }

    MultiReport {
        anchors.fill: parent
        controller: frame.dialog.report
    }
}
