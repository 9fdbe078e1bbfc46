import QtQuick
import Velmar.UiKit

// The bar of the modifier pages: the way back, and the page's title between
// it and the room kept at the right for a button of the page's own, which
// the page places in the bar anchored to it.
Rectangle {
    id: bar

    property string title: ""
    // What the way back does.
    property var backAction: null
    property alias backObjectName: backButton.objectName
    property alias titleObjectName: titleText.objectName

    height: 64
    color: KitTheme.colors.surfaceContainer

    VelmarIconButton {
        id: backButton
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        width: 48
        height: 48
        iconCodePoint: 0xE901
        tapAction: bar.backAction
    }
    VelmarText {
        id: titleText
        anchors { left: backButton.right; right: parent.right; margins: 8; rightMargin: 64; verticalCenter: parent.verticalCenter }
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: bar.title
        textStyle: KitTheme.text.titleLarge
        color: KitTheme.colors.onSurface
    }
}
