pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Order

// The Vantor goods (see vantor_goods_controller.h): on a tablet or desk the
// "All Checks", "Switch user" and "Device Status" row, then the search with
// its results and "Open Item"; below, the menu row, the top level (a strip
// of pages or a grid), the categories and the products.
Item {
    id: goods

    required property VantorGoodsController controller

    objectName: "vantorGoods"

    readonly property real gap: 5
    readonly property real tileWidth: (goods.width - 24 - 3 * goods.gap) / 4
    readonly property real tileHeight: goods.tileWidth / (goods.controller.mobile ? 1.4 : 3)

    function reportWindow() {
        const win = goods.Window.window;
        // The controller goes first when the page is taken down.
        if (win !== null && goods.controller !== null)
            goods.controller.setWindow(win.width, win.height);
    }
    Component.onCompleted: goods.reportWindow()
    // A page made before it is placed in its window reports once it is.
    Window.onWindowChanged: goods.reportWindow()
    Connections {
        target: goods.Window.window
        function onWidthChanged() { goods.reportWindow(); }
        function onHeightChanged() { goods.reportWindow(); }
    }

    component Tile: Rectangle {
        id: tile
        required property int index
        required property string name
        required property string price
        required property int palette
        required property string ownColour
        required property bool bordered
        property int section: 0
        width: goods.tileWidth
        height: goods.tileHeight
        radius: 6
        color: tile.ownColour !== "" ? tile.ownColour
             : tile.palette >= 0 ? VantorTilePalette.tile(tile.palette) : VantorTilePalette.product
        border.width: 1
        border.color: tile.bordered ? KitTheme.screenColors.onDarkGround : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        Text {
            anchors { right: parent.right; top: parent.top; margins: 6 }
            visible: tile.price !== ""
            textFormat: Text.PlainText
            text: tile.price
            font.pixelSize: 12
            color: KitTheme.screenColors.onDarkGround
        }
        Text {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6 }
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: tile.name
            font.pixelSize: goods.controller.mobile ? 12 : 14
            font.bold: true
            color: KitTheme.screenColors.onDarkGround
        }
        TapHandler { onTapped: goods.controller.tap(tile.section, tile.index) }
    }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom }
        contentHeight: sections.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: sections
            x: 12
            y: 12
            width: goods.width - 24
            spacing: 10

            Flow {
                objectName: "vantorMenuRow"
                visible: menuTiles.count > 0
                width: parent.width
                spacing: goods.gap
                Repeater {
                    id: menuTiles
                    model: goods.controller.menus
                    delegate: Tile { section: VantorGoodsController.MenuRow }
                }
            }
            Rectangle { visible: menuTiles.count > 0; width: parent.width; height: 1; color: KitTheme.screenColors.hairline }

            ListView {
                id: strip
                objectName: "vantorTopStrip"
                visible: goods.controller.topShown && goods.controller.strip && count > 0
                width: parent.width
                height: goods.tileHeight
                orientation: ListView.Horizontal
                spacing: goods.gap
                clip: true
                model: goods.controller.tops
                delegate: Tile { section: VantorGoodsController.TopLevel }
                // The page of the first tile in view.
                onContentXChanged: {
                    const first = strip.indexAt(strip.contentX + 1, 1);
                    if (first >= 0)
                        goods.controller.tileInView(first - first % 4);
                }
            }
            Row {
                objectName: "vantorPageDots"
                visible: strip.visible
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Repeater {
                    model: goods.controller.pageCount
                    delegate: Rectangle {
                        id: dot
                        required property int index
                        width: dot.index === goods.controller.pageIndex ? 18 : 8
                        height: 8
                        radius: 4
                        color: dot.index === goods.controller.pageIndex ? KitTheme.screenColors.switchActive
                                                                        : KitTheme.screenColors.muted
                        Behavior on width { NumberAnimation { duration: 300 } }
                    }
                }
            }
            Flow {
                objectName: "vantorTopGrid"
                visible: goods.controller.topShown && !goods.controller.strip
                width: parent.width
                spacing: goods.gap
                Repeater {
                    model: goods.controller.topShown && !goods.controller.strip ? goods.controller.tops : null
                    delegate: Tile { section: VantorGoodsController.TopLevel }
                }
            }

            Rectangle { visible: categoryTiles.count > 0; width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
            Flow {
                objectName: "vantorCategoryRow"
                width: parent.width
                spacing: goods.gap
                Repeater {
                    id: categoryTiles
                    model: goods.controller.categories
                    delegate: Tile { section: VantorGoodsController.CategoryRow }
                }
            }

            Rectangle { visible: productTiles.count > 0; width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
            Flow {
                objectName: "vantorProducts"
                width: parent.width
                spacing: goods.gap
                Repeater {
                    id: productTiles
                    model: goods.controller.products
                    delegate: Tile { section: VantorGoodsController.ProductGrid }
                }
            }
            Text {
                objectName: "vantorNoProducts"
                visible: productTiles.count === 0
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorGoodsNoItems")
                font.pixelSize: 14
                color: KitTheme.screenColors.onDarkGround
            }
        }
    }

    Column {
        id: head
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8
        Row {
            visible: !goods.controller.mobile
            anchors.right: parent.right
            spacing: 8
            VantorOrderDataButton {
                objectName: "vantorAllChecks"
                width: 130
                icon: "attach_money"
                text: L10n.tr.format("vantorGoodsAllChecks")
                textColor: KitTheme.screenColors.onDarkGround
                tapAction: () => goods.controller.allChecks()
            }
            VantorOrderDataButton {
                objectName: "vantorSwitchUser"
                width: 130
                icon: "swap_horiz"
                text: L10n.tr.format("vantorGoodsSwitchUser")
                textColor: KitTheme.screenColors.onDarkGround
                tapAction: () => goods.controller.switchUser()
            }
            VantorOrderDataButton {
                id: moreButton
                objectName: "vantorMore"
                width: 40
                icon: ""
                text: "\u22EE"
                textColor: KitTheme.screenColors.onDarkGround
                tapAction: () => moreMenu.open()
            }
        }
        Row {
            width: parent.width
            spacing: 8
            Rectangle {
                id: field
                width: parent.width - (goods.controller.mobile ? 0 : openItem.width + 8)
                height: 40
                radius: 20
                color: "transparent"
                border.width: 1
                border.color: KitTheme.screenColors.muted
                KitIcon {
                    id: searchIcon
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    size: 20
                    name: "search"
                    color: KitTheme.screenColors.muted
                }
                TextInput {
                    id: searchInput
                    objectName: "vantorSearchField"
                    anchors { left: searchIcon.right; right: parent.right; leftMargin: 8; rightMargin: 12
                              verticalCenter: parent.verticalCenter }
                    clip: true
                    font.pixelSize: 16
                    color: KitTheme.screenColors.onDarkGround
                    onTextEdited: goods.controller.search(searchInput.text)
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: searchInput.text === ""
                        textFormat: Text.PlainText
                        text: L10n.tr.format("vantorGoodsSearch")
                        font.pixelSize: 16
                        color: KitTheme.screenColors.muted
                    }
                    Connections {
                        target: goods.controller
                        function onSearchChanged() {
                            if (goods.controller.searchText === "" && searchInput.text !== "")
                                searchInput.text = "";
                        }
                    }
                }
            }
            VantorOrderDataButton {
                id: openItem
                objectName: "vantorOpenItem"
                visible: !goods.controller.mobile
                width: 130
                height: 40
                icon: "add_circle_outline"
                text: L10n.tr.format("vantorGoodsOpenItem")
                textColor: KitTheme.screenColors.onDarkGround
                tapAction: () => goods.controller.openItem()
            }
        }
    }

    // The search's results, over the goods under the field.
    Rectangle {
        objectName: "vantorSearchResults"
        visible: results.count > 0
        x: 12
        y: head.y + head.height + 2
        z: 10
        width: goods.controller.mobile ? goods.width - 24 : goods.width * 0.65
        height: goods.controller.resultsHeight
        color: KitTheme.screenColors.darkGround
        ListView {
            id: results
            anchors.fill: parent
            clip: true
            model: goods.controller.results
            delegate: Item {
                id: result
                required property int index
                required property string name
                required property string price
                width: ListView.view.width
                height: 60
                Text {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: result.name
                    font.pixelSize: 16
                    color: KitTheme.screenColors.onDarkGround
                }
                Text {
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: result.price
                    font.pixelSize: 16
                    color: KitTheme.screenColors.onDarkGround
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitTheme.screenColors.hairline }
                TapHandler { onTapped: goods.controller.tapResult(result.index) }
            }
        }
    }

    // A press beside it closes it, and neither that press nor its entry's
    // tap reaches the search or "Open Item" under it.
    KitMenu {
        id: moreMenu
        objectName: "vantorMoreMenu"
        parent: moreButton
        x: moreButton.width - moreMenu.width
        y: moreButton.height
        MenuItem {
            objectName: "vantorDeviceStatus"
            text: L10n.tr.format("vantorGoodsDeviceStatus")
            onTriggered: goods.controller.deviceStatus()
        }
    }
}
