pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The column chooser of a modifier group list, from the bottom: Name stays,
// the other columns tick on and off in the sheet's own choice, which starts
// from `columns` (again whenever they change while it is open). Apply hands
// the choice to `applyAction` and closes; a tap beside it closes unsent.
Rectangle {
    id: sheet

    property var columns: []
    property bool open: false
    property var applyAction: null
    property var closeAction: null
    property var chosen: []

    function restart() {
        const keys = [];
        for (const key of sheet.columns) {
            if (key !== "name")
                keys.push(key);
        }
        sheet.chosen = keys;
    }
    function flip(key) {
        const next = sheet.chosen.slice();
        const at = next.indexOf(key);
        if (at >= 0) next.splice(at, 1);
        else next.push(key);
        sheet.chosen = next;
    }

    onOpenChanged: if (sheet.open) sheet.restart()
    onColumnsChanged: if (sheet.open) sheet.restart()

    anchors.fill: parent
    z: 10
    visible: sheet.open
    color: KitTheme.screenColors.scrim
    MouseArea { anchors.fill: parent; onClicked: KitFields.call(sheet.closeAction) }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: chooserColumn.implicitHeight + 48
        radius: 16
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }
        Column {
            id: chooserColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 8
            VelmarText {
                text: L10n.tr.format("reportsContentVisibleFieldsSettings")
                textStyle: KitTheme.text.titleLarge
                color: KitTheme.colors.onSurface
            }
            Repeater {
                model: [
                    { key: "name", label: "visibleFieldsSettingsName" },
                    { key: "price", label: "reportsContentPrice" },
                    { key: "min", label: "reportsContentMin" },
                    { key: "max", label: "reportsContentMax" }
                ]
                delegate: Item {
                    id: choice
                    required property var modelData
                    readonly property bool locked: choice.modelData.key === "name"
                    readonly property bool on: choice.locked || sheet.chosen.indexOf(choice.modelData.key) >= 0
                    objectName: "modifierColumnsChoice_" + choice.modelData.key
                    width: chooserColumn.width
                    height: 44
                    KitIcon {
                        id: tick
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        name: choice.on ? "check_box" : "check_box_outline_blank"
                        size: 24
                        color: choice.locked ? KitTheme.colors.onSurfaceVariant : KitTheme.colors.primary
                    }
                    VelmarText {
                        id: choiceLabel
                        anchors { left: tick.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        text: L10n.tr.format(choice.modelData.label)
                        textStyle: KitTheme.text.bodyLarge
                        color: KitTheme.colors.onSurface
                    }
                    VelmarText {
                        visible: choice.locked
                        anchors { left: choiceLabel.right; leftMargin: 4; verticalCenter: parent.verticalCenter }
                        text: "*"
                        textStyle: KitTheme.text.bodyLarge
                        color: KitTheme.colors.error
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !choice.locked
                        onClicked: sheet.flip(choice.modelData.key)
                    }
                }
            }
            CommonPrimaryButton {
                objectName: "modifierColumnsApply"
                width: chooserColumn.width
                height: 50
                label: L10n.tr.format("orderOrderCheckoutScreenButtonsApply")
                pressAction: () => {
                    KitFields.call(sheet.applyAction, sheet.chosen);
                    KitFields.call(sheet.closeAction);
                }
            }
        }
    }
}
