import QtQuick
import Velmar.UiKit

// The red (cancelling) or green action of the second edition's dialogs.
Rectangle {
    id: button

    property string text
    property bool cancel: false
    property var tapAction: null

    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 24
    radius: 8
    color: KitBasics.quendaDialogButtonColor(cancel)

    VelmarText {
        id: label
        objectName: "quendaButtonLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, button.width - 32)
        text: button.text
        textStyle: KitTheme.appTheme.textTheme.bodyLarge
        color: KitTheme.screenColors.onAction
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        onClicked: KitFields.call(button.tapAction)
    }
}
