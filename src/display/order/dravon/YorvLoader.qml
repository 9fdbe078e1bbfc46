pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A white page with a spinner and, under it, the message (none when empty).
Rectangle {
    id: loader

    property string message

    objectName: "yorvLoader"
    color: KitTheme.screenColors.paper

    Column {
        anchors.centerIn: parent
        spacing: 16
        CustomLoadingIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Text {
            objectName: "yorvLoaderMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: loader.message !== ""
            textFormat: Text.PlainText
            color: KitTheme.screenColors.onPaper
            text: loader.message
        }
    }
}
