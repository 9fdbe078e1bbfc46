import QtQuick
import Velmar.UiKit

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
            id: code
            // The picker whose button shows this face.
            readonly property VelmarLanguagePicker picker: {
                let p = parent;
                while (p && !(p as VelmarLanguagePicker))
                    p = p.parent;
                return p as VelmarLanguagePicker;
            }
            objectName: "languageCode"
            text: code.picker ? code.picker.currentLanguage.toUpperCase() : ""
            textStyle: code.picker ? code.picker.screenStyle : KitTheme.appTheme.textTheme.bodyMedium
        }
    }
    selectAction: code => {
        if (KitFields.languageChangeReported(picker.currentLanguage, code) && typeof picker.changeAction === "function")
            KitFields.call(picker.changeAction, code);
    }
}
