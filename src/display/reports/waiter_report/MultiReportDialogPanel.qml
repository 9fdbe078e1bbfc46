pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Reports

// The waiters to tick and the print of their reports.
Rectangle {
    id: frame

    required property MultiReportDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "multiReportDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        height: Math.min(parent.height - 64, list.contentHeight + 150)
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Text {
            id: title
            anchors { top: parent.top; topMargin: 16; horizontalCenter: parent.horizontalCenter }
            text: L10n.tr.format("reportsSelectWaiters")
            font { pixelSize: 20; bold: true }
            color: KitTheme.colors.onSurface
        }
        ListView {
            id: list
            objectName: "multiReportDialogEmployees"
            anchors { top: title.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: printButton.top; bottomMargin: 8 }
            clip: true
            model: frame.dialog.employees
            delegate: Item {
                id: row

                required property int index
                required property string name
                required property bool ticked

                width: ListView.view.width
                height: 48

                Text {
                    anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: row.name
                    color: KitTheme.colors.onSurface
                    font.pixelSize: 17
                }
                Text {
                    anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                    visible: row.ticked
                    text: "\u2713"
                    color: KitTheme.screenColors.positive
                    font { pixelSize: 22; bold: true }
                }
                TapHandler { onTapped: frame.dialog.toggle(row.index) }
            }
        }
        VelmarFilledButton {
            id: printButton
            objectName: "multiReportDialogPrint"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            text: L10n.tr.format("reportsPrintReport")
            tapAction: function() { frame.dialog.print() }
        }
    }
}
