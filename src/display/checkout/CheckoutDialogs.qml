import QtQuick
import Velmar.UiKit

// The checkout actions' two dialogs over the kit's alert, each raised over
// the window of `host` and returned so its closed(value) can be followed.
QtObject {
    readonly property Component _description: Component {
        QuendaCupertinoDialog {}
    }

    function _show(host, properties) {
        const description = _description.createObject(null, properties);
        const shown = description.show(host);
        // The dialog's actions live in the description's scope.
        shown.closed.connect(() => description.destroy());
        return shown;
    }

    // One "Accept" button; a tap outside closes it as well.
    function notice(host, title, content) {
        return _show(host, { title: title, content: content, onlyAccept: true });
    }

    function alert(host, title) {
        return _show(host, {
            title: title,
            actions: [{
                text: L10n.tr.format("checkoutScreensOk"),
                isDefault: true,
                onPressed: dialog => dialog.close(undefined)
            }]
        });
    }
}
