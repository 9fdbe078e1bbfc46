import QtQuick
import Velmar.UiKit

// A label above an outlined drop-down of the main edition.
Column {
    id: field

    property var value
    property string label
    property real maxWidth: 450
    property var items: []
    property var changeAction: null

    width: Math.min(maxWidth, parent ? parent.width : maxWidth)
    spacing: 8

    VelmarText {
        objectName: "fieldLabel"
        text: field.label
        textStyle: KitTheme.appTheme.textTheme.labelSmall
    }
    KitDropdownField {
        objectName: "dropdown"
        width: field.width
        items: field.items
        value: field.value
        changeAction: field.changeAction
        radius: 8
        fillColor: KitTheme.appTheme.hintColor
        lineColor: KitTheme.screenColors.fieldEdge
        focusedLineColor: KitTheme.screenColors.primary
        errorLineColor: KitTheme.screenColors.invalid
        textColor: KitTheme.appTheme.colorScheme.onSurface
    }
}
