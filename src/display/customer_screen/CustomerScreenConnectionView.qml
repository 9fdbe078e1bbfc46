import QtQuick
import Velmar.UiKit
import Velmar.Display.CustomerScreen

// The display's change of its paired till, over the settings: the title,
// the workplace drop-down (the current till chosen, else its hint) and the
// Cancel and Save buttons on a card.
Rectangle {
    id: frame

    required property CustomerScreenConnectionDialog dialog

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    // Modal: the page below takes no taps.
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "customerScreenConnectionPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        height: content.implicitHeight + 48
        radius: 12
        color: KitTheme.colors.surface

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 20

            VelmarText {
                width: parent.width
                text: frame.dialog.title
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurface
                elide: Text.ElideRight
            }
            KitDropdownField {
                objectName: "customerScreenConnectionWorkplaces"
                width: parent.width
                height: 56
                items: frame.dialog.workplaces
                value: frame.dialog.chosen >= 0 ? frame.dialog.chosen : undefined
                hint: L10n.tr.format("customerScreenSelectHint")
                changeAction: row => frame.dialog.choose(row)
            }
            Row {
                anchors.right: parent.right
                spacing: 10

                VelmarTextButton {
                    objectName: "customerScreenConnectionCancel"
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => frame.dialog.close()
                }
                VelmarOutlinedButton {
                    objectName: "customerScreenConnectionSave"
                    text: L10n.tr.format("customerScreenSave")
                    iconCodePoint: 0xE161
                    tapAction: () => frame.dialog.save()
                }
            }
        }
    }
}
