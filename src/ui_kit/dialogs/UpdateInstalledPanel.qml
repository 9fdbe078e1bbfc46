import QtQuick
import Velmar.UiKit

// The installed update takes effect on a restart; only its two actions close it.
CupertinoAlertDialog {
    id: alert

    required property UpdateInstalledDialog dialog

    objectName: "updateInstalled"
    title: L10n.tr.format("settingsGeneralSettingsAutoUpdate")
    message: L10n.tr.format("settingsGeneralSettingsAutoUpdateAvailable")
    barrierDismissible: false
    actions: [{
        text: L10n.tr.format("orderListButtonsOk"),
        isDefault: false,
        onPressed: shown => shown.close(undefined)
    }, {
        text: L10n.tr.format("kitDialogsRestart"),
        isDefault: true,
        onPressed: shown => alert.dialog.restart()
    }]
    onClosed: alert.dialog.close()
}
