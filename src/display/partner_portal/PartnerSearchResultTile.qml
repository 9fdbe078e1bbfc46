pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// A search hit: the partner's username and, under it, the partners that own
// it in one line, the direct owner always shown and drawn in the accent.
Rectangle {
    id: tile

    property string username
    property var owners: []
    property string query
    property bool selected: false
    property var tapAction: null
    property alias menu: menuSlot.data

    implicitHeight: texts.implicitHeight + 16
    color: tile.selected ? Qt.rgba(KitTheme.colors.primary.r, KitTheme.colors.primary.g,
                                   KitTheme.colors.primary.b, 26 / 255) : "transparent"

    MouseArea {
        anchors.fill: parent
        onClicked: KitFields.call(tile.tapAction)
    }
    Column {
        id: texts
        anchors { left: parent.left; leftMargin: 16; right: menuSlot.left; verticalCenter: parent.verticalCenter }
        VelmarText {
            objectName: "hitUsername"
            width: parent.width
            text: tile.username
            textStyle: KitTheme.text.bodyLarge
            color: KitTheme.colors.onSurface
            elide: Text.ElideRight
        }
        OwnershipBreadcrumbRow {
            id: crumbs
            objectName: "ownershipBreadcrumb"
            visible: tile.owners.length > 0
            width: parent.width
            height: 20
            clip: false
            Repeater {
                model: tile.owners.length > 0 ? tile.owners.length * 2 : 0
                delegate: Item {
                    id: crumb
                    required property int index
                    // Owners at even places, separators between them, the marker last.
                    readonly property int crumbIndex: index
                    readonly property bool isMarker: index === tile.owners.length * 2 - 1
                    readonly property bool isOwner: !isMarker && index % 2 === 0
                    readonly property bool isDirectOwner: isOwner && index === tile.owners.length * 2 - 2
                    objectName: isMarker ? "crumbMarker" : (isOwner ? "crumbOwner" + index / 2 : "crumbSeparator")
                    implicitWidth: isMarker ? 12 : (isOwner ? ownerText.implicitWidth : 20)
                    implicitHeight: isMarker ? 16 : (isOwner ? ownerText.implicitHeight : 20)
                    HighlightedText {
                        id: ownerText
                        visible: crumb.isOwner
                        text: crumb.isOwner ? tile.owners[crumb.index / 2] : ""
                        pattern: KitTheme.literalPattern(tile.query)
                        textStyle: KitTheme.text.bodyMedium
                        textColor: crumb.isDirectOwner ? KitTheme.colors.primary : undefined
                    }
                    VelmarIcon {
                        visible: !crumb.isOwner
                        anchors.centerIn: parent
                        codePoint: crumb.isMarker ? 0xE931 : 0xE929
                        size: crumb.isMarker ? 24 : 20
                        color: KitTheme.colors.onSurfaceVariant
                    }
                }
            }
        }
    }
    Item {
        id: menuSlot
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        width: childrenRect.width
        height: childrenRect.height
    }
}
