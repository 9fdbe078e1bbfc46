import QtQuick
import Velmar.UiKit

// The second edition's iOS-style dialog as a description: show() raises it
// over `host` (dismissible by a tap outside) and returns the dialog, whose
// closed(value) carries what an action closed it with.
QtObject {
    id: description

    property string title
    property Component contentView: null
    property string content
    // Each {text, isDefault, isDestructive, onPressed(dialog)}.
    property var actions: []
    property bool onlyAccept: false

    readonly property Component _dialog: Component {
        CupertinoAlertDialog {
            destroyOnClose: true
        }
    }
    readonly property Component _sheet: Component {
        CupertinoActionSheet {
            destroyOnClose: true
        }
    }

    function show(host) {
        const accept = [{ text: L10n.tr.format("dialogButtonAccept"), onPressed: dialog => dialog.close(undefined) }];
        return _dialog.createObject(CoreBase.layerHost(host), {
            title: title,
            message: content,
            contentView: contentView,
            actions: onlyAccept ? accept : (actions ? actions : []),
            barrierDismissible: true
        });
    }
    function showActionSheet(host, sheetActions, height) {
        return _sheet.createObject(CoreBase.layerHost(host), {
            title: title,
            actions: sheetActions ? sheetActions : [],
            boxHeight: height === undefined ? -1 : height
        });
    }
}
