pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The void report: its lines, a row as label and figure at the two edges,
// any other line centred; the print under them. Until the figures came only
// the loading mark shows.
Rectangle {
    id: view

    required property VoidReportController controller

    readonly property bool landscape: view.width > view.height

    color: KitTheme.screenColors.paper

    BusyIndicator {
        objectName: "voidReportLoading"
        anchors.centerIn: parent
        visible: !view.controller.loaded
        running: visible
    }

    Column {
        objectName: "voidReportLines"
        anchors.centerIn: parent
        spacing: 4
        visible: view.controller.loaded

        Repeater {
            model: view.controller.lines
            delegate: Item {
                id: entry

                required property bool split
                required property string leftText
                required property string rightText
                required property string wholeText

                width: view.landscape ? view.width / 3 + 100 : Math.max(content.implicitWidth, 1)
                height: 26
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined

                Text {
                    id: content
                    anchors.centerIn: parent
                    visible: !entry.split
                    textFormat: Text.PlainText
                    text: entry.wholeText
                    color: KitTheme.screenColors.onPaper
                    font { family: "ConsolasRegular"; pixelSize: 18 }
                }
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    visible: entry.split
                    textFormat: Text.PlainText
                    text: entry.leftText
                    color: KitTheme.screenColors.onPaper
                    font { family: "ConsolasRegular"; pixelSize: 18 }
                }
                Text {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: entry.split
                    textFormat: Text.PlainText
                    text: entry.rightText.trim()
                    color: KitTheme.screenColors.onPaper
                    font { family: "ConsolasRegular"; pixelSize: 18 }
                }
            }
        }

        VelmarFilledButton {
            objectName: "voidReportPrint"
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.width / 3
            text: L10n.tr.format("voidReportPrint")
            disabled: view.controller.printing
            tapAction: function() { view.controller.print() }
        }
    }
}
