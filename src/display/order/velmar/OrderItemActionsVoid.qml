import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// How many pieces of a stored line to void: a number field over the key
// pad; the pad's enter key checks the field and says why it refuses.
Rectangle {
    id: frame

    required property OrderVoidCountDialog dialog

    anchors.fill: parent

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    VelmarTextController { id: countText }

    Rectangle {
        objectName: "orderVoidCountPanel"
        anchors.centerIn: parent
        width: 332
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12

            VelmarTextField {
                objectName: "orderVoidCountField"
                width: parent.width
                title: frame.dialog.label
                controller: countText
                errorText: frame.dialog.error
            }
            CustomCalculator {
                objectName: "orderVoidCountPad"
                anchors.horizontalCenter: parent.horizontalCenter
                keySize: 66
                controller: countText
                validateAction: () => {
                    frame.dialog.enter(countText.text);
                    return false;
                }
                closeAction: () => frame.dialog.close()
            }
        }
    }
}
