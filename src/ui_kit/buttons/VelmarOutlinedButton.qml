import QtQuick
import Velmar.UiKit

// The kit's outlined button.
VelmarButtonBase {
    variant: 1
}
