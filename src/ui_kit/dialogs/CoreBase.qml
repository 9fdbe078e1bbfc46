pragma Singleton
import QtQuick
import Velmar.UiKit

// The application's ways of telling the operator something. Each raises
// its dialog over the window that holds `host` and returns it at once; the
// dialog's closed(value) says when and how it ended.
QtObject {
    // Made by address when first needed: naming the module's own types here
    // would make every kit component that imports the module depend on this
    // singleton and the singleton on them.
    property var _components: ({})
    function _make(file, parent, properties) {
        if (!_components[file])
            _components[file] = Qt.createComponent(file);
        const component = _components[file];
        const made = component.createObject(parent, properties ? properties : {});
        if (!made)
            console.warn(component.errorString());
        return made;
    }

    // The top item of the window, so dialogs cover the whole screen.
    function layerHost(host) {
        let top = host;
        while (top && top.parent)
            top = top.parent;
        return top;
    }
    function isPortrait(host) {
        const top = layerHost(host);
        return top.height > top.width;
    }
    function isValidUrl(text) {
        return KitComponents.isValidUrl(text);
    }

    // options: {alertType (0 error, 1 info), barrierDismissible, onPressed(dialog), title}
    function iShowAlert(host, message, options) {
        const o = options ? options : {};
        const type = o.alertType === undefined ? 0 : o.alertType;
        const pressed = o.onPressed;
        const ok = {
            text: L10n.tr.format("kitDialogsOk"),
            onPressed: dialog => {
                if (typeof pressed === "function")
                    pressed(dialog);
                else
                    dialog.close(undefined);
            }
        };
        return _make("CupertinoAlertDialog.qml", layerHost(host), {
            destroyOnClose: true,
            covers: host,
            title: KitComponents.alertTitle(type, o.title),
            titleStyle: KitComponents.alertTitleStyle(type),
            message: message,
            messageStyle: KitComponents.alertContentStyle(),
            actions: [ok],
            barrierDismissible: o.barrierDismissible === undefined ? true : o.barrierDismissible
        });
    }

    // options: {bodyText, bodyWidget, customButtons, hideButtons, onAccept(sheet), onlyAccept}
    function showCustomDialog(title, host, options) {
        const o = options ? options : {};
        const sheet = _make("ModalBottomSheet.qml", layerHost(host), {
            destroyOnClose: true,
            covers: host,
            maxWidth: isPortrait(host) ? -1 : 450,
            content: Qt.createComponent("CustomDialogSheetContent.qml")
        });
        const content = sheet.contentItem;
        content.sheet = sheet;
        content.title = title;
        if (o.bodyText !== undefined && o.bodyText !== null)
            content.bodyText = o.bodyText;
        if (o.bodyWidget)
            content.bodyWidget = o.bodyWidget;
        if (o.customButtons)
            content.customButtons = o.customButtons;
        content.hideButtons = !!o.hideButtons;
        content.onlyAccept = !!o.onlyAccept;
        if (typeof o.onAccept === "function")
            content.onAccept = o.onAccept;
        return sheet;
    }

    function showSnackBar(host, message, type, durationMs) {
        const bar = _make("SimpleSnackBar.qml", layerHost(host), {
            z: 1001,
            y: layerHost(host).height - 80,
            x: 16,
            message: message,
            type: type,
            duration: durationMs
        });
        bar.visibleChanged.connect(() => {
            if (!bar.visible)
                bar.destroy();
        });
        bar.show();
        return bar;
    }

    // `action` gets picture bytes or a valid address; anything else is
    // refused with a snack bar.
    function pickImageWithTextField(host, action) {
        const dialog = _make("ImagePickerDialogWithTextField.qml", layerHost(host), { destroyOnClose: true });
        dialog.reported.connect(value => {
            const picked = KitComponents.pickedPicture(value);
            if (picked.kind === "refused")
                showSnackBar(host, picked.message, 1, picked.durationMs);
            else if (typeof action === "function")
                action(picked.value);
        });
        return dialog;
    }

    function showNeedUpdateAlert(host) {
        return _make("NeedUpdateAlert.qml", layerHost(host), { destroyOnClose: true });
    }

    function showUpdateAlert(host) {
        return _make("CupertinoAlertDialog.qml", layerHost(host), {
            destroyOnClose: true,
            title: L10n.tr.format("settingsGeneralSettingsAutoUpdate"),
            message: L10n.tr.format("settingsGeneralSettingsAutoUpdateAvailable"),
            barrierDismissible: false,
            actions: [
                { text: L10n.tr.format("orderListButtonsOk"), onPressed: dialog => dialog.close(undefined) },
                { text: L10n.tr.format("kitDialogsRestart"), onPressed: dialog => KitComponents.exitProcess(0) }
            ]
        });
    }
}
