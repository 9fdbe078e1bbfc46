pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.OrderList

// The order list of the Tovel edition: the panel of the shown order (or
// the sort and order-type panel) on the left, the tabs and the cards on
// the right; on a small window the cards alone, the panel over them.
Rectangle {
    id: screen

    required property VantorOrderListController controller

    color: KitTheme.screenColors.darkGround

    // The controller goes before the page does: a last size change finds none.
    function fitWindow() {
        if (screen.controller)
            screen.controller.setWindow(screen.width, screen.height)
    }
    onWidthChanged: screen.fitWindow()
    onHeightChanged: screen.fitWindow()
    Component.onCompleted: screen.fitWindow()

    // Touches stay on this layout.
    MouseArea { anchors.fill: parent }

    component Action: Row {
        id: action
        property string glyph
        property string text
        property var tapAction: null
        spacing: 6
        Text { textFormat: Text.PlainText; text: action.glyph; font.pixelSize: 18; color: "white" }
        Text { textFormat: Text.PlainText; text: action.text; font.pixelSize: 15; color: "white" }
        TapHandler {
            onTapped: {
                const run = action.tapAction;
                if (typeof run === "function")
                    run();
            }
        }
    }

    // The header of a narrow window: the menu, "Payment Terminal", search
    // and add (without actions) and the options.
    Item {
        id: mobileHeader
        objectName: "vantorMobileHeader"
        visible: screen.controller.narrow
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? 60 : 0
        Text {
            id: mobileMenu
            objectName: "vantorMobileMenu"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: "\u2630"
            font.pixelSize: 24
            color: "white"
            TapHandler { onTapped: screen.controller.openMenu() }
        }
        Text {
            anchors { left: mobileMenu.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: "Payment Terminal"
            font.pixelSize: 18
            color: "white"
        }
        Row {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 8
            Repeater {
                model: ["\u2315", "+"]
                delegate: Rectangle {
                    id: box
                    required property string modelData
                    width: 36
                    height: 36
                    radius: 6
                    color: Qt.rgba(1, 1, 1, 0.2)
                    Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: box.modelData; color: "white"; font.pixelSize: 18 }
                }
            }
            Text {
                objectName: "vantorOptionsMenu"
                visible: screen.controller.small
                textFormat: Text.PlainText
                text: "\u22EE"
                font.pixelSize: 24
                color: "white"
                TapHandler { onTapped: options.open() }
                KitMenu {
                    id: options
                    MenuItem { text: L10n.tr.format("vantorListNewOrder"); onTriggered: screen.controller.newOrder() }
                    MenuItem { text: L10n.tr.format("vantorMenuSwitchUser"); onTriggered: screen.controller.switchUser() }
                }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: mobileHeader.bottom; bottom: parent.bottom; margins: 8 }

        // The left third: the sort panel or the shown order.
        Item {
            id: side
            visible: !screen.controller.small
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: visible ? parent.width / 3 : 0
            VantorFilterActivated {
                objectName: "vantorSortPanel"
                anchors.fill: parent
                // Also over an empty list: a filter that leaves no order must
                // stay open to change.
                visible: screen.controller.showFilters
                controller: screen.controller
            }
            VantorOrderData {
                objectName: "vantorOrderPanel"
                anchors.fill: parent
                visible: !screen.controller.showFilters
                controller: screen.controller
            }
        }

        Item {
            id: main
            anchors { left: side.right; leftMargin: side.visible ? 8 : 0; right: parent.right; top: parent.top; bottom: parent.bottom }

            Row {
                id: actions
                visible: !screen.controller.small
                anchors { right: parent.right; top: parent.top }
                height: visible ? 40 : 0
                spacing: 24
                Action {
                    objectName: "vantorNewOrder"
                    glyph: "+"
                    text: L10n.tr.format("vantorListNewOrder")
                    tapAction: () => screen.controller.newOrder()
                }
                Action {
                    objectName: "vantorSwitchUser"
                    glyph: "\u21C4"
                    text: L10n.tr.format("vantorMenuSwitchUser")
                    tapAction: () => screen.controller.switchUser()
                }
            }

            Item {
                id: tabs
                anchors { left: parent.left; right: parent.right; top: actions.bottom }
                height: 48
                Row {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    Repeater {
                        model: screen.controller.tabLabels
                        delegate: Rectangle {
                            id: tab
                            required property int index
                            required property string modelData
                            readonly property bool current: tab.index === screen.controller.selectedTab
                            objectName: "vantorTab" + tab.index
                            width: label.implicitWidth + 24
                            height: 36
                            radius: 18
                            color: tab.current ? "white" : "transparent"
                            Text {
                                id: label
                                objectName: "vantorTabLabel" + tab.index
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: tab.modelData
                                color: tab.current ? "black" : "white"
                            }
                            TapHandler { onTapped: screen.controller.tapTab(tab.index) }
                        }
                    }
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 12
                    Text {
                        objectName: "vantorSortToggle"
                        textFormat: Text.PlainText
                        text: "\u2630"
                        font.pixelSize: 22
                        color: "white"
                        TapHandler { onTapped: screen.controller.toggleFilters() }
                    }
                    // On a small window the search shows only over an empty list.
                    Text {
                        objectName: "vantorSearch"
                        visible: !screen.controller.small || screen.controller.empty
                        textFormat: Text.PlainText
                        text: "\u2315"
                        font.pixelSize: 22
                        color: "white"
                        TapHandler { onTapped: screen.controller.openSheet() }
                    }
                }
            }

            Item {
                id: listArea
                anchors { left: parent.left; right: parent.right; top: tabs.bottom; topMargin: 8; bottom: parent.bottom }

                VelmarCircularLoadingIndicator {
                    objectName: "vantorLoading"
                    anchors.centerIn: parent
                    visible: screen.controller.loading
                }
                Text {
                    objectName: "vantorNoItems"
                    anchors.centerIn: parent
                    visible: !screen.controller.loading && screen.controller.empty
                    textFormat: Text.PlainText
                    text: L10n.tr.format("vantorListNoItems")
                    color: "white"
                }
                SwipeView {
                    id: pages
                    objectName: "vantorPages"
                    anchors.fill: parent
                    visible: !screen.controller.loading && !screen.controller.empty
                    clip: true
                    currentIndex: screen.controller.selectedTab
                    onCurrentIndexChanged: screen.controller.swipedTo(pages.currentIndex)
                    Repeater {
                        model: 3
                        delegate: ListView {
                            id: page
                            required property int index
                            objectName: "vantorCardRows" + page.index
                            clip: true
                            spacing: 8
                            model: screen.controller.cardRows
                            delegate: Item {
                                id: row
                                required property int leftIndex
                                required property string leftNumber
                                required property string leftKind
                                required property string leftClient
                                required property string leftTotal
                                required property string leftStatus
                                required property string leftPayment
                                required property bool leftSelected
                                required property int rightIndex
                                required property string rightNumber
                                required property string rightKind
                                required property string rightClient
                                required property string rightTotal
                                required property string rightStatus
                                required property string rightPayment
                                required property bool rightSelected
                                readonly property real half: screen.controller.narrow ? width : (width - 8) / 2
                                width: ListView.view.width
                                height: 84
                                VantorOrderListCard {
                                    objectName: "vantorCard" + row.leftIndex
                                    width: row.half
                                    height: parent.height
                                    number: row.leftNumber
                                    kind: row.leftKind
                                    client: row.leftClient
                                    total: row.leftTotal
                                    status: row.leftStatus
                                    payment: row.leftPayment
                                    selected: row.leftSelected
                                    onTapped: screen.controller.tapCard(row.leftIndex)
                                }
                                VantorOrderListCard {
                                    objectName: "vantorCard" + row.rightIndex
                                    visible: row.rightIndex >= 0
                                    x: row.half + 8
                                    width: row.half
                                    height: parent.height
                                    number: row.rightNumber
                                    kind: row.rightKind
                                    client: row.rightClient
                                    total: row.rightTotal
                                    status: row.rightStatus
                                    payment: row.rightPayment
                                    selected: row.rightSelected
                                    onTapped: screen.controller.tapCard(row.rightIndex)
                                }
                            }
                        }
                    }
                }
            }
        }

        // A small window shows the tapped order over the list.
        Rectangle {
            objectName: "vantorOrderOverlay"
            anchors.fill: parent
            visible: screen.controller.small && screen.controller.showOrderOverlay && !screen.controller.empty
            color: KitTheme.screenColors.darkGround
            MouseArea { anchors.fill: parent }
            VantorOrderData {
                anchors.fill: parent
                controller: screen.controller
                withBack: true
            }
        }
    }
}
