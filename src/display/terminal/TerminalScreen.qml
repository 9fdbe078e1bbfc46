pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Terminal

// The terminal payment screen: one page per state of the payment flow. No
// back arrow: the flow itself decides when the screen closes.
Rectangle {
    id: screen

    required property TerminalScreenController controller

    color: KitTheme.colors.surface
    focus: true
    Keys.onBackPressed: (event) => { event.accepted = true }
    Keys.onEscapePressed: (event) => { event.accepted = true }

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("terminalScreenContentTitle")
        backVisible: false
    }

    TerminalScreenPage {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        controller: screen.controller
    }
}
