import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The view of a QuendaWeightDialog: the kit's weight keypad over a scrim; a
// tap beside it closes the dialog with nothing.
Rectangle {
    id: overlay

    required property QuendaWeightDialog dialog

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
    QuendaWeightCalculator {
        id: keypad
        objectName: "quendaWeightKeypad"
        anchors.centerIn: parent
        // "OK" hands the weight on, which closes the dialog.
        closeAction: null
        confirmAction: weight => overlay.dialog.enter(weight)
    }
}
