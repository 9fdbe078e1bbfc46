import QtQuick
import Velmar.UiKit

// A form's error, laid over the foot of its fields so that the fields under
// the operator's finger stay where they are when it comes and goes. The
// fields scroll clear of it by `room`: the most it ever took, which stays
// when it goes, or a form scrolled to its end would drop back.
Rectangle {
    id: banner

    property string text: ""
    // Whether the page shows its error now; it also needs a text to show.
    property bool shown: true
    // The text's side margins, the page's own.
    property real margin: 16
    property alias textObjectName: bannerText.objectName
    property real room: 0

    z: 1
    visible: banner.shown && banner.text !== ""
    height: visible ? bannerText.implicitHeight + 24 : 0
    onHeightChanged: if (height > room) room = height
    color: KitTheme.colors.errorContainer

    VelmarText {
        id: bannerText
        anchors { left: parent.left; right: parent.right; margins: banner.margin; verticalCenter: parent.verticalCenter }
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: banner.text
        textStyle: KitTheme.text.bodyMedium
        color: KitTheme.colors.onErrorContainer
    }
}
