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
            selectAction(value);
    }

    anchor: Component {
        VelmarIconButton {
            objectName: "menuButton"
            iconCodePoint: menu.iconCodePoint
            selected: menu.isOpen
            selectedOrHoveredBackground: KitTheme.colors.primary
            tapAction: () => menu.open()
            label: Loader {
                active: menu.face !== null
                sourceComponent: menu.face
            }
        }
    }
    content: Component {
        Rectangle {
            objectName: "menuSurface"
            implicitWidth: menu.menuWidth > 0 ? menu.menuWidth : column.implicitWidth
            implicitHeight: column.implicitHeight + 16
            radius: 4
            color: KitTheme.colors.surfaceContainer
            Column {
                id: column
                y: 8
                width: parent.width
                Repeater {
                    model: menu.items
                    delegate: VelmarMenuItem {
                        objectName: "menuEntry"
                        required property var modelData
                        width: column.width
                        dense: menu.itemDense
                        text: modelData.text
                        selected: modelData.value === menu.initialValue
                        textStyle: menu.itemTextStyle
                        textColor: menu.itemColor(hovered || pressed || selected)
                        tapAction: () => menu.choose(modelData.value)
                    }
                }
            }
        }
    }
}
