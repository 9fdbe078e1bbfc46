import QtQuick
import Velmar.UiKit

// The bar of a catalogue page: the way back or the menu (`glyph`) on the
// left, the page's title in the middle, and whatever buttons the page
// places in it, each anchored to the bar itself.
Rectangle {
    id: bar

    property string glyph: "←"
    property string title: ""
    // What the glyph does when tapped.
    property var tapAction: null
    property alias glyphObjectName: glyphText.objectName
    property alias titleObjectName: titleText.objectName

    height: 56
    color: KitTheme.colors.surface

    VelmarText {
        id: glyphText
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        text: bar.glyph
        textStyle: KitTheme.text.titleLarge
        color: KitTheme.colors.onSurface
        MouseArea {
            anchors.fill: parent
            anchors.margins: -12
            onClicked: KitFields.call(bar.tapAction)
        }
    }
    VelmarText {
        id: titleText
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 120)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        font.pixelSize: 18
        font.bold: true
        color: KitTheme.colors.onSurface
    }
}
