import QtQuick
import Velmar.UiKit

// A label above an underlined drop-down of the Dravon layout, 300 wide.
Column {
    id: field

    property string label
    property var changeAction: null
    property var items: []
    property var value
    property color iconDisableColor: KitTheme.screenColors.disabledEdge
    property color iconEnabledColor: KitTheme.screenColors.onPaper

    padding: 8
    spacing: 8
    width: 316

    VelmarText {
        objectName: "fieldLabel"
        text: field.label
        textStyle: KitTheme.appTheme.textTheme.labelSmall
        color: KitTheme.screenColors.fieldLabel
    }
    KitDropdownField {
        objectName: "dropdown"
        width: 300
        items: field.items
        value: field.value
        changeAction: field.changeAction
        underline: true
        lineColor: KitTheme.screenColors.onPaper
        listColor: KitTheme.screenColors.paper
        arrowColor: field.enabled ? field.iconEnabledColor : field.iconDisableColor
        textColor: KitTheme.appTheme.colorScheme.onSurface
    }
}
