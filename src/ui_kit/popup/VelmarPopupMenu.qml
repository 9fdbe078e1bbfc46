import QtQuick
import Velmar.UiKit

// A list of entries in an overlay attached to its anchor (by default a
// round "more" button). An entry's tap closes the list before its action
// runs, so an action that opens a dialog opens it over a closed menu.
//   entries: [{text, selected, tapAction, dense, textColor}]
VelmarPopup {
    id: menu

    property var entries: []
    // The list's ground and its entries' text; a dark layout sets its own.
    property color surfaceColor: KitTheme.colors.surfaceContainer
    property color entryTextColor: KitTheme.theme.colorScheme.onSurface

    anchor: Component {
        VelmarIconButton {
            id: more
            // The menu this button opens.
            readonly property VelmarPopupMenu menu: {
                let p = parent;
                while (p && !(p as VelmarPopupMenu))
                    p = p.parent;
                return p as VelmarPopupMenu;
            }
            objectName: "popupMenuButton"
            iconCodePoint: 0xE91D
            tapAction: () => more.menu.open()
        }
    }
    content: Component {
        Rectangle {
            id: surface
            // The menu this list belongs to.
            readonly property VelmarPopupMenu menu: {
                let p = parent;
                while (p && !(p as FollowerScope))
                    p = p.parent;
                return p ? ((p as FollowerScope).owner as VelmarPopupMenu) : null;
            }
            readonly property var entries: surface.menu ? surface.menu.entries : []
            objectName: "popupMenuSurface"
            implicitWidth: list.implicitWidth
            implicitHeight: surface.entries.reduce((sum, e) => sum + KitFields.menuItemHeight(e.dense || 0), 0) + 16
            radius: 4
            color: surface.menu ? surface.menu.surfaceColor : KitTheme.colors.surfaceContainer
            clip: true
            Flickable {
                id: list
                objectName: "popupMenuList"
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: rows.height
                property real widest: 112
                implicitWidth: widest
                // Rows at fixed places, so they stand where they belong from the first event on.
                Item {
                    id: rows
                    width: list.width
                    height: surface.entries.reduce((sum, e) => sum + KitFields.menuItemHeight(e.dense || 0), 0)
                    Repeater {
                        model: surface.entries
                        onItemAdded: (index, item) => list.widest = Math.max(list.widest, item.implicitWidth)
                        delegate: VelmarMenuItem {
                            id: entry
                            required property var modelData
                            required property int index
                            // The menu this entry belongs to.
                            readonly property VelmarPopupMenu menu: {
                                let p = parent;
                                while (p && !(p as FollowerScope))
                                    p = p.parent;
                                return p ? ((p as FollowerScope).owner as VelmarPopupMenu) : null;
                            }
                            objectName: "popupMenuEntry"
                            y: entry.menu ? entry.menu.entries.slice(0, index)
                                                .reduce((sum, e) => sum + KitFields.menuItemHeight(e.dense || 0), 0) : 0
                            width: parent ? parent.width : 0
                            text: modelData.text || ""
                            textColor: modelData.textColor !== undefined ? modelData.textColor
                                       : entry.menu ? entry.menu.entryTextColor
                                                    : KitTheme.theme.colorScheme.onSurface
                            selected: !!modelData.selected
                            dense: modelData.dense || 0
                            tapAction: () => {
                                const action = modelData.tapAction;
                                entry.menu.close();
                                if (typeof action === "function")
                                    action();
                            }
                        }
                    }
                }
            }
        }
    }
}
