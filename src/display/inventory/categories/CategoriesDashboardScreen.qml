pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The categories dashboard: the bar with the way back (or the drawer), the
// filter and the columns button, the search, the add tile and the
// categories list.
Rectangle {
    id: screen

    required property CategoriesDashboardController controller

    color: KitTheme.colors.surface

    InventoryTitleBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        glyph: screen.controller.canPop ? "←" : "☰"
        title: L10n.tr.format("reportsContentCategories")
        tapAction: () => screen.controller.canPop ? screen.controller.back() : screen.controller.openDrawer()
        glyphObjectName: "categoriesDashboardBack"
        titleObjectName: "categoriesDashboardTitle"
        VelmarIconButton {
            id: moreButton
            objectName: "categoriesDashboardFields"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            label: VelmarText { text: "\u22EE"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
            tapAction: () => screen.controller.views.openFields()
        }
        KitIcon {
            objectName: "categoriesDashboardFilter"
            anchors { right: moreButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            size: 30
            name: "filter_list"
            color: KitTheme.colors.onSurface
            TapHandler { onTapped: screen.controller.views.openFilter() }
        }
    }

    VelmarTextController { id: searchEntry; text: screen.controller.searchText }

    InventorySearchTextField {
        id: searchField
        objectName: "categoriesDashboardSearch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 12 }
        controller: searchEntry
        changeAction: (text) => screen.controller.search(text)
        clearAction: () => {
            searchEntry.text = "";
            screen.controller.clearSearch();
        }
    }

    InventoryAddNewObjectWidget {
        id: addTile
        objectName: "categoriesDashboardAdd"
        anchors { left: parent.left; right: parent.right; top: searchField.bottom; margins: 12 }
        label: L10n.tr.format("reportsContentAddCategory")
        tapAction: () => screen.controller.add()
    }

    CategoriesHeaderListView {
        objectName: "categoriesDashboardList"
        anchors { left: parent.left; right: parent.right; top: addTile.bottom; bottom: parent.bottom; margins: 12 }
        views: screen.controller.views
    }

    CategoriesListSheets {
        views: screen.controller.views
    }
}
