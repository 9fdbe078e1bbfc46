pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The order panel: the seat tabs over the selected seat's lines; in
// portrait the goods grid takes the lines' place while they are hidden.
Item {
    id: panel

    required property OrderScreenController controller
    required property bool portrait
    required property Item searchFocus

    OrderTabs {
        id: tabs
        anchors { left: parent.left; right: parent.right; top: parent.top }
        controller: panel.controller
        portrait: panel.portrait
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
        visible: !panel.portrait || panel.controller.linesShown

        ListView {
            id: lines
            objectName: "orderLines"
            anchors.fill: parent
            clip: true
            model: panel.controller.lines
            reuseItems: true
            // Rows made ahead out of view are moved, synced and visited by
            // every frame that moves the list, a tap's too; reused rows come
            // quickly enough as a scroll reaches them.
            cacheBuffer: 0
            delegate: OrderItemRow {
                width: lines.width
                tools: panel.controller.lineTools
                onTapped: (lineId) => panel.controller.tapLine(lineId)
                priceTappable: panel.controller.priceTappable
                onPriceTapped: (lineId) => panel.controller.changePrice(lineId)
            }

            // The row the engine asked for, -1 for the end: once the page's
            // work is done the list lays out its rows, moves to it and draws
            // the frame at once rather than when the platform lets the frame
            // it holds back come; or, should a frame begin first, as it does.
            property int shownRow: -1
            property bool showPending: false
            function showRow(drawNow) {
                if (!showPending) return
                showPending = false
                forceLayout()
                if (shownRow >= 0 && shownRow < count) positionViewAtIndex(shownRow, ListView.Contain)
                else positionViewAtEnd()
                if (drawNow) KitWindowFrames.drawNow(lines.Window.window)
            }
            Connections {
                target: panel.controller
                function onShowLine(row) {
                    lines.shownRow = row
                    lines.showPending = true
                    lines.Window.window?.update()
                    Qt.callLater(lines.showRow, true)
                }
            }
            Connections {
                target: lines.Window.window
                enabled: lines.showPending
                function onAfterAnimating() { lines.showRow(false) }
            }
        }
        Text {
            objectName: "orderNoLines"
            visible: panel.controller.noLines
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("orderOrderScreenOrderGoodsNoItems")
            font.pixelSize: 14
            color: KitTheme.colors.onSurfaceVariant
        }
    }

    OrderGoods {
        objectName: "orderPortraitGoods"
        visible: panel.portrait && !panel.controller.linesShown
        anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
        controller: panel.controller
        bordered: false
        focusReturn: panel.searchFocus
        gridName: "orderPortraitGoodsGrid"
    }
}
