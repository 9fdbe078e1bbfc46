pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The menu side: the catalogue navigation, the search field while it is
// open, and the grid of menu tiles ("There are no items" when empty).
Rectangle {
    id: goods

    required property OrderScreenController controller
    required property bool bordered
    required property Item focusReturn
    required property string gridName

    color: KitTheme.colors.surface

    Rectangle {
        visible: goods.bordered
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 1
        color: KitTheme.screenColors.hairline
    }

    OrderNavigation {
        id: navigation
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: goods.bordered ? 1 : 0 }
        controller: goods.controller
    }

    Rectangle {
        id: searchBox
        objectName: "orderSearchBox"
        visible: goods.controller.showSearch
        anchors { left: parent.left; right: parent.right; top: navigation.bottom; margins: visible ? 6 : 0 }
        height: visible ? 44 : 0
        radius: 8
        color: KitTheme.screenColors.hairline

        TextInput {
            id: searchField
            objectName: "orderSearchField"
            anchors { left: parent.left; right: clear.left; leftMargin: 12; rightMargin: 8; verticalCenter: parent.verticalCenter }
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
            clip: true
            text: goods.controller.searchText
            inputMethodHints: Qt.ImhNoAutoUppercase
            onTextEdited: goods.controller.search(searchField.text)

            Text {
                anchors.fill: parent
                visible: searchField.text === ""
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenOrderGoodsSearch")
                font.pixelSize: 16
                color: KitTheme.colors.onSurfaceVariant
            }
        }
        Text {
            id: clear
            objectName: "orderSearchClear"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: "\u2715"
            font.pixelSize: 16
            color: KitTheme.colors.onSurfaceVariant
            TapHandler {
                onTapped: goods.controller.clearSearch()
            }
        }
    }

    Connections {
        target: goods.controller
        function onSearchFocus(focused: bool) {
            if (!goods.visible) return;
            if (focused) {
                searchField.forceActiveFocus();
            } else {
                searchField.focus = false;
                goods.focusReturn.forceActiveFocus();
            }
        }
    }

    GridView {
        id: grid
        objectName: goods.gridName
        anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom; margins: 6 }
        clip: true
        cellWidth: Math.floor(grid.width / goods.controller.columns)
        cellHeight: 74
        // A hidden grid makes no tiles.
        model: goods.visible ? goods.controller.tiles : null
        reuseItems: true
        delegate: OrderMenuItem {
            width: grid.cellWidth - 6
            height: 68
            // The frame that shows the tap's line is asked for before the
            // tap's work: where the platform holds a frame back a moment to
            // gather more changes, that wait runs while the engine works.
            onTapped: (index) => {
                grid.Window.window?.update();
                goods.controller.tapTile(index);
            }
            onLongTapped: (index) => goods.controller.longTapTile(index)
        }
    }

    Text {
        objectName: "orderNoItems"
        visible: goods.controller.noItems
        anchors.centerIn: grid
        textFormat: Text.PlainText
        text: L10n.tr.format("orderOrderScreenOrderGoodsNoItems")
        font.pixelSize: 14
        color: KitTheme.colors.onSurfaceVariant
    }
}
