pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.Auth

// The partners and accounts an e-mail user may open, each kind under its
// heading; a tap beside the panel closes it without a choice.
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
        width: frame.dialog.panelWidth(frame.width)
        height: Math.min(parent.height - 64, content.implicitHeight + 32)
        radius: 12
        color: KitTheme.colors.surface

        // Taps on the panel stay on it.
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; topMargin: 16; bottomMargin: 16 }
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                width: parent.width
                spacing: 0

                VelmarText {
                    objectName: "accessHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.tr.format("partnerPortalAccessListLoginAsTitle")
                    textStyle: KitTheme.text.titleLarge
                    color: KitTheme.colors.onSurface
                }
                Repeater {
                    model: frame.dialog.entries
                    delegate: Column {
                        id: entry
                        required property string name
                        required property string username
                        required property bool partner
                        required property bool firstOfKind
                        required property int index
                        width: content.width

                        VelmarText {
                            objectName: entry.partner ? "partnersHeading" : "merchantsHeading"
                            visible: entry.firstOfKind
                            x: 16
                            topPadding: 16
                            bottomPadding: 8
                            text: L10n.tr.format(entry.partner ? "partnerPortalAccessListLoginAsPartnersTitle"
                                                               : "partnerPortalAccessListLoginAsMerchntsTitle")
                            textStyle: KitTheme.text.titleMedium
                            font.bold: true
                            color: KitTheme.colors.onSurface
                        }
                        VelmarListTile {
                            objectName: "accessEntry" + entry.index
                            width: parent.width
                            title: entry.name
                            titleStyle: KitTheme.text.titleSmallMedium
                            subtitle: entry.username
                            tapAction: () => frame.dialog.choose(entry.index)
                            trailing: VelmarIcon {
                                codePoint: 0xE908
                                size: 24
                                color: KitTheme.colors.onSurface
                            }
                        }
                        Rectangle {
                            x: 16
                            width: parent.width - 32
                            height: 1
                            color: KitTheme.theme.colorScheme.outlineVariant
                        }
                    }
                }
            }
        }
    }
}
