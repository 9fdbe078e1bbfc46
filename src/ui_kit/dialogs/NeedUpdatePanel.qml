import QtQuick
import Velmar.UiKit

// "Update required" raised through the dialog host: it goes when its own
// minute on the kit clock has passed.
NeedUpdateAlert {
    id: alert

    required property NeedUpdateDialog dialog

    objectName: "needUpdate"
    onClosed: alert.dialog.close()
}
