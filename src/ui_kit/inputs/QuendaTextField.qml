import QtQuick
import Velmar.UiKit

// The Quenda edition's text field, filled, with a suffix button.
VelmarTextField {
    textColor: KitTheme.screenColors.fieldText
}
