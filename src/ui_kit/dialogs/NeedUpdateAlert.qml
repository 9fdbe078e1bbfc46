import QtQuick
import Velmar.UiKit

// "Update required", without buttons or a dismissing barrier; it closes
// itself after 60 s of the kit clock, and its wait ends when it closed before.
CupertinoAlertDialog {
    id: alert

    property alias timer: timer

    title: L10n.tr.format("kitDialogsUpdateRequired")
    message: L10n.tr.format("kitDialogsUpdateRequiredText")
    barrierDismissible: false
    actions: []
    onClosed: timer.stop()
    Component.onCompleted: timer.start()

    KitTimer {
        id: timer
        interval: 60000
        onTriggered: alert.close(undefined)
    }
}
