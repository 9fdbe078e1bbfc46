import QtQuick
import Velmar.UiKit

// The note dialog of the Dravon layout: "Add note", an underlined field and
// the text buttons Cancel and Save.
VelmarNoteDialog {
    yorv: true
}
