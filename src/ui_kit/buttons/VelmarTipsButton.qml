import QtQuick
import Velmar.UiKit

// A tip suggestion: its name above its amount; large buttons are 124 high,
// medium ones 72.
VelmarButtonBase {
    variant: 3
}
