import QtQuick
import Velmar.UiKit
// The inline components below are made in this file's context and read its ids;
// the linter cannot follow a component handed to another type's property.
// qmllint disable unqualified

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
            objectName: "menuButton"
            iconCodePoint: menu.iconCodePoint
            selected: menu.isOpen
            selectedOrHoveredBackground: KitTheme.colors.primary
            tapAction: () => menu.open()
        }
    }
    Component {
        id: facedButton
        VelmarIconButton {
            objectName: "menuButton"
            selected: menu.isOpen
            selectedOrHoveredBackground: KitTheme.colors.primary
            tapAction: () => menu.open()
            label: Loader { sourceComponent: menu.face }
        }
    }
    content: Component {
        Rectangle {
            objectName: "menuSurface"
            // Rows take the surface's width, so the widest row's own width sets it.
            property real widest: 112
            implicitWidth: menu.menuWidth > 0 ? menu.menuWidth : widest
            implicitHeight: menu.items.length * KitFields.menuItemHeight(menu.itemDense) + 16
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
                    model: menu.items
                    delegate: VelmarMenuItem {
                        objectName: "menuEntry"
                        required property var modelData
                        required property int index
                        y: index * KitFields.menuItemHeight(menu.itemDense)
                        width: column.width
                        dense: menu.itemDense
                        text: modelData.text
                        selected: modelData.value === menu.initialValue
                        textStyle: menu.itemTextStyle
                        textColor: menu.itemColor(hovered || pressed || selected)
                        tapAction: () => menu.choose(modelData.value)
                        Component.onCompleted: column.parent.widest = Math.max(column.parent.widest, implicitWidth)
                    }
                }
            }
        }
    }
}
