import QtQuick
import Velmar.UiKit

// The kit's text button.
VelmarButtonBase {
    variant: 2
}
