import QtQuick
import Velmar.UiKit

// The compact underlined field of the Quenda edition (e-mail and phone of
// the receipt options), at most 450 wide, validating while the user types.
CustomTextField {
    maxWidth: 450
    isUnderline: true
    autovalidateMode: 2
    hintFontSize: 14
    horizontalPadding: 10
    verticalPadding: 4
    showSuffix: false
    borderColor: KitTheme.screenColors.fieldEdge
}
