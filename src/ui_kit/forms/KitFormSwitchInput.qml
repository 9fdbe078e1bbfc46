pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The switch of a flag field, with the field's label beside it.
VelmarSwitch {
    id: flag

    required property FormField field

    objectName: "formFieldSwitch"
    label: flag.field.labelKey !== "" ? L10n.tr.format(flag.field.labelKey) : ""
    value: flag.field.checked
    changeAction: on => flag.field.setChecked(on)
}
