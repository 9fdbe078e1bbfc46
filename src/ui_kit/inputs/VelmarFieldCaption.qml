import QtQuick
import Velmar.UiKit

// The caption line above an application field. Forms: 0 drop-down, 1 text
// field (first letter upper-cased), 2 calculator, 3 calculator in the
// field's own colour.
VelmarText {


    property int form: 1
    property string caption
    property color fieldColor: KitTheme.screenColors.entryAccent

    text: KitTheme.fieldCaptionText(form, caption)
    leftPadding: KitTheme.fieldCaptionLeftPadding(form)
    rightPadding: KitTheme.fieldCaptionRightPadding(form)
    elide: KitTheme.fieldCaptionElides(form) ? Text.ElideRight : Text.ElideNone
    font.pixelSize: 12
    font.weight: Font.Normal
    color: form === 3 ? fieldColor : KitTheme.screenColors.fieldText
}
