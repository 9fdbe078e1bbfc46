pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Order

// The Dravon register's right-hand panel by its view state: the split view
// or the category grid, the quantity strip over the goods of a category,
// the modifier selector, or "EMPTY"; with the search field and its results
// over it, and the button that raises the display-type choice.
Rectangle {
    id: panel

    required property DravonMenuController menu
    // The register searches from its own bar (the results still show here);
    // a page without one gets the panel's field.
    property bool ownSearch: true

    objectName: "dravonMenuPanel"
    color: DravonMenuTones.ground

    // The search field and the display settings.
    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.screenColors.paper
        Text {
            objectName: "dravonMenuBack"
            visible: panel.menu.panel === DravonMenuController.QuantityStrip
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font { pixelSize: 18; bold: true }
            color: DravonMenuTones.accent
            text: L10n.tr.format("dravonMenuBack")
            MouseArea { anchors.fill: parent; onClicked: panel.menu.back() }
        }
        CustomTextField {
            id: search
            objectName: "dravonMenuSearch"
            visible: panel.ownSearch
            anchors { right: display.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: Math.min(320, panel.width / 2)
            hintText: L10n.tr.format("dravonMenuSearch")
            showSuffix: false
            text: panel.menu.searchText
            changeAction: (text) => panel.menu.searchText = text
            onHasFocusChanged: if (search.hasFocus) panel.menu.searchOpen = true
        }
        Text {
            id: display
            objectName: "dravonMenuDisplayButton"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: DravonMenuTones.accent
            text: L10n.tr.format("dravonMenuRegisterDisplay")
            MouseArea { anchors.fill: parent; onClicked: panel.menu.openDisplaySettings() }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        // The split view: category tabs above (portrait) or a list beside the goods.
        Item {
            objectName: "dravonSplitView"
            anchors.fill: parent
            visible: panel.menu.panel === DravonMenuController.SplitView
            Component.onCompleted: panel.menu.openFirstCategory()
            onVisibleChanged: if (visible) panel.menu.openFirstCategory()

            ListView {
                id: tabs
                objectName: "dravonCategoryTabs"
                visible: panel.menu.portrait
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: visible ? 56 : 0
                orientation: ListView.Horizontal
                spacing: 16
                clip: true
                model: panel.menu.categories
                delegate: Item {
                    id: tab
                    required property int index
                    required property string name
                    required property bool selected
                    width: tabText.implicitWidth + 16
                    height: tabs.height
                    Text {
                        id: tabText
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font { pixelSize: 20; weight: Font.DemiBold }
                        text: tab.name
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 3
                        color: tab.selected ? DravonMenuTones.tabBar : "transparent"
                    }
                    MouseArea { anchors.fill: parent; onClicked: panel.menu.tapCategory(tab.index, false) }
                }
            }
            ListView {
                id: list
                objectName: "dravonCategoryList"
                visible: !panel.menu.portrait
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: visible ? 216 : 0
                clip: true
                model: panel.menu.categories
                delegate: DravonCategoryTile {
                    required property int index
                    onTapped: panel.menu.tapCategory(index, false)
                }
            }
            DravonGoodsGrid {
                objectName: "dravonSplitGoods"
                anchors {
                    left: list.right; right: parent.right; bottom: parent.bottom
                    top: tabs.bottom
                }
                menu: panel.menu
            }
        }

        // The category grid of the display type "category".
        GridView {
            id: categoryGrid
            objectName: "dravonCategoryGrid"
            anchors { fill: parent; margins: 8 }
            visible: panel.menu.panel === DravonMenuController.FullGrid
            cellWidth: width / panel.menu.gridColumns
            cellHeight: 96
            clip: true
            model: panel.menu.categories
            delegate: DravonCategoryTile {
                required property int index
                width: categoryGrid.cellWidth - 8
                onTapped: panel.menu.tapCategory(index, true)
            }
        }

        // The quantity strip (landscape) over the goods of the opened category.
        Item {
            objectName: "dravonQuantityStrip"
            anchors.fill: parent
            visible: panel.menu.panel === DravonMenuController.QuantityStrip
            Row {
                id: strip
                visible: !panel.menu.portrait
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                height: visible ? 48 : 0
                Repeater {
                    model: panel.menu.strip
                    delegate: Rectangle {
                        id: entry
                        required property int index
                        required property string label
                        required property int value
                        required property bool selected
                        required property bool tappable
                        objectName: "dravonStripEntry" + entry.index
                        width: strip.width / 12
                        height: strip.height
                        radius: 4
                        color: entry.selected ? DravonMenuTones.accent : "transparent"
                        Text {
                            anchors { fill: parent; margins: 2 }
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                            textFormat: Text.PlainText
                            font { pixelSize: 16; bold: true }
                            text: entry.label !== "" ? (entry.value > 0 ? entry.value : L10n.tr.format(entry.label))
                                                     : entry.value
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: entry.tappable
                            onClicked: panel.menu.tapStrip(entry.index)
                        }
                    }
                }
            }
            DravonGoodsGrid {
                objectName: "dravonStripGoods"
                anchors { left: parent.left; right: parent.right; top: strip.bottom; bottom: parent.bottom }
                menu: panel.menu
            }
        }

        Loader {
            id: selectorView
            anchors.fill: parent
            readonly property QtObject shown: panel.menu.panel === DravonMenuController.ModifierSelector
                                              ? panel.menu.selector : null
            onShownChanged: {
                if (selectorView.shown !== null)
                    selectorView.setSource("../modifiers/DravonModifierSelectorView.qml", { selector: selectorView.shown });
                else
                    selectorView.source = "";
            }
        }

        Text {
            objectName: "dravonMenuEmpty"
            anchors.centerIn: parent
            visible: panel.menu.panel === DravonMenuController.Empty || panel.menu.panel === DravonMenuController.LineDetail
            textFormat: Text.PlainText
            font.pixelSize: 20
            text: L10n.tr.format("dravonMenuEmpty")
        }

        // The search results over the panel.
        Rectangle {
            objectName: "dravonSearchList"
            visible: results.count > 0
            anchors { right: parent.right; top: parent.top; rightMargin: panel.menu.portrait ? 0 : 200 }
            width: panel.menu.portrait ? parent.width : Math.min(500, parent.width)
            height: Math.min(panel.menu.portrait ? 300 : 150, results.contentHeight)
            color: KitTheme.screenColors.paper
            border.color: DravonMenuTones.modifierPrice
            ListView {
                id: results
                anchors.fill: parent
                clip: true
                model: panel.menu.searchRows
                delegate: Item {
                    id: result
                    required property int index
                    required property string name
                    required property string priceText
                    width: ListView.view.width
                    height: 56
                    Text {
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        font { pixelSize: 18; weight: Font.Medium }
                        text: result.name
                    }
                    Text {
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        font.pixelSize: 18
                        text: result.priceText
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            search.focus = false;
                            panel.menu.tapSearchRow(result.index);
                        }
                    }
                }
            }
        }
    }
}
