pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The categories list's "Visible Fields Settings" sheet: a box per column,
// the name locked on, sent by "Apply".
Item {
    id: view

    required property CategoriesFieldsSheet sheet
    property var doneAction: null

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 4

        VelmarText {
            objectName: "categoriesFieldsTitle"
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
                objectName: "categoriesField_" + key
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
                    text: line.locked ? line.label + " " : line.label
                    font.pixelSize: 16
                    color: line.locked ? KitTheme.screenColors.muted : KitTheme.colors.onSurface
                }
                Text {
                    visible: line.locked
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: "*"
                    font.pixelSize: 16
                    color: KitTheme.screenColors.danger
                }
            }
        }
        CommonPrimaryButton {
            objectName: "categoriesFieldsApply"
            width: column.width
            label: L10n.tr.format("visibleFieldsSettingsApply")
            pressAction: () => {
                view.sheet.apply();
                KitFields.call(view.doneAction);
            }
        }
    }
}
