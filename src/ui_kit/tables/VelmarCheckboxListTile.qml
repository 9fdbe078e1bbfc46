import QtQuick
import Velmar.UiKit

// A labelled row with a checkbox at its end. Only the checkbox toggles; the
// label does nothing.
VelmarListTile {
    id: row

    property string label
    property int value: 0
    property var changeAction: null

    title: label
    titleStyle: KitTheme.text.labelXSmall
    leftPadding: 0
    rightPadding: 6
    trailing: VelmarCheckbox {
        objectName: "tileCheckbox"
        value: row.value
        changeAction: row.changeAction
    }
}
