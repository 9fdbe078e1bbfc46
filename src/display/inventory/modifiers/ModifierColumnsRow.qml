pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// One row of a modifier list: name, price, min and max in columns, with a
// check box in front when `tickAction` is set and a remove button at the
// end when `removeAction` is set. The heading row names the columns.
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

    readonly property real columnWidth: Math.max(56, (row.width - box.width - remove.width) * 0.16)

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
            width: row.width - box.width - remove.width - 3 * row.columnWidth - 16
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: row.nameText
            textStyle: row.heading ? KitTheme.text.titleSmall : KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurface
        }
        Repeater {
            model: [row.priceText, row.minText, row.maxText]
            delegate: VelmarText {
                required property string modelData
                width: row.columnWidth
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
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
    }
}
