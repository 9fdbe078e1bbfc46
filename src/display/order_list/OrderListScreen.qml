pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The Velmar order list: the app bar with its actions, the three tabs with
// their counts and the cards of the active list.
Rectangle {
    id: screen

    required property OrderListScreenController controller

    color: KitTheme.colors.surface

    // The title bar: outside the table service the drawer or back control,
    // the centred title and the actions; inside it the title alone, left.
    Rectangle {
        id: appBar
        objectName: "orderListAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.theme.appBarBackground

        VelmarIconButton {
            id: leading
            objectName: screen.controller.showDrawer ? "appBarMenu" : "appBarBack"
            visible: !screen.controller.isTableService
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            iconCodePoint: screen.controller.showDrawer ? 0xE900 : 0xE901
            tapAction: () => screen.controller.showDrawer ? screen.controller.openDrawer() : screen.controller.back()
        }
        VelmarText {
            objectName: "orderListTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: screen.controller.isTableService ? 16 : (parent.width - width) / 2
            text: L10n.tr.format("orderListTitle")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        Row {
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            visible: !screen.controller.isTableService

            VelmarIconButton {
                objectName: "orderListReset"
                label: VelmarText { text: "\u21BB"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
                tapAction: () => screen.controller.resetFilters()
            }
            VelmarIconButton {
                objectName: "orderListFilters"
                label: VelmarText { text: "\u21C5"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
                tapAction: () => screen.controller.openFilters()
            }
            VelmarIconButton {
                objectName: "orderListDelete"
                visible: screen.controller.showDelete
                label: VelmarText { text: "\u2716"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleMedium }
                tapAction: () => screen.controller.openDeletionMenu()
            }
        }
    }

    Row {
        id: tabBar
        objectName: "orderListTabs"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom }
        height: 48

        Repeater {
            model: 3
            delegate: Item {
                id: tab

                required property int index
                readonly property bool selected: tab.index === screen.controller.tabIndex
                readonly property bool present: tab.index !== 1 || screen.controller.useTips
                readonly property int count: tab.index === 0 ? screen.controller.openCount
                    : tab.index === 1 ? screen.controller.pendingTipsCount : screen.controller.closedCount

                objectName: "orderListTab" + tab.index
                width: tabBar.width / 3
                height: tabBar.height

                VelmarText {
                    id: tabLabel
                    objectName: "orderListTabLabel" + tab.index
                    visible: tab.present
                    anchors.centerIn: parent
                    text: (tab.index === 0 ? L10n.tr.format("orderListContentOpen")
                        : tab.index === 1 ? L10n.tr.format("orderListContentPendingTips")
                        : L10n.tr.format("orderListContentClosed")).toUpperCase()
                    textStyle: KitTheme.text.titleSmall
                    color: tab.selected ? KitTheme.screenColors.primary : KitTheme.colors.onSurface
                }
                // The count: a small number beside the label, in a badge on
                // the pending-tips tab; none for 0.
                Rectangle {
                    objectName: "orderListTabCount" + tab.index
                    visible: tab.present && tab.count > 0
                    anchors { left: tabLabel.right; leftMargin: 2; bottom: tabLabel.top; bottomMargin: -6 }
                    width: Math.max(18, countText.implicitWidth + 8)
                    height: 18
                    radius: 9
                    color: tab.index === 1 ? KitTheme.screenColors.danger : "transparent"
                    VelmarText {
                        id: countText
                        anchors.centerIn: parent
                        text: String(tab.count)
                        textStyle: KitTheme.text.labelSmall
                        color: tab.index === 1 ? KitTheme.screenColors.onAction
                            : (tab.selected ? KitTheme.screenColors.primary : KitTheme.colors.onSurface)
                    }
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 3
                    visible: tab.selected
                    color: KitTheme.screenColors.primary
                }
                TapHandler {
                    enabled: tab.present
                    onTapped: screen.controller.tapTab(tab.index)
                }
            }
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom }
        height: 1
        color: KitTheme.screenColors.hairline
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom; topMargin: 1; bottom: parent.bottom }

        VelmarCircularLoadingIndicator {
            objectName: "orderListLoading"
            anchors.centerIn: parent
            visible: screen.controller.status === OrderListScreenController.Loading
        }

        ListView {
            id: list
            objectName: "orderListCards"
            property string automationKey: screen.controller.listKey
            anchors.fill: parent
            visible: screen.controller.status === OrderListScreenController.Completed
            clip: true
            model: screen.controller.cards
            delegate: OrderListCard {
                width: list.width
            }
        }
        // A tab without orders says so rather than showing a blank page.
        Text {
            objectName: "orderListEmpty"
            anchors.centerIn: parent
            visible: list.visible && list.count === 0
            textFormat: Text.PlainText
            text: L10n.tr.format("kdsNoOrders")
            font.pixelSize: 18
            color: KitTheme.colors.onSurfaceVariant
        }
    }

    // The edition's own layout over the same list, when it has one; made
    // with its controller, which it requires. The Tovel edition's takes the
    // whole page.
    Loader {
        objectName: "orderListEditionLayout"
        anchors.fill: parent
        Component.onCompleted: {
            if (screen.controller.layout === OrderListScreenController.Dravon)
                setSource("dravon/DravonOrderListScreen.qml", {controller: screen.controller.dravon});
            else if (screen.controller.layout === OrderListScreenController.Quenda)
                setSource("quenda/QuendaOrderListScreen.qml", {controller: screen.controller.quenda});
            else if (screen.controller.vantor !== null)
                setSource("vantor/VantorOrderListScreen.qml", {controller: screen.controller.vantor});
        }
    }
}
