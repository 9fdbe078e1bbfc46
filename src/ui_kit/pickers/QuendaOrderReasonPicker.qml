import QtQuick
import Velmar.UiKit

// Picks the reason of an order operation: an iOS-style list of the kind's
// reasons with "Your reason" and "Cancel", or, when the kind has none or the
// operator asks for it, a field for an own reason with "Cancel" and "Add".
// The owner binds `notes` to the reasons machine's list; `loadReasons` asks
// that machine to reload when the picker opens.
Item {
    id: picker

    property alias kind: state.kind
    property alias notes: state.notes
    property var loadReasons: null
    property var selectAction: null
    property bool destroyOnClose: false
    property bool isOpen: true
    readonly property alias pickerState: state
    readonly property alias controller: controller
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
    function select(text) {
        close();
        if (typeof selectAction === "function")
            KitFields.call(selectAction, text);
    }
    function add() {
        const reason = state.added(controller.text);
        if (reason !== "")
            select(reason);
    }

    anchors.fill: parent
    z: 1000
    Component.onCompleted: {
        if (typeof loadReasons === "function")
            KitFields.call(loadReasons);
    }

    ReasonPickerState { id: state }
    VelmarTextController { id: controller }

    CupertinoAlertDialog {
        objectName: "reasonList"
        visible: !state.customMode && picker.isOpen
        title: state.title
        barrierDismissible: false
        actions: {
            const list = state.reasons.map(name => ({ text: name, onPressed: () => picker.select(name) }));
            list.push({ text: L10n.tr.format("kitDialogsYourReason"), onPressed: () => state.chooseOwnReason() });
            list.push({ text: L10n.tr.format("orderListHintsCancel"), isDestructive: true, onPressed: () => picker.close() });
            return list;
        }
    }

    Item {
        objectName: "ownReason"
        anchors.fill: parent
        visible: state.customMode

        Rectangle {
            anchors.fill: parent
            color: KitTheme.screenColors.scrimLight
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 500)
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
                Text {
                    objectName: "ownReasonHeading"
                    textFormat: Text.PlainText
                    font.family: KitTheme.appTheme.textTheme.bodyMedium.font.family
                    font.pixelSize: 20
                    font.bold: true
                    color: KitTheme.screenColors.onPaper
                    text: L10n.tr.format("kitDialogsYourReason")
                }
                CustomTextField {
                    id: field
                    objectName: "ownReasonField"
                    width: parent.width
                    controller: controller
                    formatter: (oldText, start, end, newText) => state.formatTyped(oldText, start, end, newText)
                    submitAction: text => picker.add()
                }
                Row {
                    anchors.right: parent.right
                    spacing: 12
                    VelmarOutlinedButton {
                        objectName: "ownReasonCancel"
                        buttonHeight: 48
                        text: L10n.tr.format("orderListHintsCancel")
                        tapAction: () => picker.close()
                    }
                    VelmarFilledButton {
                        objectName: "ownReasonAdd"
                        buttonHeight: 48
                        text: L10n.tr.format("buttonAdd")
                        tapAction: () => picker.add()
                    }
                }
            }
            onVisibleChanged: {
                if (visible)
                    field.input.forceActiveFocus();
            }
            Component.onCompleted: {
                if (visible)
                    field.input.forceActiveFocus();
            }
        }
    }
}
