import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The view of a QuendaPriceKeypadDialog: the kit's Quenda calculator on the
// dialog's field, which shows the line's amount; "OK" with an amount above
// 0 goes on to the reasons while the keypad stays.
Rectangle {
    id: overlay

    required property QuendaPriceKeypadDialog dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: overlay.dialog.open
    z: 1000

    MouseArea {
        anchors.fill: parent
        onClicked: overlay.dialog.tapOutside()
    }
    MouseArea {
        anchors.fill: keypad
    }
    QuendaCalculator {
        id: keypad
        objectName: "quendaPriceKeypad"
        anchors.centerIn: parent
        title: overlay.dialog.title
        controller: overlay.dialog.field
        money: true
        screenHeight: overlay.height
        // Runs before the keypad empties its field.
        doneAction: () => overlay.dialog.confirm(overlay.dialog.field.text)
    }
}
