import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The catalogue navigation over the goods: home from the fourth level on,
// back on any path, the current level's name, and the search key.
Rectangle {
    id: navigation

    required property OrderScreenController controller

    height: 48
    color: KitTheme.colors.surface

    Row {
        id: leading
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 4

        VelmarIconButton {
            objectName: "orderMenuHome"
            visible: navigation.controller.showHome
            width: 40
            height: 40
            label: VelmarText {
                text: "\u2302"
                color: KitTheme.colors.onSurface
                textStyle: KitTheme.text.titleLarge
            }
            tapAction: () => navigation.controller.menuHome()
        }
        VelmarIconButton {
            objectName: "orderMenuBack"
            visible: navigation.controller.showMenuBack
            width: 40
            height: 40
            label: VelmarText {
                text: "\u2190"
                color: KitTheme.colors.onSurface
                textStyle: KitTheme.text.titleLarge
            }
            tapAction: () => navigation.controller.menuBack()
        }
    }

    Text {
        objectName: "orderMenuTitle"
        anchors { left: leading.right; leftMargin: 8; right: cameraScan.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: navigation.controller.pathTitle
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: KitTheme.colors.onSurface
    }

    VelmarIconButton {
        id: cameraScan
        objectName: "orderMenuCameraScan"
        anchors { right: search.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
        width: 40
        height: 40
        iconCodePoint: 0xE92E
        tapAction: () => navigation.controller.scanWithCamera()
    }

    VelmarIconButton {
        id: search
        objectName: "orderMenuSearch"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        width: 40
        height: 40
        selected: navigation.controller.showSearch
        label: VelmarText {
            text: "\u2315"
            color: KitTheme.colors.onSurface
            textStyle: KitTheme.text.titleLarge
        }
        tapAction: () => navigation.controller.toggleSearch()
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: KitTheme.screenColors.hairline
    }
}
