pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Reports

// The reports page: the sales overview of the period as it will print,
// under the range field that picks the period, and its print pinned at the
// bottom.
Rectangle {
    id: screen

    required property SalesOverviewController controller

    color: KitTheme.screenColors.paper

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("reportsSalesOverview")
        onBackClicked: screen.controller.back()
    }

    CustomCupertinoDateTimePickerWidget {
        id: range
        objectName: "salesOverviewRange"
        anchors { top: bar.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
        visible: screen.controller.status === SalesOverviewController.Loaded
        mode: 2
        from: screen.controller.fromDate
        to: screen.controller.toDate
        dateFormat: screen.controller.datePattern
        timeFormat: screen.controller.timePattern
        changeAction: function(fromDate, toDate) { screen.controller.pick(fromDate, toDate) }
    }

    BusyIndicator {
        objectName: "salesOverviewLoading"
        anchors.centerIn: parent
        width: 107
        height: 107
        visible: screen.controller.status === SalesOverviewController.Loading
        running: visible
    }

    Text {
        objectName: "salesOverviewFailure"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: screen.controller.status === SalesOverviewController.Failed
        textFormat: Text.PlainText
        text: screen.controller.message
        color: KitTheme.screenColors.onPaper
        font.pixelSize: 16
    }

    ListView {
        id: preview
        objectName: "salesOverviewPreview"
        anchors {
            top: range.bottom; topMargin: 10; bottom: printButton.top; bottomMargin: 8
            horizontalCenter: parent.horizontalCenter
        }
        width: screen.width > screen.height ? Math.min(screen.width, screen.width / 3 + 200) : screen.width - 10
        visible: screen.controller.status === SalesOverviewController.Loaded
        clip: true
        model: screen.controller.lines
        delegate: Item {
            id: line

            required property bool split
            required property string leftText
            required property string rightText
            required property string wholeText

            width: ListView.view.width
            height: 24

            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                visible: line.split
                textFormat: Text.PlainText
                text: line.leftText
                color: KitTheme.screenColors.onPaper
                font { family: "ConsolasRegular"; pixelSize: 18 }
            }
            Text {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: line.split
                textFormat: Text.PlainText
                text: line.rightText
                color: KitTheme.screenColors.onPaper
                font { family: "ConsolasRegular"; pixelSize: 18 }
            }
            Text {
                anchors.fill: parent
                visible: !line.split
                // A line narrower than its row sits in the middle, as the
                // printed lines sit on the paper.
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: line.wholeText
                color: KitTheme.screenColors.onPaper
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                font { family: "ConsolasRegular"; pixelSize: 18 }
            }
        }
    }

    VelmarFilledButton {
        id: printButton
        objectName: "salesOverviewPrint"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
        text: L10n.tr.format("deliveryButtonsPrint")
        disabled: screen.controller.status !== SalesOverviewController.Loaded || screen.controller.printing
        tapAction: function() { screen.controller.print() }
    }
}
