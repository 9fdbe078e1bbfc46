pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmar.UiKit
import Velmar.Display.Kiosk

// The kiosk menu: the category column on the left quarter, the product grid
// with its search and languages beside it, the order's bar below; a scanner
// types into the search at any time. Colours and faces come from the kiosk
// options.
Rectangle {
    id: screen

    required property KioskMenuController controller
    readonly property bool portrait: screen.width <= screen.height
    readonly property real unit: screen.width / (screen.portrait ? 1080 : 1920)
    readonly property real textUnit: screen.unit * KioskLook.fontScale
    readonly property real hUnit: screen.height / (screen.portrait ? 1920 : 1080)

    color: KioskLook.backgroundColor
    focus: true
    Keys.onPressed: (event) => {
        screen.controller.keyEvent(true, event.key, event.text)
        event.accepted = true
    }
    Keys.onReleased: (event) => {
        screen.controller.keyEvent(false, event.key, event.text)
        event.accepted = true
    }
    Component.onCompleted: screen.forceActiveFocus()

    // The scanner types into the page: the page keeps the keyboard unless
    // the customer is typing a search, a dialog or the card is up, the
    // checkout has opened or the idle question shows.
    property bool searchActive: false
    function takeFocusBack() {
        if (screen.controller && !screen.activeFocus && !screen.searchActive && screen.controller.mayTakeFocus())
            screen.forceActiveFocus()
    }
    // The focus also moves while the page is taken down, after its
    // controller has gone.
    onActiveFocusChanged: {
        if (!screen.controller) return
        screen.controller.touched()
        if (!screen.activeFocus) focusBack.restart()
    }
    // After the focus change has settled.
    Timer { id: focusBack; interval: 0; onTriggered: screen.takeFocusBack() }
    Connections {
        target: screen.controller
        function onOverlayChanged() { focusBack.restart() }
    }
    function endSearch() {
        screen.searchActive = false
        searchField.focus = false
        screen.forceActiveFocus()
    }

    component KioskText: Text {
        textFormat: Text.PlainText
        font.family: KioskLook.fontFamily
        color: KioskLook.textColor
        elide: Text.ElideRight
    }

    Image {
        objectName: "kioskMenuBackground"
        anchors.fill: parent
        visible: KioskLook.menuImageUrl !== ""
        source: KioskLook.menuImageUrl || ""
        fillMode: Image.Stretch
        opacity: KioskLook.menuImageOpacity
        asynchronous: true
    }

    // Any touch keeps the session going; it never takes the touch itself.
    TapHandler {
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onPressedChanged: if (pressed) screen.controller.touched()
    }

    Item {
        id: menu
        anchors.fill: parent
        visible: screen.controller.status === KioskMenuController.Menu

        Item {
            id: ordering
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom; bottomMargin: orderBar.foldedHeight }

            // The category column: the venue's logo, the way back, above the
            // root categories with their unfolded levels.
            Item {
                id: column
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom; leftMargin: 6 * screen.unit; topMargin: 38 * screen.unit; bottomMargin: 14 * screen.unit }
                width: screen.width / 4 - 6 * screen.unit

                Item {
                    id: logo
                    objectName: "kioskLogo"
                    anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 10 * screen.unit }
                    height: 140 * screen.unit
                    Image {
                        id: logoPicture
                        anchors { fill: parent; leftMargin: 20 * screen.unit; rightMargin: 20 * screen.unit }
                        source: screen.controller.logoUrl || ""
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    VelmarLogoIcon {
                        anchors.centerIn: parent
                        width: parent.height
                        height: parent.height
                        visible: logoPicture.status !== Image.Ready
                    }
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.tapLogo() }
                }

                ListView {
                    objectName: "kioskCategories"
                    anchors { left: parent.left; right: parent.right; top: logo.bottom; bottom: parent.bottom; topMargin: 10 * screen.unit }
                    clip: true
                    model: screen.controller.categories
                    delegate: Rectangle {
                        id: row
                        required property int index
                        required property string name
                        required property string picture
                        required property int level
                        required property real shade
                        required property bool selected
                        required property bool arrow
                        required property bool arrowUp
                        objectName: "kioskCategory" + row.index
                        width: ListView.view.width - (row.level === 0 ? 10 : 20) * screen.unit
                        height: (row.level === 0 ? 110 : 80) * screen.unit
                        radius: row.level === 0 ? 10 : 0
                        color: Qt.rgba(KioskLook.primaryColor.r, KioskLook.primaryColor.g,
                                       KioskLook.primaryColor.b, row.shade)
                        border.color: KioskLook.borderColor
                        Row {
                            anchors { fill: parent; margins: 8 * screen.unit }
                            spacing: 10 * screen.unit
                            Item {
                                width: parent.height
                                height: parent.height
                                KitIcon {
                                    anchors.centerIn: parent
                                    visible: row.arrow
                                    size: 30 * screen.unit
                                    name: row.arrowUp ? "keyboard_arrow_up" : "keyboard_arrow_down"
                                    color: row.selected ? KioskLook.primaryTextColor : KioskLook.textColor
                                }
                                Image {
                                    anchors.fill: parent
                                    visible: !row.arrow && row.picture !== ""
                                    source: row.picture || ""
                                    fillMode: Image.Stretch
                                    asynchronous: true
                                }
                            }
                            KioskText {
                                objectName: "kioskCategoryName"
                                width: parent.width - parent.height - 10 * screen.unit
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.name
                                maximumLineCount: row.level === 0 ? 2 : 1
                                wrapMode: Text.WordWrap
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 10
                                horizontalAlignment: row.picture === "" && row.level === 0 ? Text.AlignHCenter : Text.AlignLeft
                                font.pixelSize: 30 * screen.textUnit
                                color: row.selected ? KioskLook.primaryTextColor : KioskLook.textColor
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: screen.controller.tapCategory(row.index) }
                    }
                    spacing: 9 * screen.unit
                }
            }

            // The product grid with its top bar and title.
            Item {
                id: grid
                anchors { left: column.right; right: parent.right; top: parent.top; bottom: parent.bottom; leftMargin: 20 * screen.unit; rightMargin: 20 * screen.unit }

                Row {
                    id: topBar
                    anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 20 * screen.unit; leftMargin: 15 * screen.unit; rightMargin: 15 * screen.unit }
                    height: 50 * screen.unit
                    spacing: 20 * screen.unit
                    layoutDirection: Qt.RightToLeft
                    Rectangle {
                        objectName: "kioskLanguages"
                        width: (topBar.width - 20 * screen.unit) / 3
                        height: parent.height
                        radius: 10
                        color: "transparent"
                        border.color: KitTheme.screenColors.hairline
                        Row {
                            anchors.centerIn: parent
                            height: parent.height - 10 * screen.unit
                            Repeater {
                                model: screen.controller.languages
                                delegate: Rectangle {
                                    id: chip
                                    required property int index
                                    required property string code
                                    required property bool current
                                    objectName: "kioskLanguage_" + chip.code
                                    width: 70 * screen.unit
                                    height: parent.height
                                    radius: 5
                                    // The language in force is the one that stands out, as a
                                    // guest reads a row of choices; the others wait plainly.
                                    color: chip.current ? KioskLook.primaryColor : "transparent"
                                    Behavior on color { ColorAnimation { duration: 400 } }
                                    KioskText {
                                        anchors.centerIn: parent
                                        text: chip.code
                                        font.pixelSize: 26 * screen.textUnit
                                        color: chip.current ? KioskLook.primaryTextColor : KioskLook.textColor
                                    }
                                    MouseArea { anchors.fill: parent; onClicked: screen.controller.tapLanguage(chip.index) }
                                }
                            }
                        }
                    }
                    CustomTextField {
                        id: searchField
                        objectName: "kioskSearchField"
                        visible: screen.controller.showSearch
                        width: (topBar.width - 20 * screen.unit) * 2 / 3
                        boxHeight: parent.height
                        hintText: L10n.tr.format("kioskButtonsSearch").toUpperCase()
                        fontFamily: KioskLook.fontFamily
                        fontSize: 24 * screen.textUnit
                        hintFontSize: 24 * screen.textUnit
                        inputMethodHints: Qt.ImhNoAutoUppercase
                        showSuffix: false
                        text: screen.controller.searchText
                        changeAction: (text) => screen.controller.editSearch(text)
                        tapAction: () => screen.searchActive = true
                        onHasFocusChanged: if (searchField.hasFocus) screen.searchActive = true
                        submitAction: () => {
                            screen.controller.submitSearch()
                            screen.endSearch()
                        }
                    }
                }

                KioskText {
                    id: title
                    objectName: "kioskGridTitle"
                    anchors { left: parent.left; right: parent.right; top: topBar.bottom; leftMargin: 10 * screen.unit }
                    height: screen.portrait ? 100 * screen.unit : font.pixelSize * 1.4
                    verticalAlignment: Text.AlignBottom
                    text: screen.controller.gridTitle
                    font.pixelSize: 44 * screen.textUnit
                    font.bold: true
                }

                KioskText {
                    objectName: "kioskGridMessage"
                    anchors.centerIn: products
                    visible: screen.controller.gridMessageKey !== ""
                    text: screen.controller.gridMessageKey === "" ? "" : L10n.tr.format(screen.controller.gridMessageKey).toUpperCase()
                    font.pixelSize: 32 * screen.textUnit
                }

                KioskProductGrid {
                    id: products
                    objectName: "kioskProducts"
                    anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom; topMargin: 20 * screen.unit }
                    visible: screen.controller.gridMessageKey === ""
                    columns: screen.controller.columns(screen.portrait)
                    unit: screen.unit
                    textUnit: screen.textUnit
                    fontFamily: KioskLook.fontFamily
                    textColor: KioskLook.textColor
                    borderColor: KioskLook.borderColor
                    model: screen.controller.products
                    onProductTapped: (row) => {
                        screen.endSearch()
                        screen.controller.tapProduct(row)
                    }
                }
            }

            // The dimming layer while the order panel is open.
            Rectangle {
                objectName: "kioskDimming"
                anchors.fill: parent
                color: KitTheme.screenColors.scrim
                opacity: screen.controller.panelOpen ? 0.38 : 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
                MouseArea {
                    anchors.fill: parent
                    enabled: screen.controller.panelOpen
                    onClicked: screen.controller.togglePanel()
                }
            }
            // The column and the grid under the layer take no tap while the
            // panel is open, nor the tap that folds it.
            KitTapCover {
                target: column
                holding: screen.controller.panelOpen
            }
            KitTapCover {
                target: grid
                holding: screen.controller.panelOpen
            }
        }

        // The order panel: the lines as tiles under a header with the total,
        // folded to one row or open as a grid; cancel and Next under it.
        Column {
            id: orderBar
            objectName: "kioskOrderBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            readonly property bool hasLines: screen.controller.lineCount > 0
            readonly property real foldedHeight: (orderBar.hasLines ? 430 * screen.hUnit : 0) + buttons.height
            z: 2

            Rectangle {
                id: linesArea
                objectName: "kioskOrderLines"
                width: parent.width
                height: !orderBar.hasLines ? 0 : screen.controller.panelOpen ? 1540 * screen.hUnit : 430 * screen.hUnit
                Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                clip: true
                color: KioskLook.backgroundColor

                Rectangle {
                    id: panelHeader
                    objectName: "kioskOrderHeader"
                    width: parent.width
                    height: 90 * screen.hUnit
                    color: KioskLook.faded(KioskLook.primaryColor, 0.9)
                    KioskText {
                        objectName: "kioskOrderSummary"
                        anchors { left: parent.left; leftMargin: 30 * screen.unit; verticalCenter: parent.verticalCenter }
                        text: L10n.tr.format("kioskMyOrder").toUpperCase()
                        color: KioskLook.primaryTextColor
                        font.pixelSize: 34 * screen.textUnit
                    }
                    KioskText {
                        objectName: "kioskOrderTotal"
                        anchors { right: parent.right; rightMargin: 30 * screen.unit; verticalCenter: parent.verticalCenter }
                        text: L10n.tr.format("kioskTotal").toUpperCase() + " " + screen.controller.totalText
                        color: KioskLook.primaryTextColor
                        font.pixelSize: 34 * screen.textUnit
                    }
                    MouseArea { anchors.fill: parent; onClicked: screen.controller.togglePanel() }
                }

                GridView {
                    id: tiles
                    objectName: "kioskOrderTiles"
                    anchors { left: parent.left; right: parent.right; top: panelHeader.bottom; topMargin: 20 * screen.hUnit }
                    height: screen.controller.panelOpen ? 1427 * screen.hUnit : 340 * screen.hUnit
                    flow: screen.controller.panelOpen ? GridView.FlowLeftToRight : GridView.FlowTopToBottom
                    cellWidth: screen.width / 3
                    cellHeight: 270 * screen.hUnit
                    clip: true
                    model: screen.controller.orderLines
                    onCountChanged: if (!screen.controller.panelOpen) tiles.positionViewAtEnd()
                    delegate: Item {
                        id: tile
                        required property int index
                        required property string name
                        required property string note
                        required property string picture
                        required property string modifiers
                        required property int quantity
                        required property string total
                        required property bool removes
                        required property bool canMore
                        objectName: "kioskOrderTile" + tile.index
                        width: tiles.cellWidth
                        height: 250 * screen.hUnit
                        MouseArea { anchors.fill: parent; onClicked: screen.controller.editLine(tile.index) }
                        Rectangle {
                            id: upper
                            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 * screen.unit }
                            height: parent.height * 0.7
                            radius: 10
                            color: "transparent"
                            border.color: KioskLook.borderColor
                            Row {
                                anchors { fill: parent; margins: 8 * screen.unit }
                                spacing: 8 * screen.unit
                                Image {
                                    visible: tile.picture !== ""
                                    width: visible ? parent.height : 0
                                    height: parent.height
                                    source: tile.picture
                                    fillMode: Image.PreserveAspectCrop
                                    asynchronous: true
                                }
                                Column {
                                    width: parent.width - (tile.picture !== "" ? parent.height + 8 * screen.unit : 0)
                                    KioskText {
                                        width: parent.width
                                        text: tile.name
                                        font.bold: true
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        font.pixelSize: 26 * screen.textUnit
                                    }
                                    KioskText {
                                        width: parent.width
                                        visible: tile.note !== ""
                                        text: tile.note
                                        font.italic: true
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        font.pixelSize: 22 * screen.textUnit
                                    }
                                    KioskText {
                                        width: parent.width
                                        visible: tile.modifiers !== ""
                                        text: tile.modifiers
                                        maximumLineCount: 3
                                        font.pixelSize: 20 * screen.textUnit
                                    }
                                }
                            }
                        }
                        Row {
                            anchors { left: parent.left; top: upper.bottom; topMargin: 8 * screen.unit; leftMargin: 10 * screen.unit }
                            spacing: 12 * screen.unit
                            Rectangle {
                                objectName: "remove"
                                width: 60 * screen.unit
                                height: 60 * screen.unit
                                radius: 4
                                color: KioskLook.primaryColor
                                KitIcon {
                                    anchors.centerIn: parent
                                    name: tile.removes ? "delete_outline" : "remove"
                                    size: 40 * screen.unit
                                    color: KioskLook.primaryTextColor
                                }
                                MouseArea { anchors.fill: parent; onClicked: screen.controller.decreaseLine(tile.index) }
                            }
                            KioskText {
                                objectName: "kioskOrderQuantity"
                                anchors.verticalCenter: parent.verticalCenter
                                text: tile.quantity
                                font.pixelSize: 28 * screen.textUnit
                            }
                            Rectangle {
                                objectName: "kioskOrderMore"
                                width: 60 * screen.unit
                                height: 60 * screen.unit
                                radius: 4
                                color: tile.canMore ? KioskLook.primaryColor : KioskLook.faded(KioskLook.primaryColor, 0.6)
                                KitIcon {
                                    anchors.centerIn: parent
                                    name: "add"
                                    size: 40 * screen.unit
                                    color: tile.canMore ? KioskLook.primaryTextColor : KioskLook.faded(KioskLook.primaryTextColor, 0.6)
                                }
                                MouseArea { anchors.fill: parent; onClicked: screen.controller.increaseLine(tile.index) }
                            }
                        }
                        KioskText {
                            anchors { right: parent.right; rightMargin: 16 * screen.unit; top: upper.bottom; topMargin: 20 * screen.unit }
                            text: tile.total
                            font.pixelSize: 28 * screen.textUnit
                        }
                    }
                }
            }

            RowLayout {
                id: buttons
                width: parent.width - 60 * screen.unit
                x: 30 * screen.unit
                height: orderBar.hasLines ? 130 * screen.hUnit : 0
                spacing: 30 * screen.unit
                opacity: orderBar.hasLines ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
                OrderButton {
                    objectName: "kioskOrderCancel"
                    Layout.preferredHeight: 100 * screen.hUnit
                    backgroundColor: "transparent"
                    bordered: true
                    captionColor: KioskLook.textColor
                    caption: L10n.tr.format("kioskCaptionCancel").toUpperCase()
                    onTapped: screen.controller.cancelOrder()
                }
                OrderButton {
                    objectName: "koisk_next"
                    Layout.preferredHeight: 100 * screen.hUnit
                    caption: L10n.tr.format("kioskButtonsNext").toUpperCase()
                    onTapped: screen.controller.next()
                }
            }
        }
    }

    BusyIndicator {
        objectName: "kioskMenuProgress"
        anchors.centerIn: parent
        width: 230 * screen.unit
        height: 230 * screen.unit
        visible: screen.controller.status === KioskMenuController.Loading
        running: visible
    }

    // The failure view: the session ends by itself five seconds later.
    Rectangle {
        objectName: "kioskMenuFailure"
        anchors.fill: parent
        visible: screen.controller.status === KioskMenuController.Failure
        color: KioskLook.primaryColor
        Column {
            anchors.centerIn: parent
            width: parent.width * 0.8
            spacing: 40 * screen.unit
            KioskText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.tr.format("kioskMessagesGeneralError").toUpperCase()
                font.pixelSize: 40 * screen.textUnit
            }
            KioskText {
                objectName: "kioskMenuFailureMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.tr.format("kioskCheckoutErrorMessage", {message: screen.controller.failureMessage})
                color: KitTheme.screenColors.danger
                font.pixelSize: 30 * screen.textUnit
            }
        }
    }
}
