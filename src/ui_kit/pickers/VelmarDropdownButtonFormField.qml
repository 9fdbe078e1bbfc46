import QtQuick
import Velmar.UiKit

// The captioned drop-down of the settings screens: a filled box with
// rounded corners and no outline.
Column {
    id: field

    property var changeAction: null
    property var items: []
    property var value
    property string title
    property string hint
    property string errorText

    spacing: 8

    VelmarText {
        objectName: "fieldTitle"
        leftPadding: 16
        width: field.width
        text: field.title.length > 0 ? field.title.charAt(0).toUpperCase() + field.title.slice(1) : ""
        color: KitTheme.screenColors.fieldText
        font.pixelSize: 12
        elide: Text.ElideRight
    }
    KitDropdownField {
        objectName: "dropdown"
        width: field.width
        items: field.items
        value: field.value
        changeAction: field.changeAction
        hint: field.hint
        hintColor: KitTheme.screenColors.onPaper
        errorText: field.errorText
        fillColor: KitTheme.screenColors.fieldFill
    }
}
