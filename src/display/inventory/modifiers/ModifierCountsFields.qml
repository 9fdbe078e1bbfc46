import QtQuick
import Velmar.UiKit

// A modifier's fields of `form`: its name, and under it its min, max and
// price side by side. The fields are named <namePrefix>Name, Min, Max and
// Price.
Column {
    id: fields

    required property FormModel form
    property string namePrefix: ""

    spacing: 16

    KitFormField {
        objectName: fields.namePrefix + "Name"
        width: fields.width
        field: fields.form.field("name")
    }
    Row {
        id: counts
        spacing: 16
        readonly property real cell: (fields.width - 2 * counts.spacing) / 3
        KitFormField {
            objectName: fields.namePrefix + "Min"
            width: counts.cell
            field: fields.form.field("mincount")
        }
        KitFormField {
            objectName: fields.namePrefix + "Max"
            width: counts.cell
            field: fields.form.field("maxcount")
        }
        KitFormField {
            objectName: fields.namePrefix + "Price"
            width: counts.cell
            field: fields.form.field("price")
        }
    }
}
