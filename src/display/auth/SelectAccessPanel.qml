pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Auth

// The accounts and partners an e-mail user may open; a tap beside the panel
// closes it without a choice.
Rectangle {
    id: frame

    required property SelectAccessDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "accessPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: Math.min(parent.height - 64, content.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        // Taps on the panel stay on it.
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 16 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 8

                VelmarText {
                    objectName: "accessHeading"
                    text: L10n.tr.format("partnerPortalAccessListLoginAsTitle")
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.colors.onSurface
                }
                Repeater {
                    model: frame.dialog.entries
                    delegate: VelmarTextButton {
                        id: entry
                        required property string name
                        required property string username
                        required property int index
                        objectName: "accessEntry" + index
                        width: content.width
                        text: entry.name + " (" + entry.username + ")"
                        tapAction: () => frame.dialog.choose(entry.index)
                    }
                }
            }
        }
    }
}
