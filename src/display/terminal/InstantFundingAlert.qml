import QtQuick
import Velmar.UiKit
import Velmar.Display.Terminal

// The instant deposit offer after a batch close. Deny is the default; a tap
// beside the alert denies too.
CupertinoAlertDialog {
    id: alert

    required property InstantFundingPrompt dialog

    title: alert.dialog.title
    message: alert.dialog.content
    barrierDismissible: true
    actions: [
        { text: alert.dialog.denyText, isDefault: true, onPressed: shown => shown.close(false) },
        { text: alert.dialog.acceptText, onPressed: shown => shown.close(true) }
    ]
    onClosed: result => alert.dialog.answer(result === true)
}
