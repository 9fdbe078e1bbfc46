pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The result of a batch just closed: its report as it prints, with print
// and cancel side by side beneath.
Rectangle {
    id: frame

    required property BatchResultDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        objectName: "batchResult"
        anchors.centerIn: parent
        width: Math.min(450, frame.width - 20)
        height: Math.min(frame.height - 40, lines.contentHeight + buttons.height + 48)
        radius: 16
        color: KitTheme.screenColors.paper

        ReportPreviewLines {
            id: lines
            objectName: "batchResultLines"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top; margins: 16 }
            model: frame.dialog.lines
        }

        Column {
            id: buttons
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 8

            VelmarFilledButton {
                objectName: "batchResultPrint"
                width: parent.width
                text: L10n.tr.format("deliveryButtonsPrint")
                tapAction: () => frame.dialog.print()
            }
            VelmarOutlinedButton {
                objectName: "batchResultCancel"
                width: parent.width
                text: L10n.tr.format("buttonCancel")
                tapAction: () => frame.dialog.close()
            }
        }
    }
}
