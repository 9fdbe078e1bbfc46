pragma ComponentBehavior: Bound
import QtQuick
import Velmar.Display.Order

// The Dravon menu side as the order page places it: the current seat's
// lines beside the panel in landscape, the panel alone in portrait, and
// the "Added" snack bar over them.
Item {
    id: pane

    required property DravonMenuController menu
    property bool portrait: false

    objectName: "dravonRegisterPane"
    // The window's orientation, not the pane's: the register's layout follows the screen.
    Binding { target: pane.menu; property: "portrait"; value: pane.portrait }

    DravonOrderLines {
        id: lines
        visible: !pane.portrait && pane.menu !== null
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: visible ? parent.width * 0.4 : 0
        menu: pane.menu
    }
    DravonMenuPanel {
        visible: pane.menu !== null
        anchors { left: lines.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        menu: pane.menu
    }
    YorvSnackBarView {
        snack: pane.menu.snack as YorvSnackBar
    }
}
