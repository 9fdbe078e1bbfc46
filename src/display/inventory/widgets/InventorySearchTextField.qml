import QtQuick
import Velmar.UiKit

// The catalogue lists' search field, 40 high: a search icon, the search
// prompt as hint and a clear button that reports to the screen.
Rectangle {
    id: search

    property var changeAction: null
    property var clearAction: null
    property VelmarTextController controller: own

    implicitHeight: 40
    radius: 8
    border.width: 1
    border.color: KitTheme.screenColors.fieldEdge
    color: KitTheme.screenColors.fieldFill

    VelmarTextController {
        id: own
    }
    KitIcon {
        id: lens
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        name: "search"
        size: 20
        color: KitTheme.screenColors.fieldHint
    }
    TextInput {
        id: input
        objectName: "inventorySearchInput"
        anchors { left: lens.right; right: clear.left; leftMargin: 8; rightMargin: 4; verticalCenter: parent.verticalCenter }
        clip: true
        text: search.controller.text
        color: KitTheme.screenColors.fieldText
        font.pixelSize: 16
        onTextEdited: {
            search.controller.text = input.text;
            KitFields.call(search.changeAction, input.text);
        }
        Text {
            visible: input.text === ""
            text: L10n.tr.format("formsSearch")
            textFormat: Text.PlainText
            color: KitTheme.screenColors.fieldHint
            font: input.font
        }
    }
    VelmarIconButton {
        id: clear
        objectName: "inventorySearchClear"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        iconCodePoint: 0xE912
        tapAction: () => KitFields.call(search.clearAction)
    }
}
