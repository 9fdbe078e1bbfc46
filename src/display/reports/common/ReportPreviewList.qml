pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit

// A report's printed lines as the preview shows them: a label and an amount
// at the two edges, or the whole line scaled down to fit, in the printer's
// fixed-width face. A third of the width plus 200 in landscape, the whole
// width in portrait.
ListView {
    id: preview

    // The width the rows are laid out for (the screen's).
    property real screenWidth: width
    property real screenHeight: height

    width: screenWidth > screenHeight ? Math.min(screenWidth, screenWidth / 3 + 200) : screenWidth - 10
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
