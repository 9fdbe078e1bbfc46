pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Order

// The second edition's portrait order page over the same controller as the
// landscape page, with the portrait's own rules in `portrait`: the app bar
// (Back, the table or order type, the total, Payment), the action row
// (Info, Custom dish, Move plates; Save, Re-order, Send), the seat strip,
// the current seat's lines and, at the bottom, the menu panel that slides
// between three heights (search, top categories, the bottom row and the
// menu grid). A closed order shows its view in a dialog over the progress
// page that a tap beside it does not close.
Rectangle {
    id: page

    required property QuendaAlbumOrderController controller
    readonly property QuendaPortraitOrderController portrait:
        page.controller.portrait as QuendaPortraitOrderController

    // Laid out on a 540 wide design; the landscape page's pieces on their own.
    readonly property real s: page.width / 540
    readonly property real pieceScale: page.width / 1080
    readonly property bool orderShown: page.controller.status === QuendaAlbumOrderController.Order

    color: "white"
    Component.onCompleted: page.portrait.setShown(true)
    Component.onDestruction: if (page.portrait) page.portrait.setShown(false)

    // ---- Progress (also under the closed order's dialog) ----
    Item {
        objectName: "quendaStatusPage"
        anchors.fill: parent
        visible: page.controller.status === QuendaAlbumOrderController.Loading
                 || page.controller.status === QuendaAlbumOrderController.Closed

        VelmarCircularLoadingIndicator { anchors.centerIn: parent }
        Text {
            objectName: "quendaStatusMessage"
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: 48 }
            width: parent.width * 0.8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.controller.status === QuendaAlbumOrderController.Loading ? page.controller.statusMessage : ""
            font.pixelSize: 12 * page.s
            color: KitTheme.colors.onSurface
        }
    }

    KitModalPopup {
        id: closedDialog
        objectName: "quendaPortraitClosedDialog"
        parent: Overlay.overlay
        covers: page
        anchors.centerIn: parent
        width: page.width * 0.94
        height: page.height * 0.9
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: page.controller.status === QuendaAlbumOrderController.Closed
        padding: 0
        // The closed order's view, stacked for an upright screen.
        contentItem: Item {
            objectName: "quendaPortraitClosedOrder"
            Repeater {
                model: (page.controller.closedOrder as QuendaClosedOrderController) ? [page.controller.closedOrder] : []
                QuendaClosedOrder {
                    required property var modelData
                    anchors.fill: parent
                    closed: modelData
                }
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
                width: page.width * 0.8
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenHintsOpenShift")
                font.pixelSize: 12 * page.s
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
        id: orderPage
        objectName: "quendaPortraitOrderPage"
        anchors.fill: parent
        visible: page.orderShown

        Rectangle {
            id: appBar
            objectName: "quendaPortraitAppBar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56 * page.s
            color: KitTheme.screenColors.darkFrame

            Row {
                objectName: "quendaPortraitBack"
                anchors { left: parent.left; leftMargin: 8 * page.s; verticalCenter: parent.verticalCenter }
                width: 100 * page.s
                spacing: 4 * page.s
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_back"
                    size: 22 * page.s
                    color: "white"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("quendaPortraitBack")
                    color: "white"
                    font.pixelSize: 14 * page.s
                }
                TapHandler { onTapped: page.portrait.back() }
            }
            Column {
                anchors.centerIn: parent
                Text {
                    objectName: "quendaPortraitTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: page.portrait.title
                    color: "white"
                    font { pixelSize: 16 * page.s; bold: true }
                }
                Text {
                    objectName: "quendaPortraitTotal"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                    text: page.portrait.totalText
                    color: "white"
                    opacity: 0.8
                    font.pixelSize: 11 * page.s
                }
            }
            Rectangle {
                objectName: "quendaPortraitPayment"
                anchors { right: parent.right; rightMargin: 8 * page.s; verticalCenter: parent.verticalCenter }
                width: 100 * page.s
                height: 38 * page.s
                radius: 6 * page.s
                color: KitTheme.screenColors.confirm
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: L10n.tr.format("quendaPortraitPayment")
                    color: KitTheme.screenColors.onAction
                    font { pixelSize: 14 * page.s; bold: true }
                }
                TapHandler { onTapped: page.portrait.pay() }
            }
        }

        // The action row.
        Row {
            id: actionRow
            objectName: "quendaPortraitActions"
            anchors { left: parent.left; right: parent.right; top: appBar.bottom; margins: 10 * page.s }
            spacing: 12 * page.s
            height: 40 * page.s
            readonly property int icons: page.controller.customDishShown ? 3 : 2
            readonly property real wide: (width - icons * (40 * page.s + spacing) - 2 * spacing) / 3

            component ModeIcon: Rectangle {
                id: modeIcon
                property string icon
                property bool selected: false
                signal tapped()
                width: 40 * page.s
                height: 40 * page.s
                radius: 8 * page.s
                color: modeIcon.selected ? KitTheme.screenColors.confirm : KitTheme.screenColors.quietAction
                KitIcon {
                    anchors.centerIn: parent
                    name: modeIcon.icon
                    size: 26 * page.s
                    color: KitTheme.screenColors.onAction
                }
                TapHandler { onTapped: modeIcon.tapped() }
            }
            component WideButton: Rectangle {
                id: wide
                property string label
                property color base: KitTheme.screenColors.quietAction
                property bool active: true
                property bool chosen: false
                property real endRoom: 0  // taken by a control at the end
                signal tapped()
                width: actionRow.wide
                height: 40 * page.s
                radius: 6 * page.s
                opacity: wide.active ? 1 : 0.5
                color: wide.chosen ? KitTheme.screenColors.confirm : wide.base
                Text {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: -wide.endRoom / 2
                    width: parent.width - 8 * page.s - wide.endRoom
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: wide.label
                    color: KitTheme.screenColors.onAction
                    font { pixelSize: 13 * page.s; bold: true }
                }
                TapHandler { enabled: wide.active; onTapped: wide.tapped() }
            }

            ModeIcon {
                objectName: "quendaPortraitInfo"
                icon: "info"
                selected: page.controller.infoMode
                onTapped: page.portrait.toggleInfo()
            }
            ModeIcon {
                objectName: "quendaPortraitCustomDish"
                visible: page.controller.customDishShown
                icon: "kitchen"
                onTapped: page.controller.customDish()
            }
            ModeIcon {
                objectName: "quendaPortraitMovePlates"
                icon: "change_circle"
                selected: page.controller.movePlatesMode
                onTapped: page.portrait.toggleMovePlates()
            }
            WideButton {
                objectName: "quendaPortraitSave"
                label: L10n.tr.format("quendaPortraitSave")
                base: KitTheme.screenColors.saveAction
                active: page.portrait.saveActive
                endRoom: page.portrait.quickOrders ? height : 0
                onTapped: page.portrait.save()
                Rectangle {
                    objectName: "quendaPortraitQuickOrders"
                    visible: page.portrait.quickOrders
                    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                    width: parent.height
                    radius: 6 * page.s
                    color: KitTheme.screenColors.confirm
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: page.portrait.quickOrdersText
                        color: KitTheme.screenColors.onAction
                        font { pixelSize: 16 * page.s; bold: true }
                    }
                    // Takes the press, which Save under it must not see.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.portrait.openQuickOrders()
                    }
                }
            }
            WideButton {
                objectName: "quendaPortraitReorder"
                label: page.controller.reorderCaption
                chosen: page.controller.reorderMode
                onTapped: page.portrait.tapReorder()
            }
            WideButton {
                objectName: "quendaPortraitSend"
                label: L10n.tr.format("quendaPortraitSend")
                base: KitTheme.screenColors.confirm
                active: page.portrait.sendActive
                onTapped: page.controller.send()
            }
        }

        QuendaSeatStrip {
            id: seatStrip
            objectName: "quendaSeatStrip"
            anchors { left: parent.left; right: parent.right; top: actionRow.bottom; margins: 10 * page.s }
            visible: !page.controller.quickOrder
            height: visible ? 80 * page.pieceScale : 0
            controller: page.controller
            scale1: page.pieceScale
        }

        QuendaAlbumLineList {
            anchors { left: parent.left; right: parent.right; top: seatStrip.bottom; bottom: panel.top
                      topMargin: 8 * page.s }
            visible: page.controller.hasSeatLabels
            screen: page.controller
            part: page.controller.lineList
            scale1: page.pieceScale
        }

        // The sliding menu panel.
        Rectangle {
            id: panel
            objectName: "quendaPortraitPanel"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Math.min(page.portrait.panelHeight(page.portrait.panel, orderPage.height - appBar.height,
                                                       page.portrait.keyboardHeight,
                                                       page.width),
                             orderPage.height - appBar.height)
            Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutCubic } }
            radius: 16 * page.s
            color: "white"
            clip: true
            border { width: 1; color: KitTheme.screenColors.hairline }

            Item {
                id: handle
                objectName: "quendaPortraitHandle"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 24 * page.s
                Rectangle {
                    anchors.centerIn: parent
                    width: 48 * page.s
                    height: 5 * page.s
                    radius: height / 2
                    color: KitTheme.screenColors.neutral
                }
                TapHandler { onTapped: page.portrait.tapHandle() }
                DragHandler {
                    id: handleDrag
                    target: null
                    xAxis.enabled: false
                    property real lastVelocity: 0
                    onCentroidChanged: if (active) handleDrag.lastVelocity = centroid.velocity.y
                    onActiveChanged: {
                        if (!active) page.portrait.flingHandle(handleDrag.lastVelocity);
                        else handleDrag.lastVelocity = 0;
                    }
                }
            }

            // The search with its glyph and its clear mark over the field's box.
            Item {
                id: searchBox
                anchors { left: parent.left; right: parent.right; top: handle.bottom; leftMargin: 10 * page.s
                          rightMargin: 10 * page.s }
                height: 36 * page.s
                CustomTextField {
                    id: search
                    objectName: "quendaPortraitSearch"
                    width: parent.width
                    boxHeight: parent.height
                    horizontalPadding: 34 * page.s
                    fillColor: KitTheme.screenColors.fieldFill
                    noBorder: true
                    showSuffix: false
                    hintText: L10n.tr.format("quendaOrderSearch")
                    fontSize: 13 * page.s
                    hintFontSize: 13 * page.s
                    inputMethodHints: Qt.ImhNoAutoUppercase
                    text: page.controller.searchText
                    changeAction: (text) => page.portrait.search(text)
                    submitAction: () => page.portrait.submitSearch()
                }
                KitIcon {
                    anchors { left: parent.left; leftMargin: 8 * page.s; verticalCenter: parent.verticalCenter }
                    name: "search"
                    size: 20 * page.s
                    color: KitTheme.screenColors.neutral
                }
                KitIcon {
                    objectName: "quendaPortraitSearchClear"
                    anchors { right: parent.right; rightMargin: 8 * page.s; verticalCenter: parent.verticalCenter }
                    name: "close"
                    size: 20 * page.s
                    color: KitTheme.screenColors.neutral
                    TapHandler { onTapped: page.portrait.clearSearch() }
                }
            }

            ListView {
                id: categories
                objectName: "quendaPortraitCategories"
                anchors { left: parent.left; right: parent.right; top: searchBox.bottom; margins: 10 * page.s }
                height: 44 * page.s
                orientation: ListView.Horizontal
                spacing: 8 * page.s
                clip: true
                model: page.portrait.categories
                delegate: Rectangle {
                    id: tile
                    required property int index
                    required property string name
                    required property bool selected
                    height: categories.height
                    width: Math.max(90 * page.s, label.implicitWidth + 20 * page.s)
                    radius: 6 * page.s
                    color: tile.selected ? KitTheme.screenColors.confirm : KitTheme.screenColors.quietAction
                    Text {
                        id: label
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: tile.name
                        color: KitTheme.screenColors.onAction
                        font { pixelSize: 13 * page.s; bold: true }
                    }
                    TapHandler { onTapped: page.portrait.tapCategory(tile.index) }
                }
            }

            QuendaBottomCategoryPicker {
                id: bottomRow
                anchors { left: parent.left; right: parent.right; top: categories.bottom; leftMargin: 10 * page.s
                          rightMargin: 10 * page.s; topMargin: 6 * page.s }
                // Only while the chosen category has categories of its own.
                visible: page.portrait.bottomRowShown
                height: visible ? 160 * page.pieceScale : 0
                controller: page.controller
                scale1: page.pieceScale
            }

            QuendaAlbumMenuGrid {
                anchors { left: parent.left; right: parent.right; top: bottomRow.bottom; bottom: parent.bottom
                          margins: 10 * page.s }
                screen: page.controller
                part: page.controller.menuGrid
                scale1: page.pieceScale
            }
        }
    }
}
