import QtQuick
import Velmar.UiKit

// Enters or edits the note of an order or a line. The dialog owns its text
// controller; Apply, held while the trimmed text is empty, saves the
// trimmed note and closes.
Item {
    id: dialog

    property string startText
    // The Dravon layout's frame: half the window wide, an underlined field
    // and the text buttons Cancel and Save.
    property bool yorv: false
    property var saveAction: null
    property bool destroyOnClose: false
    property bool isOpen: true
    readonly property alias controller: controller
    readonly property string note: KitComponents.trimmedNote(controller.text)
    signal closed()

    function close() {
        if (!isOpen)
            return;
        isOpen = false;
        visible = false;
        closed();
        if (destroyOnClose)
            destroy();
    }
    function apply() {
        if (note === "")
            return;
        if (typeof saveAction === "function")
            KitFields.call(saveAction, note);
        close();
    }

    anchors.fill: parent
    z: 1000
    Component.onCompleted: {
        controller.text = startText;
        field.rebuild();
    }

    VelmarTextController {
        id: controller
        onTextChanged: field.rebuild()
    }
    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrimLight
    }
    Rectangle {
        anchors.centerIn: parent
        width: dialog.yorv ? parent.width / 2 : Math.min(parent.width - 32, 500)
        height: column.implicitHeight + 48
        radius: 8
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16
            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, 40)
                Text {
                    id: title
                    objectName: "noteTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 48
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: KitTheme.appTheme.textTheme.bodyMedium.font.family
                    font.pixelSize: 20
                    font.bold: true
                    color: KitTheme.screenColors.onPaper
                    text: dialog.yorv ? L10n.tr.format("deliveryLabelsAddNote") : L10n.tr.format("orderOrderScreenActionsNoteAdd")
                }
                VelmarIconButton {
                    objectName: "noteClose"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconCodePoint: 0xE903
                    tapAction: () => dialog.close()
                }
            }
            CustomTextField {
                id: field
                objectName: KitComponents.testKey("keys.order.options_alert.note_alert.text_field")
                width: parent.width
                controller: controller
                label: L10n.tr.format("orderOrderScreenActionsNoteTitle")
                isUnderline: dialog.yorv
                submitAction: text => dialog.apply()
            }
            Row {
                visible: !dialog.yorv
                width: parent.width
                spacing: 8
                VelmarOutlinedButton {
                    objectName: "noteCancel"
                    width: (parent.width - 8) / 2
                    buttonHeight: 48
                    text: L10n.tr.format("orderListHintsCancel")
                    tapAction: () => dialog.close()
                }
                VelmarFilledButton {
                    objectName: "noteApply"
                    width: (parent.width - 8) / 2
                    buttonHeight: 48
                    disabled: dialog.note === ""
                    text: L10n.tr.format("orderListHintsApply")
                    tapAction: () => dialog.apply()
                }
            }
            Row {
                visible: dialog.yorv
                anchors.right: parent.right
                spacing: 8
                VelmarTextButton {
                    objectName: "noteYorvCancel"
                    buttonHeight: 40
                    text: L10n.tr.format("orderListHintsCancel")
                    tapAction: () => dialog.close()
                }
                VelmarTextButton {
                    objectName: "noteSave"
                    buttonHeight: 40
                    disabled: dialog.note === ""
                    text: L10n.tr.format("orderListHintsSave")
                    tapAction: () => dialog.apply()
                }
            }
        }
    }
}
