import QtQuick
import QtQuick.Controls
import Velmar.UiKit

// Rows of cells under a header row, the columns in the ascending order of
// their keys. `columns`: [{key, width} or {key, flex}]. The delegates are
// made with the column key and, for body cells, the row:
//   headerDelegate: Component { VelmarTableHead { required property var columnKey } }
//   cellDelegate: Component { VelmarTableCell { required property int row; required property var columnKey } }
// Body rows are 52 high and made only as they scroll into view.
Rectangle {
    id: table

    property var columns: []
    property int rowCount: 0
    property Component headerDelegate: null
    property Component cellDelegate: null
    readonly property real separatorWidth: 1
    readonly property var orderedKeys: KitTheme.tableColumnKeys(columns)
    readonly property var columnWidths: KitTheme.tableColumnWidths(columns, width, separatorWidth)
    readonly property alias body: rows
    readonly property alias header: headerRow

    color: KitTheme.theme.colorScheme.surface

    Column {
        anchors.fill: parent

        Rectangle {
            objectName: "tableHeader"
            width: parent.width
            height: headerRow.height
            color: KitTheme.theme.colorScheme.surfaceContainer

            VelmarTableRow {
                id: headerRow
                keys: table.orderedKeys
                widths: table.columnWidths
                separatorWidth: table.separatorWidth
                cellComponent: table.headerDelegate
            }
        }
        Rectangle {
            objectName: "tableHeaderSeparator"
            width: parent.width
            height: 1
            color: KitTheme.theme.dividerColor
        }
        ListView {
            id: rows

            property var keys: table.orderedKeys
            property var widths: table.columnWidths
            property Component cellComponent: table.cellDelegate

            objectName: "tableRows"
            width: parent.width
            height: Math.max(0, parent.height - headerRow.height - 1)
            clip: true
            model: table.rowCount
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            ScrollBar.vertical: ScrollBar {}
            delegate: Column {
                id: rowItem

                required property int index
                readonly property var view: ListView.view

                width: rowItem.view ? rowItem.view.width : 0

                VelmarTableRow {
                    objectName: "tableRow"
                    keys: rowItem.view ? rowItem.view.keys : []
                    widths: rowItem.view ? rowItem.view.widths : []
                    row: rowItem.index
                    cellComponent: rowItem.view ? rowItem.view.cellComponent : null
                    fixedHeight: 52
                }
                Rectangle {
                    objectName: "tableRowSeparator"
                    width: rowItem.width
                    height: 1
                    color: KitTheme.theme.dividerColor
                }
            }
        }
    }
}
