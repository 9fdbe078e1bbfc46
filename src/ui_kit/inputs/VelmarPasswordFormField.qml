import QtQuick
import Velmar.UiKit
// The inline components below are made in this file's context and read its ids;
// the linter cannot follow a component handed to another type's property.
// qmllint disable unqualified

// A kit form field whose text starts hidden, with an eye button that shows
// and hides it; it validates while the user types.
VelmarTextFormField {
    id: password

    property bool obscure: true

    function setObscure(value) {
        if (obscure !== value)
            obscure = value;
    }

    obscureText: obscure
    autovalidateMode: 2
    suffixIcon: Component {
        VelmarIconButton {
            objectName: "obscureToggle"
            // Crossed eye while hidden, open eye while shown.
            iconCodePoint: password.obscure ? 0xE905 : 0xE906
            tapAction: () => password.setObscure(!password.obscure)
        }
    }
}
