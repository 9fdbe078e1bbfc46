import QtQuick
import Velmar.UiKit

// A message raised through the dialog host in the kit's alert look; its one
// action or a tap beside it closes the message.
CupertinoAlertDialog {
    id: alert

    required property KitAlertDialog dialog

    title: alert.dialog.title
    message: alert.dialog.message
    barrierDismissible: true
    boxColor: alert.dialog.overDark ? KitTheme.screenColors.darkCard : KitTheme.screenColors.sheet
    textColor: alert.dialog.overDark ? KitTheme.screenColors.onDarkGround : KitTheme.screenColors.onDialogCard
    actions: [{
        text: alert.dialog.actionText,
        isDefault: alert.dialog.actionIsDefault,
        onPressed: shown => shown.close(undefined)
    }]
    onClosed: alert.dialog.close()
}
