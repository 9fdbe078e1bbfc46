import QtQuick
import Velmar.Display.Order

// The menu side's "Added …" notice with its undo, over whatever holds the menu.
Item {
    id: view
    required property DravonMenuController menu
    anchors.fill: parent
    YorvSnackBarView {
        snack: view.menu.snack as YorvSnackBar
    }
}
