pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Dravon album register: the app bar across the top, the totals column
// (500 wide) on the left, the right panel by the view state's mode with the
// search list over it and, for a table order while the catalogue shows,
// the table bar under it. The pieces made apart show in their slots
// ("dravonMenuSlot", "dravonDetailSlot", "dravonSelectorSlot",
// "dravonSearchSlot"), a placeholder while their piece is not built.
Rectangle {
    id: page

    required property DravonAlbumRegisterController controller

    readonly property bool orderShown: page.controller.status === DravonAlbumRegisterController.Order
    readonly property bool shiftClosed: page.controller.status === DravonAlbumRegisterController.ShiftClosed
    // Upright the page keeps its panels and takes the portrait frame around
    // them: turning the screen loses nothing.
    readonly property bool upright: page.height > page.width
    // The upright frame's total bar, under the panels.
    readonly property int uprightTotalHeight: (page.controller.portrait as DravonPortraitController).totalBarShown ? 80 : 0
    property bool sheetOpen: false

    color: KitTheme.screenColors.paper
    // The page may outlive its controller while the route replaces it.
    function reportWindow() {
        if (page.controller !== null)
            page.controller.setPortrait(page.height > page.width);
    }
    onHeightChanged: page.reportWindow()
    onWidthChanged: page.reportWindow()
    Component.onCompleted: page.reportWindow()

    Connections {
        target: page.controller
        function onSheetClosed() { page.sheetOpen = false; }
        function onScrollChanged() { lines.scrollTo(page.controller.scrollTo, page.controller.scrollDuration); }
    }

    // A bordered box that runs its action; drawn faint when disabled.
    component Box: Rectangle {
        id: box
        property string label
        property bool active: true
        property color face: KitTheme.screenColors.paper
        property color ink: KitTheme.screenColors.onPaper
        signal tapped()
        implicitHeight: 48
        implicitWidth: boxText.implicitWidth + 24
        radius: 6
        color: box.face
        border.color: KitTheme.screenColors.hairline
        opacity: box.active ? 1 : 0.5
        Text {
            id: boxText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 8)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font { pixelSize: 16; bold: true }
            color: box.ink
            text: box.label
        }
        MouseArea {
            anchors.fill: parent
            enabled: box.active
            onClicked: box.tapped()
        }
    }

    // A slot for a piece another part of the register builds.
    component Slot: Rectangle {
        id: slot
        property QtObject piece: null
        property string name
        color: KitTheme.screenColors.paper
        border.color: KitTheme.screenColors.hairline
        Text {
            anchors.centerIn: parent
            visible: slot.piece === null
            textFormat: Text.PlainText
            color: KitTheme.screenColors.muted
            text: L10n.tr.format("dravonAlbumSlot", { name: slot.name })
        }
        // The menu side draws itself: the catalogue, the quantity strip,
        // the search results and the modifier selector by its own panel.
        Loader {
            id: menuView
            anchors.fill: parent
            readonly property DravonMenuController menu: slot.piece as DravonMenuController
            active: menuView.menu !== null
            Component.onCompleted: if (menuView.menu !== null)
                menuView.setSource("../menu/DravonMenuPanel.qml", { menu: menuView.menu, ownSearch: false })
            // The menu lays out by the screen: tabs and two columns upright.
            Binding {
                when: menuView.menu !== null
                target: menuView.menu
                property: "portrait"
                value: page.upright
            }
        }
        Loader {
            anchors.fill: parent
            active: menuView.menu !== null
            Component.onCompleted: if (menuView.menu !== null)
                setSource("../menu/DravonSnackView.qml", { menu: menuView.menu })
        }
        // The line detail draws the line the page selected; another line
        // tapped makes another detail.
        Loader {
            id: detailView
            objectName: "dravonLineDetailView"
            anchors { fill: parent; margins: 16 }
            readonly property DravonDialogsPort port: slot.piece as DravonDialogsPort
            // Upright the line has a page of its own over the frame.
            readonly property DravonLineDetail shownDetail: detailView.port !== null && !page.upright
                                                            ? detailView.port.detail : null
            function reload() {
                if (detailView.shownDetail === null)
                    detailView.source = ""
                else
                    detailView.setSource("../dialogs/DravonLineDetailPane.qml", { detail: detailView.shownDetail })
            }
            onShownDetailChanged: detailView.reload()
            Component.onCompleted: detailView.reload()
        }
    }

    YorvLoader {
        objectName: "dravonAlbumLoading"
        anchors.fill: parent
        z: 5
        visible: !page.orderShown && !page.shiftClosed
        message: page.controller.statusMessage
    }

    // ---- Shift closed: the hint and "Open Shift", which asks first ----
    Rectangle {
        objectName: "dravonShiftClosedPage"
        anchors.fill: parent
        z: 5
        visible: page.shiftClosed
        color: KitTheme.screenColors.paper
        // The page under it takes no tap meanwhile.
        MouseArea { anchors.fill: parent }
        // The way back to the tables and the side drawer stay while no shift
        // is open.
        Row {
            anchors { left: parent.left; top: parent.top; margins: 8 }
            spacing: 12
            Box {
                objectName: "dravonShiftClosedBack"
                width: 48
                label: "\u2190"
                onTapped: page.controller.leaveShiftPage()
            }
            Box {
                objectName: "dravonShiftClosedDrawer"
                width: 48
                label: "\u2630"
                onTapped: page.controller.openDrawer()
            }
        }

        Column {
            anchors.centerIn: parent
            width: page.width / 2
            spacing: 50
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                font { pixelSize: 22; bold: true }
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("orderOrderScreenStopListShiftClosed")
            }
            Text {
                objectName: "dravonOpenShiftHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                textFormat: Text.PlainText
                font.pixelSize: 18
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("orderOrderScreenHintsOpenShift")
            }
            Box {
                objectName: "dravonOpenShift"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 240
                height: 64
                face: KitTheme.screenColors.positive
                label: L10n.tr.format("orderOrderScreenButtonsOpenShift")
                onTapped: page.controller.askToOpenShift()
            }
        }
    }

    // ---- App bar ----
    Rectangle {
        id: appBar
        objectName: "dravonAlbumAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        visible: page.orderShown && !page.upright
        color: KitTheme.screenColors.paper

        Row {
            id: barLeft
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 12
            Box {
                objectName: "dravonAlbumLeading"
                width: 48
                label: page.controller.backIcon ? "\u2190" : "\u2630"
                onTapped: page.controller.leading()
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                visible: page.controller.titleIcon !== 0
                width: 18
                height: 18
                radius: 3
                color: page.controller.titleIcon === 1 ? KitTheme.screenColors.positive : KitTheme.screenColors.warning
            }
            Text {
                objectName: "dravonAlbumTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, page.width / 5)
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font { pixelSize: 22; bold: true }
                color: KitTheme.screenColors.onPaper
                text: page.controller.title
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                textFormat: Text.PlainText
                font.pixelSize: 18
                color: KitTheme.screenColors.muted
                text: page.controller.lineName
            }
        }
        Row {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 10
            Text {
                objectName: "dravonAlbumSyncing"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.controller.syncing
                font.bold: true
                color: KitTheme.screenColors.primary
                text: L10n.tr.format("dravonAlbumSyncing")
            }
            Rectangle {
                objectName: "dravonAlbumSearch"
                anchors.verticalCenter: parent.verticalCenter
                visible: page.controller.searchShown
                width: 450
                height: 40
                radius: 20
                border.color: KitTheme.screenColors.hairline
                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    visible: searchInput.text === ""
                    color: KitTheme.screenColors.muted
                    text: "\u2315 " + L10n.tr.format("orderOrderScreenOrderGoodsSearch")
                }
                TextInput {
                    id: searchInput
                    anchors { left: parent.left; right: clearSearch.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    font.pixelSize: 16
                    onTextEdited: page.controller.search(searchInput.text)
                }
                Text {
                    id: clearSearch
                    anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                    text: "\u2715"
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        onClicked: { searchInput.text = ""; page.controller.clearSearch(); }
                    }
                }
            }
            Box {
                objectName: "dravonAlbumOrders"
                width: 100
                label: L10n.tr.format("dravonAlbumOrders")
                onTapped: page.controller.orders()
            }
            Box {
                objectName: "dravonAlbumAdd"
                width: 48
                label: "+"
                onTapped: page.controller.addCustom()
            }
            Box {
                objectName: "dravonAlbumReload"
                width: 48
                label: "\u21bb"
                onTapped: page.controller.reload()
            }
            Box {
                objectName: "dravonAlbumEmployee"
                width: Math.max(100, implicitWidth)
                height: 48
                label: page.controller.employee
                onTapped: page.controller.lock()
            }
            Box {
                objectName: "dravonAlbumMore"
                width: 48
                label: "\u22ee"
                onTapped: moreMenu.visible = !moreMenu.visible
            }
        }
        YorvCustomDivider {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        }
    }

    // ---- Totals column ----
    Rectangle {
        id: column
        objectName: "dravonAlbumTotals"
        anchors { left: parent.left; top: appBar.bottom; bottom: parent.bottom }
        width: page.upright ? 0 : 500
        visible: page.orderShown && !page.upright
        color: KitTheme.screenColors.paper

        Column {
            id: head
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 6
            Text {
                objectName: "dravonAlbumGuests"
                visible: page.controller.hasTable
                textFormat: Text.PlainText
                font { pixelSize: 18; bold: true }
                color: KitTheme.screenColors.primary
                text: page.controller.guests
            }
            Item {
                width: parent.width
                height: 36
                Text {
                    objectName: "dravonAlbumHeader"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 48
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font { pixelSize: 18; bold: true }
                    color: KitTheme.screenColors.onPaper
                    text: page.controller.customer !== "" && page.controller.typeHeader !== ""
                          ? page.controller.customer + "   " + page.controller.typeHeader
                          : page.controller.customer + page.controller.typeHeader
                }
                Box {
                    objectName: "dravonAlbumOptions"
                    anchors.right: parent.right
                    width: 40
                    height: 36
                    visible: page.controller.optionsShown
                    label: "\u22ee"
                    onTapped: optionsMenu.visible = !optionsMenu.visible
                }
            }
            Text {
                objectName: "dravonAlbumNote"
                width: parent.width
                visible: text !== ""
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: KitTheme.screenColors.muted
                text: page.controller.note
            }
            Text {
                objectName: "dravonAlbumStartHint"
                visible: page.controller.startHint
                topPadding: 10
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("tapItemToStartNewOrder")
            }
        }

        // The guests and their lines, on the column's own light ground.
        Rectangle {
            id: linesGround
            objectName: "dravonAlbumLinesGround"
            anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: addGuest.top; margins: 12 }
            radius: 6
            color: KitTheme.screenColors.paper
            border.color: KitTheme.screenColors.hairline
            DravonAlbumLines {
                id: lines
                objectName: "dravonAlbumLines"
                anchors { fill: parent; margins: 4 }
                model: page.controller.lineRows
                headMenus: page.controller.hasTable
                onHeadTapped: tab => page.controller.tapGuest(tab)
                onHeadMenuTapped: tab => page.controller.guestOptions(tab)
                onLineTapped: row => page.controller.tapLineRow(row)
                function report() {
                    page.controller.setListGeometry(lines.contentY - lines.originY,
                                                    Math.max(0, lines.contentHeight - lines.height), lines.height);
                }
                onContentYChanged: lines.report()
                onContentHeightChanged: lines.report()
                onHeightChanged: lines.report()
                function scrollTo(to, duration) {
                    scrollAnimation.to = to + lines.originY;
                    scrollAnimation.duration = duration;
                    scrollAnimation.restart();
                }
                NumberAnimation {
                    id: scrollAnimation
                    target: lines
                    property: "contentY"
                    easing.type: Easing.OutCubic
                }
            }
        }

        Box {
            id: addGuest
            objectName: "dravonAlbumAddGuest"
            anchors { left: parent.left; right: parent.right; bottom: totalsBlock.top; margins: 12 }
            height: page.controller.hasTable ? 44 : 0
            visible: page.controller.hasTable
            label: "+ " + L10n.tr.format("dravonAlbumAddGuest")
            onTapped: page.controller.addGuest()
        }

        Column {
            id: totalsBlock
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
            spacing: 4
            YorvCustomDivider {}
            Repeater {
                model: page.controller.totals
                delegate: RowSumWidget {
                    required property var model
                    width: totalsBlock.width
                    fontSize: 22
                    bold: true
                    label: model.label
                    value: (model.negative ? "-" : "") + model.amount
                    valueColor: model.negative ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                }
            }
            YorvCustomDivider {}
            Row {
                width: parent.width
                spacing: 12
                Box {
                    objectName: "dravonAlbumSave"
                    width: (parent.width - 12) / 2
                    height: 64
                    active: page.controller.saveEnabled
                    face: KitTheme.screenColors.onPaper
                    ink: KitTheme.screenColors.paper
                    label: L10n.tr.format("dravonAlbumSave")
                    onTapped: page.controller.hold()
                }
                Box {
                    objectName: "dravonAlbumPay"
                    width: (parent.width - 12) / 2
                    height: 64
                    active: page.controller.payEnabled
                    face: KitTheme.screenColors.positive
                    ink: KitTheme.screenColors.onPaper
                    label: L10n.tr.format("dravonAlbumPay")
                    onTapped: page.controller.pay()
                }
            }
        }

        // The order kind asked first while the quick-order option is on.
        Rectangle {
            objectName: "dravonAlbumOrderTypes"
            anchors.fill: parent
            visible: page.controller.orderTypePanel
            color: KitTheme.screenColors.paper
            Column {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                spacing: 12
                Text {
                    font { pixelSize: 22; bold: true }
                    text: L10n.tr.format("dravonAlbumOrderType")
                }
                Repeater {
                    model: page.controller.orderTypes
                    delegate: Box {
                        required property var model
                        width: parent.width
                        height: 56
                        label: model.text
                        onTapped: page.controller.chooseOrderType(parseInt(model.action))
                    }
                }
            }
        }
    }

    YorvCustomDivider {
        horizontal: false
        visible: !page.upright
        anchors { left: column.right; top: appBar.bottom; bottom: parent.bottom }
    }

    // ---- Right panel ----
    Item {
        id: right
        anchors {
            left: column.right; leftMargin: page.upright ? 0 : 1; right: parent.right; top: appBar.bottom
            bottom: parent.bottom; bottomMargin: portraitFrame.item !== null ? page.uprightTotalHeight : 0
        }
        visible: page.orderShown

        Slot {
            objectName: "dravonMenuSlot"
            anchors { fill: parent; bottomMargin: tableBar.visible ? tableBar.height : 0 }
            visible: page.controller.panel === DravonAlbumRegisterController.SplitView
                     || page.controller.panel === DravonAlbumRegisterController.CategoryTiles
                     || page.controller.panel === DravonAlbumRegisterController.CategoryItems
                     || (page.controller.panel === DravonAlbumRegisterController.ModifierSelector
                         && page.controller.menuPanel !== null)
            piece: page.controller.menuPanel
            name: L10n.tr.format("dravonAlbumRegister")
        }
        Slot {
            objectName: "dravonDetailSlot"
            anchors.fill: parent
            visible: page.controller.panel === DravonAlbumRegisterController.ProductDetail
            piece: page.controller.detailPanel
            name: page.controller.lineName
        }
        Slot {
            objectName: "dravonSelectorSlot"
            anchors.fill: parent
            visible: page.controller.panel === DravonAlbumRegisterController.ModifierSelector
                     && page.controller.menuPanel === null
            piece: page.controller.selectorPanel
            name: page.controller.title
        }

        // ---- Table bar ----
        Rectangle {
            id: tableBar
            objectName: "dravonAlbumTableBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 85
            visible: page.controller.tableBarShown
            color: KitTheme.screenColors.paper
            border.color: KitTheme.screenColors.hairline
            Row {
                id: barRow
                anchors { fill: parent; margins: 10 }
                spacing: 10
                readonly property real boxWidth: (barRow.width - 60 - 4 * 10) / 4
                Box {
                    objectName: "dravonAlbumSheetButton"
                    width: 60
                    height: barRow.height
                    label: "\u22ee"
                    onTapped: page.sheetOpen = true
                }
                Repeater {
                    model: [["printIndividual", "dravonAlbumPrintIndividual"], ["printEntire", "dravonAlbumPrintEntire"],
                            ["move", "dravonAlbumMoveOrder"], ["discounts", "dravonAlbumAddOrderDiscounts"]]
                    delegate: Box {
                        required property var modelData
                        objectName: "dravonAlbumBar_" + modelData[0]
                        width: barRow.boxWidth
                        height: barRow.height
                        label: L10n.tr.format(modelData[1])
                        onTapped: page.controller.bar(modelData[0])
                    }
                }
            }
        }
    }

    // ---- The upright frame ----
    Loader {
        id: portraitFrame
        anchors.fill: parent
        z: 6
        active: page.upright && page.orderShown
        Component.onCompleted: portraitFrame.setSource("../portrait/DravonPortraitRegister.qml",
                                                       { controller: page.controller })
    }

    // ---- Menus ----
    component MenuList: Rectangle {
        id: menu
        property var model
        signal chosen(string action)
        visible: false
        z: 10
        width: 260
        height: menuColumn.implicitHeight + 8
        // The register's menus wear the Dravon theme.
        color: DravonTheme.popup
        border.color: DravonTheme.divider
        Column {
            id: menuColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
            Repeater {
                model: menu.model
                delegate: Box {
                    required property var model
                    width: menuColumn.width
                    border.width: 0
                    label: model.text
                    active: model.enabled
                    onTapped: { menu.visible = false; menu.chosen(model.action); }
                }
            }
        }
    }
    MenuList {
        id: moreMenu
        objectName: "dravonAlbumMoreMenu"
        anchors { right: parent.right; top: appBar.bottom; rightMargin: 8 }
        model: page.controller.moreMenu
        onChosen: action => page.controller.more(action)
    }
    MenuList {
        id: optionsMenu
        objectName: "dravonAlbumOptionsMenu"
        x: column.width - width - 12
        y: appBar.height + 60
        model: page.controller.options
        onChosen: action => page.controller.option(action)
    }

    // ---- The table bar's sheet ----
    Rectangle {
        id: tableBarSheet
        anchors.fill: parent
        z: 8
        visible: page.sheetOpen
        color: KitTheme.screenColors.scrim
        // Nothing of the register beside the sheet takes a tap while it is up.
        KitTapCover {
            target: tableBarSheet
            beside: true
            holding: tableBarSheet.visible
        }
        MouseArea {
            anchors.fill: parent
            onClicked: page.sheetOpen = false
        }
        Rectangle {
            objectName: "dravonAlbumSheet"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Math.min(500, parent.height)
            color: KitTheme.screenColors.paper
            MouseArea { anchors.fill: parent }
            Row {
                id: sheetRow
                anchors { fill: parent; margins: 20 }
                spacing: 20
                Repeater {
                    model: [["bills", "dravonAlbumBillsPayments"], ["discounts", "dravonAlbumDiscountsCharges"],
                            ["servers", "dravonAlbumOrdersServers"], ["more", "dravonAlbumMoreOptions"]]
                    delegate: Column {
                        id: sheetColumn
                        required property var modelData
                        width: (sheetRow.width - 3 * 20) / 4
                        spacing: 10
                        Text {
                            font { pixelSize: 20; bold: true }
                            text: L10n.tr.format(sheetColumn.modelData[1])
                        }
                        YorvCustomDivider {}
                        Repeater {
                            model: page.controller.sheet
                            delegate: Box {
                                required property var model
                                objectName: "dravonAlbumSheet_" + model.action
                                visible: model.column === sheetColumn.modelData[0]
                                width: sheetColumn.width
                                height: visible ? 64 : 0
                                label: model.text
                                active: model.enabled
                                onTapped: page.controller.bar(model.action)
                            }
                        }
                    }
                }
            }
        }
    }

    YorvSnackBarView {
        z: 12
        snack: page.controller.snackBar as YorvSnackBar
    }
}
