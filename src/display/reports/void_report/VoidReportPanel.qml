import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The void report as a dialog that fills the window, with its close mark.
Rectangle {
    id: frame

    required property VoidReportDialog dialog

    objectName: "voidReportDialog"
    color: KitTheme.screenColors.paper
    visible: frame.dialog.open

    // Nothing under the report takes a tap.
    MouseArea { anchors.fill: parent }

    VoidReportScreen {
        anchors.fill: parent
        controller: frame.dialog.report
    }

    VelmarIconButton {
        objectName: "voidReportClose"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        width: 48
        height: 48
        iconCodePoint: 0xE912
        type: 0
        tapAction: function() { frame.dialog.close() }
    }
}
