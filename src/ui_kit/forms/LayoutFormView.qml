pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit

// A form's fields in a scrolling list: one below the other on narrow
// windows, without gaps; two a row on wide ones, each half the width with a
// 16 px gap, aligned to the top, a last odd field across the whole row, the
// rows 16 px apart.
Flickable {
    id: form

    // The fields, in order.
    property list<Component> fields
    property bool wide: KitLayout.isWide(form.Window.width)

    contentWidth: width
    contentHeight: rows.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: rows
        width: form.width
        spacing: form.wide ? 16 : 0

        Repeater {
            model: KitFormRows.rowsOf(form.fields.length, form.wide)
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                readonly property bool pair: row.modelData.length > 1

                objectName: "formRow" + row.index
                width: rows.width
                height: Math.max(first.height, row.pair ? second.height : 0)

                Loader {
                    id: first
                    objectName: "formField" + row.modelData[0]
                    width: row.pair ? (row.width - 16) / 2 : row.width
                    sourceComponent: form.fields[row.modelData[0]]
                }
                Loader {
                    id: second
                    objectName: row.pair ? "formField" + row.modelData[1] : ""
                    x: first.width + 16
                    width: first.width
                    active: row.pair
                    sourceComponent: row.pair ? form.fields[row.modelData[1]] : null
                }
            }
        }
    }
}
