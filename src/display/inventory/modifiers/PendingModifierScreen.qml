pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// A modifier for a group not stored yet: name, then min, max and price, and
// "Add Modifier", which hands the texts back to the page that opened it.
FocusScope {
    id: screen

    required property PendingModifierController controller

    readonly property real margin: screen.width >= 900 ? 24 : 16

    focus: true
    Keys.onEscapePressed: screen.controller.back()
    Keys.onBackPressed: screen.controller.back()
    Component.onCompleted: screen.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: KitTheme.colors.surface
    }
    MouseArea {
        anchors.fill: parent
        onClicked: screen.forceActiveFocus()
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.colors.surfaceContainer
        VelmarIconButton {
            id: backButton
            objectName: "pendingModifierBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            iconCodePoint: 0xE901
            tapAction: () => screen.controller.back()
        }
        VelmarText {
            anchors { left: backButton.right; right: parent.right; margins: 8; rightMargin: 64; verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr.format("reportsContentAddModifier")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    Column {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: screen.margin }
        spacing: 16
        KitFormField {
            objectName: "pendingModifierName"
            width: body.width
            field: screen.controller.form.field("name")
        }
        Row {
            id: counts
            spacing: 16
            readonly property real cell: (body.width - 2 * counts.spacing) / 3
            KitFormField {
                objectName: "pendingModifierMin"
                width: counts.cell
                field: screen.controller.form.field("mincount")
            }
            KitFormField {
                objectName: "pendingModifierMax"
                width: counts.cell
                field: screen.controller.form.field("maxcount")
            }
            KitFormField {
                objectName: "pendingModifierPrice"
                width: counts.cell
                field: screen.controller.form.field("price")
            }
        }
        CommonPrimaryButton {
            objectName: "pendingModifierSave"
            width: body.width
            height: 50
            label: L10n.tr.format("reportsContentAddModifier")
            pressAction: () => screen.controller.save()
        }
    }
}
