pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Dravon register's upright frame over the album page (see
// dravon_portrait_controller.h): its app bar with the search, the total bar
// with "Review Order", and the review, subtotal and line detail pages. The
// page's own panels (menu, selector) show between the two bars.
Item {
    id: frame

    required property DravonAlbumRegisterController controller
    readonly property DravonPortraitController portrait: frame.controller.portrait as DravonPortraitController
    readonly property DravonMenuController menu: frame.controller.menuPanel as DravonMenuController
    readonly property int barHeight: 64
    readonly property int totalHeight: frame.portrait.totalBarShown ? 80 : 0  // the page's uprightTotalHeight

    objectName: "dravonPortraitFrame"

    // The menu's search list shows upright only while the search is open.
    Binding {
        when: frame.menu !== null
        target: frame.menu
        property: "searchOpen"
        value: frame.portrait.searchOpen
    }

    // A bordered box that runs its action; drawn faint when disabled.
    component PortraitBox: Rectangle {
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
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font { pixelSize: 18; bold: true }
            color: box.ink
            text: box.label
        }
        MouseArea {
            anchors.fill: parent
            enabled: box.active
            onClicked: box.tapped()
        }
    }

    // The figures of the review and subtotal pages.
    component Figures: Column {
        id: figures
        property QtObject rows
        spacing: 4
        Repeater {
            model: figures.rows
            delegate: Rectangle {
                id: figureRow
                required property var model
                width: figures.width
                height: figure.implicitHeight + 8
                color: figureRow.model.total ? DravonMenuTones.ground : "transparent"
                RowSumWidget {
                    id: figure
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                    fontSize: 20
                    bold: figureRow.model.total
                    label: figureRow.model.label
                    value: figureRow.model.amount
                    valueColor: figureRow.model.discount ? KitTheme.screenColors.danger : KitTheme.colors.onSurface
                }
            }
        }
    }

    // ---- App bar ----
    Rectangle {
        id: bar
        objectName: "dravonPortraitBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: frame.barHeight
        color: KitTheme.screenColors.paper
        PortraitBox {
            id: leading
            objectName: "dravonPortraitLeading"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            label: frame.portrait.leadingBack ? "\u2190" : "\u2630"
            onTapped: frame.portrait.leading()
        }
        Row {
            anchors { left: leading.right; leftMargin: 12; right: actions.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            visible: !frame.portrait.searchOpen
            spacing: 10
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                visible: frame.portrait.titleIcon
                width: 18
                height: 18
                radius: 3
                color: KitTheme.screenColors.positive
            }
            Text {
                objectName: "dravonPortraitTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, bar.width - 200)
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font { pixelSize: 22; bold: true }
                color: KitTheme.screenColors.onPaper
                text: frame.portrait.title
            }
        }
        Rectangle {
            objectName: "dravonPortraitSearch"
            anchors { left: leading.right; leftMargin: 12; right: actions.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            visible: frame.portrait.searchOpen
            onVisibleChanged: if (visible) searchInput.forceActiveFocus()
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
                objectName: "dravonPortraitSearchInput"
                anchors { left: parent.left; right: searchClose.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                font.pixelSize: 16
                onTextEdited: frame.controller.search(searchInput.text)
            }
            Text {
                id: searchClose
                objectName: "dravonPortraitSearchClose"
                anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                text: "\u2715"
                MouseArea {
                    anchors { fill: parent; margins: -8 }
                    onClicked: { searchInput.text = ""; frame.portrait.closeSearch(); }
                }
            }
        }
        Row {
            id: actions
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 8
            PortraitBox {
                objectName: "dravonPortraitSearchButton"
                visible: !frame.portrait.searchOpen
                width: 48
                label: "\u2315"
                onTapped: frame.portrait.searchOpen = true
            }
            PortraitBox {
                objectName: "dravonPortraitMore"
                width: 48
                label: "\u22ee"
                onTapped: moreMenu.visible = !moreMenu.visible
            }
        }
        YorvCustomDivider { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } }
    }

    // ---- Total bar ----
    Rectangle {
        id: totalBar
        objectName: "dravonPortraitTotalBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: frame.totalHeight
        visible: frame.portrait.totalBarShown
        color: KitTheme.screenColors.paper
        YorvCustomDivider { anchors { left: parent.left; right: parent.right; top: parent.top } }
        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 14
            Item {
                width: 44
                height: 44
                // The basket.
                Rectangle {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
                    width: 30
                    height: 22
                    radius: 4
                    color: "transparent"
                    border { width: 3; color: KitTheme.screenColors.onPaper }
                }
                Rectangle {
                    anchors { right: parent.right; top: parent.top }
                    width: 22
                    height: 22
                    radius: 11
                    color: KitTheme.screenColors.danger
                    Text {
                        objectName: "dravonPortraitBadge"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font { pixelSize: 12; bold: true }
                        color: KitTheme.screenColors.paper
                        text: String(frame.portrait.badge)
                    }
                }
            }
            Text {
                objectName: "dravonPortraitTotal"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.pixelSize: 20
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonPortraitTotalBar") + frame.portrait.total
            }
        }
        PortraitBox {
            objectName: "dravonPortraitReview"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: frame.width / 2
            height: 55
            active: frame.portrait.reviewEnabled
            face: KitTheme.screenColors.onPaper
            ink: KitTheme.screenColors.paper
            label: L10n.tr.format("dravonPortraitReviewOrder")
            onTapped: frame.portrait.openReview()
        }
    }

    // ---- More menu ----
    Rectangle {
        id: moreMenu
        objectName: "dravonPortraitMoreMenu"
        anchors { right: parent.right; rightMargin: 8; top: bar.bottom }
        visible: false
        z: 10
        width: 300
        height: moreColumn.implicitHeight + 8
        // The register's menus wear the Dravon theme.
        color: DravonTheme.popup
        border.color: DravonTheme.divider
        Column {
            id: moreColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
            Repeater {
                model: frame.portrait.moreMenu
                delegate: PortraitBox {
                    required property var model
                    objectName: "dravonPortraitMore_" + model.action
                    width: moreColumn.width
                    border.width: 0
                    label: model.text
                    onTapped: { moreMenu.visible = false; frame.portrait.more(model.action); }
                }
            }
        }
    }

    // ---- Review ----
    Rectangle {
        id: review
        objectName: "dravonPortraitReviewPage"
        anchors.fill: parent
        z: 20
        visible: frame.portrait.page === DravonPortraitController.Review
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        Item {
            id: reviewBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: frame.barHeight
            PortraitBox {
                id: reviewBack
                objectName: "dravonPortraitReviewBack"
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                width: 48
                label: "\u2190"
                onTapped: frame.portrait.back()
            }
            Text {
                anchors { left: reviewBack.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                font { pixelSize: 22; bold: true }
                text: L10n.tr.format("dravonPortraitCurrentOrder")
            }
            Text {
                // Shown as the register shows it; it has nothing to open yet.
                anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                font { pixelSize: 22; bold: true }
                text: "\u22ee"
            }
            YorvCustomDivider { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } }
        }
        Item {
            id: reviewHead
            anchors { left: parent.left; right: parent.right; top: reviewBar.bottom; margins: 12 }
            height: 56
            PortraitBox {
                id: typeButton
                objectName: "dravonPortraitType"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                label: frame.portrait.typeLabel + "  \u25be"
                onTapped: typeMenu.visible = !typeMenu.visible
            }
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: Math.min(implicitWidth, reviewHead.width - typeButton.width - 16)
                spacing: 6
                Text {
                    objectName: "dravonPortraitNote"
                    width: Math.min(implicitWidth, reviewHead.width - typeButton.width - 48)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    font { pixelSize: 18; bold: true }
                    color: DravonMenuTones.accent
                    text: frame.portrait.noteText
                }
                Text {
                    objectName: "dravonPortraitNoteIcon"
                    visible: frame.portrait.noteIcon
                    font.pixelSize: 16
                    color: DravonMenuTones.accent
                    text: "\u270e"
                }
            }
            MouseArea {
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: reviewHead.width - typeButton.width - 16
                onClicked: frame.portrait.editNote()
            }
        }
        YorvCustomDivider {
            id: reviewDivider
            anchors { left: parent.left; right: parent.right; top: reviewHead.bottom; topMargin: 8 }
        }
        Loader {
            id: reviewLines
            objectName: "dravonPortraitReviewLines"
            anchors { left: parent.left; right: parent.right; top: reviewDivider.bottom; bottom: reviewFoot.top; margins: 8 }
            Component.onCompleted: if (frame.menu !== null)
                reviewLines.setSource("../menu/DravonOrderLines.qml", { menu: frame.menu, review: true })
            Binding {
                when: reviewLines.item !== null
                target: reviewLines.item
                property: "selectedId"
                value: frame.portrait.selectedLine
            }
            Connections {
                target: reviewLines.item
                ignoreUnknownSignals: true
                function onLineTapped(id) { frame.portrait.tapLine(id); }
            }
        }
        Column {
            id: reviewFoot
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
            spacing: 8
            YorvCustomDivider {}
            Figures {
                width: reviewFoot.width
                rows: frame.portrait.figures
            }
            YorvCustomDivider {}
            Row {
                width: parent.width
                spacing: 12
                PortraitBox {
                    objectName: "dravonPortraitSave"
                    width: (parent.width - 12) / 2
                    height: 64
                    label: L10n.tr.format("dravonPortraitSave")
                    onTapped: frame.portrait.save()
                }
                PortraitBox {
                    objectName: "dravonPortraitPay"
                    width: (parent.width - 12) / 2
                    height: 64
                    face: DravonMenuTones.pay
                    ink: KitTheme.screenColors.paper
                    label: L10n.tr.format("dravonPortraitPay")
                    onTapped: frame.portrait.pay()
                }
            }
        }
        Rectangle {
            id: typeMenu
            objectName: "dravonPortraitTypeMenu"
            x: typeButton.x + 12
            y: reviewHead.y + reviewHead.height
            visible: false
            width: 280
            height: typeColumn.implicitHeight + 8
            color: KitTheme.screenColors.paper
            border.color: KitTheme.screenColors.hairline
            Column {
                id: typeColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
                Repeater {
                    model: frame.portrait.types
                    delegate: PortraitBox {
                        required property var model
                        objectName: "dravonPortraitType_" + model.action
                        width: typeColumn.width
                        height: 48
                        border.width: 0
                        label: model.text
                        onTapped: { typeMenu.visible = false; frame.portrait.chooseType(parseInt(model.action)); }
                    }
                }
            }
        }
    }

    // ---- Subtotal ----
    Rectangle {
        objectName: "dravonPortraitSubtotalPage"
        anchors.fill: parent
        z: 20
        visible: frame.portrait.page === DravonPortraitController.Subtotal
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        Item {
            id: subtotalBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: frame.barHeight
            PortraitBox {
                id: subtotalBack
                objectName: "dravonPortraitSubtotalBack"
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                width: 48
                label: "\u2190"
                onTapped: frame.portrait.back()
            }
            Text {
                anchors { left: subtotalBack.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                font { pixelSize: 22; bold: true }
                color: DravonTheme.text
                text: L10n.tr.format("orderOrderCheckoutScreenSubtotal")
            }
            YorvCustomDivider { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } }
        }
        Column {
            anchors { left: parent.left; right: parent.right; top: subtotalBar.bottom; margins: 16 }
            spacing: 12
            Figures {
                width: parent.width
                rows: frame.portrait.subtotalFigures
            }
            Text {
                objectName: "dravonPortraitDiscountEntry"
                textFormat: Text.PlainText
                font { pixelSize: 20; weight: Font.DemiBold }
                color: DravonMenuTones.discountEntry
                text: frame.portrait.discountLabel
                MouseArea {
                    anchors { fill: parent; margins: -8 }
                    onClicked: frame.portrait.more("discount")
                }
            }
        }
        Row {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
            spacing: 12
            PortraitBox {
                // Shown as the register shows it; it has nothing to do yet.
                objectName: "dravonPortraitSubtotalSave"
                width: (parent.width - 12) / 2
                height: 64
                label: L10n.tr.format("dravonPortraitSave")
            }
            PortraitBox {
                objectName: "dravonPortraitSubtotalPay"
                width: (parent.width - 12) / 2
                height: 64
                face: DravonMenuTones.pay
                ink: KitTheme.screenColors.paper
                label: L10n.tr.format("dravonPortraitPay")
                onTapped: frame.portrait.payToGo()
            }
        }
    }

    // ---- Line detail ----
    Rectangle {
        id: lineDetail
        objectName: "dravonPortraitLinePage"
        readonly property DravonDialogsPort port: frame.controller.detailPanel as DravonDialogsPort
        readonly property DravonLineDetail shownDetail: lineDetail.port !== null ? lineDetail.port.detail : null
        anchors.fill: parent
        z: 20
        visible: frame.portrait.page === DravonPortraitController.LineDetail
        // The product detail wears the Dravon theme.
        color: DravonTheme.background
        MouseArea { anchors.fill: parent }
        Item {
            id: lineBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: frame.barHeight
            PortraitBox {
                id: lineBack
                objectName: "dravonPortraitLineBack"
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                width: 48
                label: "\u2190"
                onTapped: frame.portrait.back()
            }
            Text {
                anchors { left: lineBack.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                font { pixelSize: 22; bold: true }
                color: DravonTheme.text
                text: L10n.tr.format("orderOrderCheckoutScreenSubtotal")
            }
            KitIcon {
                objectName: "dravonPortraitLineDelete"
                anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                name: "delete"
                size: 30
                color: KitTheme.screenColors.onPaper
                MouseArea {
                    anchors { fill: parent; margins: -10 }
                    onClicked: if (lineDetail.shownDetail !== null) lineDetail.shownDetail.remove()
                }
            }
            YorvCustomDivider { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } }
        }
        Flickable {
            anchors { left: parent.left; right: parent.right; top: lineBar.bottom; bottom: parent.bottom; margins: 16 }
            contentHeight: lineView.height
            clip: true
            // Another line makes another detail: the body follows it.
            Loader {
                id: lineView
                objectName: "dravonPortraitLineView"
                width: parent.width
                function reload() {
                    if (lineDetail.shownDetail === null)
                        lineView.source = ""
                    else
                        lineView.setSource("../dialogs/DravonLineDetailPane.qml",
                                           { detail: lineDetail.shownDetail, upright: true })
                }
                Component.onCompleted: lineView.reload()
                Connections {
                    target: lineDetail
                    function onShownDetailChanged() { lineView.reload(); }
                }
                Binding {
                    when: lineView.item !== null
                    target: lineView.item
                    property: "orderDiscountText"
                    value: frame.portrait.discountLabel
                }
                Connections {
                    target: lineView.item
                    ignoreUnknownSignals: true
                    function onModifiersTapped() { frame.portrait.editLineModifiers(); }
                    function onOrderDiscountTapped() { frame.portrait.lineDetailDiscount(); }
                }
            }
        }
    }
}
