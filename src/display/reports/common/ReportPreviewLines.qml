pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit

// Printed lines as the report preview shows them (ReportPreviewRow): a
// label and an amount at the two edges, or the whole line in the middle,
// in the printer's fixed-width face.
ListView {
    id: preview

    clip: true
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
