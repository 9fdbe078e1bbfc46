import QtQuick
import Velmar.UiKit

// The catalogue's primary button: full width, filled in the accent colour,
// its label bold; without a press callback it is disabled.
VelmarFilledButton {
    property string label
    property var pressAction: null

    text: label
    tapAction: pressAction
}
