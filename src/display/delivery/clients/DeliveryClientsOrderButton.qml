import QtQuick
import Velmar.UiKit

// The create-order button of the editor: blue when the order can start,
// grey otherwise, and pressable either way (a grey one says what is
// missing). While the new client is being made it waits.
Rectangle {
    id: button

    property bool ready: false
    property bool busy: false
    property string text
    property var tapAction: null

    height: 52
    radius: 10
    color: button.ready ? KitTheme.screenColors.primary : KitTheme.screenColors.muted
    opacity: button.busy ? 0.6 : 1

    Text {
        anchors.centerIn: parent
        visible: !button.busy
        textFormat: Text.PlainText
        text: button.text
        font.pixelSize: 18
        font.bold: true
        color: KitTheme.screenColors.onAction
    }
    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: button.busy
        color: KitTheme.screenColors.onAction
    }
    TapHandler {
        enabled: !button.busy
        onTapped: {
            const action = button.tapAction;
            if (typeof action === "function")
                action();
        }
    }
}
