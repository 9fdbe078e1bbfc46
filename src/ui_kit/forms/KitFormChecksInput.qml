pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// The check rows of a multi-choice field: a tap on a row turns its choice
// on or off.
Column {
    id: checks

    required property FormField field

    objectName: "formFieldChecks"

    Repeater {
        model: checks.field.choices
        delegate: Row {
            id: choiceRow

            required property int index
            required property string text
            required property bool chosen

            objectName: "formFieldCheck"
            spacing: 4

            VelmarCheckbox {
                objectName: "formFieldCheckBox"
                value: choiceRow.chosen ? 1 : 0
                changeAction: () => checks.field.choose(choiceRow.index)
            }
            VelmarText {
                anchors.verticalCenter: parent.verticalCenter
                width: checks.width - 52
                elide: Text.ElideRight
                text: choiceRow.text
                textStyle: KitTheme.text.bodyLarge
                color: KitTheme.colors.onSurface

                MouseArea {
                    anchors.fill: parent
                    onClicked: checks.field.choose(choiceRow.index)
                }
            }
        }
    }
}
