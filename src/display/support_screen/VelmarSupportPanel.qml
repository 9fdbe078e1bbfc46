pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.SupportScreen

// "Get Support": the account lines, the support desk's channels and the
// call-back row; a tap beside the panel closes it.
Rectangle {
    id: frame

    required property VelmarSupportDialog dialog
    readonly property SupportContactsController contacts: frame.dialog.contacts

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }
    Rectangle {
        objectName: "supportPanel"
        anchors.centerIn: parent
        width: 300
        height: Math.min(content.implicitHeight + 32, frame.height - 32)
        radius: 8
        color: KitTheme.colors.surface
        clip: true

        MouseArea { anchors.fill: parent }

        SupportContactsList {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            contacts: frame.contacts
            withIcons: true
            tappable: true
        }
    }
}
