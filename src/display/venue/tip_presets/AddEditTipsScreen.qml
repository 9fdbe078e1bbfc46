pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The editor of one tip preset: its name and percent, the save button at
// the bottom and, while a write runs, a veil over the page.
Rectangle {
    id: screen

    required property TipEditorController controller

    color: KitTheme.colors.surface

    VelmarAppBar {
        id: editorBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.controller.title
        centerTitle: true
        automaticLeading: false
        leading: VelmarIconButton {
            objectName: "tipsEditorBack"
            iconCodePoint: 0xE901
            tapAction: () => screen.controller.leave()
        }
        actions: [
            KitIcon {
                objectName: "tipsEditorDelete"
                visible: !screen.controller.isNew
                name: "delete"
                color: KitTheme.colors.error
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    onClicked: screen.controller.remove()
                }
            }
        ]
    }

    Column {
        id: form
        anchors { left: parent.left; right: parent.right; top: editorBar.bottom; margins: 16 }
        spacing: 4

        VelmarText {
            text: L10n.tr.format("requiredNameTitle")
            textStyle: KitTheme.text.labelLarge
            color: KitTheme.colors.onSurfaceVariant
        }
        CustomTextField {
            objectName: "tipsEditorName"
            width: form.width
            text: screen.controller.name
            changeAction: text => screen.controller.setName(text)
        }
        VelmarText {
            objectName: "tipsEditorNameError"
            width: form.width
            height: 18
            elide: Text.ElideRight
            maximumLineCount: 1
            text: screen.controller.nameError
            textStyle: KitTheme.text.bodySmall
            color: KitTheme.colors.error
        }
        VelmarText {
            text: L10n.tr.format("requriedPercentTitle")
            textStyle: KitTheme.text.labelLarge
            color: KitTheme.colors.onSurfaceVariant
        }
        CustomTextField {
            objectName: "tipsEditorPercent"
            width: form.width
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: screen.controller.percent
            changeAction: text => screen.controller.setPercent(text)
        }
        VelmarText {
            objectName: "tipsEditorPercentError"
            width: form.width
            height: 18
            elide: Text.ElideRight
            maximumLineCount: 1
            text: screen.controller.percentError
            textStyle: KitTheme.text.bodySmall
            color: KitTheme.colors.error
        }
    }

    VelmarFilledButton {
        objectName: "tipsEditorSave"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        visible: !screen.controller.busy
        text: L10n.tr.format("saveLabel")
        tapAction: () => screen.controller.save()
    }

    Rectangle {
        objectName: "tipsEditorVeil"
        anchors.fill: parent
        visible: screen.controller.busy
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            spacing: 16
            VelmarText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("kioskMessagesProcessing").toUpperCase()
                textStyle: KitTheme.text.headlineSmall
                color: KitTheme.colors.primary
            }
            CustomLoadingIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                color: KitTheme.colors.primary
            }
        }
    }
}
