import QtQuick
import Velmar.UiKit

// A round button that opens a list of values under it. Choosing a value,
// the selected one included, calls `selectAction`; closing the list
// without a choice calls nothing.
//   items: [{value, text}]
VelmarPopup {
    id: menu

    property var items: []
    property var initialValue
    property var selectAction: null
    property int iconCodePoint: 0xE91D
    // A fixed list width, or the widest row.
    property real menuWidth: -1
    // A view in place of the icon.
    property Component face: null
    property velmarTextStyle itemTextStyle: KitTheme.text.bodyLarge
    // (hoveredPressedOrSelected) => colour
    property var itemColor: active => KitTheme.theme.colorScheme.onSurface
    property int itemDense: 0
    readonly property bool isOpen: opened

    function choose(value) {
        close();
        if (typeof selectAction === "function")
            KitFields.call(selectAction, value);
    }

    anchor: menu.face ? facedButton : plainButton
    Component {
        id: plainButton
        VelmarIconButton {
            id: plain
            // The menu this button opens.
            readonly property VelmarMenu menu: {
                let p = parent;
                while (p && !(p as VelmarMenu))
                    p = p.parent;
                return p as VelmarMenu;
            }
            objectName: "menuButton"
            iconCodePoint: plain.menu ? plain.menu.iconCodePoint : 0
            selected: plain.menu !== null && plain.menu.isOpen
            selectedOrHoveredBackground: KitTheme.colors.primary
            tapAction: () => plain.menu.open()
        }
    }
    Component {
        id: facedButton
        VelmarIconButton {
            id: faced
            // The menu this button opens.
            readonly property VelmarMenu menu: {
                let p = parent;
                while (p && !(p as VelmarMenu))
                    p = p.parent;
                return p as VelmarMenu;
            }
            objectName: "menuButton"
            selected: faced.menu !== null && faced.menu.isOpen
            selectedOrHoveredBackground: KitTheme.colors.primary
            tapAction: () => faced.menu.open()
            label: Loader { sourceComponent: faced.menu ? faced.menu.face : null }
        }
    }
    content: Component {
        Rectangle {
            id: surface
            // The menu this list belongs to.
            readonly property VelmarMenu menu: {
                let p = parent;
                while (p && !(p as FollowerScope))
                    p = p.parent;
                return p ? ((p as FollowerScope).owner as VelmarMenu) : null;
            }
            objectName: "menuSurface"
            // Rows take the surface's width, so the widest row's own width sets it.
            property real widest: 112
            implicitWidth: surface.menu && surface.menu.menuWidth > 0 ? surface.menu.menuWidth : widest
            implicitHeight: surface.menu ? surface.menu.items.length * KitFields.menuItemHeight(surface.menu.itemDense) + 16 : 16
            radius: 4
            color: KitTheme.colors.surfaceContainer
            // Rows at fixed places rather than in a positioner, so they stand
            // where they belong from the first event on.
            Item {
                id: column
                y: 8
                width: parent.width
                height: parent.height - 16
                Repeater {
                    model: surface.menu ? surface.menu.items : []
                    onItemAdded: (index, item) => surface.widest = Math.max(surface.widest, item.implicitWidth)
                    delegate: VelmarMenuItem {
                        id: entry
                        required property var modelData
                        required property int index
                        // The menu this entry belongs to.
                        readonly property VelmarMenu menu: {
                            let p = parent;
                            while (p && !(p as FollowerScope))
                                p = p.parent;
                            return p ? ((p as FollowerScope).owner as VelmarMenu) : null;
                        }
                        objectName: "menuEntry"
                        y: entry.menu ? index * KitFields.menuItemHeight(entry.menu.itemDense) : 0
                        width: parent ? parent.width : 0
                        dense: entry.menu ? entry.menu.itemDense : 0
                        text: modelData.text
                        selected: entry.menu !== null && modelData.value === entry.menu.initialValue
                        textStyle: entry.menu ? entry.menu.itemTextStyle : KitTheme.text.bodyLarge
                        textColor: {
                            const colorOf = entry.menu ? entry.menu.itemColor : null;
                            return colorOf ? colorOf(hovered || pressed || selected) : "transparent";
                        }
                        tapAction: () => entry.menu.choose(modelData.value)
                    }
                }
            }
        }
    }
}
