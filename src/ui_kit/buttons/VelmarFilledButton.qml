import QtQuick
import Velmar.UiKit

// The kit's filled button.
VelmarButtonBase {
    variant: 0
}
