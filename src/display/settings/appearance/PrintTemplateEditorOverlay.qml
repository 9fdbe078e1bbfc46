pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The print template editor over the whole window: the template's text,
// the preview of an HTML template at the top right, what refused the text,
// and Cancel, Default, Print and Apply.
Rectangle {
    id: frame

    required property PrintTemplateEditor dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.colors.surface
    visible: frame.dialog.open

    MouseArea { anchors.fill: parent }

    TemplatePreview {
        objectName: "settingsTemplatePreview"
        anchors { right: parent.right; top: parent.top; margins: 8 }
        width: 300
        height: 300
        visible: frame.dialog.preview
        html: frame.dialog.preview ? frame.dialog.text : ""
    }

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: refusal.top; margins: 8 }
        contentHeight: editor.implicitHeight
        clip: true
        TextArea.flickable: TextArea {
            id: editor
            objectName: "settingsTemplateText"
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.pointSize: 10
            color: KitTheme.colors.onSurface
            background: null
            text: frame.dialog.loaded
            onTextChanged: frame.dialog.edit(editor.text)
        }
    }
    VelmarText {
        id: refusal
        objectName: "settingsTemplateRefusal"
        anchors { left: parent.left; right: parent.right; bottom: buttons.top; margins: 8 }
        height: frame.dialog.refusal !== "" ? implicitHeight : 0
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: frame.dialog.refusal
        color: KitTheme.colors.error
    }
    Row {
        id: buttons
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
        spacing: 8
        VelmarOutlinedButton {
            objectName: "settingsTemplateCancel"
            text: L10n.tr.format("orderListHintsCancel")
            tapAction: () => frame.dialog.cancel()
        }
        VelmarOutlinedButton {
            objectName: "settingsTemplateDefault"
            text: L10n.tr.format("kitbasicMakeDefault")
            tapAction: () => frame.dialog.makeDefault()
        }
        VelmarOutlinedButton {
            objectName: "settingsTemplatePrint"
            text: L10n.tr.format("deliveryButtonsPrint")
            tapAction: () => frame.dialog.print()
        }
        VelmarFilledButton {
            objectName: "settingsTemplateApply"
            text: L10n.tr.format("orderListHintsApply")
            tapAction: () => frame.dialog.apply()
        }
    }
}
