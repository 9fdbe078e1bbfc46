pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The option rows of the kitchen display or order-ready section
// (kitchen_section.h): a title with the stored text under it, a colour's
// swatch, a clock, a list or an edit button, or a switch; dividers between
// neighbours. A stored value the row cannot show is replaced by its
// default, marked for correction.
ListView {
    id: list

    required property KitchenSectionController controller

    clip: true
    model: list.controller.rows
    delegate: Item {
        id: row

        required property int index
        required property string key
        required property int control
        required property string title
        required property string subtitle
        required property bool on
        required property bool corrected

        objectName: "kitchenSectionRow_" + row.key
        width: ListView.view ? ListView.view.width : 0
        height: Math.max(56, texts.implicitHeight + 16)

        Column {
            id: texts
            anchors { left: parent.left; leftMargin: 16; right: trailing.left; rightMargin: 12
                      verticalCenter: parent.verticalCenter }
            Text {
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: row.title
                font: KitTheme.text.titleSmall.font
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "kitchenSectionSubtitle_" + row.key
                width: parent.width
                visible: row.subtitle !== ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: row.subtitle
                font: KitTheme.text.bodySmall.font
                color: row.corrected ? KitTheme.colors.error : KitTheme.colors.onSurfaceVariant
            }
        }
        Item {
            id: trailing
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: 51
            height: 40

            Rectangle {
                objectName: "kitchenSectionSwatch_" + row.key
                visible: row.control === KitchenSectionController.Colour
                anchors.centerIn: parent
                width: 30
                height: 30
                radius: 6
                color: row.subtitle
                border.color: KitTheme.screenColors.hint
                TapHandler { onTapped: list.controller.open(row.index) }
            }
            VelmarIconButton {
                objectName: "kitchenSectionButton_" + row.key
                visible: row.control !== KitchenSectionController.Colour
                         && row.control !== KitchenSectionController.Toggle
                anchors.centerIn: parent
                // An edit pen for a text, a drop-down for an interval, a list otherwise.
                iconCodePoint: row.control === KitchenSectionController.Interval ? 0xE90B
                               : row.control === KitchenSectionController.Text ? 0xE907 : 0xE922
                tapAction: () => list.controller.open(row.index)
            }
            CupertinoSwitch {
                objectName: "kitchenSectionSwitch_" + row.key
                visible: row.control === KitchenSectionController.Toggle
                anchors.centerIn: parent
                checked: row.on
                toggleAction: (on) => list.controller.toggle(row.index, on)
            }
        }
        Rectangle {
            visible: row.index > 0
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: KitTheme.screenColors.hint
        }
    }
}
