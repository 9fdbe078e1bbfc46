import QtQuick
import Velmar.UiKit

// A modifier page: its surface, the way back on Escape and on the device's
// back key, and a tap beside its fields takes the keyboard away. The page's
// own pieces lie over it.
FocusScope {
    id: scope

    // Escape or the back key was pressed.
    signal backAsked()

    focus: true
    Keys.onEscapePressed: scope.backAsked()
    Keys.onBackPressed: scope.backAsked()
    Component.onCompleted: scope.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: KitTheme.colors.surface
    }
    MouseArea {
        anchors.fill: parent
        onClicked: scope.forceActiveFocus()
    }
}
