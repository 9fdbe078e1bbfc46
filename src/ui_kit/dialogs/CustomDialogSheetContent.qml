import QtQuick
import Velmar.UiKit

// The content of a custom dialog in its sheet: the handle, the title, a
// scrolling body and the button row (cancel and apply, apply alone, the
// caller's row, or none). `sheet` is the sheet it closes.
Item {
    id: content

    // The ModalBottomSheet that holds this content.
    property var sheet: null
    property string title
    property var bodyText
    property Component bodyWidget: null
    property Component customButtons: null
    property bool hideButtons: false
    // Gets the sheet; with the cancel and apply row it closes the sheet itself.
    property var onAccept: null
    property bool onlyAccept: false

    function closeSheet() {
        if (sheet)
            sheet.close(undefined);
    }

    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        x: 16
        width: parent.width - 32

        Item {
            objectName: "dialogHandle"
            width: parent.width
            height: 20
            Rectangle {
                anchors.centerIn: parent
                width: 50
                height: 8
                radius: 8
                color: KitTheme.screenColors.grabHandle
            }
            MouseArea {
                anchors.fill: parent
                onClicked: content.closeSheet()
            }
        }
        Text {
            objectName: "dialogTitle"
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.family: KitTheme.appTheme.textTheme.bodyMedium.font.family
            font.pixelSize: 20
            font.bold: true
            color: KitTheme.appTheme.colorScheme.onSurface
            text: content.title
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "dialogBody"
            width: parent.width
            visible: content.bodyText !== undefined && content.bodyText !== null
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: KitTheme.appTheme.textTheme.bodyMedium.font.family
            font.pixelSize: 14
            color: KitTheme.appTheme.colorScheme.onSurface
            text: visible ? String(content.bodyText) : ""
        }
        Loader {
            width: parent.width
            active: content.bodyText === undefined || content.bodyText === null
            sourceComponent: content.bodyWidget
        }
        Item { width: 1; height: content.hideButtons ? 0 : 16 }
        Loader {
            objectName: "dialogButtons"
            width: parent.width
            active: !content.hideButtons
            sourceComponent: content.onlyAccept ? acceptOnly
                : content.customButtons ? content.customButtons : cancelAndApply
        }
    }

    Component {
        id: acceptOnly
        VelmarFilledButton {
            objectName: "dialogApply"
            buttonHeight: 48
            text: L10n.tr.format("orderListHintsApply")
            tapAction: () => {
                if (typeof content.onAccept === "function")
                    content.onAccept(content.sheet);
                content.closeSheet();
            }
        }
    }
    Component {
        id: cancelAndApply
        Row {
            spacing: 8
            VelmarOutlinedButton {
                objectName: "dialogCancel"
                width: (parent.width - 8) / 2
                buttonHeight: 48
                text: L10n.tr.format("orderListHintsCancel")
                tapAction: () => content.closeSheet()
            }
            VelmarFilledButton {
                objectName: "dialogApply"
                width: (parent.width - 8) / 2
                buttonHeight: 48
                text: L10n.tr.format("orderListHintsApply")
                tapAction: () => {
                    if (typeof content.onAccept === "function")
                        content.onAccept(content.sheet);
                }
            }
        }
    }
}
