pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Checkout

// The Yorv pay screen: the price panel beside the three ways to pay (the
// full amount, a split by amount or equal parts, a split by items), or the
// one view that pays a chosen split amount. Portrait leaves out the panel;
// its tabs span the whole width. Everything it shows and does is the
// controller's.
Rectangle {
    id: screen

    required property DravonPayController controller
    readonly property bool landscape: screen.width > screen.height

    objectName: "dravonPayScreen"
    color: KitTheme.colors.surface

    Binding {
        target: screen.controller
        property: "landscape"
        value: screen.landscape
    }

    component Heading: Text {
        textFormat: Text.PlainText
        font.pixelSize: 20
        font.weight: Font.Bold
        color: KitTheme.colors.onSurface
    }

    // The layout's wide action button: green filled, or white with a frame.
    component WideButton: Rectangle {
        id: wide
        property string text
        property bool outlined: false
        property bool available: true
        signal pressed()
        implicitHeight: 64
        radius: 10
        color: wide.outlined ? (wide.available ? KitTheme.colors.surface : "transparent")
                             : (wide.available ? KitTheme.screenColors.positive : KitTheme.screenColors.confirmDisabled)
        border.width: wide.outlined ? 1 : 0
        border.color: KitTheme.colors.onSurface
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: wide.available ? KitTheme.colors.onSurface
                                  : (wide.outlined ? KitTheme.screenColors.muted : KitTheme.screenColors.onConfirmDisabled)
            text: wide.text
        }
        MouseArea {
            anchors.fill: parent
            enabled: wide.available
            onClicked: wide.pressed()
        }
    }

    component PayPage: Flickable {
        id: pay
        objectName: "dravonPayPage"
        contentHeight: payColumn.implicitHeight + 32
        clip: true
        Column {
            id: payColumn
            x: 24
            y: 16
            width: pay.width - 48
            spacing: 14
            Heading { text: L10n.tr.format("payScreenFullAmountTabCard") }
            DravonPayCard {
                objectName: "dravonChargeCard"
                width: payColumn.width
                title: screen.controller.chargeText
                onTapped: screen.controller.payCard()
            }
            Heading { text: L10n.tr.format("payScreenFullAmountTabCash") }
            Row {
                id: quickRow
                width: payColumn.width
                spacing: 12
                Repeater {
                    model: screen.controller.quickCash
                    delegate: DravonPayCard {
                        required property int index
                        required title
                        required selected
                        objectName: "dravonQuickCash" + index
                        readonly property int perRow: screen.landscape ? 4 : 3
                        width: (quickRow.width - quickRow.spacing * (perRow - 1)) / perRow
                        onTapped: screen.controller.pickQuickCash(index)
                    }
                }
            }
            Row {
                id: cashRow
                width: payColumn.width
                spacing: 12
                readonly property real share: screen.landscape ? 4 : 3
                DravonPayCard {
                    objectName: "dravonCustomCash"
                    visible: screen.controller.customCashShown
                    width: (cashRow.width - cashRow.spacing) / cashRow.share
                    title: L10n.tr.format("payScreenFullAmountTabCustom")
                    onTapped: screen.controller.customCash()
                }
                DravonPayCard {
                    objectName: "dravonPayCash"
                    width: screen.controller.customCashShown
                           ? (cashRow.width - cashRow.spacing) * (cashRow.share - 1) / cashRow.share
                           : cashRow.width
                    available: screen.controller.payCashEnabled
                    title: L10n.tr.format("payScreenFullAmountTabPayCash")
                    onTapped: screen.controller.payCash()
                }
            }
            Heading {
                visible: otherRepeater.count > 0
                text: L10n.tr.format("payScreenFullAmountTabOther")
            }
            Flow {
                width: payColumn.width
                spacing: 12
                Repeater {
                    id: otherRepeater
                    model: screen.controller.otherTypes
                    delegate: DravonPayCard {
                        required property int index
                        required title
                        required selected
                        objectName: "dravonOtherType" + index
                        width: 200
                        onTapped: screen.controller.payOther(index)
                    }
                }
            }
        }
    }

    component SplitPage: Item {
        id: split
        objectName: "dravonSplitPage"
        Column {
            id: splitColumn
            x: 24
            y: 16
            width: split.width - 48
            spacing: 14
            Text {
                objectName: "dravonSplitCaption"
                textFormat: Text.PlainText
                font.pixelSize: 20
                color: KitTheme.colors.onSurface
                text: screen.controller.splitCaption
            }
            Text {
                objectName: "dravonSplitShare"
                textFormat: Text.PlainText
                font.pixelSize: 40
                font.weight: Font.Bold
                color: KitTheme.colors.onSurface
                text: screen.controller.splitShare
            }
            Flow {
                id: optionFlow
                width: splitColumn.width
                spacing: 12
                Repeater {
                    model: screen.controller.splitOptions
                    delegate: DravonPayCard {
                        required property int index
                        required title
                        required selected
                        objectName: "dravonSplitOption" + index
                        width: (optionFlow.width - optionFlow.spacing * 2) / 3
                        onTapped: screen.controller.chooseSplit(index)
                    }
                }
            }
            DravonPayCard {
                objectName: "dravonSplitCustom"
                width: splitColumn.width
                title: L10n.tr.format("payScreenCustomItemCustom")
                selected: screen.controller.splitSelection === 7
                onTapped: screen.controller.customSplit()
            }
        }
        WideButton {
            objectName: "dravonSplitConfirm"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
            text: L10n.tr.format("dravonPayConfirm")
            onPressed: screen.controller.confirmSplit()
        }
    }

    component ItemsPage: Item {
        id: items
        objectName: "dravonItemsPage"
        Rectangle {
            id: allBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            color: KitTheme.colors.surfaceContainerHigh
            CheckBox {
                objectName: "dravonSelectAll"
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                checked: screen.controller.selectAll
                text: L10n.tr.format("payScreenCustomItemSelectAll")
                onClicked: screen.controller.toggleSelectAll()
            }
        }
        ListView {
            objectName: "dravonItemList"
            anchors { left: parent.left; right: parent.right; top: allBar.bottom; bottom: totalRow.top }
            clip: true
            model: screen.controller.items
            spacing: 1
            delegate: Row {
                id: itemRow
                required property int index
                required property string name
                required property string total
                required property bool ticked
                required property list<string> modifierNames
                required property list<string> modifierPrices
                width: ListView.view.width
                spacing: 10
                Rectangle {
                    width: 4
                    height: itemColumn.height
                    color: KitTheme.screenColors.warning
                }
                Column {
                    id: itemColumn
                    width: itemRow.width - 14
                    Item {
                        width: itemColumn.width
                        height: 52
                        CheckBox {
                            id: tick
                            objectName: "dravonItemTick" + itemRow.index
                            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                            checked: itemRow.ticked
                            onClicked: screen.controller.toggleItem(itemRow.index)
                        }
                        Text {
                            anchors { left: tick.right; verticalCenter: parent.verticalCenter; right: itemTotal.left }
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            color: KitTheme.colors.onSurface
                            text: itemRow.name
                            MouseArea {
                                anchors.fill: parent
                                onClicked: screen.controller.toggleItem(itemRow.index)
                            }
                        }
                        Text {
                            id: itemTotal
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            textFormat: Text.PlainText
                            font.pixelSize: 18
                            color: KitTheme.colors.onSurface
                            text: itemRow.total
                        }
                    }
                    Repeater {
                        model: itemRow.modifierNames.length
                        delegate: Item {
                            id: modifier
                            required property int index
                            width: itemColumn.width
                            height: 26
                            Text {
                                x: 48
                                textFormat: Text.PlainText
                                font.pixelSize: 15
                                color: KitTheme.screenColors.inkMuted
                                text: itemRow.modifierNames[modifier.index]
                            }
                            Text {
                                anchors { right: parent.right; rightMargin: 16 }
                                textFormat: Text.PlainText
                                font.pixelSize: 15
                                color: KitTheme.screenColors.inkMuted
                                text: itemRow.modifierPrices[modifier.index]
                            }
                        }
                    }
                }
            }
        }
        Column {
            id: totalRow
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
            spacing: 12
            Item {
                width: totalRow.width
                height: 48
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    color: KitTheme.colors.onSurface
                    text: L10n.tr.format("dravonPayTotal")
                }
                Text {
                    objectName: "dravonItemsTotal"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    color: KitTheme.colors.onSurface
                    text: screen.controller.itemsTotal
                }
            }
            WideButton {
                objectName: "dravonItemsNext"
                width: totalRow.width
                text: L10n.tr.format("dravonPayNext")
                onPressed: screen.controller.nextItems()
            }
        }
    }

    // The header: back, the title, a thin line.
    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        ToolButton {
            id: backButton
            objectName: "dravonPayBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: "\u2190"
            font.pixelSize: 28
            onClicked: screen.controller.back()
        }
        Text {
            anchors { left: backButton.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
            objectName: "dravonPayTitle"
            // The title names the page shown: the whole amount, a custom split or the split by items.
            text: screen.controller.fixed ? L10n.tr.format("payScreenAppBarPayFullAmount")
                  : L10n.tr.format(["payScreenAppBarPayFullAmount", "dravonPaySplitCustomAmount",
                                    "orderOrderCheckoutScreenActionsPayByItems"][payPages.currentIndex])
        }
        YorvCustomDivider {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            lineColor: KitTheme.screenColors.hint
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: screen.controller.status === DravonPayController.Ready

        DravonPricePanel {
            id: pricePanel
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            visible: screen.landscape
            width: screen.landscape ? screen.width * 0.35 : 0
            controller: screen.controller
        }
        YorvCustomDivider {
            id: panelLine
            horizontal: false
            anchors { left: pricePanel.right; top: parent.top; bottom: parent.bottom }
        }
        Item {
            id: main
            anchors { left: panelLine.right; right: parent.right; top: parent.top; bottom: parent.bottom }

            TabBar {
                id: tabs
                objectName: "dravonPayTabs"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                visible: !screen.controller.fixed && !screen.controller.fullScreen
                height: visible ? 56 : 0
                readonly property int shown: screen.controller.splitByItemsOffered ? 3 : 2
                TabButton {
                    objectName: "dravonTabFull"
                    font.pixelSize: 18
                    height: 56
                    width: main.width / tabs.shown
                    text: L10n.tr.format("payScreenPayFullAmount")
                    palette.buttonText: KitTheme.screenColors.link
                }
                TabButton {
                    objectName: "dravonTabSplit"
                    font.pixelSize: 18
                    height: 56
                    width: main.width / tabs.shown
                    text: L10n.tr.format("payScreenSplitCustomAmount")
                    palette.buttonText: KitTheme.screenColors.link
                }
                TabButton {
                    objectName: "dravonTabItems"
                    font.pixelSize: 18
                    height: 56
                    visible: screen.controller.splitByItemsOffered
                    width: visible ? main.width / tabs.shown : 0
                    text: L10n.tr.format("payScreenSplitByItems")
                    palette.buttonText: KitTheme.screenColors.link
                }
            }
            StackLayout {
                id: payPages
                objectName: "dravonPayPages"
                anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom }
                visible: !screen.controller.fixed
                currentIndex: screen.controller.fullScreen ? 1
                              : Math.min(tabs.currentIndex, screen.controller.splitByItemsOffered ? 2 : 1)
                PayPage {}
                SplitPage {}
                ItemsPage {}
            }
            PayPage {
                objectName: "dravonFixedPay"
                anchors.fill: parent
                visible: screen.controller.fixed
            }
        }
    }

    CustomLoadingIndicator {
        objectName: "dravonPayLoading"
        anchors.centerIn: parent
        visible: screen.controller.status === DravonPayController.Loading
    }
}
