pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The second edition's landscape order page, drawn on a 1920 by 1080 design
// scaled to the window. By the controller's status it shows the progress
// page, the closed order, the shift-closed page or the order page: a dark
// header (employee, "Back", the top categories, "Process payment"), the
// order column on the left (mode buttons, the line panel with the totals,
// save, re-order and send), the right column (seat strip, search, menu
// grid) and the bottom strip of category tiles.
//
// Where the pieces made apart plug in, each a QML file of its own that
// takes this page's controller as `screen` and its own object as `part`:
// - QuendaAlbumLineList.qml: the line panel inside the totals box;
// - QuendaAlbumMenuGrid.qml: under the search field of the right column;
// - the closed order's view: `controller.closedOrder`, under "quendaClosedOrder".
Rectangle {
    id: page

    required property QuendaAlbumOrderController controller

    readonly property real scale1: Math.min(page.width / 1920, page.height / 1080)
    readonly property bool orderShown: page.controller.status === QuendaAlbumOrderController.Order

    color: KitTheme.colors.surface

    // ---- Progress ----
    Item {
        objectName: "quendaStatusPage"
        anchors.fill: parent
        visible: page.controller.status === QuendaAlbumOrderController.Loading

        VelmarCircularLoadingIndicator { anchors.centerIn: parent }
        Text {
            objectName: "quendaStatusMessage"
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: 48 }
            width: parent.width * 0.6
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.controller.statusMessage
            font.pixelSize: 20
            color: KitTheme.colors.onSurface
        }
    }

    // ---- Closed order ----
    Item {
        objectName: "quendaClosedOrder"
        anchors.fill: parent
        visible: page.controller.status === QuendaAlbumOrderController.Closed

        Repeater {
            model: (page.controller.closedOrder as QuendaClosedOrderController) ? [page.controller.closedOrder] : []
            QuendaClosedOrder {
                required property var modelData
                anchors.fill: parent
                closed: modelData
            }
        }
    }

    // ---- Shift closed ----
    CustomScaffold {
        objectName: "quendaShiftClosedPage"
        anchors.fill: parent
        visible: page.controller.status === QuendaAlbumOrderController.ShiftClosed
        type: CustomScaffold.Employee
        hasDrawer: true
        title: L10n.tr.format("orderOrderScreenStopListShiftClosed")

        Column {
            anchors.centerIn: parent
            spacing: 50
            Text {
                objectName: "quendaOpenShiftHint"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.width / 2
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenHintsOpenShift")
                font.pixelSize: 22
                color: KitTheme.colors.onSurface
            }
            VelmarFilledButton {
                objectName: "quendaOpenShift"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("orderOrderScreenButtonsOpenShift")
                tapAction: () => page.controller.askToOpenShift()
            }
        }
    }

    // The shift page's way back and its drawer, over the page's bar. A read
    // that got no answer has them too: the waiter is never held on its page
    // until the server answers.
    OrderShiftKeys {
        anchors { left: parent.left; top: parent.top; leftMargin: 8; topMargin: 4 }
        z: 1
        visible: page.controller.status === QuendaAlbumOrderController.ShiftClosed
                 || (page.controller.status === QuendaAlbumOrderController.Loading && page.controller.waitingForServer)
        prefix: "quenda"
        backAction: () => page.controller.back()
        drawerAction: () => page.controller.openDrawer()
    }

    // ---- The order page ----
    Item {
        objectName: "quendaOrderPage"
        anchors.fill: parent
        visible: page.orderShown

        Rectangle {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 160 * page.scale1
            color: KitTheme.screenColors.darkFrame

            Text {
                id: employee
                objectName: "quendaEmployeeName"
                anchors { left: parent.left; top: parent.top; leftMargin: 20 * page.scale1; topMargin: 6 * page.scale1 }
                textFormat: Text.PlainText
                text: page.controller.employeeName
                color: KitTheme.screenColors.onDarkGround
                font.pixelSize: 18 * page.scale1
                font.weight: Font.DemiBold
            }
            QuendaAlbumCategoryPicker {
                anchors { left: parent.left; right: parent.right; top: employee.bottom; bottom: parent.bottom
                          leftMargin: 20 * page.scale1; rightMargin: 20 * page.scale1 }
                controller: page.controller
                scale1: page.scale1
            }
        }

        // Without categories of the chosen menu the strip gives its room to
        // the order and the menu.
        QuendaBottomCategoryPicker {
            id: bottomStrip
            objectName: "quendaBottomStrip"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            visible: page.controller.bottomRowShown
            height: visible ? 220 * page.scale1 : 0
            controller: page.controller
            scale1: page.scale1
        }

        // Order column.
        Item {
            id: orderColumn
            anchors { left: parent.left; top: header.bottom; bottom: bottomStrip.top; margins: 16 * page.scale1 }
            width: 820 * page.scale1

            Row {
                id: modeButtons
                anchors { left: parent.left; right: parent.right; top: parent.top }
                spacing: 10 * page.scale1
                readonly property int shown: 1 + (page.controller.customDishShown ? 1 : 0)
                                             + (page.controller.movePlatesShown ? 1 : 0)
                readonly property real each: (width - (shown - 1) * spacing) / shown

                QuendaActionButton {
                    objectName: "quendaInfo"
                    width: modeButtons.each
                    scale1: page.scale1
                    label: L10n.tr.format("quendaOrderInfo")
                    icon: "info"
                    active: page.controller.infoMode
                    tapAction: () => page.controller.toggleInfo()
                }
                QuendaActionButton {
                    objectName: "quendaCustomDish"
                    visible: page.controller.customDishShown
                    width: modeButtons.each
                    scale1: page.scale1
                    label: L10n.tr.format("quendaOrderCustomDish")
                    icon: "kitchen"
                    tapAction: () => page.controller.customDish()
                }
                QuendaActionButton {
                    objectName: "quendaMovePlates"
                    visible: page.controller.movePlatesShown
                    width: modeButtons.each
                    scale1: page.scale1
                    label: L10n.tr.format("quendaOrderMovePlates")
                    icon: "change_circle"
                    active: page.controller.movePlatesMode
                    tapAction: () => page.controller.toggleMovePlates()
                }
            }

            Rectangle {
                id: totals
                objectName: "quendaTotals"
                anchors { left: parent.left; right: parent.right; top: modeButtons.bottom; bottom: actionButtons.top
                          topMargin: 12 * page.scale1; bottomMargin: 12 * page.scale1 }
                border.width: 1
                border.color: KitTheme.screenColors.panelFrame
                radius: 6 * page.scale1
                color: KitTheme.colors.surface

                QuendaAlbumLineList {
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: totalsLine.top; margins: 1 }
                    visible: page.controller.hasSeatLabels
                    screen: page.controller
                    part: page.controller.lineList
                    scale1: page.scale1
                }
                Rectangle {
                    id: totalsLine
                    anchors { left: parent.left; right: parent.right; bottom: totalsRow.top; bottomMargin: 8 * page.scale1 }
                    height: 1
                    color: KitTheme.screenColors.divider
                }
                Item {
                    id: totalsRow
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 14 * page.scale1 }
                    height: 40 * page.scale1
                    Row {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        spacing: 8 * page.scale1
                        Text {
                            textFormat: Text.PlainText
                            text: L10n.tr.format("quendaOrderGrandTotal")
                            color: KitTheme.screenColors.neutral
                            font { pixelSize: 26 * page.scale1; bold: true }
                        }
                        Text {
                            objectName: "quendaGrandTotal"
                            textFormat: Text.PlainText
                            text: page.controller.grandTotalText
                            color: KitTheme.colors.onSurface
                            font { pixelSize: 26 * page.scale1; bold: true }
                        }
                    }
                    Row {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 8 * page.scale1
                        Text {
                            textFormat: Text.PlainText
                            text: L10n.tr.format("quendaOrderTotal")
                            color: KitTheme.screenColors.neutral
                            font { pixelSize: 26 * page.scale1; bold: true }
                        }
                        Text {
                            objectName: "quendaSubtotal"
                            textFormat: Text.PlainText
                            text: page.controller.totalText
                            color: KitTheme.colors.onSurface
                            font { pixelSize: 26 * page.scale1; bold: true }
                        }
                    }
                }
            }

            Row {
                id: actionButtons
                anchors { bottom: parent.bottom; right: parent.right }
                spacing: 10 * page.scale1
                readonly property real each: (orderColumn.width - 2 * spacing) / 3

                QuendaActionButton {
                    objectName: "quendaSave"
                    visible: page.controller.saveShown
                    width: actionButtons.each
                    scale1: page.scale1
                    baseColor: KitTheme.screenColors.saveAction
                    label: page.controller.saveCaption
                    enabled: page.controller.saveEnabled
                    tapAction: () => page.controller.save()
                    trailing: page.controller.quickOrderCount > 0 ? quickOrdersCount : null
                }
                QuendaActionButton {
                    objectName: "quendaReorder"
                    width: actionButtons.each
                    scale1: page.scale1
                    label: page.controller.reorderCaption
                    enabled: page.controller.reorderEnabled
                    active: page.controller.reorderMode
                    tapAction: () => page.controller.tapReorder()
                }
                QuendaActionButton {
                    objectName: "quendaSend"
                    width: actionButtons.each
                    scale1: page.scale1
                    baseColor: KitTheme.screenColors.confirm
                    label: L10n.tr.format("quendaOrderSend")
                    enabled: page.controller.sendEnabled
                    tapAction: () => page.controller.send()
                }
            }
            Component {
                id: quickOrdersCount
                Item {
                    objectName: "quendaQuickOrders"
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: page.controller.quickOrderCount
                        color: KitTheme.screenColors.onAction
                        font { pixelSize: 30 * page.scale1; bold: true }
                    }
                    TapHandler { onTapped: page.controller.openQuickOrders() }
                }
            }
        }

        // Right column.
        Rectangle {
            id: rightColumn
            anchors { left: orderColumn.right; right: parent.right; top: header.bottom; bottom: bottomStrip.top
                      leftMargin: 16 * page.scale1 }
            color: KitTheme.colors.surface

            QuendaSeatStrip {
                id: seatStrip
                objectName: "quendaSeatStrip"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 * page.scale1 }
                visible: !page.controller.quickOrder
                height: visible ? 80 * page.scale1 : 0
                controller: page.controller
                scale1: page.scale1
            }

            // The search with its glyph and its clear mark over the field's box.
            Item {
                id: searchBox
                anchors { left: parent.left; right: parent.right; top: seatStrip.bottom; margins: 16 * page.scale1 }
                height: 70 * page.scale1
                CustomTextField {
                    id: searchField
                    objectName: "quendaSearch"
                    width: parent.width
                    boxHeight: parent.height
                    horizontalPadding: 64 * page.scale1
                    fillColor: KitTheme.screenColors.fieldFill
                    noBorder: true
                    showSuffix: false
                    hintText: L10n.tr.format("quendaOrderSearch")
                    fontSize: 26 * page.scale1
                    hintFontSize: 26 * page.scale1
                    inputMethodHints: Qt.ImhNoAutoUppercase
                    text: page.controller.searchText
                    changeAction: (text) => page.controller.search(text)
                }
                KitIcon {
                    anchors { left: parent.left; leftMargin: 16 * page.scale1; verticalCenter: parent.verticalCenter }
                    name: "search"
                    size: 36 * page.scale1
                    color: KitTheme.screenColors.neutral
                }
                KitIcon {
                    objectName: "quendaSearchClear"
                    anchors { right: parent.right; rightMargin: 16 * page.scale1; verticalCenter: parent.verticalCenter }
                    visible: searchField.text !== ""
                    name: "close"
                    size: 36 * page.scale1
                    color: KitTheme.screenColors.neutral
                    TapHandler { onTapped: page.controller.clearSearch() }
                }
            }

            QuendaAlbumMenuGrid {
                anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom
                          margins: 16 * page.scale1 }
                screen: page.controller
                part: page.controller.menuGrid
                scale1: page.scale1
            }
        }
    }
}
