import QtQuick
import Velmar.UiKit

// A button of the Vantor order list: its text white at 70 %, centred in a
// box with rounded corners.
Rectangle {
    id: button

    property string text
    property color fill: KitTheme.screenColors.darkCard
    property color edge: "transparent"
    property var tapAction: null

    implicitHeight: 50
    radius: 4
    color: button.fill
    border.color: button.edge
    border.width: 1

    Text {
        anchors { fill: parent; leftMargin: 10; rightMargin: 10; topMargin: 5; bottomMargin: 5 }
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: button.text
        color: Qt.rgba(1, 1, 1, 0.7)
    }
    TapHandler {
        onTapped: {
            const action = button.tapAction;
            if (typeof action === "function")
                action();
        }
    }
}
