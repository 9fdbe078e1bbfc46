pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The drop-down of a choice field: its rows are the field's choices, the
// chosen one is the field's.
KitDropdownField {
    id: choice

    required property FormField field

    objectName: "formFieldChoice"
    items: choice.field.choices
    value: choice.field.choiceIndex
    changeAction: index => choice.field.choose(index)
    hint: L10n.tr.format(choice.field.hintKey !== "" ? choice.field.hintKey : "formsChoose")
    searchHint: choice.field.searchHintKey !== "" ? L10n.tr.format(choice.field.searchHintKey) : ""
    errorText: choice.field.error
    keepsMessageRoom: true
    lineColor: KitTheme.screenColors.fieldFrame
    focusedLineColor: KitTheme.colors.primary
    errorLineColor: KitTheme.colors.error
    hintColor: KitTheme.screenColors.fieldHint
    textColor: KitTheme.colors.onSurface
    arrowColor: KitTheme.colors.onSurfaceVariant
    listColor: KitTheme.colors.surfaceContainer
}
