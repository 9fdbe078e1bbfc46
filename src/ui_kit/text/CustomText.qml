import QtQuick
import Velmar.UiKit

// One line style for labels: the given style, or the screen's body-large
// in its on-surface colour; longer text ends in an ellipsis.
VelmarText {
    // A velmarTextStyle, or nothing for the screen's body-large.
    property var style
    property int maxLines: 1

    textStyle: style ? style : KitTheme.appTheme.textTheme.bodyLarge
    color: style ? style.color : KitTheme.appTheme.colorScheme.onSurface
    maximumLineCount: maxLines
    wrapMode: maxLines > 1 ? Text.Wrap : Text.NoWrap
    elide: Text.ElideRight
}
