pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The items list's visible-columns sheet: a box per column, "Name" locked,
// sent by "Apply".
Item {
    id: view

    required property ItemsColumnsSheet sheet
    property var doneAction: null

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 4

        VelmarText {
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr.format("visibleFieldsSettingsTitle")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        Repeater {
            model: view.sheet.rows
            delegate: Row {
                id: line
                required property string key
                required property string label
                required property bool ticked
                required property bool locked
                objectName: "itemsColumn_" + key
                spacing: 8
                height: 40
                VelmarCheckbox {
                    anchors.verticalCenter: parent.verticalCenter
                    shrinkWrap: true
                    value: line.ticked ? 1 : 0
                    changeAction: line.locked ? null : (next) => view.sheet.toggle(line.key)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: line.label
                    font.pixelSize: 16
                    color: line.locked ? KitTheme.screenColors.muted : KitTheme.colors.onSurface
                }
            }
        }
        CommonPrimaryButton {
            objectName: "itemsColumnsApply"
            width: column.width
            label: L10n.tr.format("visibleFieldsSettingsApply")
            pressAction: () => {
                view.sheet.apply();
                KitFields.call(view.doneAction);
            }
        }
    }
}
