pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The re-assign dialog (partner_reassign_ownership_dialog.h): the partner
// tree to choose the new owner from, Cancel and Save. A tap beside the card
// closes it without an answer.
Rectangle {
    id: frame

    required property PartnerReassignOwnershipDialog dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.cancel()
    }

    Rectangle {
        id: card
        objectName: "reassignDialog"
        anchors.centerIn: parent
        width: Math.min(460 + 48, frame.width - 32)
        height: Math.min(550 + 48, frame.height - 32)
        radius: 28
        color: KitTheme.colors.surface
        // The card takes every tap on it.
        MouseArea { anchors.fill: parent }

        VelmarText {
            id: title
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.tr.format("partnerPortalSelectPartnerToReassign")
            textStyle: KitTheme.text.titleMedium
            font.weight: 600
            font.pixelSize: 18
            color: KitTheme.colors.onSurface
        }
        Flickable {
            id: treeView
            objectName: "reassignTree"
            visible: frame.dialog.hasPartners
            anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: buttons.top
                      leftMargin: 24; rightMargin: 24; topMargin: 16; bottomMargin: 16 }
            contentHeight: treeColumn.implicitHeight
            clip: true
            Column {
                id: treeColumn
                width: treeView.width
                Rectangle {
                    objectName: "reassignMe"
                    width: parent.width
                    height: 56
                    color: frame.dialog.meSelected
                           ? Qt.rgba(KitTheme.colors.primary.r, KitTheme.colors.primary.g, KitTheme.colors.primary.b, 26 / 255)
                           : "transparent"
                    VelmarText {
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        text: L10n.tr.format("partnerPortalPartnerCatalogMeTitle")
                        textStyle: KitTheme.text.bodyLarge
                        color: KitTheme.colors.onSurface
                    }
                    MouseArea { anchors.fill: parent; onClicked: frame.dialog.selectMe() }
                }
                Rectangle { width: parent.width; height: 1; color: KitTheme.colors.outlineVariant }
                Repeater {
                    model: frame.dialog.tree
                    delegate: Rectangle {
                        id: node
                        required property int index
                        required property var id
                        required property string username
                        required property int depth
                        required property bool hasSubpartners
                        required property bool expanded
                        required property bool shown
                        required property bool active
                        objectName: "reassignPartner" + node.id
                        width: treeColumn.width
                        height: node.shown ? 56 : 0
                        visible: node.shown
                        color: node.active
                               ? Qt.rgba(KitTheme.colors.primary.r, KitTheme.colors.primary.g, KitTheme.colors.primary.b, 26 / 255)
                               : "transparent"
                        MouseArea { anchors.fill: parent; onClicked: frame.dialog.select(node.id) }
                        VelmarText {
                            anchors { left: parent.left; leftMargin: (node.depth + 1) * 16
                                      right: expand.left; verticalCenter: parent.verticalCenter }
                            text: node.username
                            textStyle: KitTheme.text.bodyLarge
                            color: KitTheme.colors.onSurface
                            elide: Text.ElideRight
                        }
                        VelmarIconButton {
                            id: expand
                            objectName: "reassignExpand" + node.id
                            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                            visible: node.hasSubpartners
                            iconCodePoint: node.expanded ? 0xE90A : 0xE90B
                            tapAction: () => frame.dialog.toggle(node.id)
                        }
                        Rectangle {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                                      leftMargin: (node.depth + 1) * 16 }
                            height: 1
                            color: KitTheme.colors.outlineVariant
                        }
                    }
                }
            }
        }
        VelmarCircularLoadingIndicator {
            visible: !frame.dialog.hasPartners
            anchors.centerIn: treeView
            size: 107
        }
        Item {
            id: buttons
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
            height: 40
            VelmarOutlinedButton {
                objectName: "reassignCancel"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                preset: 1
                text: L10n.tr.format("buttonCancel")
                tapAction: () => frame.dialog.cancel()
            }
            VelmarFilledButton {
                objectName: "reassignSave"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                preset: 1
                disabled: frame.dialog.saving
                text: frame.dialog.saving ? "" : L10n.tr.format("saveLabel")
                tapAction: () => frame.dialog.save()
                VelmarCircularLoadingIndicator {
                    visible: frame.dialog.saving
                    anchors.centerIn: parent
                    size: 20
                }
            }
        }
    }
}
