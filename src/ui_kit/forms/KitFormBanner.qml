import QtQuick
import Velmar.UiKit

// A form's message over the foot of its fields: a failure in the error
// colours, news (a late save that stored) in the informational ones. It
// lies over the fields, so none moves under the operator's finger when it
// comes or goes; `room` is the most it has taken, which the fields keep
// under them so a form scrolled to its end does not drop back.
Rectangle {
    id: banner

    property string text: ""
    property bool notice: false
    // Whether the page shows its message now; it also needs a text to show.
    property bool shown: true
    // The text's side margins, the page's own.
    property real margin: 16
    property alias textObjectName: bannerText.objectName
    property real room: 0

    z: 1
    visible: banner.shown && banner.text !== ""
    height: visible ? bannerText.implicitHeight + 24 : 0
    onHeightChanged: if (height > room) room = height
    color: banner.notice ? KitTheme.colors.secondaryContainer : KitTheme.colors.errorContainer

    VelmarText {
        id: bannerText
        anchors { left: parent.left; right: parent.right; margins: banner.margin; verticalCenter: parent.verticalCenter }
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: banner.text
        textStyle: KitTheme.text.bodyMedium
        color: banner.notice ? KitTheme.colors.onSecondaryContainer : KitTheme.colors.onErrorContainer
    }
}
