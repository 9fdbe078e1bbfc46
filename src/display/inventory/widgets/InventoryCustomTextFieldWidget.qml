import QtQuick
import Velmar.UiKit

// A labelled outlined text field of the catalogue's editors: the label
// above, the helper text below, and at will a clear button at its end.
VelmarOutlinedTextField {
    id: field

    property string fieldLabel
    property url suffixIcon
    property color fillColor: "transparent"

    // The clear button takes the place of a suffix icon: both cannot be given.
    Component.onCompleted: if (showClear && String(suffixIcon) !== "")
        console.error("Assertion failed: showClear == true and suffixIcon != null")

    label: fieldLabel
}
