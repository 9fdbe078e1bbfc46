pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit

// One row of a modifier list: name, min, max and price in columns, with a
// check box in front when `tickAction` is set and a remove button at the
// end when `removeAction` is set. Any of `editAction`, `copyAction` and
// `deleteAction` puts a three-dot menu with those entries at the end, and
// `dragHandle` a grey handle after the row. The heading row names the
// columns and keeps `menuColumn` free over the rows' menus.
Rectangle {
    id: row

    property string nameText
    property string priceText
    property string minText
    property string maxText
    property bool heading: false
    property bool checkedState: false
    property var tapAction: null
    property var tickAction: null
    property var removeAction: null
    property var editAction: null
    property var copyAction: null
    property var deleteAction: null
    property bool dragHandle: false
    // A heading's room over the rows' menu and handle.
    property real menuColumn: 0

    readonly property bool hasMenu: typeof row.editAction === "function" || typeof row.copyAction === "function"
                                    || typeof row.deleteAction === "function"

    readonly property real endWidth: remove.width + menu.width + handle.width + (row.heading ? row.menuColumn : 0)
    readonly property real columnWidth: Math.max(56, (row.width - box.width - row.endWidth) * 0.16)

    implicitHeight: 48
    color: row.heading ? KitTheme.colors.surfaceContainerLow : KitTheme.colors.surface
    border.width: row.heading ? 0 : 1
    border.color: KitTheme.colors.outlineVariant

    MouseArea {
        anchors.fill: parent
        enabled: typeof row.tapAction === "function" || typeof row.tickAction === "function"
        onClicked: {
            if (typeof row.tickAction === "function") KitFields.call(row.tickAction, !row.checkedState);
            else KitFields.call(row.tapAction);
        }
    }
    Row {
        anchors { fill: parent; leftMargin: 12; rightMargin: 4 }
        spacing: 0
        Item {
            id: box
            width: typeof row.tickAction === "function" ? 48 : 0
            height: parent.height
            VelmarCheckbox {
                objectName: "modifierRowTick"
                anchors.centerIn: parent
                visible: box.width > 0
                value: row.checkedState ? 1 : 0
                changeAction: box.width > 0 ? (next) => KitFields.call(row.tickAction, next !== 0) : null
            }
        }
        VelmarText {
            objectName: "modifierRowName"
            width: row.width - box.width - row.endWidth - 3 * row.columnWidth - 16
            height: row.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: row.nameText
            textStyle: row.heading ? KitTheme.text.titleSmall : KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurface
        }
        Repeater {
            // The money column comes last, after the counts.
            model: [row.minText, row.maxText, row.priceText]
            delegate: VelmarText {
                required property string modelData
                width: row.columnWidth
                // A cell made again for new texts has no parent yet to centre on.
                height: row.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: modelData
                textStyle: row.heading ? KitTheme.text.titleSmall : KitTheme.text.bodyMedium
                color: KitTheme.colors.onSurface
            }
        }
        Item {
            id: remove
            width: typeof row.removeAction === "function" ? 48 : 0
            height: parent.height
            KitIcon {
                anchors.centerIn: parent
                visible: remove.width > 0
                name: "delete"
                size: 24
                color: KitTheme.colors.error
            }
            MouseArea {
                objectName: "modifierRowRemove"
                anchors.fill: parent
                enabled: remove.width > 0
                onClicked: KitFields.call(row.removeAction)
            }
        }
        Item {
            id: menu
            width: row.hasMenu ? 44 : 0
            height: parent.height
            KitIcon {
                anchors.centerIn: parent
                visible: menu.width > 0
                name: "more_vert"
                size: 24
                color: KitTheme.colors.onSurface
            }
            MouseArea {
                objectName: "modifierRowMenu"
                anchors.fill: parent
                enabled: menu.width > 0
                onClicked: entries.open()
            }
            KitMenu {
                id: entries
                y: menu.height
                MenuItem {
                    objectName: "modifierRowEdit"
                    visible: typeof row.editAction === "function"
                    // By the action, not by `visible`, which follows the closed menu.
                    height: typeof row.editAction === "function" ? implicitHeight : 0
                    text: L10n.tr.format("reportsContentEdit")
                    onTriggered: KitFields.call(row.editAction)
                }
                MenuItem {
                    objectName: "modifierRowCopy"
                    visible: typeof row.copyAction === "function"
                    // By the action, not by `visible`, which follows the closed menu.
                    height: typeof row.copyAction === "function" ? implicitHeight : 0
                    text: L10n.tr.format("reportsContentCopy")
                    onTriggered: KitFields.call(row.copyAction)
                }
                MenuItem {
                    id: deleteEntry
                    objectName: "modifierRowDelete"
                    visible: typeof row.deleteAction === "function"
                    // By the action, not by `visible`, which follows the closed menu.
                    height: typeof row.deleteAction === "function" ? implicitHeight : 0
                    text: L10n.tr.format("reportsContentDelete")
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: deleteEntry.text
                        font: deleteEntry.font
                        color: KitTheme.colors.error
                        verticalAlignment: Text.AlignVCenter
                    }
                    onTriggered: KitFields.call(row.deleteAction)
                }
            }
        }
        Item {
            id: handle
            width: row.dragHandle ? 28 : 0
            height: parent.height
            KitIcon {
                objectName: "modifierRowHandle"
                anchors.centerIn: parent
                visible: handle.width > 0
                name: "drag_handle"
                size: 22
                color: KitTheme.colors.onSurfaceVariant
            }
        }
    }
}
