pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.OrderList

// The Dravon order list: the header with the search, the filter and the
// reset, the sortable column header and the rows.
Rectangle {
    id: screen

    required property DravonOrderListController controller
    readonly property bool portrait: height > width

    color: KitTheme.colors.surface

    // The layout below stays out of reach while this one is shown.
    MouseArea { anchors.fill: parent }

    function toneColor(tone) {
        return tone === 0 ? KitTheme.screenColors.danger
            : tone === 1 ? KitTheme.screenColors.warning : KitTheme.screenColors.positive;
    }

    Rectangle {
        id: header
        objectName: "dravonHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.theme.appBarBackground

        Row {
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 8
            visible: !(screen.portrait && screen.controller.searchMode)

            VelmarIconButton {
                objectName: "dravonMenu"
                iconCodePoint: 0xE900
                tapAction: () => screen.controller.openDrawer()
            }
            VelmarText {
                anchors.verticalCenter: parent.verticalCenter
                text: "\u25A4"
                color: KitTheme.screenColors.warning
                textStyle: KitTheme.text.titleLarge
            }
            VelmarText {
                objectName: "dravonTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.tr.format("dravonOrdersTitle")
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurface
            }
        }
        VelmarIconButton {
            id: searchBack
            objectName: "dravonSearchBack"
            visible: screen.portrait && screen.controller.searchMode
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE901
            tapAction: () => { search.controller.clear(); screen.controller.clearSearch(); }
        }
        Row {
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 4

            VelmarSearchField {
                id: search
                objectName: "dravonSearch"
                visible: !screen.portrait || screen.controller.searchMode
                width: screen.portrait ? screen.width / 2 : 400
                anchors.verticalCenter: parent.verticalCenter
                field.label: screen.portrait ? L10n.tr.format("quendaOrderListSearch") : L10n.tr.format("searchByOrderNumber")
                changeAction: text => screen.controller.changeSearch(text)
                closeAction: () => screen.controller.clearSearch()
            }
            VelmarIconButton {
                objectName: "dravonSearchMode"
                anchors.verticalCenter: parent.verticalCenter
                visible: screen.portrait && !screen.controller.searchMode
                iconCodePoint: 0xE91E
                tapAction: () => screen.controller.enterSearchMode()
            }
            VelmarIconButton {
                objectName: "dravonFilters"
                anchors.verticalCenter: parent.verticalCenter
                label: VelmarText { text: "\u21C5"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
                tapAction: () => screen.controller.openFilters()
            }
            VelmarIconButton {
                objectName: "dravonReset"
                anchors.verticalCenter: parent.verticalCenter
                label: VelmarText { text: "\u21BB"; color: KitTheme.colors.onSurface; textStyle: KitTheme.text.titleLarge }
                tapAction: () => { search.controller.clear(); screen.controller.reset(); }
            }
        }
    }

    Rectangle {
        id: columns
        objectName: "dravonColumns"
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        height: 44
        color: KitTheme.colors.surfaceContainerHigh

        Row {
            id: headerRow
            anchors.fill: parent
            readonly property real cell: width / (screen.portrait ? 3 : 4)

            Repeater {
                model: screen.portrait ? [0, 2, 3] : [0, 1, 2, 3]
                delegate: Item {
                    id: column

                    required property int modelData
                    readonly property bool sortable: column.modelData === 0 || column.modelData === 2
                    readonly property bool up: column.modelData === 0 ? screen.controller.timeArrowUp
                        : screen.controller.paymentArrowUp

                    objectName: "dravonColumn" + column.modelData
                    width: headerRow.cell
                    height: parent.height

                    Row {
                        anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        Text {
                            textFormat: Text.PlainText
                            font.weight: Font.Medium
                            // The column heads take the Dravon size of the width.
                            font.pixelSize: DravonSizes.fontSize(screen.width)
                            color: KitTheme.colors.onSurface
                            text: column.modelData === 0 ? L10n.tr.format("dravonTimePlaced")
                                : column.modelData === 1 ? L10n.tr.format("dravonSourceType")
                                : column.modelData === 2 ? L10n.tr.format("dravonPayment")
                                : L10n.tr.format("orderDetailEmployee")
                        }
                        Text {
                            objectName: "dravonArrow" + column.modelData
                            visible: column.sortable
                            textFormat: Text.PlainText
                            font.pixelSize: DravonSizes.fontSize(screen.width)
                            color: KitTheme.colors.onSurface
                            text: column.up ? "\u2191" : "\u2193"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: column.sortable
                        onClicked: screen.controller.tapSort(column.modelData === 0 ? 0 : 1)
                    }
                }
            }
        }
    }

    CustomLoadingIndicator {
        objectName: "dravonLoading"
        visible: screen.controller.loading
        anchors.centerIn: list
    }

    ListView {
        id: list
        objectName: "dravonRows"
        visible: !screen.controller.loading
        anchors { left: parent.left; right: parent.right; top: columns.bottom; bottom: parent.bottom }
        clip: true
        model: screen.controller.rows
        delegate: Item {
            id: row

            required property int index
            required property string time
            required property string date
            required property string number
            required property string source
            required property string amount
            required property string status
            required property int tone
            required property string employee
            readonly property real cell: width / (screen.portrait ? 3 : 4)

            objectName: "dravonRow" + row.index
            width: ListView.view.width
            height: 76

            Column {
                x: 8
                width: row.cell - 8
                anchors.verticalCenter: parent.verticalCenter
                Text { textFormat: Text.PlainText; font.bold: true; color: KitTheme.colors.onSurface; text: row.time }
                Text { textFormat: Text.PlainText; color: KitTheme.colors.onSurfaceVariant; text: row.date }
                Text { objectName: "dravonNumber"; textFormat: Text.PlainText; color: KitTheme.colors.onSurfaceVariant; text: row.number }
            }
            Text {
                visible: !screen.portrait
                x: row.cell + 4
                width: row.cell - 8
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: KitTheme.colors.onSurface
                text: row.source
            }
            Column {
                x: row.cell * (screen.portrait ? 1 : 2) + 4
                width: row.cell - 8
                anchors.verticalCenter: parent.verticalCenter
                Text { textFormat: Text.PlainText; font.bold: true; color: KitTheme.colors.onSurface; text: row.amount }
                Text {
                    objectName: "dravonStatus"
                    textFormat: Text.PlainText
                    color: screen.toneColor(row.tone)
                    text: row.status
                }
            }
            Text {
                x: row.cell * (screen.portrait ? 2 : 3) + 4
                width: row.cell - 8
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: KitTheme.colors.onSurface
                text: row.employee
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: KitTheme.colors.outlineVariant
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.openRow(row.index)
            }
        }
    }
}
