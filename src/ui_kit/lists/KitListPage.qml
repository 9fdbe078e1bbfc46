pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A back-office list: the title, a search and the add action in the header,
// the rows as the screen's delegate draws them (it gets each row's fields and
// `index`, and takes the list's width), the selected one on the theme's
// selected band. A pull past the top reads the list again; "show more" at the
// end reads a page more. While the first read runs the page turns; an empty
// list says so, a failed one says why and offers to try again. The page asks
// for its first read when it appears. A screen's filters (its own drop-downs
// or chips, which call controller.filter) are placed in `filters`, a row
// under the search; its way out (the drawer's or a back button) in
// `leading`, before the title; its own header actions (a column chooser)
// in `trailing`, before the add action. `scrolled` tells where the rows
// are scrolled to, of the most they scroll.
Rectangle {
    id: page

    required property RecordListController controller
    property Component delegate
    property string titleKey
    property bool searchable: true
    property bool addable: true
    // The add action's text on a page wide enough for one.
    property string addKey: "formsAdd"
    property alias filters: filterRow.data
    property alias leading: leadingRow.data
    property alias trailing: trailingRow.data
    property bool reuseRows: false
    property bool rowsInteractive: true
    property bool selects: true
    property bool readsOnOpen: true

    signal scrolled(real position, real largest)

    readonly property bool landscape: page.width > page.height
    readonly property int status: page.controller.status
    // How far past the top a pull reads the list again.
    readonly property real pullDistance: 72

    color: KitTheme.colors.surface
    Component.onCompleted: {
        if (page.readsOnOpen)
            page.controller.reload();
    }

    // Taps on the page never reach what lies under it.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: bar
        objectName: "listBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: (page.landscape || !page.searchable ? 64 : 64 + searchSlot.height)
                + (filterRow.children.length > 0 ? filterRow.height + 8 : 0)
        color: KitTheme.colors.surfaceContainer

        Row {
            id: leadingRow
            objectName: "listLeading"
            x: 8
            y: 8
            height: 48
        }
        VelmarText {
            id: title
            objectName: "listTitle"
            // Shown buttons only: a hidden back button leaves no gap.
            x: leadingRow.implicitWidth > 0 ? leadingRow.x + leadingRow.implicitWidth + 8 : 16
            y: (64 - height) / 2
            // Measured apart: an eliding text's implicit width follows its own width.
            width: page.landscape && page.searchable ? Math.min(Math.ceil(titleMetrics.advanceWidth) + 1, bar.width / 3)
                                                     : bar.width - x - 16 - (addButton.visible ? addButton.width : 0)
                                                       - trailingRow.implicitWidth
            elide: Text.ElideRight
            text: page.titleKey !== "" ? L10n.tr.format(page.titleKey) : ""
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        TextMetrics {
            id: titleMetrics
            font: title.font
            text: title.text
        }
        // Beside the title on a landscape page, under it on an upright one.
        Item {
            id: searchSlot
            visible: page.searchable
            x: page.landscape ? title.x + title.width + 16 : 0
            y: page.landscape ? (64 - height) / 2 : 64
            width: page.landscape ? (trailingRow.implicitWidth > 0 ? trailingRow.x : addButton.x) - x - 8 : bar.width
            height: search.implicitHeight

            VelmarSearchField {
                id: search
                objectName: "listSearch"
                width: parent.width
                rightPadding: 16
                topPadding: page.landscape ? 4 : 8
                bottomPadding: page.landscape ? 4 : 8
                changeAction: text => {
                    if (text !== page.controller.query.search)
                        page.controller.search(text);
                }
                // A list kept from an earlier visit keeps its search.
                Component.onCompleted: search.controller.text = page.controller.query.search
            }
        }
        Row {
            id: filterRow
            objectName: "listFilters"
            x: 16
            y: page.landscape || !page.searchable ? 64 : searchSlot.y + searchSlot.height
            spacing: 8
        }
        Row {
            id: trailingRow
            objectName: "listTrailing"
            anchors { right: addButton.visible ? addButton.left : parent.right; rightMargin: 8 }
            y: 8
            height: 48
        }
        VelmarFilledButton {
            id: addButton
            objectName: "listAdd"
            visible: page.addable
            anchors { right: parent.right; rightMargin: 16 }
            y: (64 - height) / 2
            buttonHeight: 48
            iconCodePoint: 0xE90D
            // A narrow page (a master-detail's list pane) keeps the room
            // for its title: the icon alone.
            text: page.width < 480 ? "" : L10n.tr.format(page.addKey)
            tapAction: () => page.controller.add()
        }
        CustomLoadingIndicator {
            objectName: "listRefreshing"
            anchors {
                right: trailingRow.implicitWidth > 0 ? trailingRow.left : addButton.visible ? addButton.left : parent.right
                rightMargin: 8
            }
            y: (64 - height) / 2
            visible: page.controller.refreshing
            color: KitTheme.colors.primary
        }
    }

    VelmarText {
        objectName: "listPull"
        anchors { horizontalCenter: parent.horizontalCenter; top: bar.bottom; topMargin: 16 }
        visible: list.verticalOvershoot < 0
        opacity: Math.min(1, -list.verticalOvershoot / page.pullDistance)
        text: L10n.tr.format("formsPullToReload")
        textStyle: KitTheme.text.labelLarge
        color: KitTheme.colors.onSurfaceVariant
    }

    ListView {
        id: list
        objectName: "listRows"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        // An empty list can still be pulled to read it again.
        visible: page.status === RecordListController.Ready || page.status === RecordListController.Empty
        clip: true
        interactive: page.rowsInteractive
        reuseItems: page.reuseRows
        model: page.controller.rows
        delegate: page.delegate
        currentIndex: page.controller.selected
        // Room after the rows for "show more".
        bottomMargin: page.controller.more ? more.height : 0
        onContentYChanged: page.scrolled(list.contentY - list.originY, list.contentHeight - list.height)
        onDragEnded: {
            if (list.verticalOvershoot <= -page.pullDistance)
                page.controller.reload();
        }

        // This Qt makes a list's highlight and footer in a context of their
        // own, which a bound component refuses: the selected band and "show
        // more" lie in the list's content instead.
        Rectangle {
            objectName: "listSelected"
            parent: list.contentItem
            z: -1
            visible: list.currentItem !== null
            y: list.currentItem ? list.currentItem.y : 0
            width: list.width
            height: list.currentItem ? list.currentItem.height : 0
            color: KitTheme.screenColors.selected
            // A tint, so that the row's own text reads on it.
            opacity: 0.24
        }
        Item {
            id: more
            parent: list.contentItem
            visible: page.controller.more
            y: list.originY + list.contentHeight
            width: list.width
            height: 72

            VelmarTextButton {
                objectName: "listMore"
                anchors.centerIn: parent
                buttonHeight: 48
                text: L10n.tr.format("formsLoadMore")
                tapAction: () => page.controller.loadMore()
            }
        }

        // Under the rows, so that a row's own buttons keep their taps; a
        // drag still flicks the list.
        MouseArea {
            objectName: "listTaps"
            parent: list.contentItem
            z: -2
            y: list.originY
            width: list.width
            height: list.contentHeight
            onClicked: mouse => {
                const row = list.indexAt(mouse.x, mouse.y + y);
                if (row < 0)
                    return;
                if (page.selects)
                    page.controller.select(row);
                page.controller.open(row);
            }
        }
    }

    CustomLoadingIndicator {
        objectName: "listLoading"
        anchors.centerIn: list
        visible: page.status === RecordListController.Loading
        color: KitTheme.colors.primary
    }
    VelmarText {
        objectName: "listEmpty"
        anchors.centerIn: list
        width: Math.min(list.width - 32, 480)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: page.status === RecordListController.Empty
        text: L10n.tr.format(page.controller.query.search !== "" ? "formsNothingFound" : "formsEmpty")
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.onSurfaceVariant
    }
    Column {
        objectName: "listFailed"
        anchors.centerIn: list
        width: Math.min(list.width - 32, 480)
        spacing: 16
        visible: page.status === RecordListController.Failed

        VelmarText {
            objectName: "listFailedTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.tr.format("formsLoadFailed")
            textStyle: KitTheme.text.titleMedium
            color: KitTheme.colors.onSurface
        }
        VelmarText {
            objectName: "listFailedMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: text !== ""
            text: page.controller.message
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.error
        }
        VelmarFilledButton {
            objectName: "listRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            buttonHeight: 48
            text: L10n.tr.format("formsRetry")
            tapAction: () => page.controller.reload()
        }
    }
}
