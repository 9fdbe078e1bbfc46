import QtQuick
import Velmar.UiKit

// One field of the to-go dialog: its title, a one-line box with a clear
// button, and its error text under the box.
Column {
    id: field

    required property string title
    required property string hint
    required property string error
    property int hints: Qt.ImhNone
    signal edited(string text)

    function setText(text: string) {
        box.text = text
    }

    spacing: 4

    Text {
        textFormat: Text.PlainText
        color: KitTheme.colors.onSurface
        text: field.title
    }
    Item {
        width: field.width
        height: box.height
        CustomTextField {
            id: box
            objectName: field.objectName + "Box"
            width: parent.width
            hintText: field.hint
            inputMethodHints: field.hints
            showSuffix: false
            changeAction: (text) => field.edited(text)
        }
        Text {
            objectName: field.objectName + "Clear"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: KitTheme.colors.outline
            text: "\u2715"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    box.text = ""
                    field.edited("")
                }
            }
        }
    }
    Text {
        objectName: field.objectName + "Error"
        width: field.width
        visible: field.error !== ""
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        color: KitTheme.colors.error
        text: field.error
    }
}
