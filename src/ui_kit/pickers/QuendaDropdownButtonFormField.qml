import QtQuick
import Velmar.UiKit

// The Quenda edition's drop-down: filled 0xFF4A637C with rounded corners.
KitDropdownField {
    fillColor: "#FF4A637C"
    textColor: "white"
    fontSize: width < height ? 12 : 14
    hintColor: "#FF3168F3"
}
