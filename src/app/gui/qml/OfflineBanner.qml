import QtQuick
import Velmar.UiKit
import Velmar.Shell

// The strip under the upper status bar while the back office (or the venue
// server) does not answer: which server, why, since when and what waits for
// it. It goes at the first answer.
Rectangle {
    id: banner
    objectName: "offlineBanner"
    // Only on the terminal's own pages, as the upper status bar.
    visible: BackOfficeLink.offline && ShellRoot.showTopBar
    height: visible ? Math.max(44, column.implicitHeight + 12) : 0
    color: KitTheme.colors.errorContainer

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; leftMargin: 12; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2

        Text {
            objectName: "offlineBannerHeadline"
            width: parent.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: BackOfficeLink.headline + " · " + BackOfficeLink.sinceText
            color: KitTheme.colors.onErrorContainer
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "offlineBannerDetails"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: BackOfficeLink.details
            color: KitTheme.colors.onErrorContainer
            font.pixelSize: 13
        }
    }
}
