import QtQuick
import Velmar.UiKit

// The Quenda edition's drop-down: filled 0xFF4A637C with rounded corners.
KitDropdownField {
    fillColor: KitTheme.screenColors.fieldFrame
    textColor: KitTheme.screenColors.onDarkGround
    fontSize: width < height ? 12 : 14
    hintColor: KitTheme.screenColors.fieldHintAccent
}
