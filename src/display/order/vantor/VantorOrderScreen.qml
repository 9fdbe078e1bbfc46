pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Vantor layout's order page. By the controller's status it shows the
// busy page, the status view with the engine's message, the shift-closed
// page or the order page: the order panel (its header, its lines and the
// footer) and the goods area, side by side from 620 wide (one third and
// two thirds), else the goods in a sheet over the order panel that the
// drag handle moves between open, middle and closed.
//
// The slots of the pieces made apart ("vantorHeaderSlot",
// "vantorOrderDataSlot", "vantorGoodsSlot", "vantorModifiersSlot",
// "vantorDiscountSlot") show a placeholder while their piece is not built.
Rectangle {
    id: page

    required property VantorOrderScreenController controller

    readonly property bool orderShown: page.controller.status === VantorOrderScreenController.Order

    color: KitTheme.screenColors.darkGround

    function reportWindow() {
        // The page may outlive its controller while the route replaces it.
        if (page.controller === null)
            return;
        page.controller.setWindow(page.width, page.height, 0);
    }
    onWidthChanged: page.reportWindow()
    onHeightChanged: page.reportWindow()
    Component.onCompleted: page.reportWindow()

    // ---- Busy ----
    VantorProgressIndicator {
        objectName: "vantorOrderLoading"
        anchors.fill: parent
        visible: page.controller.status === VantorOrderScreenController.Loading
    }

    // ---- An operation in progress, with its message ----
    Rectangle {
        objectName: "vantorOrderProgress"
        anchors.fill: parent
        visible: page.controller.status === VantorOrderScreenController.Progress
        color: KitTheme.screenColors.spinnerGround
        VantorProgressIndicator {
            id: progressSpinner
            anchors.centerIn: parent
            width: 80
            height: 80
        }
        Text {
            objectName: "vantorOrderProgressMessage"
            anchors { horizontalCenter: parent.horizontalCenter; top: progressSpinner.bottom; topMargin: 24 }
            width: parent.width * 0.8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.controller.statusMessage
            font.pixelSize: 18
            color: KitTheme.screenColors.onDarkGround
        }
    }

    // ---- Shift closed ----
    CustomScaffold {
        objectName: "vantorShiftClosedPage"
        anchors.fill: parent
        visible: page.controller.status === VantorOrderScreenController.ShiftClosed
        type: CustomScaffold.Employee
        hasDrawer: true
        title: L10n.tr.format("orderOrderScreenStopListShiftClosed")

        Column {
            anchors.centerIn: parent
            spacing: 50
            Text {
                objectName: "vantorOpenShiftHint"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.width / 2
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenHintsOpenShift")
                font.pixelSize: 20
                color: KitTheme.colors.onSurface
            }
            VelmarFilledButton {
                objectName: "vantorOpenShift"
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
        visible: page.controller.status === VantorOrderScreenController.ShiftClosed
                 || (page.controller.status === VantorOrderScreenController.Progress && page.controller.waitingForServer)
        prefix: "vantor"
        ink: page.controller.status === VantorOrderScreenController.ShiftClosed ? KitTheme.colors.onSurface
                                                                               : KitTheme.screenColors.onDarkGround
        backAction: () => page.controller.leaveShiftPage()
        drawerAction: () => page.controller.openMenu()
    }

    // ---- The order page ----
    Item {
        id: orderPage
        objectName: "vantorOrderPage"
        anchors.fill: parent
        visible: page.orderShown

        // The order panel: header, lines, footer.
        Rectangle {
            id: orderData
            objectName: "vantorOrderDataPanel"
            x: 0
            y: 0
            width: page.controller.sideBySide ? orderPage.width / 3 : orderPage.width
            // Above the closed or middle sheet; the open sheet covers it.
            height: page.controller.sideBySide ? orderPage.height
                                               : orderPage.height - Math.min(page.controller.sheetHeight, orderPage.height / 2)
            color: KitTheme.screenColors.darkGround

            Rectangle {
                id: headerSlot
                objectName: "vantorHeaderSlot"
                property QtObject part: page.controller.headerPanel
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                height: headerSlot.part === null ? 48 : headerPart.height + 12
                radius: 8
                color: KitTheme.screenColors.darkCard
                Loader {
                    id: headerPart
                    anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 6 }
                    Component.onCompleted: {
                        if (headerSlot.part !== null)
                            headerPart.setSource(Qt.resolvedUrl("data/VantorOrderDataHeader.qml"),
                                                 { controller: headerSlot.part });
                    }
                }
                KitIcon {
                    id: menuButton
                    visible: headerSlot.part === null
                    objectName: "vantorMenuButton"
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    size: 26
                    name: "menu"
                    color: KitTheme.screenColors.onDarkGround
                    TapHandler { onTapped: page.controller.openMenu() }
                }
                Text {
                    objectName: "vantorOrderCaption"
                    visible: headerSlot.part === null
                    anchors { left: menuButton.right; right: parent.right; leftMargin: 12; rightMargin: 12
                              verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: page.controller.caption
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: KitTheme.screenColors.onDarkGround
                }
            }

            Rectangle {
                id: linesSlot
                objectName: "vantorOrderDataSlot"
                property QtObject part: page.controller.orderDataPanel
                anchors { left: parent.left; right: parent.right; top: headerSlot.bottom; bottom: footer.top
                          leftMargin: 8; rightMargin: 8; topMargin: 8; bottomMargin: 8 }
                radius: 8
                color: KitTheme.screenColors.darkCard
                Loader {
                    id: linesPart
                    anchors { fill: parent; topMargin: 4; bottomMargin: 4 }
                    Component.onCompleted: {
                        if (linesSlot.part !== null)
                            linesPart.setSource(Qt.resolvedUrl("data/VantorOrderDataPanel.qml"),
                                                { controller: linesSlot.part });
                    }
                }
                Text {
                    objectName: "vantorLinesPlaceholder"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    visible: linesSlot.part === null
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: L10n.tr.format("vantorOrderLinesPlaceholder", { count: page.controller.lineCount })
                    font.pixelSize: 15
                    color: KitTheme.screenColors.muted
                }
            }

            // The footer: the round's buttons and the order's figures.
            Rectangle {
                id: footer
                objectName: "vantorOrderFooter"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
                height: footerColumn.implicitHeight + 16
                radius: 8
                color: KitTheme.screenColors.darkPanel

                Column {
                    id: footerColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                    spacing: 8

                    Row {
                        id: actions
                        width: parent.width
                        spacing: 8
                        readonly property real third: (actions.width - 16) / 3
                        VantorOrderDataButton {
                            objectName: "vantorHold"
                            visible: page.controller.holdStayShown
                            width: actions.third
                            height: 35
                            icon: "pause"
                            text: L10n.tr.format("vantorOrderHold")
                            tapAction: () => page.controller.hold()
                        }
                        VantorOrderDataButton {
                            objectName: "vantorStay"
                            visible: page.controller.holdStayShown
                            width: actions.third
                            height: 35
                            icon: "notifications_paused"
                            text: L10n.tr.format("vantorOrderStay")
                            tapAction: () => page.controller.stay()
                        }
                        VantorOrderDataButton {
                            objectName: "vantorSend"
                            width: page.controller.holdStayShown ? actions.third : actions.width
                            height: 35
                            icon: "send"
                            enabled: page.controller.sendEnabled
                            iconColor: page.controller.sendEnabled ? KitTheme.screenColors.attention
                                                                   : Qt.rgba(1, 1, 1, 0.7)
                            textColor: page.controller.sendEnabled ? KitTheme.screenColors.onDarkGround
                                                                   : KitTheme.screenColors.neutral
                            text: L10n.tr.format("vantorOrderSend")
                            tapAction: () => page.controller.send()
                        }
                    }

                    Item {
                        width: parent.width
                        height: 22
                        Text {
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: L10n.tr.format("vantorOrderSubtotal")
                            font.pixelSize: 15
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            objectName: "vantorSubtotal"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: page.controller.subtotalText
                            font.pixelSize: 15
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                    Item {
                        width: parent.width
                        height: 22
                        Text {
                            objectName: "vantorTaxLabel"
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: L10n.tr.format("vantorOrderTax")
                            font.pixelSize: 15
                            font.strikeout: page.controller.taxStruck
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            objectName: "vantorTax"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: page.controller.taxText
                            font.pixelSize: 15
                            font.strikeout: page.controller.taxStruck
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }
                    Repeater {
                        model: page.controller.chargeLabels
                        delegate: Item {
                            id: includedRow
                            required property int index
                            required property string modelData
                            objectName: "vantorChargeRow"
                            width: parent ? parent.width : 0
                            height: 22
                            Text {
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                text: includedRow.modelData
                                font.pixelSize: 15
                                color: KitTheme.screenColors.onDarkGround
                            }
                            Text {
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                text: page.controller.chargeAmounts[includedRow.index] ?? ""
                                font.pixelSize: 15
                                color: KitTheme.screenColors.onDarkGround
                            }
                        }
                    }
                    Item {
                        objectName: "vantorDiscountRow"
                        visible: page.controller.discountShown
                        width: parent.width
                        height: 22
                        Text {
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: L10n.tr.format("vantorOrderDiscountRow")
                            font.pixelSize: 15
                            color: KitTheme.screenColors.onDarkGround
                        }
                        Text {
                            objectName: "vantorDiscountAmount"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            text: page.controller.discountText
                            font.pixelSize: 15
                            color: KitTheme.screenColors.onDarkGround
                        }
                    }

                    Row {
                        id: payRow
                        width: parent.width
                        spacing: 8
                        VantorOrderDataButton {
                            id: discountButton
                            objectName: "vantorDiscount"
                            width: Math.min(90, Math.max(72, payRow.width / 3))
                            height: 50
                            text: L10n.tr.format("vantorOrderDiscount")
                            tapAction: () => page.controller.discount()
                        }
                        VantorOrderDataButton {
                            objectName: "vantorPay"
                            width: payRow.width - discountButton.width - 8
                            height: 50
                            fill: KitTheme.screenColors.card
                            textColor: KitTheme.screenColors.onAction
                            text: page.controller.payLabel
                            tapAction: () => page.controller.pay()
                        }
                    }
                }
            }
        }

        // The goods area: beside the order panel, or the phone's sheet.
        Rectangle {
            id: sheet
            objectName: "vantorSheet"
            x: page.controller.sideBySide ? orderPage.width / 3 : 0
            y: page.controller.sideBySide ? 0 : orderPage.height - sheet.height
            width: page.controller.sideBySide ? orderPage.width - orderPage.width / 3 : orderPage.width
            height: page.controller.sideBySide ? orderPage.height : page.controller.sheetHeight
            radius: page.controller.sideBySide ? 0 : 12
            color: KitTheme.screenColors.darkPanelOpen
            clip: true
            Behavior on height {
                enabled: !page.controller.sideBySide
                NumberAnimation { duration: 300; easing.type: Easing.InOutCubic }
            }

            // The drag handle of the phone's sheet.
            Item {
                id: handle
                objectName: "vantorSheetHandle"
                visible: !page.controller.sideBySide
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: visible ? Math.max(24, Math.min(40, sheet.height)) : 0
                Rectangle {
                    anchors.centerIn: parent
                    width: 48
                    height: 5
                    radius: 3
                    color: KitTheme.screenColors.muted
                }
                TapHandler { onTapped: page.controller.tapHandle() }
                DragHandler {
                    id: drag
                    target: null
                    xAxis.enabled: false
                    onActiveChanged: {
                        if (!drag.active)
                            page.controller.flingHandle(drag.centroid.velocity.y);
                    }
                }
            }

            Item {
                id: goodsArea
                anchors { left: parent.left; right: parent.right; top: handle.bottom; bottom: parent.bottom }
                // The closed sheet is its handle alone.
                visible: goodsArea.height > 24
                clip: true

                Item {
                    id: goodsSlot
                    objectName: "vantorGoodsSlot"
                    property QtObject part: page.controller.goodsPanel
                    anchors.fill: parent
                    Loader {
                        id: goodsPart
                        anchors.fill: parent
                        Component.onCompleted: {
                            if (goodsSlot.part !== null)
                                goodsPart.setSource(Qt.resolvedUrl("goods/VantorOrderGoods.qml"),
                                                    { controller: goodsSlot.part });
                        }
                    }
                    Text {
                        objectName: "vantorGoodsPlaceholder"
                        anchors.centerIn: parent
                        width: parent.width - 48
                        visible: goodsSlot.part === null
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: L10n.tr.format("vantorOrderGoodsPlaceholder")
                        font.pixelSize: 16
                        color: KitTheme.screenColors.muted
                    }
                }

                Rectangle {
                    id: modifiersSlot
                    objectName: "vantorModifiersSlot"
                    property QtObject part: page.controller.modifiersPanel
                    anchors.fill: parent
                    visible: page.controller.cover === VantorOrderScreenController.Modifiers
                    color: KitTheme.screenColors.darkPanelOpen
                    Repeater {
                        model: modifiersSlot.part !== null ? [modifiersSlot.part] : []
                        delegate: VantorModifyPanelView {
                            required property QtObject modelData
                            anchors.fill: parent
                            panel: modelData as VantorModifyPanel
                        }
                    }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 48
                        spacing: 16
                        visible: modifiersSlot.part === null
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: L10n.tr.format("vantorOrderModifiersPlaceholder")
                            font.pixelSize: 16
                            color: KitTheme.screenColors.onDarkGround
                        }
                        VantorOrderDataButton {
                            objectName: "vantorModifiersClose"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 160
                            height: 40
                            text: L10n.tr.format("vantorOrderClose")
                            tapAction: () => page.controller.closeCover()
                        }
                    }
                }

                Rectangle {
                    id: discountSlot
                    objectName: "vantorDiscountSlot"
                    property QtObject part: page.controller.discountPanel
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: Math.min(parent.height, discountSlot.part !== null ? 300 : 220)
                    visible: page.controller.cover === VantorOrderScreenController.Discount
                    radius: 12
                    color: KitTheme.screenColors.darkPanel
                    Repeater {
                        model: discountSlot.part !== null ? [discountSlot.part] : []
                        delegate: VantorDiscountComponentView {
                            required property QtObject modelData
                            anchors.fill: parent
                            component: modelData as VantorDiscountComponent
                        }
                    }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 48
                        spacing: 16
                        visible: discountSlot.part === null
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: L10n.tr.format("vantorOrderDiscountPlaceholder")
                            font.pixelSize: 16
                            color: KitTheme.screenColors.onDarkGround
                        }
                        VantorOrderDataButton {
                            objectName: "vantorDiscountClose"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 160
                            height: 40
                            text: L10n.tr.format("vantorOrderClose")
                            tapAction: () => page.controller.closeCover()
                        }
                    }
                }
            }
        }
    }
}
