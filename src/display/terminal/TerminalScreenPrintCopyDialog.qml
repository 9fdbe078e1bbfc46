pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Terminal

// The print-copy dialog over whatever page is shown: a heading with a close
// button, a divider, then one text button per copy left to ask. The kit's
// theme follows the interface brightness.
Rectangle {
    id: frame

    required property TerminalPrintCopyChoices dialog

    readonly property var scheme: KitTheme.colors

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    // Modal: the page below takes no taps.
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "printCopyPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 400)
        height: content.implicitHeight + 32
        radius: 12
        color: frame.scheme.surface

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 8

            Item {
                width: parent.width
                height: 48

                VelmarText {
                    objectName: "printCopyHeading"
                    anchors { left: parent.left; right: closeButton.left; verticalCenter: parent.verticalCenter }
                    text: L10n.tr.format("terminalScreenContentPrintCopy")
                    textStyle: KitTheme.text.titleLarge
                    color: frame.scheme.onSurface
                    elide: Text.ElideRight
                }
                VelmarIconButton {
                    id: closeButton
                    objectName: "printCopyClose"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconCodePoint: 0xE912
                    tapAction: () => frame.dialog.close()
                }
            }
            Rectangle {
                objectName: "printCopyDivider"
                width: parent.width
                height: 1
                color: frame.scheme.outlineVariant
            }
            Repeater {
                model: frame.dialog.choices

                VelmarTextButton {
                    id: row
                    required property string choice
                    required property string textKey
                    objectName: "printCopy_" + row.choice
                    width: parent.width
                    text: L10n.tr.format(row.textKey)
                    tapAction: () => frame.dialog.choose(row.choice)
                }
            }
        }
    }
}
