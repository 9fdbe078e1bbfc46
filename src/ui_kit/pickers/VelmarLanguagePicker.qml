import QtQuick
import Velmar.UiKit
// The inline components below are made in this file's context and read its ids;
// the linter cannot follow a component handed to another type's property.
// qmllint disable unqualified

// The interface language as a two-letter code; choosing another language
// hands it to the owner, who switches. The menu takes the kit's colours for
// the interface brightness, the codes keep the screen's text style.
VelmarMenu {
    id: picker

    property string currentLanguage: L10n.language
    property var changeAction: null
    readonly property velmarTextStyle screenStyle: KitTheme.appTheme.textTheme.bodyMedium

    menuWidth: 50
    itemDense: 1
    initialValue: currentLanguage
    items: KitFields.languageItems()
    itemTextStyle: screenStyle
    itemColor: active => active ? KitTheme.appTheme.colorScheme.onPrimary : KitTheme.appTheme.colorScheme.onSurface
    face: Component {
        VelmarText {
            objectName: "languageCode"
            text: picker.currentLanguage.toUpperCase()
            textStyle: picker.screenStyle
        }
    }
    selectAction: code => {
        if (KitFields.languageChangeReported(picker.currentLanguage, code) && typeof picker.changeAction === "function")
            KitFields.call(picker.changeAction, code);
    }
}
