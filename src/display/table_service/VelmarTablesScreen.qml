pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Velmar tables page: the rooms as tabs (the merge bar in merge mode),
// the shown room as its floor plan or a grid of tiles, and the bottom bar.
Rectangle {
    id: screen

    required property TablesScreenController controller

    readonly property bool completed: controller.status === TablesScreenController.Completed
        && controller.layout !== TablesScreenController.Loading
    // The edition's room views take the body; the Velmar frame and bars stay.
    readonly property bool quendaRooms: controller.layout === TablesScreenController.Quenda
    // Quenda in landscape is its album layout, with bars and menus of its own.
    readonly property bool quendaAlbum: screen.quendaRooms && screen.width >= screen.height
    readonly property bool quendaPortrait: screen.quendaRooms && screen.width < screen.height
    readonly property bool vantorPlan: controller.layout === TablesScreenController.Vantor
        && controller.roomHasPlan
    // Yorv: the Dravon bar and tabs, its round tiles, no bottom bar.
    readonly property bool yorv: controller.layout === TablesScreenController.Yorv
    readonly property bool vantor: controller.layout === TablesScreenController.Vantor
    // The Vantor order panel and options menu; lost when the page is left.
    property bool showOrderList: false
    property bool optionsOpen: false
    readonly property bool vantorSmall: screen.vantor && screen.controller.smallScreen(screen.width, screen.height)

    // The Vantor page is dark whatever the brightness.
    color: screen.vantor ? KitTheme.screenColors.darkGround : KitTheme.colors.surface

    VelmarCircularLoadingIndicator {
        anchors.centerIn: parent
        visible: screen.controller.status === TablesScreenController.Loading
            || screen.controller.layout === TablesScreenController.Loading
    }

    YorvTablesBar {
        id: yorvBar
        visible: screen.completed && screen.yorv
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? implicitHeight : 0
        controller: screen.controller
    }

    Rectangle {
        id: bar
        visible: screen.completed && !screen.yorv && !screen.quendaRooms && !screen.vantor
        anchors { left: parent.left; right: parent.right; top: yorvBar.bottom }
        height: visible ? 58 : 0
        color: KitTheme.colors.surface

        Item {
            id: leadingSlot
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 100

            VelmarIconButton {
                objectName: "tablesDrawerButton"
                visible: screen.controller.showDrawer && !screen.controller.showCancel
                anchors.centerIn: parent
                width: 48
                height: 48
                label: VelmarText {
                    text: "\u2630"
                    color: KitTheme.colors.onSurface
                    textStyle: KitTheme.text.titleLarge
                }
                tapAction: () => screen.controller.openDrawer()
            }
            VelmarTextButton {
                objectName: "tablesCancel"
                visible: screen.controller.showCancel
                anchors.centerIn: parent
                text: L10n.tr.format("buttonCancel")
                tapAction: () => screen.controller.cancel()
            }
        }

        ListView {
            id: tabs
            objectName: "tablesTabs"
            visible: !screen.controller.mergeMode
            anchors { left: leadingSlot.right; right: optionsSlot.left; top: parent.top; bottom: parent.bottom }
            orientation: ListView.Horizontal
            clip: true
            model: screen.controller.rooms
            delegate: Item {
                id: tab

                required property int index
                required property string modelData
                readonly property bool selected: tab.index === screen.controller.tabIndex

                objectName: "tap_bar_item" + tab.index
                width: Math.max(96, tabLabel.implicitWidth + 32)
                height: tabs.height

                Text {
                    id: tabLabel
                    anchors.centerIn: parent
                    text: tab.modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: tab.selected ? KitTheme.colors.onPrimaryContainer : KitTheme.colors.onSurfaceVariant
                    opacity: tab.selected ? 1 : 0.8
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 3
                    visible: tab.selected
                    color: KitTheme.screenColors.primary
                }
                TapHandler {
                    onTapped: screen.controller.chooseRoom(tab.index)
                }
            }
        }

        MergeTablesBar {
            objectName: "tablesMergeBar"
            visible: screen.controller.mergeMode
            anchors { left: leadingSlot.right; right: optionsSlot.left; verticalCenter: parent.verticalCenter }
            controller: screen.controller.mergeBar
        }

        Item {
            id: optionsSlot
            anchors { right: parent.right; rightMargin: 10; top: parent.top; bottom: parent.bottom }
            width: screen.controller.showOptions ? optionsButton.width : 0

            VelmarTextButton {
                id: optionsButton
                objectName: "tablesOptions"
                visible: screen.controller.showOptions
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("areaConstructorTitle")
                tapAction: () => screen.controller.tableLayouts()
            }
        }

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: KitTheme.screenColors.unselected
        }
    }

    VantorTablesBar {
        id: vantorBar
        objectName: "vantorBars"
        visible: screen.completed && screen.vantor
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? implicitHeight : 0
        controller: screen.controller
        panelOpen: screen.showOrderList
        small: screen.vantorSmall
        onTogglePanel: screen.showOrderList = !screen.showOrderList
        onOpenOptions: screen.optionsOpen = true
    }

    Item {
        id: body
        visible: screen.completed && !screen.quendaRooms
        anchors { left: parent.left; right: parent.right; top: screen.vantor ? vantorBar.bottom : bar.bottom
                  bottom: bottomBar.top; topMargin: screen.vantor ? 8 : 0 }
        clip: true

        // The Vantor order panel: at the left, 0.3 of the screen wide, on a
        // large screen; under the rooms, full width and half the screen
        // high, on a small one.
        readonly property bool panelShown: screen.vantor && screen.showOrderList
        readonly property real panelWidth: body.panelShown && !screen.vantorSmall ? screen.width * 0.3 : 0
        readonly property real panelHeight: body.panelShown && screen.vantorSmall ? screen.height * 0.5 : 0

        Rectangle {
            visible: screen.vantor
            anchors.fill: parent
            color: KitTheme.screenColors.darkGround
        }

        Item {
            id: rooms
            anchors { fill: parent; leftMargin: body.panelWidth; bottomMargin: body.panelHeight }

            // A room with a floor plan, fitted into the body and free to pan and zoom.
            Flickable {
                id: planView
                objectName: "tablesPlan"
                visible: screen.controller.roomHasPlan && !screen.quendaRooms && !screen.vantorPlan
                anchors.fill: parent
                contentWidth: plan.width * plan.scale
                contentHeight: plan.height * plan.scale

                Item {
                    id: plan

                    readonly property real fit: screen.controller.planWidth > 0 && screen.controller.planHeight > 0
                        ? Math.min((rooms.width - 32) / screen.controller.planWidth,
                                   (rooms.height - 32) / screen.controller.planHeight) : 1

                    x: 16
                    y: 16
                    width: screen.controller.planWidth * plan.fit
                    height: screen.controller.planHeight * plan.fit
                    transformOrigin: Item.TopLeft

                    // Decor first, so that the tables lie above it.
                    Repeater {
                        model: planView.visible ? screen.controller.decor : null
                        delegate: FloorPlanDecor {
                            id: decor
                            objectName: "tablesDecor" + decor.index
                            scaleFactor: plan.fit
                        }
                    }
                    Repeater {
                        model: planView.visible ? screen.controller.tables : null
                        delegate: VelmarTablesAreaTable {
                            scaleFactor: plan.fit
                            onTapped: (index) => screen.controller.tapTable(index)
                            onLongPressed: (index) => screen.controller.showInfo(index)
                        }
                    }
                }

                WheelHandler {
                    onWheel: (event) => {
                        const factor = Math.pow(2, event.angleDelta.y / 200 / 4);
                        plan.scale = Math.max(0.5, Math.min(4, plan.scale * factor));
                    }
                }
                PinchHandler {
                    target: plan
                }
            }

            GridView {
                id: grid
                objectName: "tablesGrid"
                visible: !screen.controller.roomHasPlan && !screen.quendaRooms && !screen.yorv
                anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 20; bottomMargin: 20 }
                readonly property real maxCell: rooms.width > rooms.height ? 200 : 160
                readonly property int columns: Math.max(1, Math.ceil((width + 16) / (maxCell + 16)))
                cellWidth: width / columns
                cellHeight: cellWidth
                clip: true
                model: grid.visible ? screen.controller.tables : null
                delegate: VelmarTablesTile {
                    width: grid.cellWidth - 16
                    height: grid.cellHeight - 16
                    darkPage: screen.vantor
                    onTapped: (index) => screen.controller.tapTable(index)
                    onLongPressed: (index) => screen.controller.showInfo(index)
                }
            }

            GridView {
                id: yorvGrid
                objectName: "yorvGrid"
                visible: screen.yorv && !screen.controller.roomHasPlan
                anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 20; bottomMargin: 20 }
                readonly property real maxCell: rooms.width > rooms.height ? 200 : 160
                readonly property int columns: Math.max(1, Math.ceil((width + 4) / (maxCell + 4)))
                cellWidth: width / columns
                cellHeight: cellWidth + 8
                clip: true
                model: yorvGrid.visible ? screen.controller.tables : null
                delegate: YorvTablesTile {
                    width: yorvGrid.cellWidth - 4
                    height: yorvGrid.cellHeight - 8
                    landscape: rooms.width > rooms.height
                    onTapped: (index) => screen.controller.tapTable(index)
                }
            }

            // The Yorv pages follow a swipe: the room swiped to is the one shown
            // and tapped.
            DragHandler {
                enabled: screen.yorv
                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                onActiveChanged: {
                    if (active || Math.abs(translation.x) < 80)
                        return;
                    const next = screen.controller.tabIndex + (translation.x < 0 ? 1 : -1);
                    if (next >= 0 && next < screen.controller.rooms.length)
                        screen.controller.chooseRoom(next);
                }
            }

            Rectangle {
                visible: screen.vantorPlan
                anchors.fill: parent
                color: KitTheme.screenColors.darkGround

                TableServiceVantorArea {
                    anchors.fill: parent
                    controller: screen.controller
                }
            }
        }

        VantorOrderPanel {
            objectName: "vantorOrderPanel"
            visible: body.panelShown
            z: 5
            x: 8
            y: screen.vantorSmall ? body.height - body.panelHeight : 0
            width: (screen.vantorSmall ? body.width : body.panelWidth) - 16
            height: screen.vantorSmall ? body.panelHeight - 8 : body.height - 8
            small: screen.vantorSmall
            controller: screen.controller
            onCloseRequested: screen.showOrderList = false
        }
    }

    Rectangle {
        id: bottomBar
        objectName: "tablesBottomBar"
        visible: screen.completed && screen.controller.showBottomBar && !screen.yorv && !screen.quendaRooms
            && !screen.vantor
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 72 : 0
        color: KitTheme.colors.surface

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: KitTheme.screenColors.unselected
        }
        Row {
            id: buttons
            anchors.fill: parent

            readonly property int count: 1 + (screen.controller.showOrderList ? 1 : 0)
                + (screen.controller.showToGo ? 1 : 0) + (screen.controller.showQuickOrder ? 1 : 0)

            VelmarTextButton {
                objectName: "exit_button"
                width: bottomBar.width / buttons.count
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("tableServiceBottomBarExit")
                tapAction: () => screen.controller.exit()
            }
            VelmarTextButton {
                objectName: "order_list_button"
                visible: screen.controller.showOrderList
                width: bottomBar.width / buttons.count
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("tableServiceBottomBarOrderList")
                tapAction: () => screen.controller.orderList()
            }
            VelmarTextButton {
                objectName: "to_go_button"
                visible: screen.controller.showToGo
                width: bottomBar.width / buttons.count
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("tableServiceBottomBarToGo")
                tapAction: () => screen.controller.toGo()
            }
            VelmarTextButton {
                objectName: "quick_order_bitton"
                visible: screen.controller.showQuickOrder
                width: bottomBar.width / buttons.count
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("drawerContentQuickOrder")
                tapAction: () => screen.controller.quickOrder()
            }
        }
    }

    QuendaTablesAlbum {
        visible: screen.completed && screen.quendaAlbum
        anchors.fill: parent
        controller: screen.controller
    }
    QuendaTablesPortrait {
        visible: screen.completed && screen.quendaPortrait
        anchors.fill: parent
        controller: screen.controller
    }

    VantorOptionsMenu {
        objectName: "vantorOptionsMenu"
        visible: screen.completed && screen.vantor && screen.vantorSmall && screen.optionsOpen
        anchors.fill: parent
        z: 10
        onClosed: screen.optionsOpen = false
    }
}
