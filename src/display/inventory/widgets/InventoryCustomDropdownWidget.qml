import QtQuick
import Velmar.UiKit

// A labelled drop-down of the catalogue's editors: its grey label above,
// the filled outlined field below, the validator's text under the field.
Column {
    id: box

    property string label
    property var value
    property var changeAction: null
    property color fillColor: KitTheme.screenColors.fieldFill
    property var validator: null
    property var items: []
    property string textRole: "text"
    readonly property string errorText: KitFields.call(box.validator, box.value) || ""

    spacing: 6

    VelmarText {
        objectName: "inventoryDropdownLabel"
        visible: box.label !== ""
        text: box.label
        textFormat: Text.PlainText
        color: KitTheme.screenColors.fieldLabel
    }
    KitDropdownField {
        objectName: "inventoryDropdown"
        width: box.width
        items: box.items
        textRole: box.textRole
        value: box.value
        fillColor: box.fillColor
        lineColor: KitTheme.screenColors.fieldEdge
        errorLineColor: KitTheme.colors.error
        errorText: box.errorText
        changeAction: next => KitFields.call(box.changeAction, next)
    }
}
